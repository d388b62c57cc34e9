# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: formal ("ви")

## The page

matches-lead = Ваші матчі в CS2 з 2D-повтором кожного раунду. Демо читаються на цьому комп’ютері.
matches-open = Відкрити демо…
matches-scan = Шукати нові демо
matches-drop-hint = або перетягніть файл .dem на вікно

## What is going on

matches-progress-reading = Читання { $name }…
matches-progress-copying = Копіювання { $name }…
matches-progress-reading-match = Читання матчу на карті { $map } від { $date }…
matches-progress-copying-match = Копіювання матчу на карті { $map } від { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } демо чекає на читання
        [few] { $count } демо чекають на читання
        [many] { $count } демо чекають на читання
       *[other] { $count } демо чекає на читання
    }
matches-progress-picking = Вибір файлу…

## Filters and the list's head

matches-filter-source = Джерело
matches-filter-map = Мапа
matches-source-all = Усі джерела
matches-source-other = Файли
matches-map-all = Усі мапи
matches-list-title = Матчі
matches-count =
    { $count ->
        [one] { $count } матч
        [few] { $count } матчі
        [many] { $count } матчів
       *[other] { $count } матчу
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
        [one] { $count } готовий
        [few] { $count } готові
        [many] { $count } готових
       *[other] { $count } готового
    }
matches-checked-now = перевірено щойно
matches-checked-minutes =
    { $count ->
        [one] перевірено { $count } хвилину тому
        [few] перевірено { $count } хвилини тому
        [many] перевірено { $count } хвилин тому
       *[other] перевірено { $count } хвилини тому
    }
matches-checked-hours =
    { $count ->
        [one] перевірено { $count } годину тому
        [few] перевірено { $count } години тому
        [many] перевірено { $count } годин тому
       *[other] перевірено { $count } години тому
    }
matches-col-result = Результат
matches-col-state = Стан
matches-empty-filtered = Жоден матч не відповідає цим фільтрам.

## A row

matches-unknown = Невідомий матч
matches-result-won = Перемога
matches-result-lost = Поразка
matches-result-draw = Нічия
matches-result-teams = Рахунок команд: вас у цьому матчі не було
matches-replay = Повтор
matches-state-queued = У черзі
matches-state-reading = Читання
matches-state-copying = Копіювання
matches-state-ready = Готово
matches-state-not-yours = Не ваш матч
matches-state-gone = Демо зникло
matches-state-failed = Не читається
matches-note-queued = Демо буде прочитано в порядку черги.
matches-note-reading = Демо читається на цьому комп’ютері.
matches-note-not-yours = Вас у цьому матчі не було. Повтор працює, але ваша статистика не враховується.
matches-note-gone = Файлу демо більше немає на диску.
matches-rounds =
    { $count ->
        [one] { $count } раунд
        [few] { $count } раунди
        [many] { $count } раундів
       *[other] { $count } раунду
    }
matches-demo-kept = демо збережено ({ $size })
matches-demo-in-place = демо прочитано на місці
matches-failed-unreadable = Записано новішою версією гри або пошкоджено. Оновіть лаунчер: демо збережено, його буде прочитано знову після оновлення.
matches-failed-unknown-build = Записано версією гри, якої цей лаунчер ще не знає. Оновіть лаунчер.
matches-failed-truncated = Демо неповне. Можливо, воно ще завантажувалося або записувалося.
matches-failed-not-a-demo = Цей файл не є демо CS2.
matches-failed-csgo = Це демо з CS:GO. Прочитати можна лише демо з CS2.
matches-failed-no-rounds = У демо немає жодного зіграного раунду.
matches-failed-io = Не вдалося прочитати файл демо з диска.
matches-forget = Прибрати зі списку
matches-forget-note = Матч і його нотатки буде видалено з цього комп’ютера. Демо поза текою лаунчера залишиться на місці.
matches-forget-confirm = Прибрати цей матч?

## A match without a demo: how to get it

matches-state-no-demo = Немає демо
matches-note-no-demo-faceit = Завантажте демо з кімнати матчу на FACEIT.
matches-note-no-demo-faceit-drop = Потім перетягніть його на це вікно.
matches-note-no-demo-valve = Valve більше не надає це демо. Його ще можна завантажити в CS2, поки воно там доступне.
matches-found-on = знайдено { $date }
matches-room = Кімната матчу
matches-get = Як отримати демо
matches-get-region = Регіон
matches-get-game = У CS2
matches-get-step-watch = Відкрийте «Перегляд» у головному меню гри.
matches-get-step-yours = Виберіть «Ваші матчі».
matches-get-step-download = Знайдіть цей матч і натисніть кнопку завантаження.
matches-get-game-note = Лаунчер сам знайде завантажене демо.
matches-get-console = Через консоль
matches-get-console-note = Вставте цю команду в консоль CS2:
matches-copy = Копіювати
matches-copied = Скопійовано
matches-copy-failed = Не вдалося скопіювати
matches-reported-unknown = Сервіс не може сказати, чи знайдено всі ваші матчі.
matches-reported-newest = Знайдено лише ваші найновіші матчі.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }МБ
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }ГБ
matches-size-gb-whole = { $whole }{ "\u00A0" }ГБ

## The storage line and its settings

matches-storage = Сховище
matches-storage-kept = зайнято
matches-storage-of = з
matches-storage-unlimited = без обмежень
matches-storage-change = Змінити
matches-settings-budget = Місце для демо
matches-settings-budget-note = Коли демо займають більше, першими видаляються найстаріші. Їхні матчі залишаються в списку.
matches-settings-downloads = Шукати демо в теці завантажень
matches-settings-save = Зберегти

## The empty list

matches-empty-eyebrow = // матчі
matches-empty-title = Матчів ще немає
matches-way-valve-title = Історія матчів Valve
matches-way-valve = Під’єднайте історію матчів, і ваші матчі Premier, змагальні та Wingman з’являтимуться тут самі.
matches-way-valve-where = Під’єднати в «Пов’язаних акаунтах»
matches-way-faceit-title = FACEIT
matches-way-faceit = Під’єднайте FACEIT і завантажуйте демо з кімнат матчів.
matches-way-faceit-manage = Керувати FACEIT
matches-way-file-title = Файл демо
matches-way-file = Відкрийте файл .dem із цього комп’ютера. Демо, завантажені в CS2, підхоплюються автоматично.
matches-drop-title = Перетягніть демо сюди
matches-drop-also = Файли демо можна будь-коли перетягнути на це вікно.

## The file dialog

matches-dialog-title = Відкрити демо CS2
matches-dialog-filter = Демо CS2
matches-dialog-accept = Відкрити

## Messages after an action

flash-matches-scanned = Знайдено нові демо. Триває їх читання.
flash-matches-scanned-none = Нових демо не знайдено.
flash-matches-settings-saved = Налаштування збережено.
flash-error-matches-settings = Не вдалося зберегти налаштування.
flash-matches-forgotten = Матч прибрано.
flash-error-matches-not-a-demo = Цей файл не є демо CS2.

## Overlays: the player's places on a map across matches

overlays-title = Накладання
overlays-lead = Де ви гинете, де робите вбивства й куди падають ваші гранати — за всіма прочитаними матчами на цьому комп’ютері.
overlays-side = Сторона
overlays-side-both = Обидві
overlays-layers = Шари
overlays-deaths = Смерті
overlays-kills = Вбивства
overlays-canvas = Мапа згори з вашими позиціями
overlays-loading = Завантаження…
overlays-load-failed = Не вдалося завантажити накладання.
overlays-none = На цій мапі за цю сторону ваших позицій немає.
overlays-no-radar = У вашому встановленні CS2 немає радара цієї мапи. Позиції намальовано на сітці.
overlays-hint = Натисніть позначку, щоб відкрити повтор за 3{ "\u00A0" }с до цього моменту. Коліщатко миші масштабує, перетягування рухає мапу.
overlays-empty-title = Прочитаних матчів ще немає
overlays-empty = Накладання будуються з матчів, демо яких лаунчер прочитав. Відкрийте демо в розділі «Матчі».
overlays-skipped =
    { $count ->
        [one] Пропущено { $count } матч, у якому ви не граєте.
        [few] Пропущено { $count } матчі, у яких ви не граєте.
        [many] Пропущено { $count } матчів, у яких ви не граєте.
       *[other] Пропущено { $count } матчу, у яких ви не граєте.
    }
overlays-left-out =
    { $count ->
        [one] Показано 200 найновіших матчів; { $count } старіший пропущено.
        [few] Показано 200 найновіших матчів; { $count } старіші пропущено.
        [many] Показано 200 найновіших матчів; { $count } старіших пропущено.
       *[other] Показано 200 найновіших матчів; { $count } старішого пропущено.
    }
overlays-mark-deaths = Ваша смерть · раунд { $n }
overlays-mark-kills = Ваше вбивство · раунд { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · раунд { $n }
overlays-kills-title = Де стояли гравці, яких ви вбили
overlays-kind-smoke = Димова граната
overlays-kind-flash = Світлошумова граната
overlays-kind-he = Осколкова граната
overlays-kind-fire = Коктейль Молотова
overlays-kind-decoy = Граната-приманка

## Demo downloads

matches-download = Завантажити демо
matches-download-again = Завантажити знову
matches-download-resume = Продовжити завантаження
matches-download-cancel = Скасувати
matches-state-resolving = Пошук демо
matches-state-downloading = Завантаження { $percent }{ "\u00A0" }%
matches-state-downloading-size = Завантаження { $size }
matches-state-checking = Перевірка
matches-state-download-stopped = Завантаження перервано
matches-state-download-damaged = Демо пошкоджено
matches-state-source-gone = Демо більше не надається
matches-note-download-kept = Збережено { $received } з { $total }; завантаження продовжиться звідси.
matches-note-resolving-long = Пошук демо триває довше, ніж зазвичай.
matches-note-valve-keeps = Valve зберігає демо лише кілька тижнів.
matches-note-valve-keeps-until = Valve зберігає це демо приблизно до { $date }.
matches-note-source-gone-valve = Valve більше не надає це демо.
matches-note-download-quota = Сьогодні ви завантажили вже багато демо. Спробуйте завтра.
matches-note-download-busy = Сервіс зайнятий. Спробуйте ще раз за мить.
matches-note-download-unavailable = Це демо зараз не можна завантажити.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = Не вдалося під’єднатися, або з’єднання обірвалося до того, як демо завантажилося повністю. Спробуйте ще раз за мить.
matches-note-stopped-too-large = Демо більше, ніж приймає лаунчер.
matches-note-stopped-io = Не вдалося зберегти демо на цьому комп’ютері.
