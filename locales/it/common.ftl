# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: informal ("tu")

## Messages after a redirect

flash-logged-out = Hai effettuato la disconnessione.
flash-error-banned = Questo account è stato bloccato. Se pensi che sia un errore, contatta l’assistenza.
flash-error-rate-limited = Troppi tentativi. Riprova tra un attimo.

## Language switcher

locale-switch-label = Lingua
# Mark next to the name of a language that is not public yet.
locale-preview = anteprima

## Player dashboard: top bar and side menu

app-home = Home page
app-nav-label = Menu principale
app-menu = Apri il menu
app-account-menu = Menu dell’account
app-sign-out = Esci
badge-beta = Beta
badge-new = Novità
nav-group-play = Gioca
nav-group-train = Allenati
nav-group-results = Risultati
nav-dashboard = Bacheca
nav-matchmaking = Partite rapide
nav-coach = Allenatore
nav-matches = Partite
nav-sessions = Sessioni
nav-community = Comunità
nav-arenas = Arene
nav-sets = Serie
nav-lineups = Lineup di granate
nav-my-sets = Le mie serie
nav-leaderboards = Classifiche
nav-academy = Accademia
nav-bootcamp = Ritiri intensivi
nav-guide = Come usare qorva
nav-support = Assistenza
nav-tickets = Richieste di assistenza
nav-profile = Profilo
nav-connections = Account collegati
nav-privacy = Riservatezza
nav-team = Squadra

## Site navigation and footer

nav-main-label = Navigazione del sito
nav-home-label = Home page di Velmora
nav-how = Come funziona
nav-features = Funzionalità
nav-locations = Server disponibili
nav-panel = Bacheca
nav-sign-out = Esci
nav-sign-in = Accedi
nav-sign-up = Registrati
nav-menu = Apri il menu
footer-product = Prodotto
footer-account = Account personale
footer-disclaimer = Velmora non è affiliata a Valve. Counter-Strike 2 è un marchio di Valve Corporation.
footer-terms = Termini di servizio
footer-privacy = Informativa sulla privacy

## Creator programme

nav-creator = Programma creator

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Cerca…
select-empty = Nessun risultato

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Compila questo campo.
field-required-box = Seleziona questa casella per continuare.
field-required-choice = Scegli una delle opzioni.
field-email = Inserisci un indirizzo email.
field-number = Inserisci un numero.
field-min = Il valore deve essere almeno { $min }.
field-max = Il valore deve essere al massimo { $max }.
field-step = Inserisci un valore valido: i più vicini sono { $low } e { $high }.
field-too-short = Numero minimo di caratteri: { $min }.
field-too-long = Numero massimo di caratteri: { $max }.
field-pattern = Usa il formato richiesto da questo campo.

## Keys, as the keyboards of the language name them

key-space = Spazio
key-shift = Maiusc
key-ctrl = Ctrl
key-caps-lock = BlocMaiusc
key-page-up = PagSu
key-page-down = PagGiù
key-escape = Esc
key-home = Home
