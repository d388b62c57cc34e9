# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: informal ("du")

## Messages after a redirect

flash-logged-out = Du har loggats ut.
flash-error-banned = Det här kontot har spärrats. Kontakta supporten om du tror att det är ett misstag.
flash-error-rate-limited = För många försök. Försök igen om en stund.

## Language switcher

locale-switch-label = Språk
# Mark next to the name of a language that is not public yet.
locale-preview = förhandsversion

## Player dashboard: top bar and side menu

app-home = Startsida
app-nav-label = Huvudmeny
app-menu = Öppna menyn
app-account-menu = Kontomeny
app-sign-out = Logga ut
badge-beta = Beta
badge-new = Nytt
nav-group-play = Spela
nav-group-train = Träna
nav-group-results = Resultat
nav-dashboard = Översikt
nav-matchmaking = Snabbmatcher
nav-coach = Tränare
nav-matches = Matcher
nav-sessions = Pass
nav-community = Gemenskap
nav-arenas = Arenor
nav-sets = Samlingar
nav-lineups = Granatlineups
nav-my-sets = Mina samlingar
nav-leaderboards = Topplistor
nav-academy = Akademi
nav-bootcamp = Träningsläger
nav-guide = Så använder du qorva
nav-support = Hjälp
nav-tickets = Supportärenden
nav-profile = Profil
nav-connections = Kopplade konton
nav-privacy = Integritet
nav-team = Lag

## Site navigation and footer

nav-main-label = Webbplatsnavigering
nav-home-label = Velmoras startsida
nav-how = Så fungerar det
nav-features = Funktioner
nav-locations = Servrar
nav-panel = Översikt
nav-sign-out = Logga ut
nav-sign-in = Logga in
nav-sign-up = Registrera dig
nav-menu = Öppna menyn
footer-product = Produkt
footer-account = Konto
footer-disclaimer = Velmora är inte knutet till Valve. Counter-Strike 2 är ett varumärke som tillhör Valve Corporation.
footer-terms = Användarvillkor
footer-privacy = Integritetspolicy

## Creator programme

nav-creator = Kreatörsprogram

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Sök…
select-empty = Inget hittades

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Fyll i det här fältet.
field-required-box = Markera den här rutan för att fortsätta.
field-required-choice = Välj ett av alternativen.
field-email = Ange en e-postadress.
field-number = Ange ett tal.
field-min = Värdet måste vara minst { $min }.
field-max = Värdet får vara högst { $max }.
field-step = Ange ett giltigt värde: de närmaste är { $low } och { $high }.
field-too-short = Minst { $min } tecken.
field-too-long = Högst { $max } tecken.
field-pattern = Följ formatet som fältet kräver.

## Keys, as the keyboards of the language name them

key-space = Mellanslag
key-shift = Skift
key-ctrl = Ctrl
key-caps-lock = Caps
key-page-up = PgUp
key-page-down = PgDn
key-escape = Esc
key-home = Home
