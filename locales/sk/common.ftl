# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: formal ("vy")

## Messages after a redirect

flash-logged-out = Boli ste odhlásení.
flash-error-banned = Tento účet bol zablokovaný. Ak si myslíte, že ide o omyl, kontaktujte podporu.
flash-error-rate-limited = Príliš veľa pokusov. Skúste to znova o chvíľu.

## Language switcher

locale-switch-label = Jazyk
# Mark next to the name of a language that is not public yet.
locale-preview = ukážka

## Player dashboard: top bar and side menu

app-home = Domov
app-nav-label = Hlavná ponuka
app-menu = Otvoriť ponuku
app-account-menu = Ponuka účtu
app-sign-out = Odhlásiť sa
badge-beta = Beta
badge-new = Nové
nav-group-play = Hrať
nav-group-train = Trénovať
nav-group-results = Výsledky
nav-dashboard = Prehľad
nav-matchmaking = Rýchle zápasy
nav-coach = Tréner
nav-matches = Zápasy
nav-sessions = Tréningy
nav-community = Komunita
nav-arenas = Arény
nav-sets = Sady
nav-lineups = Lineupy granátov
nav-my-sets = Moje sady
nav-leaderboards = Rebríčky
nav-academy = Akadémia
nav-bootcamp = Sústredenia
nav-guide = Ako používať qorva
nav-support = Pomoc
nav-tickets = Požiadavky na podporu
nav-profile = Profil
nav-connections = Prepojené účty
nav-privacy = Súkromie
nav-team = Tím

## Site navigation and footer

nav-main-label = Navigácia webu
nav-home-label = Úvodná stránka Velmora
nav-how = Ako to funguje
nav-features = Funkcie
nav-locations = Servery
nav-panel = Prehľad
nav-sign-out = Odhlásiť sa
nav-sign-in = Prihlásiť sa
nav-sign-up = Zaregistrovať sa
nav-menu = Otvoriť ponuku
footer-product = Produkt
footer-account = Účet
footer-disclaimer = Velmora nie je pridružená k spoločnosti Valve. Counter-Strike 2 je ochranná známka spoločnosti Valve Corporation.
footer-terms = Podmienky služby
footer-privacy = Zásady ochrany osobných údajov

## Creator programme

nav-creator = Program pre tvorcov

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Hľadať…
select-empty = Nič sa nenašlo

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Vyplňte toto pole.
field-required-box = Začiarknite toto políčko, aby ste mohli pokračovať.
field-required-choice = Vyberte jednu z možností.
field-email = Zadajte e-mailovú adresu.
field-number = Zadajte číslo.
field-min = Hodnota musí byť aspoň { $min }.
field-max = Hodnota môže byť najviac { $max }.
field-step = Zadajte platnú hodnotu: najbližšie sú { $low } a { $high }.
field-too-short = Minimálny počet znakov: { $min }.
field-too-long = Maximálny počet znakov: { $max }.
field-pattern = Dodržte formát, ktorý toto pole vyžaduje.

## Keys, as the keyboards of the language name them

key-space = Medzerník
key-shift = Shift
key-ctrl = Ctrl
key-caps-lock = Caps
key-page-up = PgUp
key-page-down = PgDn
key-escape = Esc
key-home = Home
