# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: informal ("ty")

## Messages after a redirect

flash-logged-out = Wylogowano.
flash-error-banned = To konto zostało zablokowane. Jeśli uważasz, że to pomyłka, skontaktuj się z pomocą techniczną.
flash-error-rate-limited = Zbyt wiele prób. Spróbuj ponownie za chwilę.

## Language switcher

locale-switch-label = Język
# Mark next to the name of a language that is not public yet.
locale-preview = wersja próbna

## Player dashboard: top bar and side menu

app-home = Strona główna
app-nav-label = Menu główne
app-menu = Otwórz menu
app-account-menu = Menu konta
app-sign-out = Wyloguj się
badge-beta = Beta
badge-new = Nowość
nav-group-play = Graj
nav-group-train = Trenuj
nav-group-results = Wyniki
nav-dashboard = Pulpit
nav-matchmaking = Szybkie mecze
nav-coach = Trener
nav-matches = Mecze
nav-sessions = Sesje
nav-community = Społeczność
nav-arenas = Areny
nav-sets = Zestawy
nav-lineups = Lineupy
nav-my-sets = Moje zestawy
nav-leaderboards = Rankingi
nav-academy = Akademia
nav-bootcamp = Bootcampy
nav-guide = Jak korzystać z qorva
nav-support = Pomoc
nav-tickets = Zgłoszenia
nav-profile = Profil
nav-connections = Połączone konta
nav-privacy = Prywatność
nav-team = Drużyna

## Site navigation and footer

nav-main-label = Nawigacja serwisu
nav-home-label = Strona główna Velmora
nav-how = Jak to działa
nav-features = Funkcje
nav-locations = Serwery
nav-panel = Pulpit
nav-sign-out = Wyloguj się
nav-sign-in = Zaloguj się
nav-sign-up = Załóż konto
nav-menu = Otwórz menu
footer-product = Produkt
footer-account = Konto
footer-disclaimer = Velmora nie jest powiązana z firmą Valve. Counter-Strike 2 jest znakiem towarowym Valve Corporation.
footer-terms = Regulamin
footer-privacy = Polityka prywatności

## Creator programme

nav-creator = Program twórców

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Szukaj…
select-empty = Nic nie znaleziono

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Wypełnij to pole.
field-required-box = Zaznacz to pole, aby kontynuować.
field-required-choice = Wybierz jedną z opcji.
field-email = Podaj adres e-mail.
field-number = Podaj liczbę.
field-min = Wartość musi wynosić co najmniej { $min }.
field-max = Wartość może wynosić najwyżej { $max }.
field-step = Podaj prawidłową wartość: najbliższe to { $low } i { $high }.
field-too-short = Minimalna liczba znaków: { $min }.
field-too-long = Maksymalna liczba znaków: { $max }.
field-pattern = Zachowaj format, którego wymaga to pole.

## Keys, as the keyboards of the language name them

key-space = Spacja
key-shift = Shift
key-ctrl = Ctrl
key-caps-lock = Caps
key-page-up = PgUp
key-page-down = PgDn
key-escape = Esc
key-home = Home
