# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: "you"; English makes no formal or informal distinction

## Messages after a redirect

flash-logged-out = You have been signed out.
flash-error-banned = This account has been blocked. Contact support if you think this is a mistake.
flash-error-rate-limited = Too many attempts. Please try again in a moment.

## Language switcher

locale-switch-label = Language
# Mark next to the name of a language that is not public yet.
locale-preview = preview

## Player dashboard: top bar and side menu

app-home = Home
app-nav-label = Main menu
app-menu = Menu
app-account-menu = Account menu
app-sign-out = Sign out
badge-beta = Beta
badge-new = New
nav-group-play = Play
nav-group-train = Train
nav-group-results = Results
nav-dashboard = Dashboard
nav-matchmaking = Matchmaking
nav-coach = Coach
nav-matches = Matches
nav-sessions = Sessions
nav-community = Community
nav-arenas = Arenas
nav-sets = Sets
nav-lineups = Lineups
nav-my-sets = My sets
nav-leaderboards = Leaderboards
nav-academy = Academy
nav-bootcamp = Bootcamp
nav-guide = How to use qorva
nav-support = Support
nav-tickets = Tickets
nav-profile = Profile
nav-connections = Connected accounts
nav-privacy = Privacy
nav-team = Team

## Site navigation and footer

nav-main-label = Site navigation
nav-home-label = Velmora home page
nav-how = How it works
nav-features = Features
nav-locations = Servers
nav-panel = Dashboard
nav-sign-out = Sign out
nav-sign-in = Sign in
nav-sign-up = Sign up
nav-menu = Menu
footer-product = Product
footer-account = Account
footer-disclaimer = Velmora is not affiliated with Valve. Counter-Strike 2 is a trademark of Valve Corporation.
footer-terms = Terms of service
footer-privacy = Privacy policy

## Creator programme

nav-creator = Creator programme

## Prices

# The amount and the currency symbol, both ready text.
price = { $symbol }{ $amount }
# Placeholder of the search field in a searchable list.
select-search = Search…
select-empty = Nothing found

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Fill in this field.
field-required-box = Tick this box to go on.
field-required-choice = Choose one of the options.
field-email = Enter an email address.
field-number = Enter a number.
field-min = The value must be at least { $min }.
field-max = The value must be at most { $max }.
field-step = Enter a valid value: the nearest are { $low } and { $high }.
field-too-short = Use { $min } or more characters.
field-too-long = Use at most { $max } characters.
field-pattern = Use the form this field asks for.

## Keys, as the keyboards of the language name them

key-space = Space
key-shift = Shift
key-ctrl = Ctrl
key-caps-lock = Caps
key-page-up = PageUp
key-page-down = PageDown
key-escape = Esc
key-home = Home
