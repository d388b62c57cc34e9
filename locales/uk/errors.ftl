# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: formal ("ви")

## Status pages

# Followed by the request's id.
status-request-id = Ідентифікатор запиту:
status-home = На головну
status-not-found-title = Сторінку не знайдено
status-not-found = Сторінки, яку ви шукаєте, не існує або її переміщено.
status-csrf-title = Термін дії форми минув
status-csrf = Сторінка була відкрита надто довго або відкрита з іншого місця. Поверніться, оновіть сторінку й спробуйте ще раз.
status-unavailable-title = Сервіс недоступний
status-unavailable = Ми не можемо зараз обробити ваш запит. Спробуйте ще раз за мить.
status-internal-title = Щось пішло не так
status-internal = На нашому боці сталася непередбачена помилка. Спробуйте ще раз за мить.

## API errors

error-unknown = Щось пішло не так. Спробуйте ще раз.
error-internal = На нашому боці сталася непередбачена помилка. Спробуйте ще раз за мить.
error-rate_limited = Забагато спроб. Спробуйте ще раз за мить.
error-rate_limited-retry =
    { $seconds ->
        [one] Забагато спроб. Спробуйте ще раз через { $seconds } секунду.
        [few] Забагато спроб. Спробуйте ще раз через { $seconds } секунди.
        [many] Забагато спроб. Спробуйте ще раз через { $seconds } секунд.
       *[other] Забагато спроб. Спробуйте ще раз через { $seconds } секунди.
    }
error-client-unknown_key = Сервіс не розпізнає цей лаунчер. Оновіть лаунчер.
error-auth-unauthenticated = Увійдіть, щоб продовжити.
error-auth-banned = Цей акаунт заблоковано.
error-auth-handoff_invalid = Посилання для входу недійсне або застаріло. Увійдіть ще раз.
error-client-upgrade_required = Ця версія лаунчера більше не підтримується. Оновіть лаунчер.
error-steam-invalid_assertion = Steam не підтвердив вхід. Спробуйте ще раз.
error-steam-replayed = Цей вхід через Steam уже використано. Увійдіть ще раз.
error-steam-unavailable = Steam зараз не відповідає. Спробуйте пізніше.
error-steam-ticket_expired = Термін входу через Steam минув. Увійдіть ще раз.
error-steam-already_linked = Цей акаунт Steam уже прив’язано до іншого акаунта.
error-token-invalid = Посилання недійсне.
error-token-expired = Термін дії посилання минув. Запросіть нове.
error-user-email_taken = Ця адреса вже належить іншому акаунту.
error-page-not_found = Такої сторінки не існує.
error-validation-failed = Виправте позначені поля.
error-display_name-length = Відображуване ім’я має містити від 3 до 32 символів.
error-display_name-invalid = Відображуване ім’я містить недозволені символи.
error-accept_terms-required = Щоб продовжити, прийміть умови використання.
error-email-invalid = Введіть дійсну адресу електронної пошти.
error-email-unchanged = Це вже ваша поточна адреса.
error-current_password-invalid = Поточний пароль неправильний.
error-body-invalid = Не вдалося прочитати форму. Оновіть сторінку й спробуйте ще раз.
error-locale-unavailable = Ця мова недоступна.

## Creator programme

error-code-invalid = Код може містити 3–20 латинських літер (A–Z, без діакритики) або цифр.
error-code-reserved = Цей код не можна використати. Виберіть інший.
error-code-taken = Цей код уже зайнято. Виберіть інший.
error-message-length = Повідомлення може містити щонайбільше 500 символів.
error-creator-threshold_not_met = Жоден із під’єднаних каналів не відповідає порогу.
error-creator-already_applied = Ви вже надіслали заявку або вже берете участь у програмі.
error-referral-code_not_found = Такого реферального коду не існує.
error-creator-scope_missing = Ви не надали доступу, потрібного для читання статистики каналу.

## Content

error-lesson-not_found = Цього уроку не існує або він більше недоступний.
error-course-not_found = Цього курсу не існує або він більше недоступний.
error-progress-empty = Поки що немає прогресу для збереження.

## The training catalogue

error-set-not_found = Цього набору не існує або він більше недоступний.
error-arena-not_found = Цієї арени не існує або вона більше недоступна.
error-set-not_owner = Цей набір належить не вам.
error-set-invalid = Набір містить недійсні дані. Виправте їх і спробуйте ще раз.
error-set-own = Це ваш власний набір. Він уже є в «Моїх наборах» без збереження.
error-set-unknown_arenas = Набір містить арени, які не можна показувати. Опублікуйте їх або приберіть із набору.
error-arena-revision_moved_on = Ця арена тим часом змінилася. Оновіть сторінку й спробуйте ще раз.
error-set-changes_required = Модератори зняли цей набір із публікації. Змініть його, перш ніж публікувати знову.
error-arena-not_owner = Це не ваша арена.
error-arena-format_mismatch = Цю арену не можна скопіювати: вона збережена в старому форматі, доступному лише для читання.
error-set-too_many_arenas = У цьому наборі забагато арен для бібліотеки команди. Приберіть кілька й спробуйте ще раз.
error-arena-in_team_library = Ця арена вже є в бібліотеці команди.
error-set-in_team_library = Цей набір уже є в бібліотеці команди.
error-report-own = Не можна поскаржитися на власний вміст.
error-report-invalid = Скарга недійсна. Виберіть причину й спробуйте ще раз.
error-vote-own = Не можна голосувати за власну арену чи набір.
error-vote-not_played = Спершу зіграйте: голосувати можуть лише гравці, які мають проходження.
error-vote-invalid = Голос не розпізнано. Спробуйте ще раз.

## Valve match history and FACEIT

error-valve-auth_code_format = Код автентифікації має вигляд XXXX-XXXXX-XXXX: великі літери й цифри.
error-valve-share_code_format = Код обміну має вигляд CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Скопіюйте його повністю.
error-valve-code_rejected = Steam не прийняв цей код. Перевірте його або згенеруйте новий.
error-valve-share_code_expired = Steam не прийняв цей код обміну. Укажіть код свого найновішого матчу, не старшого за місяць.
error-valve-upstream_failed = Steam зараз не відповідає. Спробуйте ще раз за мить.
error-valve-unavailable = Під’єднання історії матчів Valve зараз недоступне.
error-faceit-account_not_found = Не знайдено акаунта FACEIT, пов’язаного з вашим акаунтом Steam.
error-faceit-account_taken = Цей акаунт FACEIT уже під’єднано до іншого акаунта qorva.
error-faceit-already_linked = У вас уже під’єднано акаунт FACEIT.

## Support tickets and teams

error-support-disabled = Звернення зараз вимкнено.
error-support-ticket_not_found = Ми не знайшли цього звернення.
error-support-ticket_locked = Це звернення закрите понад 14 днів. Створіть нове.
error-support-too_many_open = У вас уже три відкриті звернення. Дочекайтеся відповіді або закриття одного з них, перш ніж надсилати нове.
error-support-attachment_too_large = Цей файл завеликий.
error-support-attachment_type = Цей тип файлу не підтримується. Додайте зображення PNG або JPEG.
error-support-attachment_invalid = Не вдалося використати одне з вкладень. Надішліть звернення ще раз.
error-support-attachments_disabled = Вкладення зараз вимкнено. Ви все одно можете надіслати звернення без файлів.
error-title-empty = Введіть тему звернення.
error-title-length = Тема може містити щонайбільше 120 символів.
error-title-line = Тема має вміщатися в один рядок.
error-body-empty = Опишіть, чого стосується звернення.
error-body-length = Текст може містити щонайбільше 5000 символів.
error-context-launcher_version = Не вдалося прочитати версію лаунчера. Оновіть лаунчер і спробуйте ще раз.
error-team-not_found = Такої команди немає або ви в ній не перебуваєте.
error-team-not_owner = Це може зробити лише власник команди.
error-team-member_not_found = Цього гравця вже немає в команді.
error-team-cannot_remove_owner = Власник не може вийти з команди. Спершу передайте її іншому учасникові.
error-team-already_owner = Цей гравець уже є власником команди.
error-team-owner_has_team = Цей гравець уже володіє іншою командою, тож не може прийняти цю.
error-team-invite_invalid = Це посилання-запрошення недійсне або вже неактивне.
error-team-full = У команді немає вільних місць.
error-team-already_member = Ви вже в цій команді.
error-name-invalid = Назва команди має містити від 2 до 32 символів.
error-role-invalid = Виберіть роль: гравець або тренер.
error-notice_version-invalid = Повідомлення для нових учасників змінилося. Відкрийте посилання знову.
