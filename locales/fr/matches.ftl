# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: formal ("vous")

## The page

matches-lead = Vos matchs CS2 avec un replay 2D de chaque manche. Les démos sont lues sur cet ordinateur.
matches-open = Ouvrir une démo…
matches-scan = Chercher de nouvelles démos
matches-drop-hint = ou déposez un fichier .dem sur la fenêtre

## What is going on

matches-progress-reading = Lecture de { $name }…
matches-progress-copying = Copie de { $name }…
matches-progress-reading-match = Lecture du match sur { $map } du { $date }…
matches-progress-copying-match = Copie du match sur { $map } du { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } démo en attente de lecture
       *[other] { $count } démos en attente de lecture
    }
matches-progress-picking = Choix du fichier…

## Filters and the list's head

matches-filter-source = Provenance
matches-filter-map = Carte
matches-source-all = Toutes les sources
matches-source-other = Fichiers
matches-map-all = Toutes les cartes
matches-list-title = Vos matchs
matches-count =
    { $count ->
        [one] { $count } match
       *[other] { $count } matchs
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
        [one] { $count } prêt
       *[other] { $count } prêts
    }
matches-checked-now = vérifié à l’instant
matches-checked-minutes =
    { $count ->
        [one] vérifié il y a { $count } minute
       *[other] vérifié il y a { $count } minutes
    }
matches-checked-hours =
    { $count ->
        [one] vérifié il y a { $count } heure
       *[other] vérifié il y a { $count } heures
    }
matches-col-result = Résultat
matches-col-state = État
matches-empty-filtered = Aucun match ne correspond à ces filtres.

## A row

matches-unknown = Match inconnu
matches-result-won = Victoire
matches-result-lost = Défaite
matches-result-draw = Match nul
matches-result-teams = Score par équipe{ "\u00A0" }: vous n’avez pas joué
matches-replay = Revoir
matches-state-queued = En attente
matches-state-reading = Lecture
matches-state-copying = Copie
matches-state-ready = Prêt
matches-state-not-yours = Pas votre match
matches-state-gone = Démo disparue
matches-state-failed = Illisible
matches-note-queued = La démo sera lue à son tour.
matches-note-reading = La démo est en cours de lecture sur cet ordinateur.
matches-note-not-yours = Vous n’avez pas joué ce match. Le replay fonctionne, mais vos statistiques ne sont pas comptées.
matches-note-gone = Le fichier de la démo n’est plus sur le disque.
matches-rounds =
    { $count ->
        [one] { $count } manche
       *[other] { $count } manches
    }
matches-demo-kept = démo conservée ({ $size })
matches-demo-in-place = démo lue sur place
matches-failed-unreadable = Créée par une version plus récente du jeu, ou endommagée. Mettez le launcher à jour{ "\u00A0" }: la démo est conservée et sera relue après la mise à jour.
matches-failed-unknown-build = Créée par une version du jeu que ce launcher ne connaît pas encore. Mettez le launcher à jour.
matches-failed-truncated = La démo est incomplète. Elle était peut-être encore en cours de téléchargement ou d’enregistrement.
matches-failed-not-a-demo = Ce fichier n’est pas une démo CS2.
matches-failed-csgo = C’est une démo de CS:GO. Seules les démos CS2 peuvent être lues.
matches-failed-no-rounds = La démo ne contient aucune manche jouée.
matches-failed-io = Le fichier de la démo n’a pas pu être lu sur le disque.
matches-forget = Retirer de la liste
matches-forget-note = Le match et ses notes sont supprimés de cet ordinateur. Une démo située hors du dossier du launcher reste où elle est.
matches-forget-confirm = Retirer ce match{ "\u00A0" }?

## A match without a demo: how to get it

matches-state-no-demo = Pas de démo
matches-note-no-demo-faceit = Téléchargez la démo depuis le salon du match sur FACEIT.
matches-note-no-demo-faceit-drop = Déposez-la ensuite sur cette fenêtre.
matches-note-no-demo-valve = Valve ne propose plus cette démo. Vous pouvez encore la télécharger dans CS2 tant qu’elle y est disponible.
matches-found-on = trouvé le { $date }
matches-room = Salon du match
matches-get = Obtenir la démo
matches-get-region = Région
matches-get-game = Dans CS2
matches-get-step-watch = Ouvrez Regarder dans le menu principal du jeu.
matches-get-step-yours = Choisissez Vos matchs.
matches-get-step-download = Trouvez ce match et cliquez sur le bouton de téléchargement.
matches-get-game-note = Le launcher trouve tout seul la démo téléchargée.
matches-get-console = Depuis la console
matches-get-console-note = Collez cette commande dans la console de CS2{ "\u00A0" }:
matches-copy = Copier
matches-copied = Copié
matches-copy-failed = Copie impossible
matches-reported-unknown = Le service ne sait pas si tous vos matchs ont été trouvés.
matches-reported-newest = Seuls vos matchs les plus récents ont été trouvés.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }Mo
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }Go
matches-size-gb-whole = { $whole }{ "\u00A0" }Go

## The storage line and its settings

matches-storage = Stockage
matches-storage-kept = utilisés
matches-storage-of = sur
matches-storage-unlimited = sans limite
matches-storage-change = Modifier
matches-settings-budget = Espace pour les démos
matches-settings-budget-note = Lorsque les démos occupent davantage, les plus anciennes sont supprimées en premier. Leurs matchs restent dans la liste.
matches-settings-downloads = Chercher des démos dans le dossier Téléchargements
matches-settings-save = Enregistrer

## The empty list

matches-empty-eyebrow = // matchs
matches-empty-title = Aucun match pour l’instant
matches-way-valve-title = Historique des matchs Valve
matches-way-valve = Associez votre historique des matchs et vos matchs Premier, compétitifs et Wingman apparaîtront ici tout seuls.
matches-way-valve-where = Associer dans Comptes associés
matches-way-faceit-title = FACEIT
matches-way-faceit = Associez FACEIT et téléchargez les démos depuis les salons des matchs.
matches-way-faceit-manage = Gérer FACEIT
matches-way-file-title = Un fichier de démo
matches-way-file = Ouvrez un fichier .dem de cet ordinateur. Les démos téléchargées dans CS2 sont trouvées automatiquement.
matches-drop-title = Déposez la démo ici
matches-drop-also = Vous pouvez aussi déposer des fichiers de démo sur cette fenêtre à tout moment.

## The file dialog

matches-dialog-title = Ouvrir une démo CS2
matches-dialog-filter = Démos CS2
matches-dialog-accept = Ouvrir

## Messages after an action

flash-matches-scanned = De nouvelles démos ont été trouvées. Elles sont en cours de lecture.
flash-matches-scanned-none = Aucune nouvelle démo trouvée.
flash-matches-settings-saved = Paramètres enregistrés.
flash-error-matches-settings = Impossible d’enregistrer les paramètres.
flash-matches-forgotten = Match retiré.
flash-error-matches-not-a-demo = Ce fichier n’est pas une démo CS2.

## Overlays: the player's places on a map across matches

overlays-title = Overlays
overlays-lead = Où vous mourez, où vous faites des éliminations et où tombent vos grenades, sur tous les matchs lus sur cet ordinateur.
overlays-side = Camp
overlays-side-both = Les deux
overlays-layers = Calques
overlays-deaths = Morts
overlays-kills = Éliminations
overlays-canvas = La carte vue de dessus avec vos positions
overlays-loading = Chargement…
overlays-load-failed = Impossible de charger les overlays.
overlays-none = Aucune de vos positions sur cette carte dans ce camp.
overlays-no-radar = Votre installation de CS2 n’a pas de radar pour cette carte. Les positions sont dessinées sur une grille.
overlays-hint = Cliquez sur une marque pour ouvrir le replay 3{ "\u00A0" }s avant ce moment. La molette zoome, un glisser déplace la carte.
overlays-empty-title = Aucun match lu pour l’instant
overlays-empty = Les overlays sont faits à partir des matchs dont le launcher a lu les démos. Ouvrez une démo dans Matchs.
overlays-skipped =
    { $count ->
        [one] { $count } match auquel vous ne participez pas est écarté.
       *[other] { $count } matchs auxquels vous ne participez pas sont écartés.
    }
overlays-left-out =
    { $count ->
        [one] Les 200 matchs les plus récents sont affichés{ "\u00A0" }; { $count } match plus ancien est écarté.
       *[other] Les 200 matchs les plus récents sont affichés{ "\u00A0" }; { $count } matchs plus anciens sont écartés.
    }
overlays-mark-deaths = Votre mort · manche { $n }
overlays-mark-kills = Votre élimination · manche { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · manche { $n }
overlays-kills-title = Où se trouvaient les joueurs que vous avez éliminés
overlays-kind-smoke = Fumigène
overlays-kind-flash = Grenade aveuglante
overlays-kind-he = Grenade explosive
overlays-kind-fire = Cocktail Molotov
overlays-kind-decoy = Leurre

## Demo downloads

matches-download = Télécharger la démo
matches-download-again = Télécharger à nouveau
matches-download-resume = Reprendre le téléchargement
matches-download-cancel = Annuler
matches-state-resolving = Recherche de la démo
matches-state-downloading = Téléchargement { $percent }{ "\u00A0" }%
matches-state-downloading-size = Téléchargement { $size }
matches-state-checking = Vérification
matches-state-download-stopped = Téléchargement interrompu
matches-state-download-damaged = Démo endommagée
matches-state-source-gone = Démo plus proposée
matches-note-download-kept = { $received } sur { $total } conservés{ "\u00A0" }; le téléchargement reprendra à partir de là.
matches-note-resolving-long = La recherche de la démo prend plus de temps que d’habitude.
matches-note-valve-keeps = Valve ne conserve les démos que quelques semaines.
matches-note-valve-keeps-until = Valve conserve cette démo jusqu’au { $date } environ.
matches-note-source-gone-valve = Valve ne propose plus cette démo.
matches-note-download-quota = Vous avez déjà téléchargé beaucoup de démos aujourd’hui. Réessayez demain.
matches-note-download-busy = Le service est occupé. Réessayez dans un instant.
matches-note-download-unavailable = La démo ne peut pas être téléchargée pour le moment.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = La connexion a échoué ou s’est interrompue avant l’arrivée de la démo complète. Réessayez dans un instant.
matches-note-stopped-too-large = La démo est plus volumineuse que ce que le launcher accepte.
matches-note-stopped-io = La démo n’a pas pu être enregistrée sur cet ordinateur.
