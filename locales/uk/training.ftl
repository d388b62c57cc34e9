# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: formal ("ви")

## The filter bar

filters-label = Фільтри списку
filters-search = Пошук
filters-map = Мапа
filters-map-all = Усі мапи
filters-category = Категорія
filters-unavailable = Фільтри поки недоступні: сервер їх не надіслав.
filters-more = Більше фільтрів
filters-tag = Теги
filters-sort = Порядок
filters-sort-recommended = Рекомендовані
filters-sort-popular = Найчастіше зберігають
filters-sort-newest = Найновіші
filters-sort-name = За назвою
filters-apply = Застосувати
filters-clear = Скинути фільтри

## The Play button

play-soon = Грати просто з лаунчера можна буде незабаром.
play-failed = Не вдалося запустити гру. Спробуйте ще раз.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } набір
        [few] { $count } набори
        [many] { $count } наборів
       *[other] { $count } набору
    }
sets-empty = Тут ще немає наборів.
sets-empty-filtered = Жоден набір не відповідає цим фільтрам.
sets-page = Сторінка { $page } з { $pages }
sets-prev = Попередня
sets-next = Наступна
sets-pager = Сторінки списку
community-build = Створити власний набір
community-tab-sets = Набори
community-tab-arenas = Арени
community-tab-lineups = Лайнапи

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } арена
        [few] { $count } арени
        [many] { $count } арен
       *[other] { $count } арени
    }
set-saves =
    { $count ->
        [one] { $count } збереження
        [few] { $count } збереження
        [many] { $count } збережень
       *[other] { $count } збереження
    }
set-by = Автор: { $name }
set-added-by = додав(ла) { $name }
set-official = Офіційний
set-yours = Ваш набір
arena-yours = Ваша
set-edit = Редагувати
set-private = Приватний
set-published = Опубліковано
set-changes-required = Потрібні зміни
set-play = Грати
set-save = Зберегти
set-saved = Збережено
set-unsave = Прибрати зі збережених
set-copy = Створити копію
set-copy-name = { $name } (копія)
set-copy-to-team = Копіювати до бібліотеки команди
arena-copy-to-team = Копіювати до бібліотеки команди
arena-copy-to-mine = Копіювати до моїх арен
set-empty-tile = Порожній набір
set-how-title = Як грати
set-order-random = Арени у випадковому порядку
set-order-fixed = Арени в сталому порядку
set-repeat =
    { $count ->
        [one] Кожну арену треба пройти { $count } раз.
        [few] Кожну арену треба пройти { $count } рази.
        [many] Кожну арену треба пройти { $count } разів.
       *[other] Кожну арену треба пройти { $count } раза.
    }
set-endless = Безкінечно: після останньої арени все починається знову.
set-skip =
    { $count ->
        [one] Арену пропускають після { $count } невдалої спроби.
        [few] Арену пропускають після { $count } невдалих спроб.
        [many] Арену пропускають після { $count } невдалих спроб.
       *[other] Арену пропускають після { $count } невдалої спроби.
    }
set-arenas-title = Арени
set-arenas-none = У цьому наборі ще немає арен.
set-arenas-missing =
    { $count ->
        [one] { $count } арена цього набору більше недоступна.
        [few] { $count } арени цього набору більше недоступні.
        [many] { $count } арен цього набору більше недоступні.
       *[other] { $count } арени цього набору більше недоступні.
    }
set-arena-cleared = Пройдено
set-arena-not-cleared = Не пройдено
set-arena-not-played = Не зіграно
set-arena-play = Грати
set-arena-add = Додати до набору
set-arena-add-new = Новий набір
set-flash-saved = Набір збережено. Його можна знайти в «Моїх наборах».
set-flash-unsaved = Набір прибрано зі збережених.
set-flash-copied = Копія готова. Тепер це ваш приватний набір.
set-flash-created = Набір створено.
set-flash-arena-added = Арену додано до набору.
set-flash-arena-already = Ця арена вже є в наборі.

## Search

search-title = Пошук
search-label = Пошук у каталозі
search-placeholder = Набори, арени, лайнапи…
search-submit = Шукати
search-ask = Введіть, що шукаєте.
search-heading = Результати для «{ $q }»
search-none = За запитом «{ $q }» нічого не знайдено.
search-group-sets = Набори
search-group-arenas = Арени
search-group-lineups = Лайнапи
search-show-all = Показати всі
search-all-results = Усі результати
search-group-failed = Не вдалося завантажити цю частину результатів.

## Lineups

lineups-practise = Тренувати
lineups-arena = Арена: { $name }
lineups-count =
    { $count ->
        [one] { $count } лайнап
        [few] { $count } лайнапи
        [many] { $count } лайнапів
       *[other] { $count } лайнапу
    }
lineups-empty = Тут ще немає лайнапів.
lineups-empty-filtered = Жоден лайнап не відповідає цим фільтрам.
lineups-grenade = Граната
lineups-grenade-all = Усі гранати
lineups-throw = Кидок
lineups-throw-all = Усі кидки
lineups-from = Джерело
lineups-from-published = Офіційні та від спільноти
lineups-from-official = Офіційні
lineups-from-community = Спільнота
lineups-from-mine = Мої
lineups-from-team = Команда
lineups-map-view = Кидки на мапі
lineups-map-hint = Кільце — місце кидка, крапка — куди падає граната. Натисніть кидок, щоб виділити його в списку.
lineups-level-upper = Верхній рівень
lineups-level-lower = Нижній рівень

## My sets

my-sets-built = Створені мною
my-sets-saved = Збережені
my-sets-built-empty = Ви ще не створили жодного набору.
my-sets-saved-empty = Ви ще не зберегли жодного набору.
my-sets-none-match = Жоден із ваших наборів не відповідає цим фільтрам.
my-sets-new = Новий набір
my-sets-new-name = Назва набору
my-sets-create = Створити
my-sets-flash-deleted = Набір видалено.

## The set builder

builder-view-page = Сторінка набору
builder-find-title = Додати арени
builder-find-none = Жодна арена не підходить.
builder-find-section = Звідки
builder-section-published = Офіційні та від спільноти
builder-section-official = Офіційні
builder-section-community = Спільнота
builder-section-mine = Мої арени
builder-section-team = Команда
builder-category-all = Усі категорії
builder-add = Додати
builder-in-set = У наборі
builder-items-title = Арени набору
builder-items-empty = Набір порожній. Додайте арени зі списку в розділі «Додати арени».
builder-map-changes =
    { $count ->
        [one] За такого порядку мапа змінюється { $count } раз.
        [few] За такого порядку мапа змінюється { $count } рази.
        [many] За такого порядку мапа змінюється { $count } разів.
       *[other] За такого порядку мапа змінюється { $count } раза.
    }
builder-group = Групувати за мапами
builder-up = Перемістити вгору
builder-down = Перемістити вниз
builder-remove = Прибрати з набору
builder-drag = Перетягніть, щоб змінити порядок
builder-arena-missing = Арена недоступна
builder-arena-blocked = Не опубліковано
builder-settings-title = Назва й порядок гри
builder-name = Назва
builder-description = Опис
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } з { $max } символів
    }
builder-random = Арени у випадковому порядку
builder-repeat = Проходжень на арену
builder-endless = Безкінечно: після останньої арени почати знову
builder-skip = Пропускати арену після стількох невдалих спроб (0 — ніколи)
builder-save = Зберегти
builder-publish-title = Публікація
builder-publish = Опублікувати
builder-unpublish = Зняти з публікації
builder-publish-hint = Опублікований набір може знайти будь-який гравець. Він може містити лише опубліковані арени.
builder-delete = Видалити набір
builder-delete-confirm = Видалити цей набір? Цю дію не можна скасувати.
builder-delete-yes = Так, видалити
builder-publish-blocked = Набір не можна опублікувати: позначені арени не опубліковано. Опублікуйте їх у редакторі або приберіть із набору.
builder-changes-required = Модератори зняли цей набір із публікації. Змініть його, перш ніж публікувати знову.
builder-flash-saved = Збережено.
builder-flash-published = Набір опубліковано.
builder-flash-unpublished = Набір знято з публікації.
builder-error-name = Назва має містити від 1 до 80 символів.
builder-error-description = Опис може містити щонайбільше 280 символів.
builder-error-repeat = Введіть число від 1 до 99.
builder-error-skip = Введіть число від 0 до 99.

## Reports

report-open = Поскаржитися
report-title-set = Поскаржитися на цей набір
report-title-arena = Поскаржитися на цю арену
report-reason-impossible = Неможливо пройти
report-reason-low_quality = Низька якість
report-reason-offensive = Образливий вміст
report-reason-wrong_category = Неправильна категорія
report-note = Примітка (необов’язково)
report-send = Надіслати скаргу
report-sent = Скаргу надіслано. Дякуємо.

## Notices from staff

notice-title = Повідомлення від модераторів
notice-failed = Зараз не вдалося завантажити повідомлення від модераторів.
notice-unpublished-arena = Модератори зняли з публікації вашу арену «{ $name }».
notice-unpublished-set = Модератори зняли з публікації ваш набір «{ $name }».
notice-deleted-arena = Модератори видалили вашу арену «{ $name }».
notice-deleted-set = Модератори видалили ваш набір «{ $name }».
notice-reason = Причина: { $reason }
notice-arena-hint = Змініть арену в редакторі. Опублікувати її знову можна буде, коли вона зміниться.
notice-dismiss = Приховати
notice-dismiss-all = Приховати всі
notice-empty = Нових сповіщень немає
notice-bell =
    { $count ->
        [one] { $count } нове повідомлення від модераторів
        [few] { $count } нові повідомлення від модераторів
        [many] { $count } нових повідомлень від модераторів
       *[other] { $count } нового повідомлення від модераторів
    }

## Arenas

filters-sort-voted = Найвище оцінені
filters-sort-updated = Нещодавно змінені
arenas-section = Розділ
arenas-section-all = Усі
arenas-section-official = Офіційні
arenas-section-community = Спільнота
arenas-count =
    { $count ->
        [one] { $count } арена
        [few] { $count } арени
        [many] { $count } арен
       *[other] { $count } арени
    }
arenas-empty = Ще не опубліковано жодної арени.
arenas-empty-community = Гравці ще не опублікували жодної арени.
arenas-empty-filtered = Жодна арена не відповідає цим фільтрам.
arena-lineups = Лайнапи на цій арені
arena-lineups-none = На цій арені немає лайнапів.
arena-sets = Набори з цією ареною
arena-sets-none = Жоден опублікований набір ще не містить цієї арени.
arena-sets-more =
    { $count ->
        [one] { $count } набір містить цю арену
        [few] { $count } набори містять цю арену
        [many] { $count } наборів містять цю арену
       *[other] { $count } набору містять цю арену
    }

## Votes

vote-group = Ваш голос
vote-up = Добре
vote-down = Погано
vote-up-hint = Голосувати «за»: це добре
vote-down-hint = Голосувати «проти»: це треба доробити
vote-withdraw = Ваш голос: натисніть, щоб скасувати
vote-changed = Змінено після вашого голосу
vote-changed-set = Змінено після вашого голосу
vote-none = Голосів ще немає
vote-result =
    { $count ->
        [one] { $share }{ "\u00A0" }% · { $count } голос
        [few] { $share }{ "\u00A0" }% · { $count } голоси
        [many] { $share }{ "\u00A0" }% · { $count } голосів
       *[other] { $share }{ "\u00A0" }% · { $count } голосу
    }
vote-count =
    { $count ->
        [one] { $count } голос
        [few] { $count } голоси
        [many] { $count } голосів
       *[other] { $count } голосу
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } відсотків позитивних, { $count } голос
        [few] { $share } відсотків позитивних, { $count } голоси
        [many] { $share } відсотків позитивних, { $count } голосів
       *[other] { $share } відсотків позитивних, { $count } голосу
    }
vote-off-own-arena = Не можна голосувати за власну арену
vote-off-own-set = Не можна голосувати за власний набір
vote-off-not-played = Зіграйте цю арену, щоб проголосувати
vote-off-not-played-set = Зіграйте одну з його арен, щоб проголосувати
search-sort-relevance = Найкращий збіг

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Геймплей
showcase-still-start = Початок
showcase-still-overview = Згори
showcase-still-view = Кадр { $n }
showcase-step-stand = Позиція
showcase-step-aim = Приціл
showcase-step-landing = Падіння
showcase-alt-gameplay = Геймплей арени
showcase-alt-start = Арена на старті
showcase-alt-overview = Арена згори
showcase-alt-stand = Позиція: де стати
showcase-alt-aim = Приціл: погляд гравця в момент кидка
showcase-alt-landing = Падіння: куди падає граната
showcase-alt-lineup-gameplay = Геймплей кидка
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Геймплей · { $shot }
showcase-shot-throw = кидок
showcase-shot-flight = політ
showcase-shot-landing = падіння
showcase-caption-solution = Записане проходження
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }с
showcase-caption-first = Перші { $shown }{ "\u00A0" }с з { $seconds }{ "\u00A0" }с
showcase-caption-kills =
    { $count ->
        [one] { $count } вбивство
        [few] { $count } вбивства
        [many] { $count } вбивств
       *[other] { $count } вбивства
    }
showcase-caption-level = Боти: { $name }
showcase-difficulty-easy = легкі
showcase-difficulty-normal = звичайні
showcase-difficulty-hard = складні
showcase-difficulty-expert = експерти
showcase-difficulty-nightmare = кошмар
showcase-difficulty-smart = кмітливі
showcase-caption-stills = Зображення арени
showcase-caption-chapter = { $n } з { $count }
showcase-more = +{ $count }
showcase-caption-aim = Наведіть приціл на позначену точку й киньте.
showcase-preparing = Підготовка зображень…
showcase-paused = Зображення призупинено, поки працює CS2.
showcase-rendering = Рендеринг…
showcase-no-install = Для зображень потрібна CS2 на цьому комп’ютері.
showcase-no-map = Цієї мапи немає у вашому встановленні CS2.
showcase-no-device = Не вдалося використати жодну відеокарту для зображень.
showcase-failed = Не вдалося відрендерити зображення.
showcase-owner-no-solution = Запишіть у редакторі проходження цієї арени, щоб показати тут її геймплей.
showcase-landing-unchecked = падіння ще не перевірено
showcase-landing-by-hand = див. примітку до кидка
showcase-play = Відтворити геймплей
showcase-pause = Пауза
showcase-fullscreen = На весь екран
showcase-time = Час геймплею

## A lineup's own page

lineup-fact-click = Кнопка
lineup-fact-arena = Арена
lineup-click-left = Ліва
lineup-click-right = Права
lineup-click-both = Обидві
lineup-open-arena = Відкрити арену
lineup-others = Інші лайнапи на цій арені
lineup-on-map = На мапі
