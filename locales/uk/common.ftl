# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: formal ("ви")

## Messages after a redirect

flash-logged-out = Ви вийшли з акаунта.
flash-error-banned = Цей акаунт заблоковано. Якщо вважаєте це помилкою, зверніться до служби підтримки.
flash-error-rate-limited = Забагато спроб. Спробуйте ще раз за мить.

## Language switcher

locale-switch-label = Мова
# Mark next to the name of a language that is not public yet.
locale-preview = попередня версія

## Player dashboard: top bar and side menu

app-home = Головна
app-nav-label = Головне меню
app-menu = Відкрити меню
app-account-menu = Меню акаунта
app-sign-out = Вийти
badge-beta = Бета
badge-new = Нове
nav-group-play = Гра
nav-group-train = Тренування
nav-group-results = Результати
nav-dashboard = Панель
nav-matchmaking = Швидкі матчі
nav-coach = Тренер
nav-matches = Матчі
nav-sessions = Сесії
nav-community = Спільнота
nav-arenas = Арени
nav-sets = Набори
nav-lineups = Лайнапи
nav-my-sets = Мої набори
nav-leaderboards = Рейтинги
nav-academy = Академія
nav-bootcamp = Буткемпи
nav-guide = Як користуватися qorva
nav-support = Допомога
nav-tickets = Звернення
nav-profile = Профіль
nav-connections = Пов’язані акаунти
nav-privacy = Конфіденційність
nav-team = Команда

## Site navigation and footer

nav-main-label = Навігація сайтом
nav-home-label = Головна сторінка Velmora
nav-how = Як це працює
nav-features = Можливості
nav-locations = Сервери
nav-panel = Панель
nav-sign-out = Вийти
nav-sign-in = Увійти
nav-sign-up = Зареєструватися
nav-menu = Відкрити меню
footer-product = Продукт
footer-account = Акаунт
footer-disclaimer = Velmora не пов’язана з Valve. Counter-Strike 2 — торговельна марка Valve Corporation.
footer-terms = Умови використання
footer-privacy = Політика конфіденційності

## Creator programme

nav-creator = Програма для авторів

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Пошук…
select-empty = Нічого не знайдено

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Заповніть це поле.
field-required-box = Позначте цей прапорець, щоб продовжити.
field-required-choice = Виберіть один із варіантів.
field-email = Введіть адресу електронної пошти.
field-number = Введіть число.
field-min = Значення має бути не менше { $min }.
field-max = Значення має бути не більше { $max }.
field-step = Введіть допустиме значення: найближчі — { $low } і { $high }.
field-too-short = Мінімальна кількість символів: { $min }.
field-too-long = Максимальна кількість символів: { $max }.
field-pattern = Дотримуйтеся формату, якого вимагає це поле.

## Keys, as the keyboards of the language name them

key-space = Пробіл
key-shift = Shift
key-ctrl = Ctrl
key-caps-lock = Caps
key-page-up = PgUp
key-page-down = PgDn
key-escape = Esc
key-home = Home
