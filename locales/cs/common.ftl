# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: formal ("vy")

## Messages after a redirect

flash-logged-out = Byli jste odhlášeni.
flash-error-banned = Tento účet byl zablokován. Pokud si myslíte, že jde o omyl, kontaktujte podporu.
flash-error-rate-limited = Příliš mnoho pokusů. Zkuste to znovu za chvíli.

## Language switcher

locale-switch-label = Jazyk
# Mark next to the name of a language that is not public yet.
locale-preview = náhled

## Player dashboard: top bar and side menu

app-home = Domů
app-nav-label = Hlavní nabídka
app-menu = Otevřít nabídku
app-account-menu = Nabídka účtu
app-sign-out = Odhlásit se
badge-beta = Beta
badge-new = Nové
nav-group-play = Hrát
nav-group-train = Trénovat
nav-group-results = Výsledky
nav-dashboard = Přehled
nav-matchmaking = Rychlé zápasy
nav-coach = Trenér
nav-matches = Zápasy
nav-sessions = Tréninky
nav-community = Komunita
nav-arenas = Arény
nav-sets = Sady
nav-lineups = Lineupy granátů
nav-my-sets = Moje sady
nav-leaderboards = Žebříčky
nav-academy = Akademie
nav-bootcamp = Soustředění
nav-guide = Jak používat qorva
nav-support = Nápověda
nav-tickets = Požadavky na podporu
nav-profile = Profil
nav-connections = Propojené účty
nav-privacy = Soukromí
nav-team = Tým

## Site navigation and footer

nav-main-label = Navigace webu
nav-home-label = Úvodní stránka Velmora
nav-how = Jak to funguje
nav-features = Funkce
nav-locations = Servery
nav-panel = Přehled
nav-sign-out = Odhlásit se
nav-sign-in = Přihlásit se
nav-sign-up = Zaregistrovat se
nav-menu = Otevřít nabídku
footer-product = Produkt
footer-account = Účet
footer-disclaimer = Velmora není přidružena ke společnosti Valve. Counter-Strike 2 je ochranná známka společnosti Valve Corporation.
footer-terms = Podmínky služby
footer-privacy = Zásady ochrany osobních údajů

## Creator programme

nav-creator = Program pro tvůrce

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Hledat…
select-empty = Nic nenalezeno

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Vyplňte toto pole.
field-required-box = Zaškrtněte toto políčko, abyste mohli pokračovat.
field-required-choice = Vyberte jednu z možností.
field-email = Zadejte e-mailovou adresu.
field-number = Zadejte číslo.
field-min = Hodnota musí být alespoň { $min }.
field-max = Hodnota může být nejvýše { $max }.
field-step = Zadejte platnou hodnotu: nejbližší jsou { $low } a { $high }.
field-too-short = Minimální počet znaků: { $min }.
field-too-long = Maximální počet znaků: { $max }.
field-pattern = Dodržte formát, který toto pole vyžaduje.

## Keys, as the keyboards of the language name them

key-space = Mezerník
key-shift = Shift
key-ctrl = Ctrl
key-caps-lock = Caps
key-page-up = PgUp
key-page-down = PgDn
key-escape = Esc
key-home = Home
