# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: formal ("вы")

## The filter bar

filters-label = Фильтры списка
filters-search = Поиск
filters-map = Карта
filters-map-all = Все карты
filters-category = Категория
filters-unavailable = Фильтры пока недоступны: сервер их не прислал.
filters-more = Больше фильтров
filters-tag = Теги
filters-sort = Порядок
filters-sort-recommended = Рекомендуемые
filters-sort-popular = Чаще всего сохраняют
filters-sort-newest = Новые
filters-sort-name = По названию
filters-apply = Применить
filters-clear = Сбросить фильтры

## The Play button

play-soon = Играть прямо из лаунчера можно будет совсем скоро.
play-failed = Не удалось запустить игру. Попробуйте ещё раз.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } набор
        [few] { $count } набора
        [many] { $count } наборов
       *[other] { $count } набора
    }
sets-empty = Здесь пока нет наборов.
sets-empty-filtered = Ни один набор не подходит под эти фильтры.
sets-page = Страница { $page } из { $pages }
sets-prev = Назад
sets-next = Далее
sets-pager = Страницы списка
community-build = Создать свой набор
community-tab-sets = Наборы
community-tab-arenas = Арены
community-tab-lineups = Лайнапы

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } арена
        [few] { $count } арены
        [many] { $count } арен
       *[other] { $count } арены
    }
set-saves =
    { $count ->
        [one] { $count } сохранение
        [few] { $count } сохранения
        [many] { $count } сохранений
       *[other] { $count } сохранения
    }
set-by = Автор: { $name }
set-added-by = добавил(а) { $name }
set-official = Официальный
set-yours = Ваш набор
arena-yours = Ваша
set-edit = Изменить
set-private = Личный
set-published = Опубликован
set-changes-required = Нужны изменения
set-play = Играть
set-save = Сохранить
set-saved = Сохранён
set-unsave = Убрать из сохранённых
set-copy = Создать копию
set-copy-name = { $name } (копия)
set-copy-to-team = Копировать в библиотеку команды
arena-copy-to-team = Копировать в библиотеку команды
arena-copy-to-mine = Копировать в мои арены
set-empty-tile = Пустой набор
set-how-title = Как играть
set-order-random = Арены в случайном порядке
set-order-fixed = Арены в заданном порядке
set-repeat =
    { $count ->
        [one] Каждую арену нужно пройти { $count } раз.
        [few] Каждую арену нужно пройти { $count } раза.
        [many] Каждую арену нужно пройти { $count } раз.
       *[other] Каждую арену нужно пройти { $count } раза.
    }
set-endless = Бесконечно: после последней арены всё начинается заново.
set-skip =
    { $count ->
        [one] Арена пропускается после { $count } неудачной попытки.
        [few] Арена пропускается после { $count } неудачных попыток.
        [many] Арена пропускается после { $count } неудачных попыток.
       *[other] Арена пропускается после { $count } неудачной попытки.
    }
set-arenas-title = Арены
set-arenas-none = В этом наборе пока нет арен.
set-arenas-missing =
    { $count ->
        [one] { $count } арена этого набора больше недоступна.
        [few] { $count } арены этого набора больше недоступны.
        [many] { $count } арен этого набора больше недоступны.
       *[other] { $count } арены этого набора больше недоступны.
    }
set-arena-cleared = Пройдена
set-arena-not-cleared = Не пройдена
set-arena-not-played = Не сыграна
set-arena-play = Играть
set-arena-add = Добавить в набор
set-arena-add-new = Новый набор
set-flash-saved = Набор сохранён. Он находится в «Моих наборах».
set-flash-unsaved = Набор убран из сохранённых.
set-flash-copied = Копия готова. Теперь это ваш личный набор.
set-flash-created = Набор создан.
set-flash-arena-added = Арена добавлена в набор.
set-flash-arena-already = Эта арена уже есть в наборе.

## Search

search-title = Поиск
search-label = Поиск по каталогу
search-placeholder = Наборы, арены, лайнапы…
search-submit = Найти
search-ask = Введите, что вы ищете.
search-heading = Результаты по запросу «{ $q }»
search-none = По запросу «{ $q }» ничего не найдено.
search-group-sets = Наборы
search-group-arenas = Арены
search-group-lineups = Лайнапы
search-show-all = Показать все
search-all-results = Все результаты
search-group-failed = Не удалось загрузить эту часть результатов.

## Lineups

lineups-practise = Тренировать
lineups-arena = Арена: { $name }
lineups-count =
    { $count ->
        [one] { $count } лайнап
        [few] { $count } лайнапа
        [many] { $count } лайнапов
       *[other] { $count } лайнапа
    }
lineups-empty = Здесь пока нет лайнапов.
lineups-empty-filtered = Ни один лайнап не подходит под эти фильтры.
lineups-grenade = Граната
lineups-grenade-all = Все гранаты
lineups-throw = Бросок
lineups-throw-all = Все броски
lineups-from = Источник
lineups-from-published = Официальные и от сообщества
lineups-from-official = Официальные
lineups-from-community = Сообщество
lineups-from-mine = Мои
lineups-from-team = Команда
lineups-map-view = Броски на карте
lineups-map-hint = Кольцо — место броска, точка — куда падает граната. Нажмите на бросок, чтобы выделить его в списке.
lineups-level-upper = Верхний уровень
lineups-level-lower = Нижний уровень

## My sets

my-sets-built = Созданные мной
my-sets-saved = Сохранённые
my-sets-built-empty = Вы ещё не создали ни одного набора.
my-sets-saved-empty = Вы ещё не сохранили ни одного набора.
my-sets-none-match = Ни один из ваших наборов не подходит под эти фильтры.
my-sets-new = Новый набор
my-sets-new-name = Название набора
my-sets-create = Создать
my-sets-flash-deleted = Набор удалён.

## The set builder

builder-view-page = Страница набора
builder-find-title = Добавить арены
builder-find-none = Ни одна арена не подходит.
builder-find-section = Откуда
builder-section-published = Официальные и от сообщества
builder-section-official = Официальные
builder-section-community = Сообщество
builder-section-mine = Мои арены
builder-section-team = Команда
builder-category-all = Все категории
builder-add = Добавить
builder-in-set = В наборе
builder-items-title = Арены набора
builder-items-empty = Набор пуст. Добавьте арены из списка в разделе «Добавить арены».
builder-map-changes =
    { $count ->
        [one] При таком порядке карта меняется { $count } раз.
        [few] При таком порядке карта меняется { $count } раза.
        [many] При таком порядке карта меняется { $count } раз.
       *[other] При таком порядке карта меняется { $count } раза.
    }
builder-group = Группировать по картам
builder-up = Переместить вверх
builder-down = Переместить вниз
builder-remove = Убрать из набора
builder-drag = Перетащите, чтобы изменить порядок
builder-arena-missing = Арена недоступна
builder-arena-blocked = Не опубликована
builder-settings-title = Название и порядок игры
builder-name = Название
builder-description = Описание
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } из { $max } символов
    }
builder-random = Арены в случайном порядке
builder-repeat = Прохождений на арену
builder-endless = Бесконечно: после последней арены начать заново
builder-skip = Пропускать арену после стольких неудач (0 — никогда)
builder-save = Сохранить
builder-publish-title = Публикация
builder-publish = Опубликовать
builder-unpublish = Снять с публикации
builder-publish-hint = Опубликованный набор может найти любой игрок. В нём могут быть только опубликованные арены.
builder-delete = Удалить набор
builder-delete-confirm = Удалить этот набор? Это действие нельзя отменить.
builder-delete-yes = Да, удалить
builder-publish-blocked = Набор нельзя опубликовать: отмеченные арены не опубликованы. Опубликуйте их в редакторе или уберите из набора.
builder-changes-required = Модераторы сняли этот набор с публикации. Измените его, прежде чем публиковать снова.
builder-flash-saved = Сохранено.
builder-flash-published = Набор опубликован.
builder-flash-unpublished = Набор снят с публикации.
builder-error-name = Название должно содержать от 1 до 80 символов.
builder-error-description = Описание может содержать не более 280 символов.
builder-error-repeat = Введите число от 1 до 99.
builder-error-skip = Введите число от 0 до 99.

## Reports

report-open = Пожаловаться
report-title-set = Пожаловаться на этот набор
report-title-arena = Пожаловаться на эту арену
report-reason-impossible = Невозможно пройти
report-reason-low_quality = Низкое качество
report-reason-offensive = Оскорбительный контент
report-reason-wrong_category = Неверная категория
report-note = Примечание (необязательно)
report-send = Отправить жалобу
report-sent = Жалоба отправлена. Спасибо.

## Notices from staff

notice-title = Уведомления от модераторов
notice-failed = Сейчас не удалось загрузить уведомления от модераторов.
notice-unpublished-arena = Модераторы сняли с публикации вашу арену «{ $name }».
notice-unpublished-set = Модераторы сняли с публикации ваш набор «{ $name }».
notice-deleted-arena = Модераторы удалили вашу арену «{ $name }».
notice-deleted-set = Модераторы удалили ваш набор «{ $name }».
notice-reason = Причина: { $reason }
notice-arena-hint = Измените арену в редакторе. Опубликовать её снова можно будет, когда она изменится.
notice-dismiss = Скрыть
notice-dismiss-all = Скрыть все
notice-empty = Новых уведомлений нет
notice-bell =
    { $count ->
        [one] { $count } новое уведомление от модераторов
        [few] { $count } новых уведомления от модераторов
        [many] { $count } новых уведомлений от модераторов
       *[other] { $count } нового уведомления от модераторов
    }

## Arenas

filters-sort-voted = Лучшие по оценкам
filters-sort-updated = Недавно изменённые
arenas-section = Раздел
arenas-section-all = Все
arenas-section-official = Официальные
arenas-section-community = Сообщество
arenas-count =
    { $count ->
        [one] { $count } арена
        [few] { $count } арены
        [many] { $count } арен
       *[other] { $count } арены
    }
arenas-empty = Пока не опубликовано ни одной арены.
arenas-empty-community = Игроки пока не опубликовали ни одной арены.
arenas-empty-filtered = Ни одна арена не подходит под эти фильтры.
arena-lineups = Лайнапы на этой арене
arena-lineups-none = На этой арене нет лайнапов.
arena-sets = Наборы с этой ареной
arena-sets-none = Ни один опубликованный набор пока не содержит эту арену.
arena-sets-more =
    { $count ->
        [one] { $count } набор содержит эту арену
        [few] { $count } набора содержат эту арену
        [many] { $count } наборов содержат эту арену
       *[other] { $count } набора содержат эту арену
    }

## Votes

vote-group = Ваш голос
vote-up = Хорошо
vote-down = Плохо
vote-up-hint = Голосовать «за»: это хорошо
vote-down-hint = Голосовать «против»: это нужно доработать
vote-withdraw = Ваш голос: нажмите, чтобы отозвать
vote-changed = Изменено после вашего голоса
vote-changed-set = Изменено после вашего голоса
vote-none = Голосов пока нет
vote-result =
    { $count ->
        [one] { $share }{ "\u00A0" }% · { $count } голос
        [few] { $share }{ "\u00A0" }% · { $count } голоса
        [many] { $share }{ "\u00A0" }% · { $count } голосов
       *[other] { $share }{ "\u00A0" }% · { $count } голоса
    }
vote-count =
    { $count ->
        [one] { $count } голос
        [few] { $count } голоса
        [many] { $count } голосов
       *[other] { $count } голоса
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } процентов положительных, { $count } голос
        [few] { $share } процентов положительных, { $count } голоса
        [many] { $share } процентов положительных, { $count } голосов
       *[other] { $share } процентов положительных, { $count } голоса
    }
vote-off-own-arena = Нельзя голосовать за собственную арену
vote-off-own-set = Нельзя голосовать за собственный набор
vote-off-not-played = Сыграйте эту арену, чтобы проголосовать
vote-off-not-played-set = Сыграйте одну из его арен, чтобы проголосовать
search-sort-relevance = Лучшее совпадение

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Геймплей
showcase-still-start = Начало
showcase-still-overview = Сверху
showcase-still-view = Кадр { $n }
showcase-step-stand = Позиция
showcase-step-aim = Прицел
showcase-step-landing = Падение
showcase-alt-gameplay = Геймплей арены
showcase-alt-start = Арена на старте
showcase-alt-overview = Арена сверху
showcase-alt-stand = Позиция: где встать
showcase-alt-aim = Прицел: взгляд игрока в момент броска
showcase-alt-landing = Падение: куда падает граната
showcase-alt-lineup-gameplay = Геймплей броска
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Геймплей · { $shot }
showcase-shot-throw = бросок
showcase-shot-flight = полёт
showcase-shot-landing = падение
showcase-caption-solution = Записанное прохождение
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }с
showcase-caption-first = Первые { $shown }{ "\u00A0" }с из { $seconds }{ "\u00A0" }с
showcase-caption-kills =
    { $count ->
        [one] { $count } убийство
        [few] { $count } убийства
        [many] { $count } убийств
       *[other] { $count } убийства
    }
showcase-caption-level = Боты: { $name }
showcase-difficulty-easy = лёгкие
showcase-difficulty-normal = обычные
showcase-difficulty-hard = сложные
showcase-difficulty-expert = эксперты
showcase-difficulty-nightmare = кошмар
showcase-difficulty-smart = умные
showcase-caption-stills = Изображения арены
showcase-caption-chapter = { $n } из { $count }
showcase-more = +{ $count }
showcase-caption-aim = Наведите прицел на отмеченную точку и бросьте.
showcase-preparing = Подготовка изображений…
showcase-paused = Изображения приостановлены, пока работает CS2.
showcase-rendering = Рендеринг…
showcase-no-install = Для изображений нужна CS2 на этом компьютере.
showcase-no-map = Этой карты нет в вашей установке CS2.
showcase-no-device = Не удалось использовать ни одну видеокарту для изображений.
showcase-failed = Не удалось отрендерить изображение.
showcase-owner-no-solution = Запишите в редакторе прохождение этой арены, чтобы показать здесь её геймплей.
showcase-landing-unchecked = падение ещё не проверено
showcase-landing-by-hand = см. примечание к броску
showcase-play = Воспроизвести геймплей
showcase-pause = Пауза
showcase-fullscreen = Во весь экран
showcase-time = Время геймплея

## A lineup's own page

lineup-fact-click = Кнопка
lineup-fact-arena = Арена
lineup-click-left = Левая
lineup-click-right = Правая
lineup-click-both = Обе
lineup-open-arena = Открыть арену
lineup-others = Другие лайнапы на этой арене
lineup-on-map = На карте
