# Tovrin web — shared: navigation, player dashboard (top bar and menu), general messages, prices.
# Address: formal ("vous")

## Messages after a redirect

flash-logged-out = Déconnexion effectuée.
flash-error-banned = Ce compte a été bloqué. Contactez l’assistance si vous pensez qu’il s’agit d’une erreur.
flash-error-rate-limited = Trop de tentatives. Réessayez dans un instant.

## Language switcher

locale-switch-label = Langue
# Mark next to the name of a language that is not public yet.
locale-preview = aperçu

## Player dashboard: top bar and side menu

app-home = Accueil
app-nav-label = Menu principal
app-menu = Ouvrir le menu
app-account-menu = Menu du compte
app-sign-out = Se déconnecter
badge-beta = Bêta
badge-new = Nouveau
nav-group-play = Jouer
nav-group-train = S’entraîner
nav-group-results = Résultats
nav-dashboard = Tableau de bord
nav-matchmaking = Matchs rapides
nav-coach = Entraîneur
nav-matches = Matchs
nav-sessions = Séances
nav-community = Communauté
nav-arenas = Arènes
nav-sets = Séries
nav-lineups = Lineups de grenades
nav-my-sets = Mes séries
nav-leaderboards = Classements
nav-academy = Académie
nav-bootcamp = Stages intensifs
nav-guide = Utiliser qorva
nav-support = Aide
nav-tickets = Demandes d’assistance
nav-profile = Profil
nav-connections = Comptes associés
nav-privacy = Confidentialité
nav-team = Équipe

## Site navigation and footer

nav-main-label = Navigation du site
nav-home-label = Page d’accueil de Velmora
nav-how = Comment ça marche
nav-features = Fonctionnalités
nav-locations = Serveurs
nav-panel = Tableau de bord
nav-sign-out = Se déconnecter
nav-sign-in = Se connecter
nav-sign-up = S’inscrire
nav-menu = Ouvrir le menu
footer-product = Produit
footer-account = Compte
footer-disclaimer = Velmora n’est pas affilié à Valve. Counter-Strike 2 est une marque de Valve Corporation.
footer-terms = Conditions d’utilisation
footer-privacy = Politique de confidentialité

## Creator programme

nav-creator = Programme créateurs

## Prices

# The amount and the currency symbol, both ready text.
price = { $amount }{ "\u00A0" }{ $symbol }
# Placeholder of the search field in a searchable list.
select-search = Rechercher…
select-empty = Aucun résultat

## Form field checks

# What the browser's own checks of a field say, in the page's language.
field-required = Veuillez remplir ce champ.
field-required-box = Cochez cette case pour continuer.
field-required-choice = Choisissez l’une des options.
field-email = Saisissez une adresse e-mail.
field-number = Saisissez un nombre.
field-min = La valeur doit être supérieure ou égale à { $min }.
field-max = La valeur doit être inférieure ou égale à { $max }.
field-step = Saisissez une valeur valide{ "\u00A0" }: les plus proches sont { $low } et { $high }.
field-too-short = Nombre minimal de caractères{ "\u00A0" }: { $min }.
field-too-long = Nombre maximal de caractères{ "\u00A0" }: { $max }.
field-pattern = Respectez le format que demande ce champ.

## Keys, as the keyboards of the language name them

key-space = Espace
key-shift = Maj
key-ctrl = Ctrl
key-caps-lock = Verr Maj
key-page-up = Pg préc
key-page-down = Pg suiv
key-escape = Échap
key-home = Origine
