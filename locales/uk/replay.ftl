# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: formal ("ви")

## The page's frame

replay-your-team = Ваша команда
replay-opponents = Суперники
replay-team-a = Команда A
replay-team-b = Команда B
replay-score-label = Рахунок
replay-radar = Радар
replay-back-to-matches = Назад до матчів
replay-loading = Завантаження раунду…
replay-load-failed = Не вдалося завантажити раунд.
replay-no-radar = У вашому встановленні CS2 немає радара цієї мапи. Повтор намальовано на сітці.
replay-canvas-loading = Завантаження мапи…
replay-canvas = Раунд { $n } згори

## A match that cannot be played yet

replay-queued-title = Чекає на читання…
replay-reading-title = Читання демо…
replay-reading-note = Читається на цьому комп’ютері. Нічого не вивантажується.
replay-failed-title = Це демо неможливо прочитати

## The radar's tools

replay-show-label = Показати
replay-names = Імена
replay-names-title = Показувати імена гравців
replay-view = Поле зору
replay-view-short = Погляд
replay-view-title = Показувати, куди дивляться гравці
replay-trails = Сліди
replay-shots = Постріли
replay-tools-label = Інструменти
replay-draw = Малювати
replay-draw-title = Малювати на радарі
replay-clear = Очистити
replay-clear-title = Очистити малюнок
replay-zoom-out = Віддалити
replay-zoom-in = Наблизити
replay-zoom-reset = Уся мапа
replay-zoom-reset-title = Показати всю мапу
replay-level-upper = Верхній рівень
replay-level-lower = Нижній рівень

## The team panels and the header

replay-you = ви
replay-alive = живих: { $alive }/{ $total }
replay-died-at = загибель о { $time }
replay-steered-by = керує { $name }
replay-away = від’єднано
replay-health = Здоров’я { $hp }
replay-armor = Броня
replay-armor-helmet = Броня та шолом
replay-kit = Набір
replay-kit-title = Набір для знешкодження
replay-bomb-carried = Несе бомбу
replay-kind-smoke = Димова граната
replay-kind-flash = Світлошумова граната
replay-kind-he = Осколкова граната
replay-kind-fire = Коктейль Молотова
replay-kind-decoy = Граната-приманка
replay-round-n = Раунд { $n }
replay-freeze = Час закупівлі
replay-bomb-planted = Бомбу закладено
replay-round-over = Раунд завершено
replay-paused = Пауза

## The kill feed

replay-kills = Вбивства
replay-kills-last = Останні вбивства
replay-headshot = У голову
replay-wallbang = Крізь стіну
replay-through-smoke = Крізь дим
replay-noscope = Без прицілу
replay-attacker-blind = Стрілець осліплений

## The rounds bar

replay-rounds = Раунди
replay-sides-swap = Команди міняються сторонами
replay-overtime = Овертайм { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Раунд { $n }: перемога, { $reason }
replay-cell-lost = Раунд { $n }: поразка, { $reason }
replay-cell-team = Раунд { $n }: перемогла команда { $team }, { $reason }
replay-cell-unknown = Раунд { $n }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = усіх знищено
replay-reason-bomb = бомба вибухнула
replay-reason-defuse = бомбу знешкоджено
replay-reason-time = час вийшов
replay-reason-other = інша причина
replay-buy-eco = еко
replay-buy-force = форс-бай
replay-buy-full = повна закупівля
replay-buy-pistol = пістолетний раунд

## The timeline

replay-timeline = Шкала часу
replay-seek = Позиція в раунді
replay-lane-markers = Моменти
replay-lane-clock = Таймер раунду
replay-tl-planted = Бомбу закладено
replay-tl-defuse = Почато знешкодження
replay-tl-defused = Бомбу знешкоджено
replay-tl-exploded = Бомба вибухнула
replay-copy = Скопіювати команду
replay-copied = Скопійовано
replay-copy-failed = Не вдалося скопіювати
replay-copy-note = Вставте її в консоль CS2, щоб перейти до цього моменту демо.
replay-copy-needs = Демо має лежати в теці повторів гри.
replay-marker-untraded_death = Смерть без розміну
replay-marker-team_flash = Засліплення союзника
replay-marker-died_with_grenades = Смерть із невикористаними гранатами
replay-marker-lost_advantage = Програний раунд у більшості

## The controls

replay-controls = Керування повтором
replay-playback = Відтворення
replay-play = Відтворити
replay-pause = Пауза
replay-prev-round = Попередній раунд
replay-next-round = Наступний раунд
replay-prev-kill = Попереднє вбивство
replay-next-kill = Наступне вбивство
replay-step-back = Крок назад
replay-step-forward = Крок уперед
replay-speed = Швидкість
replay-follow = Стежити
replay-follow-none = Ні за ким
replay-key-play = Пуск / пауза
replay-key-step = Крок
replay-key-follow = Стежити
replay-key-all = Усі клавіші

## The list of keys

replay-keys-title = Гарячі клавіші
replay-keys-play = Відтворити або призупинити
replay-keys-step = Крок назад або вперед
replay-keys-sample = Крок на один запис
replay-keys-speed = Повільніше або швидше
replay-keys-round = Попередній або наступний раунд
replay-keys-kill = Попереднє або наступне вбивство
replay-keys-follow = Стежити за гравцем
replay-keys-unfollow = Припинити стеження
replay-keys-draw = Малювати на радарі
replay-keys-zoom = Наблизити, віддалити або показати всю мапу
replay-keys-help = Показати цей список
replay-keys-close = Закрити

## Markers and notes

replay-side-box = Моменти й нотатки
replay-review = Розбір
replay-review-title = Моменти, варті уваги
replay-review-none = У цьому матчі немає нічого для розбору.
replay-note = Нотатка
replay-moment-at = Р{ $n } · { $time }
replay-keys-moment = Відкрити наступний момент

## Notes

replay-note-add-title = Додати нотатку до цього моменту
replay-note-at = Нотатка в раунді { $n }, { $time }
replay-note-text = Текст нотатки
replay-note-drawing = Малюнок на радарі збережеться разом із нотаткою.
replay-note-local = Нотатки залишаються на цьому комп’ютері.
replay-note-save = Зберегти нотатку
replay-note-cancel = Скасувати
replay-note-close = Закрити
replay-note-delete = Видалити
replay-note-delete-sure = Видалити назавжди?
replay-note-delete-failed = Не вдалося видалити
replay-note-error = Не вдалося зберегти нотатку. Спробуйте ще раз.
replay-note-error-empty = Напишіть або намалюйте щось на радарі.
replay-note-error-text = Нотатка може містити щонайбільше 500 символів.
replay-note-error-too_many = У цьому матчі вже 200 нотаток. Видаліть одну, щоб додати нову.
replay-note-error-strokes = Забагато малюнка для однієї нотатки. Зітріть частину й спробуйте ще раз.
replay-keys-note = Додати нотатку

## Team view

replay-team-view = Погляд команди
replay-team-view-short = Команда
replay-team-view-title = Показувати лише те, що бачила ваша команда
replay-keys-team = Увімкнути або вимкнути погляд команди

## From the replay to the arena editor and to the game

replay-practise = Потренувати цей раунд
replay-practise-short = Тренувати
replay-practise-title = Відкрити цей раунд у редакторі арен
replay-lineup = Зробити з цього лайнап
replay-lineup-title = Відкрити цей кидок у редакторі арен
replay-practise-starting = Запуск редактора арен…
replay-practise-started = Редактор арен відкривається. Читання демо займе трохи часу.
replay-practise-error = Не вдалося запустити редактор арен. Спробуйте ще раз.
replay-practise-error-match = Цього матчу більше немає в бібліотеці.
replay-practise-error-demo-gone = Демо цього матчу більше немає на диску. Додайте демо знову, щоб тренуватися з нього.
replay-practise-error-demo = Не вдалося підготувати демо для редактора арен.
replay-practise-error-round = У матчі немає такого раунду.
replay-practise-error-player = Цим гравцем не можна зіграти.
replay-practise-error-grenade = У раунді немає такої гранати.
replay-game = У грі
replay-game-title = Переглянути цей момент у грі
replay-game-heading = Перегляд у CS2
replay-game-lead = Скопіюйте команду та вставте її в консоль CS2. Гра відкриє демо на цьому моменті.
replay-game-copy = Скопіювати команду
