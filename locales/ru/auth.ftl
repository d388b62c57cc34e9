# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: formal ("вы")

## Messages after a redirect

flash-signed-out = Вы вышли из аккаунта.
flash-session-expired = Сеанс истёк. Войдите снова.
flash-welcome = Добро пожаловать в qorva!
flash-email-sent = Мы отправили письмо на указанный адрес. Перейдите по ссылке в нём, чтобы подтвердить адрес.
flash-error-steam-cancelled = Вход через Steam отменён.
flash-error-steam-expired = Вход через Steam длился слишком долго. Попробуйте ещё раз.
flash-error-steam-failed = Не удалось войти через Steam. Попробуйте ещё раз.
flash-error-steam-unavailable = Вход через Steam сейчас недоступен. Попробуйте позже.
flash-error-signup-expired = Регистрация длилась слишком долго. Начните заново.
flash-referral-applied = Реферальный код применён.

## Sign-up and sign-in

account-steam-button = Войти через Steam
register-title = Создание аккаунта
register-lead = Тренируйтесь в CS2 на аренах, наборах и лайнапах, подобранных под вашу игру.
register-steam-note = Вы регистрируетесь через аккаунт Steam. Ваш пароль от Steam мы никогда не видим.
register-have-account = Уже есть аккаунт?
register-login = Войти
login-title = Вход

## Finishing sign-up with Steam

complete-title = Завершение регистрации
complete-lead = Последний шаг: выберите, как вас будут видеть другие игроки.
complete-steam-id = Steam ID
complete-display-name = Отображаемое имя
complete-display-name-hint = От 3 до 32 символов. Его можно изменить позже.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = Я принимаю
complete-terms-link = условия использования
complete-terms-and = и
complete-privacy-link = политику конфиденциальности
complete-marketing = Присылать мне новости и предложения по электронной почте
complete-submit = Создать аккаунт

## Creator programme

referral-banner = Вас пригласил автор. Код автора даёт вам скидку.
complete-referral-code = Реферальный код (необязательно)
complete-referral-code-hint = Есть код от автора? Введите его здесь.
account-hero-eyebrow = // тренировки в CS2
account-hero-title = Тренируйтесь с умом. Играйте лучше.
account-hero-lead = Арены, тренировочные наборы и лайнапы гранат на собственном сервере — прямо из лаунчера.
