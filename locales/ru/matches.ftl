# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: formal ("вы")

## The page

matches-lead = Ваши матчи в CS2 с 2D-повтором каждого раунда. Демо читаются на этом компьютере.
matches-open = Открыть демо…
matches-scan = Искать новые демо
matches-drop-hint = или перетащите файл .dem на окно

## What is going on

matches-progress-reading = Чтение { $name }…
matches-progress-copying = Копирование { $name }…
matches-progress-reading-match = Чтение матча на карте { $map } от { $date }…
matches-progress-copying-match = Копирование матча на карте { $map } от { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } демо ждёт чтения
        [few] { $count } демо ждут чтения
        [many] { $count } демо ждут чтения
       *[other] { $count } демо ждёт чтения
    }
matches-progress-picking = Выбор файла…

## Filters and the list's head

matches-filter-source = Источник
matches-filter-map = Карта
matches-source-all = Все источники
matches-source-other = Файлы
matches-map-all = Все карты
matches-list-title = Матчи
matches-count =
    { $count ->
        [one] { $count } матч
        [few] { $count } матча
        [many] { $count } матчей
       *[other] { $count } матча
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
        [one] Готово: { $count }
        [few] Готово: { $count }
        [many] Готово: { $count }
       *[other] Готово: { $count }
    }
matches-checked-now = проверено только что
matches-checked-minutes =
    { $count ->
        [one] проверено { $count } минуту назад
        [few] проверено { $count } минуты назад
        [many] проверено { $count } минут назад
       *[other] проверено { $count } минуты назад
    }
matches-checked-hours =
    { $count ->
        [one] проверено { $count } час назад
        [few] проверено { $count } часа назад
        [many] проверено { $count } часов назад
       *[other] проверено { $count } часа назад
    }
matches-col-result = Результат
matches-col-state = Состояние
matches-empty-filtered = Ни один матч не подходит под эти фильтры.

## A row

matches-unknown = Неизвестный матч
matches-result-won = Победа
matches-result-lost = Поражение
matches-result-draw = Ничья
matches-result-teams = Счёт команд: вас в этом матче не было
matches-replay = Повтор
matches-state-queued = В очереди
matches-state-reading = Чтение
matches-state-copying = Копирование
matches-state-ready = Готово
matches-state-not-yours = Не ваш матч
matches-state-gone = Демо пропало
matches-state-failed = Не читается
matches-note-queued = Демо будет прочитано в порядке очереди.
matches-note-reading = Демо читается на этом компьютере.
matches-note-not-yours = Вас в этом матче не было. Повтор работает, но ваша статистика не учитывается.
matches-note-gone = Файла демо больше нет на диске.
matches-rounds =
    { $count ->
        [one] { $count } раунд
        [few] { $count } раунда
        [many] { $count } раундов
       *[other] { $count } раунда
    }
matches-demo-kept = демо сохранено ({ $size })
matches-demo-in-place = демо прочитано на месте
matches-failed-unreadable = Записано более новой версией игры или повреждено. Обновите лаунчер: демо сохранено и будет прочитано снова после обновления.
matches-failed-unknown-build = Записано версией игры, которую этот лаунчер ещё не знает. Обновите лаунчер.
matches-failed-truncated = Демо неполное. Возможно, оно ещё загружалось или записывалось.
matches-failed-not-a-demo = Этот файл не является демо CS2.
matches-failed-csgo = Это демо из CS:GO. Прочитать можно только демо из CS2.
matches-failed-no-rounds = В демо нет ни одного сыгранного раунда.
matches-failed-io = Не удалось прочитать файл демо с диска.
matches-forget = Убрать из списка
matches-forget-note = Матч и его заметки будут удалены с этого компьютера. Демо вне папки лаунчера останется на месте.
matches-forget-confirm = Убрать этот матч?

## A match without a demo: how to get it

matches-state-no-demo = Нет демо
matches-note-no-demo-faceit = Скачайте демо из комнаты матча на FACEIT.
matches-note-no-demo-faceit-drop = Затем перетащите его на это окно.
matches-note-no-demo-valve = Valve больше не предоставляет это демо. Его ещё можно скачать в CS2, пока оно там доступно.
matches-found-on = найден { $date }
matches-room = Комната матча
matches-get = Как получить демо
matches-get-region = Регион
matches-get-game = В CS2
matches-get-step-watch = Откройте «Просмотр» в главном меню игры.
matches-get-step-yours = Выберите «Ваши матчи».
matches-get-step-download = Найдите этот матч и нажмите кнопку загрузки.
matches-get-game-note = Лаунчер сам найдёт скачанное демо.
matches-get-console = Через консоль
matches-get-console-note = Вставьте эту команду в консоль CS2:
matches-copy = Копировать
matches-copied = Скопировано
matches-copy-failed = Не удалось скопировать
matches-reported-unknown = Сервис не может сказать, найдены ли все ваши матчи.
matches-reported-newest = Найдены только ваши последние матчи.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }МБ
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }ГБ
matches-size-gb-whole = { $whole }{ "\u00A0" }ГБ

## The storage line and its settings

matches-storage = Хранилище
matches-storage-kept = занято
matches-storage-of = из
matches-storage-unlimited = без ограничений
matches-storage-change = Изменить
matches-settings-budget = Место для демо
matches-settings-budget-note = Когда демо займут больше, первыми удаляются самые старые. Их матчи остаются в списке.
matches-settings-downloads = Искать демо в папке загрузок
matches-settings-save = Сохранить

## The empty list

matches-empty-eyebrow = // матчи
matches-empty-title = Матчей пока нет
matches-way-valve-title = История матчей Valve
matches-way-valve = Подключите историю матчей, и ваши матчи Premier, соревновательные и Wingman будут появляться здесь сами.
matches-way-valve-where = Подключить в «Привязанных аккаунтах»
matches-way-faceit-title = FACEIT
matches-way-faceit = Привяжите FACEIT и скачивайте демо из комнат матчей.
matches-way-faceit-manage = Управлять FACEIT
matches-way-file-title = Файл демо
matches-way-file = Откройте файл .dem с этого компьютера. Демо, скачанные в CS2, подхватываются автоматически.
matches-drop-title = Перетащите демо сюда
matches-drop-also = Файлы демо можно в любой момент перетащить на это окно.

## The file dialog

matches-dialog-title = Открыть демо CS2
matches-dialog-filter = Демо CS2
matches-dialog-accept = Открыть

## Messages after an action

flash-matches-scanned = Найдены новые демо. Идёт их чтение.
flash-matches-scanned-none = Новых демо не найдено.
flash-matches-settings-saved = Настройки сохранены.
flash-error-matches-settings = Не удалось сохранить настройки.
flash-matches-forgotten = Матч убран.
flash-error-matches-not-a-demo = Этот файл не является демо CS2.

## Overlays: the player's places on a map across matches

overlays-title = Наложения
overlays-lead = Где вы погибаете, где делаете убийства и куда падают ваши гранаты — по всем прочитанным матчам на этом компьютере.
overlays-side = Сторона
overlays-side-both = Обе
overlays-layers = Слои
overlays-deaths = Смерти
overlays-kills = Убийства
overlays-canvas = Карта сверху с вашими позициями
overlays-loading = Загрузка…
overlays-load-failed = Не удалось загрузить наложения.
overlays-none = На этой карте за эту сторону ваших позиций нет.
overlays-no-radar = В вашей установке CS2 нет радара этой карты. Позиции нарисованы на сетке.
overlays-hint = Нажмите на отметку, чтобы открыть повтор за 3{ "\u00A0" }с до этого момента. Колесо мыши масштабирует, перетаскивание двигает карту.
overlays-empty-title = Прочитанных матчей пока нет
overlays-empty = Наложения строятся по матчам, демо которых прочитал лаунчер. Откройте демо в разделе «Матчи».
overlays-skipped =
    { $count ->
        [one] Пропущен { $count } матч, в котором вы не играете.
        [few] Пропущено { $count } матча, в которых вы не играете.
        [many] Пропущено { $count } матчей, в которых вы не играете.
       *[other] Пропущено { $count } матча, в которых вы не играете.
    }
overlays-left-out =
    { $count ->
        [one] Показаны 200 последних матчей; { $count } более старый пропущен.
        [few] Показаны 200 последних матчей; { $count } более старых пропущено.
        [many] Показаны 200 последних матчей; { $count } более старых пропущено.
       *[other] Показаны 200 последних матчей; { $count } более старого пропущено.
    }
overlays-mark-deaths = Ваша смерть · раунд { $n }
overlays-mark-kills = Ваше убийство · раунд { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · раунд { $n }
overlays-kills-title = Где стояли игроки, которых вы убили
overlays-kind-smoke = Дымовая граната
overlays-kind-flash = Светошумовая граната
overlays-kind-he = Осколочная граната
overlays-kind-fire = Коктейль Молотова
overlays-kind-decoy = Граната-приманка

## Demo downloads

matches-download = Скачать демо
matches-download-again = Скачать снова
matches-download-resume = Продолжить загрузку
matches-download-cancel = Отмена
matches-state-resolving = Поиск демо
matches-state-downloading = Загрузка { $percent }{ "\u00A0" }%
matches-state-downloading-size = Загрузка { $size }
matches-state-checking = Проверка
matches-state-download-stopped = Загрузка прервана
matches-state-download-damaged = Демо повреждено
matches-state-source-gone = Демо больше не предоставляется
matches-note-download-kept = Сохранено { $received } из { $total }; загрузка продолжится с этого места.
matches-note-resolving-long = Поиск демо идёт дольше обычного.
matches-note-valve-keeps = Valve хранит демо лишь несколько недель.
matches-note-valve-keeps-until = Valve хранит это демо примерно до { $date }.
matches-note-source-gone-valve = Valve больше не предоставляет это демо.
matches-note-download-quota = Сегодня вы скачали уже много демо. Попробуйте завтра.
matches-note-download-busy = Сервис занят. Повторите чуть позже.
matches-note-download-unavailable = Это демо сейчас нельзя скачать.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = Не удалось подключиться, или соединение прервалось до того, как демо загрузилось целиком. Повторите чуть позже.
matches-note-stopped-too-large = Демо больше, чем принимает лаунчер.
matches-note-stopped-io = Не удалось сохранить демо на этом компьютере.
