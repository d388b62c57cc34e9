# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: formal ("вы")

## Status pages

# Followed by the request's id.
status-request-id = Идентификатор запроса:
status-home = На главную
status-not-found-title = Страница не найдена
status-not-found = Страница, которую вы ищете, не существует или была перемещена.
status-csrf-title = Срок действия формы истёк
status-csrf = Страница была открыта слишком долго или открыта из другого места. Вернитесь, обновите страницу и попробуйте ещё раз.
status-unavailable-title = Сервис недоступен
status-unavailable = Мы не можем сейчас обработать ваш запрос. Повторите чуть позже.
status-internal-title = Что-то пошло не так
status-internal = На нашей стороне произошла непредвиденная ошибка. Повторите чуть позже.

## API errors

error-unknown = Что-то пошло не так. Попробуйте ещё раз.
error-internal = На нашей стороне произошла непредвиденная ошибка. Повторите чуть позже.
error-rate_limited = Слишком много попыток. Повторите чуть позже.
error-rate_limited-retry =
    { $seconds ->
        [one] Слишком много попыток. Повторите через { $seconds } секунду.
        [few] Слишком много попыток. Повторите через { $seconds } секунды.
        [many] Слишком много попыток. Повторите через { $seconds } секунд.
       *[other] Слишком много попыток. Повторите через { $seconds } секунды.
    }
error-client-unknown_key = Сервис не распознаёт этот лаунчер. Обновите лаунчер.
error-auth-unauthenticated = Войдите, чтобы продолжить.
error-auth-banned = Этот аккаунт заблокирован.
error-auth-handoff_invalid = Ссылка для входа недействительна или устарела. Войдите снова.
error-client-upgrade_required = Эта версия лаунчера больше не поддерживается. Обновите лаунчер.
error-steam-invalid_assertion = Steam не подтвердил вход. Попробуйте ещё раз.
error-steam-replayed = Этот вход через Steam уже использован. Войдите снова.
error-steam-unavailable = Steam сейчас не отвечает. Попробуйте позже.
error-steam-ticket_expired = Срок входа через Steam истёк. Войдите снова.
error-steam-already_linked = Этот аккаунт Steam уже привязан к другому аккаунту.
error-token-invalid = Ссылка недействительна.
error-token-expired = Срок действия ссылки истёк. Запросите новую.
error-user-email_taken = Этот адрес уже принадлежит другому аккаунту.
error-page-not_found = Такой страницы не существует.
error-validation-failed = Исправьте отмеченные поля.
error-display_name-length = Отображаемое имя должно содержать от 3 до 32 символов.
error-display_name-invalid = Отображаемое имя содержит недопустимые символы.
error-accept_terms-required = Чтобы продолжить, примите условия использования.
error-email-invalid = Введите действительный адрес электронной почты.
error-email-unchanged = Это уже ваш текущий адрес.
error-current_password-invalid = Текущий пароль неверен.
error-body-invalid = Не удалось прочитать форму. Обновите страницу и попробуйте ещё раз.
error-locale-unavailable = Этот язык недоступен.

## Creator programme

error-code-invalid = Код может содержать 3–20 латинских букв (A–Z, без диакритики) или цифр.
error-code-reserved = Этот код нельзя использовать. Выберите другой.
error-code-taken = Этот код уже занят. Выберите другой.
error-message-length = Сообщение может содержать не более 500 символов.
error-creator-threshold_not_met = Ни один из привязанных каналов не соответствует порогу.
error-creator-already_applied = Вы уже подали заявку или уже участвуете в программе.
error-referral-code_not_found = Такого реферального кода не существует.
error-creator-scope_missing = Вы не предоставили доступ, необходимый для чтения статистики канала.

## Content

error-lesson-not_found = Этого урока не существует или он больше недоступен.
error-course-not_found = Этого курса не существует или он больше недоступен.
error-progress-empty = Пока нет прогресса для сохранения.

## The training catalogue

error-set-not_found = Этого набора не существует или он больше недоступен.
error-arena-not_found = Этой арены не существует или она больше недоступна.
error-set-not_owner = Этот набор принадлежит не вам.
error-set-invalid = Набор содержит недопустимые данные. Исправьте их и попробуйте ещё раз.
error-set-own = Это ваш собственный набор. Он уже есть в «Моих наборах» без сохранения.
error-set-unknown_arenas = Набор содержит арены, которые нельзя показывать. Опубликуйте их или уберите из набора.
error-arena-revision_moved_on = Эта арена тем временем изменилась. Обновите страницу и попробуйте ещё раз.
error-set-changes_required = Модераторы сняли этот набор с публикации. Измените его, прежде чем публиковать снова.
error-arena-not_owner = Это не ваша арена.
error-arena-format_mismatch = Эту арену нельзя скопировать: она сохранена в старом формате, доступном только для чтения.
error-set-too_many_arenas = В этом наборе слишком много арен для библиотеки команды. Уберите несколько и попробуйте ещё раз.
error-arena-in_team_library = Эта арена уже есть в библиотеке команды.
error-set-in_team_library = Этот набор уже есть в библиотеке команды.
error-report-own = Нельзя пожаловаться на собственный контент.
error-report-invalid = Жалоба недействительна. Выберите причину и попробуйте ещё раз.
error-vote-own = Нельзя голосовать за собственную арену или набор.
error-vote-not_played = Сначала сыграйте: голосовать могут только игроки, у которых есть прохождение.
error-vote-invalid = Голос не распознан. Попробуйте ещё раз.

## Valve match history and FACEIT

error-valve-auth_code_format = Код аутентификации выглядит так: XXXX-XXXXX-XXXX — заглавные буквы и цифры.
error-valve-share_code_format = Код матча выглядит так: CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Скопируйте его целиком.
error-valve-code_rejected = Steam не принял этот код. Проверьте его или создайте новый.
error-valve-share_code_expired = Steam не принял этот код матча. Укажите код своего последнего матча не старше месяца.
error-valve-upstream_failed = Steam сейчас не отвечает. Повторите чуть позже.
error-valve-unavailable = Подключение истории матчей Valve сейчас недоступно.
error-faceit-account_not_found = Не найден аккаунт FACEIT, связанный с вашим аккаунтом Steam.
error-faceit-account_taken = Этот аккаунт FACEIT уже привязан к другому аккаунту qorva.
error-faceit-already_linked = У вас уже привязан аккаунт FACEIT.

## Support tickets and teams

error-support-disabled = Обращения сейчас отключены.
error-support-ticket_not_found = Мы не нашли это обращение.
error-support-ticket_locked = Это обращение закрыто более 14 дней назад. Создайте новое.
error-support-too_many_open = У вас уже три открытых обращения. Дождитесь ответа или закрытия одного из них, прежде чем отправлять новое.
error-support-attachment_too_large = Этот файл слишком большой.
error-support-attachment_type = Этот тип файла не поддерживается. Приложите изображение PNG или JPEG.
error-support-attachment_invalid = Не удалось использовать одно из вложений. Отправьте обращение ещё раз.
error-support-attachments_disabled = Вложения сейчас отключены. Вы всё равно можете отправить обращение без файлов.
error-title-empty = Введите тему обращения.
error-title-length = Тема может содержать не более 120 символов.
error-title-line = Тема должна умещаться в одну строку.
error-body-empty = Опишите, чего касается обращение.
error-body-length = Текст может содержать не более 5000 символов.
error-context-launcher_version = Не удалось прочитать версию лаунчера. Обновите лаунчер и попробуйте ещё раз.
error-team-not_found = Такой команды нет, или вы в ней не состоите.
error-team-not_owner = Это может сделать только владелец команды.
error-team-member_not_found = Этого игрока больше нет в команде.
error-team-cannot_remove_owner = Владелец не может покинуть команду. Сначала передайте её другому участнику.
error-team-already_owner = Этот игрок уже владелец команды.
error-team-owner_has_team = Этот игрок уже владеет другой командой, поэтому не может принять эту.
error-team-invite_invalid = Эта ссылка-приглашение недействительна или уже неактивна.
error-team-full = В команде нет свободных мест.
error-team-already_member = Вы уже в этой команде.
error-name-invalid = Название команды должно содержать от 2 до 32 символов.
error-role-invalid = Выберите роль: игрок или тренер.
error-notice_version-invalid = Уведомление для новых участников изменилось. Откройте ссылку снова.
