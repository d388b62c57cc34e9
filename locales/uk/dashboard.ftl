# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: formal ("ви")

## Messages after a redirect

flash-creator-connected = Акаунт під’єднано.
flash-creator-disconnected = Акаунт від’єднано.
flash-creator-applied = Заявку надіслано. Ми повідомимо вас про рішення.
flash-tickets-sent = Звернення надіслано. Відповідь з’явиться тут.
flash-tickets-sent-without-files = Звернення надіслано без файлів: вкладення зараз вимкнено.
flash-tickets-answered = Відповідь надіслано.
flash-lesson-completed = Урок позначено як пройдений.
flash-error-lesson-progress = Не вдалося зберегти прогрес. Спробуйте ще раз.
flash-error-creator-cancelled = Під’єднання акаунта скасовано.
flash-error-creator-state = Сеанс під’єднання завершився або відкритий в іншому браузері. Спробуйте ще раз.
flash-error-creator-taken = Цей акаунт уже під’єднано до іншого гравця qorva.
flash-error-creator-scope = Ви не надали доступу, потрібного для читання статистики каналу. Спробуйте ще раз і прийміть усі дозволи.
flash-error-creator-platform = Платформа зараз не відповідає або ще недоступна. Спробуйте пізніше.
flash-faceit-connected = Акаунт FACEIT під’єднано. Перші матчі з’являться за кілька хвилин.
flash-faceit-disconnected = Акаунт FACEIT від’єднано. Синхронізовані матчі видалено.
flash-error-faceit-not-found = Не знайдено акаунта FACEIT, пов’язаного з вашим акаунтом Steam. У FACEIT відкрийте налаштування з’єднань, прив’яжіть цей акаунт Steam і спробуйте ще раз.
flash-error-faceit-taken = Цей акаунт FACEIT уже під’єднано до іншого акаунта qorva.
flash-error-faceit-already-linked = У вас уже під’єднано акаунт FACEIT.
flash-error-faceit-upstream = FACEIT зараз не відповідає. Спробуйте трохи згодом.
flash-error-faceit-unavailable = Під’єднання FACEIT тимчасово недоступне.
flash-valve-connected = Історію матчів Valve під’єднано. Перші матчі з’являться за кілька хвилин.
flash-valve-disconnected = Історію матчів Valve від’єднано. Обидва коди видалено з наших серверів.
flash-team-link-created = Нове посилання готове.
flash-team-link-deleted = Посилання вимкнено.
flash-team-member-removed = Учасника видалено з команди.
flash-team-left = Ви вийшли з команди.
flash-team-joined = Ви приєдналися до команди.
flash-team-renamed = Назву команди збережено.
flash-team-role-changed = Роль змінено.
flash-team-handed-over = Команду передано.
flash-team-set-copied = Набір скопійовано до бібліотеки команди.
flash-team-arena-copied = Арену скопійовано до бібліотеки команди.
flash-arena-copied-out = Арену скопійовано до ваших арен.

## Player dashboard

dashboard-title = Панель
dashboard-overview-eyebrow = // огляд
dashboard-overview-heading = Час тренуватися?
dashboard-steam-id = Steam ID
dashboard-steam-profile = Профіль Steam
dashboard-soon = незабаром

## Player dashboard: sections under construction

section-soon-title = Цей розділ у розробці
section-soon-lead = Ми працюємо над ним. Зазирніть згодом — про запуск ми повідомимо у сповіщеннях.
section-soon-back = Повернутися на панель
lead-matchmaking = Швидкі матчі 5 на 5 проти гравців схожого рівня на наших серверах.
lead-coach = Тренер порівнює вашу статистику із середньою для вашого рангу й підказує, що тренувати.
lead-matches = Ваші матчі з цього комп’ютера, історії матчів Valve і FACEIT, з 2D-повтором кожного раунду.
lead-sessions = Журнал ваших тренувань: що, скільки часу й з яким результатом.
lead-community = Набори, арени й лайнапи, опубліковані гравцями.
lead-arenas = Усі опубліковані арени — команди та спільноти, найвище оцінені спочатку.
lead-sets = Офіційні набори арен, упорядковані командою qorva.
lead-lineups = Лайнапи гранат для кожної мапи з кидком, показаним на радарі.
lead-my-sets = Набори, які ви створили, і ті, що зберегли.
lead-leaderboards = Найкращі результати в тренувальних режимах — за тиждень і за весь сезон.
lead-academy = Курси й уроки з механіки, гранат і командної гри.
lead-bootcamp = Багатоденні тренувальні програми з планом на кожен день.
lead-guide = Як працює лаунчер — крок за кроком.
lead-support = Відповіді на поширені запитання та способи зв’язатися з нами.
lead-tickets = Ваші запитання й повідомлення команді Velmora разом із відповідями.
lead-connections = Акаунти, пов’язані з вашим профілем qorva.
lead-privacy = Історія згод, згода на маркетинг і видалення акаунта.
lead-team = Запросіть свою команду, діліться лайнапами й тренуйтеся разом.

## Player dashboard: overview

coach-title = Тренер qorva
coach-about = Про Тренера
coach-sample = Приклад даних
coach-strafe = Контрстрейф
coach-spotted = Точність після виявлення
coach-recoil = Контроль віддачі
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Ваш середній показник у цій категорії —
coach-better = краще на
coach-worse = гірше на
coach-tail = за середній показник вашого рангу.
coach-keep = Щоб утримати або покращити результат, пройдіть підготовлений набір вправ.
coach-practice = Тренуватися зараз
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }{ "\u00A0" }%
coach-yours = Ваш середній показник
coach-target = Середнє для рангу
coach-chart = Графік останніх десяти сесій: ваш середній показник і середній для вашого рангу
dashboard-sets-title = Офіційні набори
dashboard-sets-all = Усі набори
news-title = Що нового
news-tag-blog = Блог
news-tag-new = Новинка
news-tag-guide = Посібник
news-crosshair-art = Приціли профі
news-crosshair-title = Найкращі приціли в CS2 [2026]
news-crosshair-lead = Приціли бувають різних форм і розмірів, але який найкращий? Ми зібрали приціли професіоналів, показуємо, як їх імпортувати, і допомагаємо вибрати свій.
news-crosshair-action = Читати далі
news-team-art = Тренуйтеся з командою
news-team-title = Запросіть друзів до qorva
news-team-lead = Тренуйтеся разом: спільна бібліотека лайнапів для всієї команди й окремий сервер для кожного гравця.
news-team-action = Запросити друзів
news-changelog-art = Список змін
news-changelog-date = Листопад 2026
news-changelog-title = Список змін — листопад 2026
news-changelog-lead = Підсумок того, що ми змінили й додали за останні тижні. Усі подробиці — у дописі в блозі.
news-changelog-action = Читати
news-lineups-art = Попередній перегляд траєкторії
news-lineups-title = Як тренувати лайнапи гранат
news-lineups-lead = Покрокове відео: як знайти лайнап у бібліотеці, перевірити траєкторію гранати на власному сервері й зберегти його у своїй колекції.
news-lineups-action = Дивитися

## Profile

profile-title = Профіль
profile-email-title = Електронна пошта
profile-email-current = Поточна адреса
profile-email-none = Адресу не вказано
profile-email-pending = Очікує підтвердження
profile-email-new = Нова адреса електронної пошти
profile-current-password = Поточний пароль
profile-email-submit = Надіслати посилання для підтвердження

## Creator programme

creator-title = Програма для авторів
creator-lead = Автори контенту про CS2 з достатньо великою аудиторією отримують власний реферальний код. Нові гравці, які його використають, отримують винагороду — і ви теж.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] підписник
        [few] підписники
        [many] підписників
       *[other] підписника
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] читач
        [few] читачі
        [many] читачів
       *[other] читача
    }
creator-code-title = Ваш реферальний код
creator-code = Код
creator-link = Посилання для поширення
creator-link-hint = Виділіть і скопіюйте посилання. Акаунти, створені за посиланням або з вашим кодом, отримують знижку.
creator-referrals-total = Залучені акаунти
creator-referrals-30d = Останні 30 днів
creator-chart-label = Залучені акаунти за останні 30 днів
# Followed by a date.
creator-below-threshold = Ваші канали нижче порогу з
creator-below-threshold-hint = Після пільгового періоду адміністратор може відкликати ваш статус автора.
creator-platforms-title = Ваші канали
creator-threshold = Поріг
creator-meets = Відповідає порогу
creator-below = Нижче порогу
creator-reauth = Платформа більше не приймає наш доступ. Під’єднайте акаунт знову, щоб дані залишалися актуальними.
# Followed by the date of the last figure.
creator-refreshed = Оновлено
creator-reconnect = Під’єднати знову
creator-disconnect = Від’єднати
creator-not-connected = Не під’єднано.
# Followed by the platform's name.
creator-connect = Під’єднати
creator-unavailable = Незабаром
creator-application-title = Заявка
# Followed by the proposed code.
creator-pending = Ваша заявка очікує рішення. Запропонований код:
creator-approved = Ви в програмі для авторів. Дякуємо!
# Followed by the reason.
creator-rejected = Вашу заявку відхилено. Причина:
# Followed by the reason.
creator-revoked = Ваш статус автора відкликано. Причина:
creator-apply-code = Запропонований код
creator-apply-code-hint = 3–20 літер або цифр, наприклад назва вашого каналу. Адміністратор може його змінити.
creator-apply-message = Повідомлення адміністраторові (необов’язково)
creator-apply-submit = Надіслати заявку
creator-not-eligible = Щоб подати заявку, під’єднайте акаунт, що відповідає порогу (платні підписки на Twitch або Kick чи читачі в TikTok).
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] Знижка { $percent }{ "\u00A0" }% на перший платіж
        [few] Знижка { $percent }{ "\u00A0" }% на перші { $payments } платежі
        [many] Знижка { $percent }{ "\u00A0" }% на перші { $payments } платежів
       *[other] Знижка { $percent }{ "\u00A0" }% на перші { $payments } платежу
    }
creator-referred-discount = Що отримують залучені гравці

## Player dashboard: connected accounts

connections-title = Пов’язані акаунти
connections-steam-title = Steam
connections-steam-id = Steam ID
connections-steam-open = Відкрити профіль
connections-steam-note = Акаунт, через який ви входите. Його не можна від’єднати.
connections-faceit-title = FACEIT
connections-faceit-lead = Ми під’єднаємо акаунт FACEIT, прив’язаний до вашого акаунта Steam
connections-faceit-lead-after = Ваші матчі та статистика з’являться на вкладці статистики.
connections-faceit-connect = Під’єднати FACEIT
connections-faceit-soon = Незабаром
connections-faceit-unavailable = Під’єднання FACEIT скоро стане доступним.
connections-faceit-error = Не вдалося перевірити з’єднання з FACEIT. Оновіть сторінку за мить.
connections-faceit-level = Рівень { $level } · { $elo } ELO
connections-faceit-synced = Синхронізовано
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] матч
        [few] матчі
        [many] матчів
       *[other] матчу
    }
# Followed by a date.
connections-faceit-last = остання синхронізація
connections-faceit-syncing = Триває перша синхронізація. Матчі з’являться за кілька хвилин.
connections-faceit-disconnect = Від’єднати
connections-faceit-disconnect-note = Синхронізовані матчі буде видалено.
connections-faceit-steam-mismatch = Ваш акаунт FACEIT більше не прив’язаний до вашого акаунта Steam. Від’єднайте його й під’єднайте знову.
connections-faceit-not-found = Ми більше не знаходимо цей акаунт у FACEIT. Від’єднайте його й під’єднайте знову.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = Історія матчів Valve
connections-valve-pill-none = Не під’єднано
connections-valve-pill-syncing = Перша перевірка
connections-valve-pill-active = Активна
connections-valve-pill-attention = Потребує уваги
connections-valve-lead = Лаунчер сам знаходитиме ваші матчі Premier, змагальні та Wingman. Ви один раз указуєте два коди зі Steam. Пароль від Steam ми ніколи не запитуємо.
connections-valve-auth-code = Код автентифікації гри
connections-valve-share-code = Код обміну вашого останнього матчу
connections-valve-help = Де їх знайти? (відкриває довідку Steam)
connections-valve-connect = Під’єднати
connections-valve-unavailable = Під’єднання історії матчів Valve скоро стане доступним.
connections-valve-error = Не вдалося перевірити з’єднання з історією матчів Valve. Оновіть сторінку за мить.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] матч знайдено
        [few] матчі знайдено
        [many] матчів знайдено
       *[other] матчу знайдено
    }
connections-valve-syncing = Триває перша перевірка. Матчі з’являться за кілька хвилин.
connections-valve-checked-now = Перевірено щойно
connections-valve-checked-minutes =
    { $count ->
        [one] Перевірено { $count } хвилину тому
        [few] Перевірено { $count } хвилини тому
        [many] Перевірено { $count } хвилин тому
       *[other] Перевірено { $count } хвилини тому
    }
connections-valve-checked-hours =
    { $count ->
        [one] Перевірено { $count } годину тому
        [few] Перевірено { $count } години тому
        [many] Перевірено { $count } годин тому
       *[other] Перевірено { $count } години тому
    }
connections-valve-checked-date = Остання перевірка: { $date }
connections-valve-disconnect = Від’єднати
connections-valve-disconnect-note = Обидва коди буде видалено з наших серверів. Матчі, що вже є на цьому комп’ютері, залишаться.
connections-valve-code-rejected = Steam відхилив код автентифікації. Згенеруйте новий і під’єднайте знову.
connections-valve-share-code-expired = Наш код обміну старший за місяць, і Steam його більше не приймає. Укажіть код свого найновішого матчу.
connections-valve-kept =
    { $count ->
        [one] { $count } уже знайдений матч залишається у вашому списку. Нові з’являться знову, щойно з’єднання запрацює.
        [few] { $count } уже знайдені матчі залишаються у вашому списку. Нові з’являться знову, щойно з’єднання запрацює.
        [many] { $count } уже знайдених матчів залишаються у вашому списку. Нові з’являться знову, щойно з’єднання запрацює.
       *[other] { $count } уже знайденого матчу залишається у вашому списку. Нові з’являться знову, щойно з’єднання запрацює.
    }

## Player dashboard: team

team-title = Команда
team-invite-link-label = Посилання-запрошення
team-member-remove = Видалити з команди
team-leave-link = Вийти з команди
team-link-generate-new = Нове посилання
team-link-disable = Вимкнути посилання
team-link-create = Створити посилання
team-full-note = Вільних місць немає — за цим посиланням ніхто новий не приєднається
team-no-team-title = У вас ще немає команди
team-no-team-lead = Тренуйтеся разом із друзями й користуйтеся спільною бібліотекою лайнапів. Попросіть власника своєї команди надіслати посилання-запрошення.
team-confirm-remove-title = Видалити учасника команди
team-confirm-remove-prompt = Справді видалити гравця { $name } з команди?
team-confirm-remove-submit = Видалити учасника
team-confirm-leave-title = Вийти з команди
team-confirm-leave-prompt = Справді вийти з команди { $team }? Ви втратите доступ до її бібліотеки. Додане вами залишиться в команді.
team-confirm-leave-submit = Вийти з команди
team-confirm-cancel = Скасувати
team-unnamed = Команда гравця { $owner }
team-active-badge = Активна
team-paused-badge = Призупинена
team-state-paused = Цю команду призупинено. Її бібліотеку можна переглядати, але нічого нового не додати, доки вона знову не стане активною.
team-stat-seats = Місця
team-stat-roster = Склад
team-stat-arenas = Арени
team-stat-sets = Набори
team-tab-members = Учасники
team-tab-sets = Набори
team-tab-arenas = Арени
team-tab-lineups = Лайнапи
team-choose = Команда
team-choose-submit = Показати
team-library-empty = Бібліотека команди порожня. Скопіюйте до неї один зі своїх наборів або арен чи створіть тут новий набір.
team-set-new = Новий набір
team-seats-label = Зайнято місць: { $taken } з { $total }
team-name-label = Назва команди
team-name-hint = Від 2 до 32 символів. Залиште поле порожнім, щоб прибрати назву, — тоді команда називатиметься «{ $fallback }».
team-name-save = Зберегти назву
team-role-player = Гравець
team-role-coach = Тренер
team-col-player = Гравець
team-col-role = Роль
team-col-since = У команді з
team-col-actions = Дії
team-free-seat = Вільне місце
team-member-owner-badge = Власник
team-member-you = Ви
team-member-menu = Дії: { $name }
team-member-role-link = Змінити роль
team-member-hand-over = Передати команду
team-seat-title = Ваше місце
team-link-hint = Хто відкриє це посилання, приєднається до команди, поки є вільне місце. Нове посилання вимикає старе.
team-link-copy = Скопіювати посилання
team-role-label = Роль
team-role-title = Роль гравця { $name }
team-role-player-hint = Змінює й видаляє те, що сам додав до бібліотеки команди.
team-role-coach-hint = Штаб команди, зокрема аналітик чи менеджер. Змінює й видаляє все в бібліотеці команди.
team-role-hint = Кожен учасник займає одне місце, незалежно від ролі.
team-role-save = Зберегти роль
team-confirm-hand-over-title = Передати команду
team-confirm-hand-over-prompt = Справді передати команду { $team } гравцеві { $name }? Він керуватиме складом, назвою та посиланням-запрошенням. Ви залишаєтеся в команді.
team-confirm-hand-over-submit = Передати

## Join team

team-join-title = Приєднатися до команди
team-join-owner-label = Власник
team-join-seats-label = Вільні місця
team-join-submit = Приєднатися
team-join-own = Це ваша команда
team-join-already-member = Ви вже в цій команді
team-join-full = У команді немає вільних місць
team-join-inactive = Посилання неактивне — попросіть у власника нове
team-join-goto-team = До команди
team-join-team-label = Команда
team-join-notice-title = Перш ніж приєднатися
team-join-notice-members = Учасники команди бачитимуть ваше ім’я, фото зі Steam, роль і дату приєднання.
team-join-notice-library = Те, що ви додасте до бібліотеки команди, залишиться в команді.
team-join-notice-leaving = Коли ви вийдете з команди або власник вас видалить, ви втратите доступ до її бібліотеки.
team-join-update-needed = Для цієї команди потрібен новіший лаунчер. Оновіть лаунчер і відкрийте посилання знову.
