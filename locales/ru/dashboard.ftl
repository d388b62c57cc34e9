# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: formal ("вы")

## Messages after a redirect

flash-creator-connected = Аккаунт привязан.
flash-creator-disconnected = Аккаунт отвязан.
flash-creator-applied = Заявка отправлена. Мы сообщим вам о решении.
flash-tickets-sent = Обращение отправлено. Ответ появится здесь.
flash-tickets-sent-without-files = Обращение отправлено без файлов: вложения сейчас отключены.
flash-tickets-answered = Ответ отправлен.
flash-lesson-completed = Урок отмечен как пройденный.
flash-error-lesson-progress = Не удалось сохранить прогресс. Попробуйте ещё раз.
flash-error-creator-cancelled = Привязка аккаунта отменена.
flash-error-creator-state = Сеанс привязки истёк или открыт в другом браузере. Попробуйте ещё раз.
flash-error-creator-taken = Этот аккаунт уже привязан к другому игроку qorva.
flash-error-creator-scope = Вы не предоставили доступ, необходимый для чтения статистики канала. Попробуйте ещё раз и примите все разрешения.
flash-error-creator-platform = Платформа сейчас не отвечает или ещё недоступна. Попробуйте позже.
flash-faceit-connected = Аккаунт FACEIT привязан. Первые матчи появятся в течение нескольких минут.
flash-faceit-disconnected = Аккаунт FACEIT отвязан. Синхронизированные матчи удалены.
flash-error-faceit-not-found = Не найден аккаунт FACEIT, связанный с вашим аккаунтом Steam. В FACEIT откройте настройки подключений, привяжите этот аккаунт Steam и попробуйте ещё раз.
flash-error-faceit-taken = Этот аккаунт FACEIT уже привязан к другому аккаунту qorva.
flash-error-faceit-already-linked = У вас уже привязан аккаунт FACEIT.
flash-error-faceit-upstream = FACEIT сейчас не отвечает. Попробуйте чуть позже.
flash-error-faceit-unavailable = Привязка FACEIT временно недоступна.
flash-valve-connected = История матчей Valve подключена. Первые матчи появятся в течение нескольких минут.
flash-valve-disconnected = История матчей Valve отключена. Оба кода удалены с наших серверов.
flash-team-link-created = Новая ссылка готова.
flash-team-link-deleted = Ссылка отключена.
flash-team-member-removed = Участник удалён из команды.
flash-team-left = Вы покинули команду.
flash-team-joined = Вы вступили в команду.
flash-team-renamed = Название команды сохранено.
flash-team-role-changed = Роль изменена.
flash-team-handed-over = Команда передана.
flash-team-set-copied = Набор скопирован в библиотеку команды.
flash-team-arena-copied = Арена скопирована в библиотеку команды.
flash-arena-copied-out = Арена скопирована в ваши арены.

## Player dashboard

dashboard-title = Панель
dashboard-overview-eyebrow = // обзор
dashboard-overview-heading = Время тренироваться?
dashboard-steam-id = Steam ID
dashboard-steam-profile = Профиль Steam
dashboard-soon = скоро

## Player dashboard: sections under construction

section-soon-title = Этот раздел в разработке
section-soon-lead = Мы над ним работаем. Загляните позже — о запуске мы сообщим в уведомлениях.
section-soon-back = Вернуться на панель
lead-matchmaking = Быстрые матчи 5 на 5 против игроков похожего уровня на наших серверах.
lead-coach = Тренер сравнивает вашу статистику со средней для вашего ранга и подсказывает, что тренировать.
lead-matches = Ваши матчи с этого компьютера, из истории матчей Valve и FACEIT, с 2D-повтором каждого раунда.
lead-sessions = Журнал ваших тренировок: что, сколько времени и с каким результатом.
lead-community = Наборы, арены и лайнапы, опубликованные игроками.
lead-arenas = Все опубликованные арены — команды и сообщества, самые высоко оценённые сначала.
lead-sets = Официальные наборы арен, составленные командой qorva.
lead-lineups = Лайнапы гранат для каждой карты с броском, показанным на радаре.
lead-my-sets = Наборы, которые вы создали, и те, что сохранили.
lead-leaderboards = Лучшие результаты в тренировочных режимах — за неделю и за весь сезон.
lead-academy = Курсы и уроки по механике, гранатам и командной игре.
lead-bootcamp = Многодневные тренировочные программы с планом на каждый день.
lead-guide = Как работает лаунчер — шаг за шагом.
lead-support = Ответы на частые вопросы и способы связаться с нами.
lead-tickets = Ваши вопросы и сообщения команде Velmora вместе с ответами.
lead-connections = Аккаунты, привязанные к вашему профилю qorva.
lead-privacy = История согласий, согласие на рассылку и удаление аккаунта.
lead-team = Пригласите свою команду, делитесь лайнапами и тренируйтесь вместе.

## Player dashboard: overview

coach-title = Тренер qorva
coach-about = О Тренере
coach-sample = Пример данных
coach-strafe = Контрстрейф
coach-spotted = Точность после обнаружения
coach-recoil = Контроль отдачи
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Ваш средний показатель в этой категории —
coach-better = лучше на
coach-worse = хуже на
coach-tail = среднего показателя вашего ранга.
coach-keep = Чтобы удержать или улучшить результат, пройдите подготовленный набор упражнений.
coach-practice = Тренироваться сейчас
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }{ "\u00A0" }%
coach-yours = Ваш средний показатель
coach-target = Среднее для ранга
coach-chart = График последних десяти сессий: ваш средний показатель и средний для вашего ранга
dashboard-sets-title = Официальные наборы
dashboard-sets-all = Все наборы
news-title = Что нового
news-tag-blog = Блог
news-tag-new = Новинка
news-tag-guide = Руководство
news-crosshair-art = Прицелы профи
news-crosshair-title = Лучшие прицелы в CS2 [2026]
news-crosshair-lead = Прицелы бывают разных форм и размеров, но какой лучший? Мы собрали прицелы профессионалов, показываем, как их импортировать, и помогаем выбрать свой.
news-crosshair-action = Читать дальше
news-team-art = Тренируйтесь с командой
news-team-title = Пригласите друзей в qorva
news-team-lead = Тренируйтесь вместе: общая библиотека лайнапов для всей команды и отдельный сервер для каждого игрока.
news-team-action = Пригласить друзей
news-changelog-art = Список изменений
news-changelog-date = Ноябрь 2026
news-changelog-title = Список изменений — ноябрь 2026
news-changelog-lead = Итоги того, что мы изменили и добавили за последние недели. Все подробности — в записи в блоге.
news-changelog-action = Читать
news-lineups-art = Предпросмотр траектории
news-lineups-title = Как тренировать лайнапы гранат
news-lineups-lead = Пошаговое видео: как найти лайнап в библиотеке, проверить траекторию гранаты на собственном сервере и сохранить его в своей коллекции.
news-lineups-action = Смотреть

## Profile

profile-title = Профиль
profile-email-title = Электронная почта
profile-email-current = Текущий адрес
profile-email-none = Адрес не указан
profile-email-pending = Ожидает подтверждения
profile-email-new = Новый адрес электронной почты
profile-current-password = Текущий пароль
profile-email-submit = Отправить ссылку для подтверждения

## Creator programme

creator-title = Программа для авторов
creator-lead = Авторы контента о CS2 с достаточно большой аудиторией получают собственный реферальный код. Новые игроки, которые его используют, получают награду — и вы тоже.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] подписчик
        [few] подписчика
        [many] подписчиков
       *[other] подписчика
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] фолловер
        [few] фолловера
        [many] фолловеров
       *[other] фолловера
    }
creator-code-title = Ваш реферальный код
creator-code = Код
creator-link = Ссылка, чтобы поделиться
creator-link-hint = Выделите и скопируйте ссылку. Аккаунты, созданные по ссылке или с вашим кодом, получают скидку.
creator-referrals-total = Привлечённые аккаунты
creator-referrals-30d = Последние 30 дней
creator-chart-label = Привлечённые аккаунты за последние 30 дней
# Followed by a date.
creator-below-threshold = Ваши каналы ниже порога с
creator-below-threshold-hint = После льготного периода администратор может отозвать ваш статус автора.
creator-platforms-title = Ваши каналы
creator-threshold = Порог
creator-meets = Соответствует порогу
creator-below = Ниже порога
creator-reauth = Платформа больше не принимает наш доступ. Привяжите аккаунт заново, чтобы данные оставались актуальными.
# Followed by the date of the last figure.
creator-refreshed = Обновлено
creator-reconnect = Привязать заново
creator-disconnect = Отвязать
creator-not-connected = Не привязан.
# Followed by the platform's name.
creator-connect = Привязать
creator-unavailable = Скоро
creator-application-title = Заявка
# Followed by the proposed code.
creator-pending = Ваша заявка ожидает решения. Предложенный код:
creator-approved = Вы в программе для авторов. Спасибо!
# Followed by the reason.
creator-rejected = Ваша заявка отклонена. Причина:
# Followed by the reason.
creator-revoked = Ваш статус автора отозван. Причина:
creator-apply-code = Предлагаемый код
creator-apply-code-hint = 3–20 букв или цифр, например название вашего канала. Администратор может его изменить.
creator-apply-message = Сообщение администратору (необязательно)
creator-apply-submit = Отправить заявку
creator-not-eligible = Чтобы подать заявку, привяжите аккаунт, соответствующий порогу (платные подписки на Twitch или Kick либо фолловеры в TikTok).
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] Скидка { $percent }{ "\u00A0" }% на первый платёж
        [few] Скидка { $percent }{ "\u00A0" }% на первые { $payments } платежа
        [many] Скидка { $percent }{ "\u00A0" }% на первые { $payments } платежей
       *[other] Скидка { $percent }{ "\u00A0" }% на первые { $payments } платежа
    }
creator-referred-discount = Что получают приглашённые игроки

## Player dashboard: connected accounts

connections-title = Привязанные аккаунты
connections-steam-title = Steam
connections-steam-id = Steam ID
connections-steam-open = Открыть профиль
connections-steam-note = Аккаунт, через который вы входите. Его нельзя отвязать.
connections-faceit-title = FACEIT
connections-faceit-lead = Мы привяжем аккаунт FACEIT, связанный с вашим аккаунтом Steam
connections-faceit-lead-after = Ваши матчи и статистика появятся на вкладке статистики.
connections-faceit-connect = Привязать FACEIT
connections-faceit-soon = Скоро
connections-faceit-unavailable = Привязка FACEIT скоро станет доступна.
connections-faceit-error = Не удалось проверить подключение FACEIT. Обновите страницу чуть позже.
connections-faceit-level = Уровень { $level } · { $elo } ELO
connections-faceit-synced = Синхронизировано
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] матч
        [few] матча
        [many] матчей
       *[other] матча
    }
# Followed by a date.
connections-faceit-last = последняя синхронизация
connections-faceit-syncing = Идёт первая синхронизация. Матчи появятся в течение нескольких минут.
connections-faceit-disconnect = Отвязать
connections-faceit-disconnect-note = Синхронизированные матчи будут удалены.
connections-faceit-steam-mismatch = Ваш аккаунт FACEIT больше не связан с вашим аккаунтом Steam. Отвяжите его и привяжите заново.
connections-faceit-not-found = Мы больше не находим этот аккаунт в FACEIT. Отвяжите его и привяжите заново.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = История матчей Valve
connections-valve-pill-none = Не подключена
connections-valve-pill-syncing = Первая проверка
connections-valve-pill-active = Активна
connections-valve-pill-attention = Требует внимания
connections-valve-lead = Лаунчер сам будет находить ваши матчи Premier, соревновательные и Wingman. Вы один раз указываете два кода из Steam. Пароль от Steam мы никогда не спрашиваем.
connections-valve-auth-code = Код аутентификации игры
connections-valve-share-code = Код вашего последнего матча
connections-valve-help = Где их найти? (открывает справку Steam)
connections-valve-connect = Подключить
connections-valve-unavailable = Подключение истории матчей Valve скоро станет доступно.
connections-valve-error = Не удалось проверить подключение истории матчей Valve. Обновите страницу чуть позже.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] матч найден
        [few] матча найдено
        [many] матчей найдено
       *[other] матча найдено
    }
connections-valve-syncing = Идёт первая проверка. Матчи появятся в течение нескольких минут.
connections-valve-checked-now = Проверено только что
connections-valve-checked-minutes =
    { $count ->
        [one] Проверено { $count } минуту назад
        [few] Проверено { $count } минуты назад
        [many] Проверено { $count } минут назад
       *[other] Проверено { $count } минуты назад
    }
connections-valve-checked-hours =
    { $count ->
        [one] Проверено { $count } час назад
        [few] Проверено { $count } часа назад
        [many] Проверено { $count } часов назад
       *[other] Проверено { $count } часа назад
    }
connections-valve-checked-date = Последняя проверка: { $date }
connections-valve-disconnect = Отключить
connections-valve-disconnect-note = Оба кода будут удалены с наших серверов. Матчи, которые уже есть на этом компьютере, останутся.
connections-valve-code-rejected = Steam отклонил код аутентификации. Создайте новый и подключите заново.
connections-valve-share-code-expired = Наш код матча старше месяца, и Steam его больше не принимает. Укажите код своего последнего матча.
connections-valve-kept =
    { $count ->
        [one] { $count } уже найденный матч остаётся в вашем списке. Новые появятся снова, как только подключение заработает.
        [few] { $count } уже найденных матча остаются в вашем списке. Новые появятся снова, как только подключение заработает.
        [many] { $count } уже найденных матчей остаются в вашем списке. Новые появятся снова, как только подключение заработает.
       *[other] { $count } уже найденного матча остаётся в вашем списке. Новые появятся снова, как только подключение заработает.
    }

## Player dashboard: team

team-title = Команда
team-invite-link-label = Ссылка-приглашение
team-member-remove = Удалить из команды
team-leave-link = Покинуть команду
team-link-generate-new = Новая ссылка
team-link-disable = Отключить ссылку
team-link-create = Создать ссылку
team-full-note = Свободных мест нет — по этой ссылке никто новый не вступит
team-no-team-title = У вас пока нет команды
team-no-team-lead = Тренируйтесь вместе с друзьями и пользуйтесь общей библиотекой лайнапов. Попросите владельца своей команды прислать ссылку-приглашение.
team-confirm-remove-title = Удалить участника команды
team-confirm-remove-prompt = Точно удалить игрока { $name } из команды?
team-confirm-remove-submit = Удалить участника
team-confirm-leave-title = Покинуть команду
team-confirm-leave-prompt = Точно покинуть команду { $team }? Вы потеряете доступ к её библиотеке. Добавленное вами останется в команде.
team-confirm-leave-submit = Покинуть команду
team-confirm-cancel = Отмена
team-unnamed = Команда игрока { $owner }
team-active-badge = Активна
team-paused-badge = Приостановлена
team-state-paused = Эта команда приостановлена. Её библиотеку можно просматривать, но ничего нового не добавить, пока она снова не станет активной.
team-stat-seats = Места
team-stat-roster = Состав
team-stat-arenas = Арены
team-stat-sets = Наборы
team-tab-members = Участники
team-tab-sets = Наборы
team-tab-arenas = Арены
team-tab-lineups = Лайнапы
team-choose = Команда
team-choose-submit = Показать
team-library-empty = Библиотека команды пуста. Скопируйте в неё один из своих наборов или арен либо создайте здесь новый набор.
team-set-new = Новый набор
team-seats-label = Занято мест: { $taken } из { $total }
team-name-label = Название команды
team-name-hint = От 2 до 32 символов. Оставьте поле пустым, чтобы убрать название, — тогда команда будет называться «{ $fallback }».
team-name-save = Сохранить название
team-role-player = Игрок
team-role-coach = Тренер
team-col-player = Игрок
team-col-role = Роль
team-col-since = В команде с
team-col-actions = Действия
team-free-seat = Свободное место
team-member-owner-badge = Владелец
team-member-you = Вы
team-member-menu = Действия: { $name }
team-member-role-link = Изменить роль
team-member-hand-over = Передать команду
team-seat-title = Ваше место
team-link-hint = Кто откроет эту ссылку, вступит в команду, пока есть свободное место. Новая ссылка отключает старую.
team-link-copy = Скопировать ссылку
team-role-label = Роль
team-role-title = Роль игрока { $name }
team-role-player-hint = Изменяет и удаляет то, что сам добавил в библиотеку команды.
team-role-coach-hint = Штаб команды, в том числе аналитик или менеджер. Изменяет и удаляет всё в библиотеке команды.
team-role-hint = Каждый участник занимает одно место независимо от роли.
team-role-save = Сохранить роль
team-confirm-hand-over-title = Передать команду
team-confirm-hand-over-prompt = Точно передать команду { $team } игроку { $name }? Он будет управлять составом, названием и ссылкой-приглашением. Вы остаётесь в команде.
team-confirm-hand-over-submit = Передать

## Join team

team-join-title = Вступить в команду
team-join-owner-label = Владелец
team-join-seats-label = Свободные места
team-join-submit = Вступить
team-join-own = Это ваша команда
team-join-already-member = Вы уже в этой команде
team-join-full = В команде нет свободных мест
team-join-inactive = Ссылка неактивна — попросите у владельца новую
team-join-goto-team = К команде
team-join-team-label = Команда
team-join-notice-title = Прежде чем вступить
team-join-notice-members = Участники команды увидят ваше имя, фото из Steam, роль и дату вступления.
team-join-notice-library = То, что вы добавите в библиотеку команды, останется в команде.
team-join-notice-leaving = Если вы покинете команду или владелец вас удалит, вы потеряете доступ к её библиотеке.
team-join-update-needed = Для этой команды нужен более новый лаунчер. Обновите лаунчер и откройте ссылку снова.
