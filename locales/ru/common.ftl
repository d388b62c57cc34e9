# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: formal ("вы")

## Messages after a redirect

flash-logged-out = Вы вышли из аккаунта.
flash-error-banned = Этот аккаунт заблокирован. Если считаете это ошибкой, обратитесь в поддержку.
flash-error-rate-limited = Слишком много попыток. Повторите чуть позже.

## Language switcher

locale-switch-label = Язык
# Mark next to the name of a language that is not public yet.
locale-preview = предварительная версия

## Player dashboard: top bar and side menu

app-home = Главная
app-nav-label = Главное меню
app-menu = Открыть меню
app-account-menu = Меню аккаунта
app-sign-out = Выйти
badge-beta = Бета
badge-new = Новое
nav-group-play = Игра
nav-group-train = Тренировки
nav-group-results = Результаты
nav-dashboard = Панель
nav-matchmaking = Быстрые матчи
nav-coach = Тренер
nav-matches = Матчи
nav-sessions = Сессии
nav-community = Сообщество
nav-arenas = Арены
nav-sets = Наборы
nav-lineups = Лайнапы
nav-my-sets = Мои наборы
nav-leaderboards = Рейтинги
nav-academy = Академия
nav-bootcamp = Буткемпы
nav-guide = Как пользоваться qorva
nav-support = Помощь
nav-tickets = Обращения
nav-profile = Профиль
nav-connections = Привязанные аккаунты
nav-privacy = Конфиденциальность
nav-team = Команда

## Site navigation and footer

nav-main-label = Навигация по сайту
nav-home-label = Главная страница Velmora
nav-how = Как это работает
nav-features = Возможности
nav-locations = Серверы
nav-panel = Панель
nav-sign-out = Выйти
nav-sign-in = Войти
nav-sign-up = Зарегистрироваться
nav-menu = Открыть меню
footer-product = Продукт
footer-account = Аккаунт
footer-disclaimer = Velmora не связана с Valve. Counter-Strike 2 — товарный знак Valve Corporation.
footer-terms = Условия использования
footer-privacy = Политика конфиденциальности

## Creator programme

nav-creator = Программа для авторов

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Поиск…
select-empty = Ничего не найдено

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Заполните это поле.
field-required-box = Отметьте этот флажок, чтобы продолжить.
field-required-choice = Выберите один из вариантов.
field-email = Введите адрес электронной почты.
field-number = Введите число.
field-min = Значение должно быть не меньше { $min }.
field-max = Значение должно быть не больше { $max }.
field-step = Введите допустимое значение: ближайшие — { $low } и { $high }.
field-too-short = Минимальное число символов: { $min }.
field-too-long = Максимальное число символов: { $max }.
field-pattern = Используйте формат, который требует это поле.

## Keys, as the keyboards of the language name them

key-space = Пробел
key-shift = Shift
key-ctrl = Ctrl
key-caps-lock = Caps
key-page-up = PgUp
key-page-down = PgDn
key-escape = Esc
key-home = Home
