# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: formal ("ви")

## Messages after a redirect

flash-signed-out = Ви вийшли з акаунта.
flash-session-expired = Сеанс завершився. Увійдіть ще раз.
flash-welcome = Вітаємо в qorva!
flash-email-sent = Ми надіслали лист на вказану адресу. Натисніть посилання в ньому, щоб підтвердити адресу.
flash-error-steam-cancelled = Вхід через Steam скасовано.
flash-error-steam-expired = Вхід через Steam тривав задовго. Спробуйте ще раз.
flash-error-steam-failed = Не вдалося увійти через Steam. Спробуйте ще раз.
flash-error-steam-unavailable = Вхід через Steam зараз недоступний. Спробуйте пізніше.
flash-error-signup-expired = Реєстрація тривала задовго. Почніть спочатку.
flash-referral-applied = Реферальний код застосовано.

## Sign-up and sign-in

account-steam-button = Увійти через Steam
register-title = Створення акаунта
register-lead = Тренуйтеся в CS2 на аренах, наборах і лайнапах, підібраних під вашу гру.
register-steam-note = Ви реєструєтеся через акаунт Steam. Ми ніколи не бачимо ваш пароль від Steam.
register-have-account = Уже маєте акаунт?
register-login = Увійти
login-title = Вхід

## Finishing sign-up with Steam

complete-title = Завершення реєстрації
complete-lead = Останній крок: оберіть, як вас бачитимуть інші гравці.
complete-steam-id = Steam ID
complete-display-name = Відображуване ім’я
complete-display-name-hint = Від 3 до 32 символів. Його можна змінити пізніше.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = Я приймаю
complete-terms-link = умови використання
complete-terms-and = і
complete-privacy-link = політику конфіденційності
complete-marketing = Надсилати мені новини та пропозиції електронною поштою
complete-submit = Створити акаунт

## Creator programme

referral-banner = Вас запросив автор. Код автора дає вам знижку.
complete-referral-code = Реферальний код (необов’язково)
complete-referral-code-hint = Маєте код від автора? Введіть його тут.
account-hero-eyebrow = // тренування в CS2
account-hero-title = Тренуйтеся розумніше. Грайте краще.
account-hero-lead = Арени, тренувальні набори й лайнапи гранат на власному сервері — просто з лаунчера.
