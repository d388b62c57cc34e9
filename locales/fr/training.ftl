# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: formal ("vous")

## The filter bar

filters-label = Filtres de la liste
filters-search = Rechercher
filters-map = Carte
filters-map-all = Toutes les cartes
filters-category = Catégorie
filters-unavailable = Les filtres sont indisponibles pour l’instant{ "\u00A0" }: le serveur ne les a pas envoyés.
filters-more = Plus de filtres
filters-tag = Étiquettes
filters-sort = Ordre
filters-sort-recommended = Recommandées
filters-sort-popular = Les plus enregistrées
filters-sort-newest = Les plus récentes
filters-sort-name = Nom
filters-apply = Appliquer
filters-clear = Effacer les filtres

## The Play button

play-soon = Jouer depuis le launcher sera bientôt possible.
play-failed = Impossible de lancer le jeu. Réessayez.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } série
       *[other] { $count } séries
    }
sets-empty = Il n’y a encore aucune série ici.
sets-empty-filtered = Aucune série ne correspond à ces filtres.
sets-page = Page { $page } sur { $pages }
sets-prev = Précédente
sets-next = Suivante
sets-pager = Pages de la liste
community-build = Créer votre propre série
community-tab-sets = Séries
community-tab-arenas = Arènes
community-tab-lineups = Lineups de grenades

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } arène
       *[other] { $count } arènes
    }
set-saves =
    { $count ->
        [one] { $count } enregistrement
       *[other] { $count } enregistrements
    }
set-by = Par { $name }
set-added-by = ajoutée par { $name }
set-official = Officielle
set-yours = Votre série
arena-yours = À vous
set-edit = Modifier
set-private = Privée
set-published = Publiée
set-changes-required = Modifications requises
set-play = Jouer
set-save = Enregistrer
set-saved = Enregistrée
set-unsave = Retirer des enregistrements
set-copy = Faire une copie
set-copy-name = { $name } (copie)
set-copy-to-team = Copier dans la bibliothèque de l’équipe
arena-copy-to-team = Copier dans la bibliothèque de l’équipe
arena-copy-to-mine = Copier dans mes arènes
set-empty-tile = Série vide
set-how-title = Déroulement
set-order-random = Arènes dans un ordre aléatoire
set-order-fixed = Arènes dans un ordre fixe
set-repeat =
    { $count ->
        [one] Chaque arène doit être réussie { $count } fois.
       *[other] Chaque arène doit être réussie { $count } fois.
    }
set-endless = Sans fin{ "\u00A0" }: reprend au début après la dernière arène.
set-skip =
    { $count ->
        [one] Une arène est passée après { $count } tentative ratée.
       *[other] Une arène est passée après { $count } tentatives ratées.
    }
set-arenas-title = Arènes
set-arenas-none = Cette série n’a pas encore d’arènes.
set-arenas-missing =
    { $count ->
        [one] { $count } arène de cette série n’est plus disponible.
       *[other] { $count } arènes de cette série ne sont plus disponibles.
    }
set-arena-cleared = Réussie
set-arena-not-cleared = Non réussie
set-arena-not-played = Pas jouée
set-arena-play = Jouer
set-arena-add = Ajouter à une série
set-arena-add-new = Nouvelle série
set-flash-saved = Série enregistrée. Vous la trouverez dans Mes séries.
set-flash-unsaved = Série retirée de vos séries enregistrées.
set-flash-copied = La copie est prête. C’est désormais votre série privée.
set-flash-created = Série créée.
set-flash-arena-added = Arène ajoutée à la série.
set-flash-arena-already = Cette arène est déjà dans la série.

## Search

search-title = Recherche
search-label = Rechercher dans le catalogue
search-placeholder = Séries, arènes, lineups…
search-submit = Rechercher
search-ask = Saisissez ce que vous cherchez.
search-heading = Résultats pour «{ "\u00A0" }{ $q }{ "\u00A0" }»
search-none = Aucun résultat pour «{ "\u00A0" }{ $q }{ "\u00A0" }».
search-group-sets = Séries
search-group-arenas = Arènes
search-group-lineups = Lineups de grenades
search-show-all = Tout afficher
search-all-results = Tous les résultats
search-group-failed = Cette partie des résultats n’a pas pu être chargée.

## Lineups

lineups-practise = S’entraîner
lineups-arena = Arène{ "\u00A0" }: { $name }
lineups-count =
    { $count ->
        [one] { $count } lineup de grenade
       *[other] { $count } lineups de grenades
    }
lineups-empty = Il n’y a encore aucun lineup ici.
lineups-empty-filtered = Aucun lineup ne correspond à ces filtres.
lineups-grenade = Type de grenade
lineups-grenade-all = Toutes les grenades
lineups-throw = Lancer
lineups-throw-all = Tous les lancers
lineups-from = Origine
lineups-from-published = Officiels et de la communauté
lineups-from-official = Officiels
lineups-from-community = Communauté
lineups-from-mine = Les miens
lineups-from-team = Équipe
lineups-map-view = Lancers sur la carte
lineups-map-hint = L’anneau indique d’où vous lancez, le point où la grenade atterrit. Cliquez sur un lancer pour le mettre en évidence dans la liste.
lineups-level-upper = Niveau supérieur
lineups-level-lower = Niveau inférieur

## My sets

my-sets-built = Créées par moi
my-sets-saved = Enregistrées
my-sets-built-empty = Vous n’avez pas encore créé de série.
my-sets-saved-empty = Vous n’avez pas encore enregistré de série.
my-sets-none-match = Aucune de vos séries ne correspond à ces filtres.
my-sets-new = Nouvelle série
my-sets-new-name = Nom de la série
my-sets-create = Créer
my-sets-flash-deleted = Série supprimée.

## The set builder

builder-view-page = Page de la série
builder-find-title = Ajouter des arènes
builder-find-none = Aucune arène ne correspond.
builder-find-section = Origine
builder-section-published = Officielles et de la communauté
builder-section-official = Officielles
builder-section-community = Communauté
builder-section-mine = Mes arènes
builder-section-team = Équipe
builder-category-all = Toutes les catégories
builder-add = Ajouter
builder-in-set = Dans la série
builder-items-title = Arènes de la série
builder-items-empty = La série est vide. Ajoutez des arènes depuis la liste «{ "\u00A0" }Ajouter des arènes{ "\u00A0" }».
builder-map-changes =
    { $count ->
        [one] Avec cet ordre, la carte change { $count } fois.
       *[other] Avec cet ordre, la carte change { $count } fois.
    }
builder-group = Regrouper par carte
builder-up = Monter
builder-down = Descendre
builder-remove = Retirer de la série
builder-drag = Glisser pour réordonner
builder-arena-missing = Arène indisponible
builder-arena-blocked = Non publiée
builder-settings-title = Nom et déroulement
builder-name = Nom de la série
builder-description = Présentation
builder-description-count =
    { $count ->
        [one] { $count } caractère sur { $max }
       *[other] { $count } caractères sur { $max }
    }
builder-random = Arènes dans un ordre aléatoire
builder-repeat = Réussites par arène
builder-endless = Sans fin{ "\u00A0" }: reprendre au début après la dernière arène
builder-skip = Passer une arène après autant d’échecs (0 = jamais)
builder-save = Enregistrer
builder-publish-title = Publication
builder-publish = Publier
builder-unpublish = Dépublier
builder-publish-hint = Tout joueur peut trouver une série publiée. Elle ne peut contenir que des arènes publiées.
builder-delete = Supprimer la série
builder-delete-confirm = Supprimer cette série{ "\u00A0" }? Cette action est irréversible.
builder-delete-yes = Oui, supprimer
builder-publish-blocked = La série ne peut pas être publiée{ "\u00A0" }: les arènes signalées ne sont pas publiées. Publiez-les dans l’éditeur ou retirez-les de la série.
builder-changes-required = La modération a dépublié cette série. Modifiez-la avant de la publier à nouveau.
builder-flash-saved = Enregistré.
builder-flash-published = Série publiée.
builder-flash-unpublished = Série dépubliée.
builder-error-name = Le nom compte de 1 à 80 caractères.
builder-error-description = La présentation compte 280 caractères au maximum.
builder-error-repeat = Saisissez un nombre de 1 à 99.
builder-error-skip = Saisissez un nombre de 0 à 99.

## Reports

report-open = Signaler
report-title-set = Signaler cette série
report-title-arena = Signaler cette arène
report-reason-impossible = Impossible à terminer
report-reason-low_quality = Mauvaise qualité
report-reason-offensive = Contenu offensant
report-reason-wrong_category = Mauvaise catégorie
report-note = Remarque (facultatif)
report-send = Envoyer le signalement
report-sent = Le signalement a été envoyé. Merci.

## Notices from staff

notice-title = Avis de la modération
notice-failed = Impossible de charger les avis de la modération pour le moment.
notice-unpublished-arena = La modération a dépublié votre arène «{ "\u00A0" }{ $name }{ "\u00A0" }».
notice-unpublished-set = La modération a dépublié votre série «{ "\u00A0" }{ $name }{ "\u00A0" }».
notice-deleted-arena = La modération a supprimé votre arène «{ "\u00A0" }{ $name }{ "\u00A0" }».
notice-deleted-set = La modération a supprimé votre série «{ "\u00A0" }{ $name }{ "\u00A0" }».
notice-reason = Motif{ "\u00A0" }: { $reason }
notice-arena-hint = Modifiez l’arène dans l’éditeur. Vous pourrez la publier à nouveau une fois qu’elle aura changé.
notice-dismiss = Masquer
notice-dismiss-all = Tout masquer
notice-empty = Aucune nouvelle notification
notice-bell =
    { $count ->
        [one] { $count } nouvel avis de la modération
       *[other] { $count } nouveaux avis de la modération
    }

## Arenas

filters-sort-voted = Les mieux notées
filters-sort-updated = Modifiées récemment
arenas-section = Rubrique
arenas-section-all = Toutes
arenas-section-official = Officielles
arenas-section-community = Communauté
arenas-count =
    { $count ->
        [one] { $count } arène
       *[other] { $count } arènes
    }
arenas-empty = Aucune arène n’est encore publiée.
arenas-empty-community = Les joueurs n’ont encore publié aucune arène.
arenas-empty-filtered = Aucune arène ne correspond à ces filtres.
arena-lineups = Lineups de cette arène
arena-lineups-none = Cette arène n’a pas de lineups.
arena-sets = Séries avec cette arène
arena-sets-none = Aucune série publiée ne contient encore cette arène.
arena-sets-more =
    { $count ->
        [one] { $count } série contient cette arène
       *[other] { $count } séries contiennent cette arène
    }

## Votes

vote-group = Votre vote
vote-up = Bien
vote-down = Pas terrible
vote-up-hint = Voter pour{ "\u00A0" }: c’est réussi
vote-down-hint = Voter contre{ "\u00A0" }: c’est à retravailler
vote-withdraw = Votre vote{ "\u00A0" }: appuyez pour le retirer
vote-changed = Modifiée depuis votre vote
vote-changed-set = Modifiée depuis votre vote
vote-none = Pas encore de votes
vote-result =
    { $count ->
        [one] { $share }{ "\u00A0" }% · { $count } voix
       *[other] { $share }{ "\u00A0" }% · { $count } voix
    }
vote-count =
    { $count ->
        [one] { $count } voix
       *[other] { $count } voix
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } pour cent d’avis positifs, { $count } voix
       *[other] { $share } pour cent d’avis positifs, { $count } voix
    }
vote-off-own-arena = Vous ne pouvez pas voter pour votre propre arène
vote-off-own-set = Vous ne pouvez pas voter pour votre propre série
vote-off-not-played = Jouez cette arène pour voter
vote-off-not-played-set = Jouez l’une de ses arènes pour voter
search-sort-relevance = Pertinence

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Séquence de jeu
showcase-still-start = Départ
showcase-still-overview = Vue du dessus
showcase-still-view = Image { $n }
showcase-step-stand = Emplacement
showcase-step-aim = Visée
showcase-step-landing = Point de chute
showcase-alt-gameplay = Séquence de jeu de l’arène
showcase-alt-start = L’arène au départ
showcase-alt-overview = L’arène vue de dessus
showcase-alt-stand = Emplacement{ "\u00A0" }: où se placer
showcase-alt-aim = Visée{ "\u00A0" }: la vue du joueur au moment du lancer
showcase-alt-landing = Point de chute{ "\u00A0" }: où atterrit la grenade
showcase-alt-lineup-gameplay = Séquence de jeu du lancer
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Séquence de jeu · { $shot }
showcase-shot-throw = lancer
showcase-shot-flight = trajectoire
showcase-shot-landing = point de chute
showcase-caption-solution = Une réussite enregistrée
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }s
showcase-caption-first = Les { $shown }{ "\u00A0" }premières secondes sur { $seconds }{ "\u00A0" }s
showcase-caption-kills =
    { $count ->
        [one] { $count } élimination
       *[other] { $count } éliminations
    }
showcase-caption-level = Bots{ "\u00A0" }: { $name }
showcase-difficulty-easy = faciles
showcase-difficulty-normal = normaux
showcase-difficulty-hard = difficiles
showcase-difficulty-expert = experts
showcase-difficulty-nightmare = cauchemar
showcase-difficulty-smart = malins
showcase-caption-stills = Images de l’arène
showcase-caption-chapter = { $n } sur { $count }
showcase-more = +{ $count }
showcase-caption-aim = Visez le point marqué et lancez.
showcase-preparing = Préparation des images…
showcase-paused = Les images sont en pause pendant que CS2 tourne.
showcase-rendering = Rendu en cours…
showcase-no-install = Les images nécessitent CS2 sur cet ordinateur.
showcase-no-map = Cette carte ne fait pas partie de votre installation de CS2.
showcase-no-device = Aucune carte graphique n’a pu être utilisée pour les images.
showcase-failed = L’image n’a pas pu être générée.
showcase-owner-no-solution = Enregistrez une réussite de cette arène dans l’éditeur pour afficher ici sa séquence de jeu.
showcase-landing-unchecked = point de chute pas encore vérifié
showcase-landing-by-hand = voir la remarque sur le lancer
showcase-play = Lire la séquence de jeu
showcase-pause = Mettre en pause
showcase-fullscreen = Plein écran
showcase-time = Temps de la séquence

## A lineup's own page

lineup-fact-click = Bouton
lineup-fact-arena = Arène
lineup-click-left = Gauche
lineup-click-right = Droit
lineup-click-both = Les deux
lineup-open-arena = Ouvrir l’arène
lineup-others = Autres lineups de cette arène
lineup-on-map = Sur la carte
