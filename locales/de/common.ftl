# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: informal ("du")

## Messages after a redirect

flash-logged-out = Du wurdest abgemeldet.
flash-error-banned = Dieses Konto wurde gesperrt. Wende dich an den Support, wenn du das für einen Fehler hältst.
flash-error-rate-limited = Zu viele Versuche. Bitte versuche es gleich noch einmal.

## Language switcher

locale-switch-label = Sprache
# Mark next to the name of a language that is not public yet.
locale-preview = Vorschau

## Player dashboard: top bar and side menu

app-home = Startseite
app-nav-label = Hauptmenü
app-menu = Menü öffnen
app-account-menu = Kontomenü
app-sign-out = Abmelden
badge-beta = Beta
badge-new = Neu
nav-group-play = Spielen
nav-group-train = Trainieren
nav-group-results = Ergebnisse
nav-dashboard = Übersicht
nav-matchmaking = Schnelle Matches
nav-coach = Trainer
nav-matches = Meine Matches
nav-sessions = Sitzungen
nav-community = Community
nav-arenas = Arenen
nav-sets = Trainingssets
nav-lineups = Granaten-Lineups
nav-my-sets = Meine Sets
nav-leaderboards = Bestenlisten
nav-academy = Akademie
nav-bootcamp = Trainingslager
nav-guide = So nutzt du qorva
nav-support = Hilfe
nav-tickets = Meine Tickets
nav-profile = Profil
nav-connections = Verknüpfte Konten
nav-privacy = Datenschutz
nav-team = Mein Team

## Site navigation and footer

nav-main-label = Seitennavigation
nav-home-label = Velmora-Startseite
nav-how = So funktioniert’s
nav-features = Funktionen
nav-locations = Server
nav-panel = Übersicht
nav-sign-out = Abmelden
nav-sign-in = Anmelden
nav-sign-up = Registrieren
nav-menu = Menü öffnen
footer-product = Produkt
footer-account = Konto
footer-disclaimer = Velmora steht in keiner Verbindung zu Valve. Counter-Strike 2 ist eine Marke der Valve Corporation.
footer-terms = Nutzungsbedingungen
footer-privacy = Datenschutzerklärung

## Creator programme

nav-creator = Creator-Programm

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Suchen…
select-empty = Nichts gefunden

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Fülle dieses Feld aus.
field-required-box = Setze hier ein Häkchen, um fortzufahren.
field-required-choice = Wähle eine der Möglichkeiten.
field-email = Gib eine E-Mail-Adresse ein.
field-number = Gib eine Zahl ein.
field-min = Der Wert muss mindestens { $min } sein.
field-max = Der Wert darf höchstens { $max } sein.
field-step = Gib einen gültigen Wert ein: Die nächsten sind { $low } und { $high }.
field-too-short = Verwende mindestens { $min } Zeichen.
field-too-long = Verwende höchstens { $max } Zeichen.
field-pattern = Halte dich an das Format, das dieses Feld verlangt.

## Keys, as the keyboards of the language name them

key-space = Leertaste
key-shift = Umschalt
key-ctrl = Strg
key-caps-lock = Feststell
key-page-up = Bild ↑
key-page-down = Bild ↓
key-escape = Esc
key-home = Pos1
