# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: formal ("vous")

## The page's frame

replay-your-team = Votre équipe
replay-opponents = Adversaires
replay-team-a = Équipe A
replay-team-b = Équipe B
replay-score-label = Score du match
replay-radar = Radar de la carte
replay-back-to-matches = Retour aux matchs
replay-loading = Chargement de la manche…
replay-load-failed = Impossible de charger la manche.
replay-no-radar = Votre installation de CS2 n’a pas de radar pour cette carte. Le replay est dessiné sur une grille.
replay-canvas-loading = Chargement de la carte…
replay-canvas = Manche { $n } vue de dessus

## A match that cannot be played yet

replay-queued-title = En attente de lecture…
replay-reading-title = Lecture de la démo…
replay-reading-note = Lue sur cet ordinateur. Rien n’est envoyé en ligne.
replay-failed-title = Cette démo est illisible

## The radar's tools

replay-show-label = Afficher
replay-names = Noms
replay-names-title = Afficher les noms des joueurs
replay-view = Champs de vision
replay-view-short = Vision
replay-view-title = Montrer où regardent les joueurs
replay-trails = Traces
replay-shots = Tirs
replay-tools-label = Outils
replay-draw = Dessiner
replay-draw-title = Dessiner sur le radar
replay-clear = Effacer
replay-clear-title = Effacer le dessin
replay-zoom-out = Dézoomer
replay-zoom-in = Zoomer
replay-zoom-reset = Carte entière
replay-zoom-reset-title = Afficher toute la carte
replay-level-upper = Niveau supérieur
replay-level-lower = Niveau inférieur

## The team panels and the header

replay-you = vous
replay-alive = { $alive }/{ $total } en vie
replay-died-at = mort à { $time }
replay-steered-by = contrôlé par { $name }
replay-away = déconnecté
replay-health = Santé { $hp }
replay-armor = Gilet
replay-armor-helmet = Gilet et casque
replay-kit = Pince
replay-kit-title = Kit de désamorçage
replay-bomb-carried = Porte la bombe
replay-kind-smoke = Fumigène
replay-kind-flash = Grenade aveuglante
replay-kind-he = Grenade explosive
replay-kind-fire = Cocktail Molotov
replay-kind-decoy = Leurre
replay-round-n = Manche { $n }
replay-freeze = Temps d’achat
replay-bomb-planted = Bombe posée
replay-round-over = Manche terminée
replay-paused = En pause

## The kill feed

replay-kills = Éliminations
replay-kills-last = Dernières éliminations
replay-headshot = Tir à la tête
replay-wallbang = À travers un mur
replay-through-smoke = À travers la fumée
replay-noscope = Sans lunette
replay-attacker-blind = Tireur aveuglé

## The rounds bar

replay-rounds = Manches
replay-sides-swap = Les équipes changent de camp
replay-overtime = Prolongation { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Manche { $n }{ "\u00A0" }: gagnée, { $reason }
replay-cell-lost = Manche { $n }{ "\u00A0" }: perdue, { $reason }
replay-cell-team = Manche { $n }{ "\u00A0" }: victoire de { $team }, { $reason }
replay-cell-unknown = Manche { $n }{ "\u00A0" }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }{ "\u00A0" }: { $left_buy } · { $right }{ "\u00A0" }: { $right_buy }
replay-reason-elimination = élimination
replay-reason-bomb = bombe explosée
replay-reason-defuse = bombe désamorcée
replay-reason-time = temps écoulé
replay-reason-other = autre raison
replay-buy-eco = éco
replay-buy-force = achat forcé
replay-buy-full = achat complet
replay-buy-pistol = manche au pistolet

## The timeline

replay-timeline = Chronologie
replay-seek = Position dans la manche
replay-lane-markers = Moments clés
replay-lane-clock = Chrono de la manche
replay-tl-planted = Bombe posée
replay-tl-defuse = Désamorçage commencé
replay-tl-defused = Bombe désamorcée
replay-tl-exploded = Bombe explosée
replay-copy = Copier la commande
replay-copied = Copié
replay-copy-failed = Copie impossible
replay-copy-note = Collez-la dans la console de CS2 pour aller à ce moment de la démo.
replay-copy-needs = La démo doit se trouver dans le dossier des replays du jeu.
replay-marker-untraded_death = Mort sans échange
replay-marker-team_flash = Coéquipier aveuglé
replay-marker-died_with_grenades = Mort avec des grenades
replay-marker-lost_advantage = Manche perdue en supériorité

## The controls

replay-controls = Commandes du replay
replay-playback = Lecture
replay-play = Lire
replay-pause = Mettre en pause
replay-prev-round = Manche précédente
replay-next-round = Manche suivante
replay-prev-kill = Élimination précédente
replay-next-kill = Élimination suivante
replay-step-back = Reculer d’une seconde
replay-step-forward = Avancer d’une seconde
replay-speed = Vitesse
replay-follow = Suivre
replay-follow-none = Personne
replay-key-play = Lecture / pause
replay-key-step = Avancer
replay-key-follow = Suivre
replay-key-all = Toutes les touches

## The list of keys

replay-keys-title = Raccourcis clavier
replay-keys-play = Lire ou mettre en pause
replay-keys-step = Reculer ou avancer d’une seconde
replay-keys-sample = Avancer d’un échantillon
replay-keys-speed = Plus lent ou plus rapide
replay-keys-round = Manche précédente ou suivante
replay-keys-kill = Élimination précédente ou suivante
replay-keys-follow = Suivre un joueur
replay-keys-unfollow = Ne plus suivre
replay-keys-draw = Dessiner sur le radar
replay-keys-zoom = Zoomer, dézoomer ou afficher toute la carte
replay-keys-help = Afficher cette liste
replay-keys-close = Fermer

## Markers and notes

replay-side-box = Moments et notes
replay-review = Analyse
replay-review-title = Moments à revoir
replay-review-none = Rien à analyser dans ce match.
replay-note = Annoter
replay-moment-at = M{ $n } · { $time }
replay-keys-moment = Ouvrir le moment suivant

## Notes

replay-note-add-title = Ajouter une note à ce moment
replay-note-at = Note à la manche { $n }, { $time }
replay-note-text = Texte de la note
replay-note-drawing = Le dessin sur le radar est enregistré avec la note.
replay-note-local = Les notes restent sur cet ordinateur.
replay-note-save = Enregistrer la note
replay-note-cancel = Annuler
replay-note-close = Fermer
replay-note-delete = Supprimer
replay-note-delete-sure = Supprimer définitivement{ "\u00A0" }?
replay-note-delete-failed = Suppression impossible
replay-note-error = La note n’a pas pu être enregistrée. Réessayez.
replay-note-error-empty = Écrivez quelque chose ou dessinez sur le radar.
replay-note-error-text = Une note peut compter 500 caractères au maximum.
replay-note-error-too_many = Ce match a déjà 200 notes. Supprimez-en une pour en ajouter une autre.
replay-note-error-strokes = Trop de dessin pour une seule note. Effacez-en une partie et réessayez.
replay-keys-note = Ajouter une note

## Team view

replay-team-view = Vue de l’équipe
replay-team-view-short = Équipe
replay-team-view-title = N’afficher que ce que votre équipe a vu
replay-keys-team = Activer ou désactiver la vue de l’équipe

## From the replay to the arena editor and to the game

replay-practise = S’entraîner sur cette manche
replay-practise-short = S’entraîner
replay-practise-title = Ouvrir cette manche dans l’éditeur d’arènes
replay-lineup = En faire un lineup
replay-lineup-title = Ouvrir ce lancer dans l’éditeur d’arènes
replay-practise-starting = Démarrage de l’éditeur d’arènes…
replay-practise-started = L’éditeur d’arènes s’ouvre. La lecture de la démo prend un moment.
replay-practise-error = Impossible de démarrer l’éditeur d’arènes. Réessayez.
replay-practise-error-match = Ce match n’est plus dans la bibliothèque.
replay-practise-error-demo-gone = La démo de ce match n’est plus sur le disque. Ajoutez à nouveau la démo pour vous entraîner à partir d’elle.
replay-practise-error-demo = La démo n’a pas pu être préparée pour l’éditeur d’arènes.
replay-practise-error-round = Le match n’a pas cette manche.
replay-practise-error-player = Impossible de jouer avec ce joueur.
replay-practise-error-grenade = La manche n’a pas cette grenade.
replay-game = Dans le jeu
replay-game-title = Regarder ce moment dans le jeu
replay-game-heading = Regarder dans CS2
replay-game-lead = Copiez la commande et collez-la dans la console de CS2. Le jeu ouvre la démo à ce moment.
replay-game-copy = Copier la commande
