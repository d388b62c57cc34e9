# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: formal ("вы")

## The page's frame

replay-your-team = Ваша команда
replay-opponents = Соперники
replay-team-a = Команда A
replay-team-b = Команда B
replay-score-label = Счёт
replay-radar = Радар
replay-back-to-matches = Назад к матчам
replay-loading = Загрузка раунда…
replay-load-failed = Не удалось загрузить раунд.
replay-no-radar = В вашей установке CS2 нет радара этой карты. Повтор нарисован на сетке.
replay-canvas-loading = Загрузка карты…
replay-canvas = Раунд { $n } сверху

## A match that cannot be played yet

replay-queued-title = Ждёт чтения…
replay-reading-title = Чтение демо…
replay-reading-note = Читается на этом компьютере. Ничего не выгружается.
replay-failed-title = Это демо невозможно прочитать

## The radar's tools

replay-show-label = Показать
replay-names = Имена
replay-names-title = Показывать имена игроков
replay-view = Поле зрения
replay-view-short = Обзор
replay-view-title = Показывать, куда смотрят игроки
replay-trails = Следы
replay-shots = Выстрелы
replay-tools-label = Инструменты
replay-draw = Рисовать
replay-draw-title = Рисовать на радаре
replay-clear = Очистить
replay-clear-title = Очистить рисунок
replay-zoom-out = Отдалить
replay-zoom-in = Приблизить
replay-zoom-reset = Вся карта
replay-zoom-reset-title = Показать всю карту
replay-level-upper = Верхний уровень
replay-level-lower = Нижний уровень

## The team panels and the header

replay-you = вы
replay-alive = живых: { $alive }/{ $total }
replay-died-at = гибель в { $time }
replay-steered-by = управляет { $name }
replay-away = отключён
replay-health = Здоровье { $hp }
replay-armor = Броня
replay-armor-helmet = Броня и шлем
replay-kit = Набор
replay-kit-title = Набор сапёра
replay-bomb-carried = Несёт бомбу
replay-kind-smoke = Дымовая граната
replay-kind-flash = Светошумовая граната
replay-kind-he = Осколочная граната
replay-kind-fire = Коктейль Молотова
replay-kind-decoy = Граната-приманка
replay-round-n = Раунд { $n }
replay-freeze = Время закупки
replay-bomb-planted = Бомба заложена
replay-round-over = Раунд окончен
replay-paused = Пауза

## The kill feed

replay-kills = Убийства
replay-kills-last = Последние убийства
replay-headshot = В голову
replay-wallbang = Сквозь стену
replay-through-smoke = Сквозь дым
replay-noscope = Без прицела
replay-attacker-blind = Стрелок ослеплён

## The rounds bar

replay-rounds = Раунды
replay-sides-swap = Команды меняются сторонами
replay-overtime = Овертайм { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Раунд { $n }: победа, { $reason }
replay-cell-lost = Раунд { $n }: поражение, { $reason }
replay-cell-team = Раунд { $n }: победила команда { $team }, { $reason }
replay-cell-unknown = Раунд { $n }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = все уничтожены
replay-reason-bomb = бомба взорвалась
replay-reason-defuse = бомба обезврежена
replay-reason-time = время вышло
replay-reason-other = другая причина
replay-buy-eco = эко
replay-buy-force = форс-бай
replay-buy-full = полная закупка
replay-buy-pistol = пистолетный раунд

## The timeline

replay-timeline = Шкала времени
replay-seek = Позиция в раунде
replay-lane-markers = Моменты
replay-lane-clock = Таймер раунда
replay-tl-planted = Бомба заложена
replay-tl-defuse = Начато обезвреживание
replay-tl-defused = Бомба обезврежена
replay-tl-exploded = Бомба взорвалась
replay-copy = Скопировать команду
replay-copied = Скопировано
replay-copy-failed = Не удалось скопировать
replay-copy-note = Вставьте её в консоль CS2, чтобы перейти к этому моменту демо.
replay-copy-needs = Демо должно лежать в папке повторов игры.
replay-marker-untraded_death = Смерть без размена
replay-marker-team_flash = Ослепление союзника
replay-marker-died_with_grenades = Смерть с неиспользованными гранатами
replay-marker-lost_advantage = Проигранный раунд в большинстве

## The controls

replay-controls = Управление повтором
replay-playback = Воспроизведение
replay-play = Воспроизвести
replay-pause = Пауза
replay-prev-round = Предыдущий раунд
replay-next-round = Следующий раунд
replay-prev-kill = Предыдущее убийство
replay-next-kill = Следующее убийство
replay-step-back = Шаг назад
replay-step-forward = Шаг вперёд
replay-speed = Скорость
replay-follow = Следить
replay-follow-none = Ни за кем
replay-key-play = Пуск / пауза
replay-key-step = Шаг
replay-key-follow = Следить
replay-key-all = Все клавиши

## The list of keys

replay-keys-title = Горячие клавиши
replay-keys-play = Воспроизвести или приостановить
replay-keys-step = Шаг назад или вперёд
replay-keys-sample = Шаг на одну запись
replay-keys-speed = Медленнее или быстрее
replay-keys-round = Предыдущий или следующий раунд
replay-keys-kill = Предыдущее или следующее убийство
replay-keys-follow = Следить за игроком
replay-keys-unfollow = Перестать следить
replay-keys-draw = Рисовать на радаре
replay-keys-zoom = Приблизить, отдалить или показать всю карту
replay-keys-help = Показать этот список
replay-keys-close = Закрыть

## Markers and notes

replay-side-box = Моменты и заметки
replay-review = Разбор
replay-review-title = Моменты, заслуживающие внимания
replay-review-none = В этом матче нечего разбирать.
replay-note = Заметка
replay-moment-at = Р{ $n } · { $time }
replay-keys-moment = Открыть следующий момент

## Notes

replay-note-add-title = Добавить заметку к этому моменту
replay-note-at = Заметка в раунде { $n }, { $time }
replay-note-text = Текст заметки
replay-note-drawing = Рисунок на радаре сохранится вместе с заметкой.
replay-note-local = Заметки остаются на этом компьютере.
replay-note-save = Сохранить заметку
replay-note-cancel = Отмена
replay-note-close = Закрыть
replay-note-delete = Удалить
replay-note-delete-sure = Удалить навсегда?
replay-note-delete-failed = Не удалось удалить
replay-note-error = Не удалось сохранить заметку. Попробуйте ещё раз.
replay-note-error-empty = Напишите или нарисуйте что-нибудь на радаре.
replay-note-error-text = Заметка может содержать не более 500 символов.
replay-note-error-too_many = В этом матче уже 200 заметок. Удалите одну, чтобы добавить новую.
replay-note-error-strokes = Слишком много рисунка для одной заметки. Сотрите часть и попробуйте ещё раз.
replay-keys-note = Добавить заметку

## Team view

replay-team-view = Взгляд команды
replay-team-view-short = Команда
replay-team-view-title = Показывать только то, что видела ваша команда
replay-keys-team = Включить или выключить взгляд команды

## From the replay to the arena editor and to the game

replay-practise = Потренировать этот раунд
replay-practise-short = Тренировать
replay-practise-title = Открыть этот раунд в редакторе арен
replay-lineup = Сделать из этого лайнап
replay-lineup-title = Открыть этот бросок в редакторе арен
replay-practise-starting = Запуск редактора арен…
replay-practise-started = Редактор арен открывается. Чтение демо займёт немного времени.
replay-practise-error = Не удалось запустить редактор арен. Попробуйте ещё раз.
replay-practise-error-match = Этого матча больше нет в библиотеке.
replay-practise-error-demo-gone = Демо этого матча больше нет на диске. Добавьте демо снова, чтобы тренироваться по нему.
replay-practise-error-demo = Не удалось подготовить демо для редактора арен.
replay-practise-error-round = В матче нет такого раунда.
replay-practise-error-player = За этого игрока нельзя сыграть.
replay-practise-error-grenade = В раунде нет такой гранаты.
replay-game = В игре
replay-game-title = Посмотреть этот момент в игре
replay-game-heading = Просмотр в CS2
replay-game-lead = Скопируйте команду и вставьте её в консоль CS2. Игра откроет демо на этом моменте.
replay-game-copy = Скопировать команду
