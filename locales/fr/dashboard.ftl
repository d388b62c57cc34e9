# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: formal ("vous")

## Messages after a redirect

flash-creator-connected = Compte associé.
flash-creator-disconnected = Compte dissocié.
flash-creator-applied = Candidature envoyée. Nous vous informerons de notre décision.
flash-tickets-sent = Demande envoyée. Vous verrez la réponse ici.
flash-tickets-sent-without-files = Demande envoyée sans fichiers{ "\u00A0" }: les pièces jointes sont désactivées pour le moment.
flash-tickets-answered = Réponse envoyée.
flash-lesson-completed = Leçon marquée comme terminée.
flash-error-lesson-progress = Impossible d’enregistrer la progression. Veuillez réessayer.
flash-error-creator-cancelled = L’association du compte a été annulée.
flash-error-creator-state = La session d’association a expiré ou provient d’un autre navigateur. Veuillez réessayer.
flash-error-creator-taken = Ce compte est déjà associé à un autre joueur qorva.
flash-error-creator-scope = Vous n’avez pas accordé l’accès nécessaire pour lire les statistiques de votre chaîne. Réessayez en acceptant toutes les autorisations.
flash-error-creator-platform = La plateforme ne répond pas pour le moment ou n’est pas encore disponible. Réessayez plus tard.
flash-faceit-connected = Compte FACEIT associé. Vos premiers matchs apparaîtront d’ici quelques minutes.
flash-faceit-disconnected = Compte FACEIT dissocié. Les matchs synchronisés ont été supprimés.
flash-error-faceit-not-found = Aucun compte FACEIT lié à votre compte Steam n’a été trouvé. Dans FACEIT, ouvrez les paramètres de connexion, liez ce compte Steam et réessayez.
flash-error-faceit-taken = Ce compte FACEIT est déjà associé à un autre compte qorva.
flash-error-faceit-already-linked = Vous avez déjà un compte FACEIT associé.
flash-error-faceit-upstream = FACEIT ne répond pas pour le moment. Réessayez dans un instant.
flash-error-faceit-unavailable = L’association à FACEIT est momentanément indisponible.
flash-valve-connected = Historique des matchs Valve associé. Vos premiers matchs apparaîtront d’ici quelques minutes.
flash-valve-disconnected = Historique des matchs Valve dissocié. Les deux codes ont été supprimés de nos serveurs.
flash-team-link-created = Nouveau lien prêt.
flash-team-link-deleted = Lien désactivé.
flash-team-member-removed = Membre retiré de l’équipe.
flash-team-left = Vous avez quitté l’équipe.
flash-team-joined = Vous avez rejoint l’équipe.
flash-team-renamed = Nom de l’équipe enregistré.
flash-team-role-changed = Rôle modifié.
flash-team-handed-over = Équipe transférée.
flash-team-set-copied = Série copiée dans la bibliothèque de l’équipe.
flash-team-arena-copied = Arène copiée dans la bibliothèque de l’équipe.
flash-arena-copied-out = Arène copiée dans vos arènes.

## Player dashboard

dashboard-title = Tableau de bord
dashboard-overview-eyebrow = // vue d’ensemble
dashboard-overview-heading = Prêt à vous entraîner{ "\u00A0" }?
dashboard-steam-id = Identifiant Steam
dashboard-steam-profile = Profil Steam
dashboard-soon = bientôt

## Player dashboard: sections under construction

section-soon-title = Cette section est en construction
section-soon-lead = Nous y travaillons. Revenez bientôt{ "\u00A0" }: nous annoncerons le lancement dans vos notifications.
section-soon-back = Retour au tableau de bord
lead-matchmaking = Des matchs rapides en 5 contre 5 face à des joueurs de niveau proche, sur nos serveurs.
lead-coach = L’entraîneur compare vos statistiques à la moyenne de votre rang et vous suggère quoi travailler.
lead-matches = Vos matchs de cet ordinateur, de l’historique Valve et de FACEIT, avec un replay 2D de chaque manche.
lead-sessions = Le journal de vos séances{ "\u00A0" }: ce que vous avez travaillé, combien de temps et avec quel résultat.
lead-community = Des séries, des arènes et des lineups publiés par les joueurs.
lead-arenas = Toutes les arènes publiées, de l’équipe et de la communauté, les mieux notées en premier.
lead-sets = Des séries officielles d’arènes, mises en ordre par l’équipe qorva.
lead-lineups = Des lineups de grenades pour chaque carte, avec le lancer affiché sur le radar.
lead-my-sets = Les séries que vous avez créées et celles que vous avez enregistrées.
lead-leaderboards = Les meilleurs scores des modes d’entraînement, chaque semaine et sur toute la saison.
lead-academy = Des cours et des leçons sur les mécaniques, les grenades et le jeu en équipe.
lead-bootcamp = Des programmes d’entraînement sur plusieurs jours, avec un plan pour chaque journée.
lead-guide = Le fonctionnement du launcher, étape par étape.
lead-support = Les réponses aux questions fréquentes et les moyens de nous contacter.
lead-tickets = Vos questions et signalements à l’équipe Velmora, avec leurs réponses.
lead-connections = Les comptes associés à votre profil qorva.
lead-privacy = L’historique de vos consentements, le consentement marketing et la suppression du compte.
lead-team = Invitez votre équipe, partagez vos lineups et entraînez-vous ensemble.

## Player dashboard: overview

coach-title = Coach qorva
coach-about = À propos de l’entraîneur
coach-sample = Données d’exemple
coach-strafe = Contre-strafe
coach-spotted = Précision après repérage
coach-recoil = Contrôle du recul
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Votre moyenne dans cette catégorie est de
coach-better = meilleure de
coach-worse = moins bonne de
coach-tail = que la moyenne de votre rang.
coach-keep = Pour maintenir ou améliorer ce résultat, jouez la série d’exercices préparée.
coach-practice = S’entraîner maintenant
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }{ "\u00A0" }%
coach-yours = Votre moyenne
coach-target = Moyenne du rang
coach-chart = Graphique des dix dernières séances{ "\u00A0" }: votre moyenne et celle de votre rang
dashboard-sets-title = Séries officielles
dashboard-sets-all = Toutes les séries
news-title = Nouveautés
news-tag-blog = Article
news-tag-new = Nouveau
news-tag-guide = Tutoriel
news-crosshair-art = Viseurs des pros
news-crosshair-title = Les meilleurs viseurs de CS2 [2026]
news-crosshair-lead = Les viseurs existent sous toutes les formes et toutes les tailles, mais lequel est le meilleur{ "\u00A0" }? Nous avons rassemblé les viseurs des pros, nous vous montrons comment les importer et nous vous aidons à choisir le vôtre.
news-crosshair-action = Lire la suite
news-team-art = Entraînez-vous en équipe
news-team-title = Invitez vos amis sur qorva
news-team-lead = Entraînez-vous ensemble{ "\u00A0" }: une bibliothèque de lineups partagée par toute l’équipe et un serveur séparé pour chaque joueur.
news-team-action = Inviter des amis
news-changelog-art = Journal des modifications
news-changelog-date = Novembre 2026
news-changelog-title = Journal des modifications — novembre 2026
news-changelog-lead = Un résumé de ce que nous avons modifié et ajouté ces dernières semaines. Tous les détails sont dans l’article du blog.
news-changelog-action = Lire
news-lineups-art = Aperçu de la trajectoire
news-lineups-title = Comment travailler les lineups de grenades
news-lineups-lead = Une vidéo pas à pas{ "\u00A0" }: trouver un lineup dans la bibliothèque, vérifier la trajectoire de la grenade sur votre propre serveur et l’enregistrer dans votre collection.
news-lineups-action = Regarder

## Profile

profile-title = Profil
profile-email-title = Adresse e-mail
profile-email-current = Adresse actuelle
profile-email-none = Aucune adresse e-mail
profile-email-pending = En attente de confirmation
profile-email-new = Nouvelle adresse e-mail
profile-current-password = Mot de passe actuel
profile-email-submit = Envoyer le lien de confirmation

## Creator programme

creator-title = Programme créateurs
creator-lead = Les créateurs CS2 dont l’audience est assez grande obtiennent leur propre code de parrainage. Les nouveaux joueurs qui l’utilisent sont récompensés, et vous aussi.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] abonnement payant
       *[other] abonnements payants
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] abonné
       *[other] abonnés
    }
creator-code-title = Votre code de parrainage
creator-code = Votre code
creator-link = Lien à partager
creator-link-hint = Sélectionnez et copiez le lien. Les comptes créés par ce lien ou avec votre code bénéficient d’une réduction.
creator-referrals-total = Comptes parrainés
creator-referrals-30d = 30 derniers jours
creator-chart-label = Comptes parrainés ces 30 derniers jours
# Followed by a date.
creator-below-threshold = Vos chaînes sont sous le seuil depuis le
creator-below-threshold-hint = Après la période de grâce, un administrateur peut retirer votre statut de créateur.
creator-platforms-title = Vos chaînes
creator-threshold = Seuil
creator-meets = Seuil atteint
creator-below = Sous le seuil
creator-reauth = La plateforme n’accepte plus notre accès. Associez à nouveau le compte pour garder les données à jour.
# Followed by the date of the last figure.
creator-refreshed = Mis à jour le
creator-reconnect = Associer à nouveau
creator-disconnect = Dissocier
creator-not-connected = Non associé.
# Followed by the platform's name.
creator-connect = Associer
creator-unavailable = Bientôt
creator-application-title = Candidature
# Followed by the proposed code.
creator-pending = Votre candidature est en attente de décision. Code proposé{ "\u00A0" }:
creator-approved = Vous faites partie du programme créateurs. Merci{ "\u00A0" }!
# Followed by the reason.
creator-rejected = Votre candidature a été refusée. Motif{ "\u00A0" }:
# Followed by the reason.
creator-revoked = Votre statut de créateur a été retiré. Motif{ "\u00A0" }:
creator-apply-code = Code proposé
creator-apply-code-hint = 3 à 20 lettres ou chiffres, par exemple le nom de votre chaîne. Un administrateur peut le modifier.
creator-apply-message = Message à l’administrateur (facultatif)
creator-apply-submit = Envoyer la candidature
creator-not-eligible = Pour candidater, associez un compte qui atteint le seuil (abonnements payants sur Twitch ou Kick, ou followers sur TikTok).
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] { $percent }{ "\u00A0" }% de réduction sur le premier paiement
       *[other] { $percent }{ "\u00A0" }% de réduction sur les { $payments } premiers paiements
    }
creator-referred-discount = Ce que reçoivent les joueurs parrainés

## Player dashboard: connected accounts

connections-title = Comptes associés
connections-steam-title = Steam
connections-steam-id = Identifiant Steam
connections-steam-open = Ouvrir le profil
connections-steam-note = Le compte avec lequel vous vous connectez. Il ne peut pas être dissocié.
connections-faceit-title = FACEIT
connections-faceit-lead = Nous associerons le compte FACEIT lié à votre compte Steam
connections-faceit-lead-after = Vos matchs et vos statistiques apparaîtront dans l’onglet des statistiques.
connections-faceit-connect = Associer FACEIT
connections-faceit-soon = Bientôt
connections-faceit-unavailable = L’association à FACEIT sera bientôt disponible.
connections-faceit-error = Impossible de vérifier votre association FACEIT. Actualisez la page dans un instant.
connections-faceit-level = Niveau { $level } · { $elo } ELO
connections-faceit-synced = Synchronisé
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] match
       *[other] matchs
    }
# Followed by a date.
connections-faceit-last = dernière synchronisation
connections-faceit-syncing = Première synchronisation en cours. Les matchs apparaîtront d’ici quelques minutes.
connections-faceit-disconnect = Dissocier
connections-faceit-disconnect-note = Les matchs synchronisés seront supprimés.
connections-faceit-steam-mismatch = Votre compte FACEIT n’est plus lié à votre compte Steam. Dissociez-le puis associez-le à nouveau.
connections-faceit-not-found = Nous ne trouvons plus ce compte sur FACEIT. Dissociez-le puis associez-le à nouveau.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = Historique des matchs Valve
connections-valve-pill-none = Non associé
connections-valve-pill-syncing = Première vérification
connections-valve-pill-active = Actif
connections-valve-pill-attention = À vérifier
connections-valve-lead = Le launcher trouve lui-même vos matchs Premier, compétitifs et Wingman. Vous fournissez une seule fois deux codes issus de Steam. Votre mot de passe Steam n’est jamais demandé.
connections-valve-auth-code = Code d’authentification du jeu
connections-valve-share-code = Code de partage de votre dernier match
connections-valve-help = Où les trouver{ "\u00A0" }? (ouvre l’aide de Steam)
connections-valve-connect = Associer
connections-valve-unavailable = L’association de l’historique des matchs Valve sera bientôt disponible.
connections-valve-error = Impossible de vérifier l’association de votre historique des matchs Valve. Actualisez la page dans un instant.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] match trouvé
       *[other] matchs trouvés
    }
connections-valve-syncing = Première vérification en cours. Les matchs apparaîtront d’ici quelques minutes.
connections-valve-checked-now = Vérifié à l’instant
connections-valve-checked-minutes =
    { $count ->
        [one] Vérifié il y a { $count } minute
       *[other] Vérifié il y a { $count } minutes
    }
connections-valve-checked-hours =
    { $count ->
        [one] Vérifié il y a { $count } heure
       *[other] Vérifié il y a { $count } heures
    }
connections-valve-checked-date = Dernière vérification le { $date }
connections-valve-disconnect = Dissocier
connections-valve-disconnect-note = Les deux codes sont supprimés de nos serveurs. Les matchs déjà présents sur cet ordinateur sont conservés.
connections-valve-code-rejected = Steam a refusé le code d’authentification. Générez-en un nouveau et associez à nouveau.
connections-valve-share-code-expired = Le code de partage enregistré date de plus d’un mois et Steam ne l’accepte plus. Indiquez le code de votre match le plus récent.
connections-valve-kept =
    { $count ->
        [one] Le { $count } match trouvé jusqu’ici reste dans votre liste. Les nouveaux réapparaîtront dès que l’association fonctionnera.
       *[other] Les { $count } matchs trouvés jusqu’ici restent dans votre liste. Les nouveaux réapparaîtront dès que l’association fonctionnera.
    }

## Player dashboard: team

team-title = Équipe
team-invite-link-label = Lien d’invitation
team-member-remove = Retirer de l’équipe
team-leave-link = Quitter l’équipe
team-link-generate-new = Nouveau lien
team-link-disable = Désactiver le lien
team-link-create = Créer un lien
team-full-note = Plus aucune place{ "\u00A0" }: ce lien ne fera entrer personne de nouveau
team-no-team-title = Vous n’avez pas encore d’équipe
team-no-team-lead = Entraînez-vous avec vos amis et partagez une même bibliothèque de lineups. Demandez un lien d’invitation au propriétaire de votre équipe.
team-confirm-remove-title = Retirer un membre
team-confirm-remove-prompt = Voulez-vous vraiment retirer { $name } de l’équipe{ "\u00A0" }?
team-confirm-remove-submit = Retirer le membre
team-confirm-leave-title = Quitter l’équipe
team-confirm-leave-prompt = Voulez-vous vraiment quitter l’équipe { $team }{ "\u00A0" }? Vous perdrez l’accès à sa bibliothèque. Ce que vous y avez ajouté reste à l’équipe.
team-confirm-leave-submit = Quitter l’équipe
team-confirm-cancel = Annuler
team-unnamed = Équipe de { $owner }
team-active-badge = Active
team-paused-badge = En pause
team-state-paused = Cette équipe est en pause. Sa bibliothèque reste consultable, mais rien ne peut y être ajouté tant qu’elle n’est pas réactivée.
team-stat-seats = Places
team-stat-roster = Effectif
team-stat-arenas = Arènes
team-stat-sets = Séries
team-tab-members = Membres
team-tab-sets = Séries
team-tab-arenas = Arènes
team-tab-lineups = Lineups de grenades
team-choose = Équipe
team-choose-submit = Afficher
team-library-empty = La bibliothèque de l’équipe est vide. Copiez-y l’une de vos séries ou arènes, ou créez ici une nouvelle série.
team-set-new = Nouvelle série
team-seats-label = { $taken } places occupées sur { $total }
team-name-label = Nom de l’équipe
team-name-hint = De 2 à 32 caractères. Laissez le champ vide pour supprimer le nom{ "\u00A0" }; l’équipe s’appellera alors «{ "\u00A0" }{ $fallback }{ "\u00A0" }».
team-name-save = Enregistrer le nom
team-role-player = Joueur
team-role-coach = Entraîneur
team-col-player = Joueur
team-col-role = Rôle
team-col-since = Dans l’équipe depuis le
team-col-actions = Gérer
team-free-seat = Place libre
team-member-owner-badge = Propriétaire
team-member-you = Vous
team-member-menu = Actions{ "\u00A0" }: { $name }
team-member-role-link = Changer de rôle
team-member-hand-over = Transférer l’équipe
team-seat-title = Votre place
team-link-hint = Toute personne qui ouvre ce lien rejoint l’équipe tant qu’une place est libre. Un nouveau lien désactive l’ancien.
team-link-copy = Copier le lien
team-role-label = Rôle
team-role-title = Rôle de { $name }
team-role-player-hint = Modifie et supprime ce qu’il a lui-même ajouté à la bibliothèque de l’équipe.
team-role-coach-hint = L’encadrement de l’équipe, analyste ou manager compris. Modifie et supprime tout dans la bibliothèque de l’équipe.
team-role-hint = Chaque membre occupe une place, quel que soit son rôle.
team-role-save = Enregistrer le rôle
team-confirm-hand-over-title = Transférer l’équipe
team-confirm-hand-over-prompt = Voulez-vous vraiment transférer l’équipe { $team } à { $name }{ "\u00A0" }? Cette personne gérera l’effectif, le nom et le lien d’invitation. Vous restez dans l’équipe.
team-confirm-hand-over-submit = Transférer

## Join team

team-join-title = Rejoindre l’équipe
team-join-owner-label = Propriétaire
team-join-seats-label = Places libres
team-join-submit = Rejoindre
team-join-own = C’est votre équipe
team-join-already-member = Vous êtes déjà membre de cette équipe
team-join-full = L’équipe est complète
team-join-inactive = Le lien est inactif{ "\u00A0" }: demandez-en un nouveau au propriétaire
team-join-goto-team = Aller à l’équipe
team-join-team-label = Équipe
team-join-notice-title = Avant de rejoindre l’équipe
team-join-notice-members = Les membres de l’équipe verront votre nom, votre photo Steam, votre rôle et votre date d’arrivée.
team-join-notice-library = Ce que vous ajoutez à la bibliothèque de l’équipe reste à l’équipe.
team-join-notice-leaving = Si vous quittez l’équipe ou si son propriétaire vous retire, vous perdez l’accès à sa bibliothèque.
team-join-update-needed = Cette équipe nécessite un launcher plus récent. Mettez le launcher à jour et ouvrez à nouveau le lien.
