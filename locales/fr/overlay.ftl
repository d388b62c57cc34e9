# Tovrin launcher — the in-game overlay over CS2.
# Address: formal ("vous")

## The overlay

overlay-title = qorva — overlay
overlay-in-game = CS2 · en jeu
overlay-minimized = Jeu réduit — il revient dès que vous avez choisi
overlay-close = Fermer l’overlay
# Follows the key combination shown as key caps.
overlay-close-hint = pour fermer
overlay-greeting = Prêt, { $name }{ "\u00A0" }?
overlay-greeting-anonymous = On y va{ "\u00A0" }?
overlay-eyebrow = Vos abonnements
overlay-tab-routines = Programmes
overlay-tab-bootcamps = Stages intensifs
overlay-play = Jouer
overlay-by = par { $author }
overlay-minutes = { $count }{ "\u00A0" }min
overlay-drills =
    { $count ->
        [one] { $count } exercice
       *[other] { $count } exercices
    }
overlay-bootcamp-day = Jour { $day } sur { $days }
overlay-bootcamp-today = Aujourd’hui
overlay-bootcamp-final = Finale
overlay-empty-routines = Vous n’êtes encore abonné à aucun programme.
overlay-empty-bootcamps = Vous ne participez encore à aucun stage intensif.
overlay-empty-cta = Parcourir dans le launcher
overlay-connect-eyebrow = Démarrage
overlay-connect-kind-routine = Programme d’entraînement
overlay-connect-kind-bootcamp = Stage intensif · programme du jour
overlay-step-find = Recherche d’un serveur
overlay-step-prepare = Préparation de la playlist
overlay-step-join = Connexion au serveur
overlay-server = { $region } · { $ping }{ "\u00A0" }ms · { $tick } ticks
overlay-connected = Connecté (maquette)
overlay-back-to-game = Retour au jeu…
overlay-cancel = Annuler
overlay-signed-out-title = Connectez-vous dans le launcher
overlay-signed-out = Les programmes et les stages intensifs s’afficheront ici une fois connecté.
overlay-offline-title = Pas de connexion
overlay-offline = Impossible de joindre les serveurs qorva. Vérifiez votre connexion et réessayez.
overlay-update-title = Mise à jour requise
overlay-update = Mettez le launcher à jour pour utiliser l’overlay.
overlay-not-found-title = Introuvable
overlay-not-found = Cet élément ne fait plus partie de vos abonnements.
overlay-error-title = Une erreur s’est produite
overlay-error = L’overlay n’a pas pu se charger. Réessayez ou ouvrez le launcher.
overlay-open-launcher = Ouvrir le launcher
overlay-back = Retour à la liste
flash-error-overlay-shortcut = Le raccourci Ctrl+Maj+Verr. Maj est pris par un autre programme ou n’est pas pris en charge par le système. L’overlay en jeu ne fonctionnera pas.
