# Tovrin launcher — status screens, update banners and launcher messages.
# Address: formal ("vous")

## Offline, licences and updates

launcher-offline-title = Pas de connexion au serveur
launcher-licences = Licences open source
launcher-licences-title = Licences logicielles
launcher-licences-intro = Velmora utilise des bibliothèques open source. Leurs licences demandent de reproduire les mentions suivantes{ "\u00A0" }:
launcher-licences-back = Retour au tableau de bord
launcher-offline = Impossible de se connecter aux serveurs qorva. Vérifiez votre connexion Internet.
launcher-retry = Réessayer
launcher-update-required-title = Mise à jour requise
launcher-update-required = Votre version du launcher est obsolète (version minimale requise{ "\u00A0" }: { $min }).
launcher-update-required-plain = Votre version du launcher est obsolète.
launcher-update-now = Mettre à jour
launcher-update-available = La version { $version } est disponible.
launcher-update-downloading = Téléchargement de la mise à jour…
launcher-update-downloaded = { $size } téléchargés
launcher-update-installing = Installation de la mise à jour…
launcher-update-failed = Impossible d’installer la mise à jour. Téléchargez la nouvelle version manuellement.
launcher-update-pkexec-missing = Impossible d’installer la mise à jour{ "\u00A0" }: il faut pkexec (le paquet Debian pkexec) et un agent polkit. Installez pkexec ou téléchargez la nouvelle version manuellement.
launcher-download = Télécharger le programme d’installation

## Steam sign-in in the browser

launcher-steam-creates-account = Pas encore de compte{ "\u00A0" }? La connexion avec Steam en crée un.
launcher-steam-waiting-title = Continuez dans votre navigateur
launcher-steam-waiting = Connectez-vous avec Steam dans la fenêtre du navigateur que nous avons ouverte. Vous reviendrez ici automatiquement.
launcher-steam-reopen = Rouvrir le navigateur
launcher-steam-cancel = Annuler
launcher-steam-expired = La connexion a pris trop de temps. Veuillez réessayer.
launcher-browser-failed = Impossible d’ouvrir le navigateur du système.
launcher-creator-continue-in-browser = Terminez l’association de votre compte dans le navigateur. Après confirmation, vous reviendrez ici automatiquement.
launcher-vault-unavailable = Vous êtes connecté, mais la session n’a pas pu être enregistrée sur cet ordinateur. Vous devrez vous reconnecter la prochaine fois.

## Window buttons

launcher-window-minimize = Réduire
launcher-window-maximize = Agrandir
launcher-window-restore = Restaurer
launcher-window-close = Fermer

## Arena editor

launcher-editor-open = Éditeur d’arènes
launcher-editor-open-title = Ouvrir l’éditeur d’arènes
launcher-editor-edit-arena = Modifier dans l’éditeur
launcher-editor-edit-arena-title = Ouvrir cette arène dans l’éditeur d’arènes
launcher-editor-missing = L’éditeur d’arènes n’est pas installé et ce launcher ne peut pas l’installer.
launcher-editor-failed = Impossible de démarrer l’éditeur d’arènes.
launcher-editor-installing = Installation de l’éditeur d’arènes… Il démarrera dès qu’il sera prêt.
launcher-editor-install-failed = Impossible d’installer l’éditeur d’arènes. Veuillez réessayer.

## First set-up: CS2 folder and server

setup-title = Configuration
setup-step = Configuration · { $step }/2
setup-later = Plus tard
setup-cs2-title = Trouver Counter-Strike 2
setup-cs2-lead = Velmora a besoin de CS2 installé pour fonctionner correctement.
# Followed by the folder.
setup-cs2-found = CS2 a été trouvé dans{ "\u00A0" }:
setup-cs2-several = Plusieurs installations de CS2 ont été trouvées. Choisissez celle avec laquelle vous jouez.
setup-cs2-updating = Steam télécharge ou met à jour CS2. Attendez la fin{ "\u00A0" }: nous vérifions de nouveau à quelques secondes d’intervalle.
setup-cs2-none = CS2 est introuvable sur cet ordinateur.
setup-cs2-no-steam = Steam est introuvable. Le jeu se lance via Steam, il est donc nécessaire.
setup-cs2-install = Installer CS2 via Steam
setup-cs2-recheck = Vérifier à nouveau
setup-cs2-pick = Choisir le dossier…
setup-cs2-pick-title = Choisir le dossier de CS2
setup-cs2-pick-accept = Choisir
launcher-dialog-cancel = Annuler
launcher-files-dialog-title-one = Choisir un fichier
launcher-files-dialog-title-many = Choisir des fichiers
launcher-files-dialog-accept = Ouvrir
launcher-files-dialog-pictures = Images
launcher-files-dialog-accepted = Fichiers acceptés
setup-cs2-not-cs2 = Ce n’est pas un dossier CS2. Choisissez le dossier «{ "\u00A0" }Counter-Strike Global Offensive{ "\u00A0" }» de votre bibliothèque Steam.
setup-cs2-continue = Continuer
setup-server-title = Choisir un serveur
setup-server-lead = Les arènes se jouent sur votre propre serveur CS2. Choisissez où il tourne.
setup-server-local = Sur cet ordinateur
setup-server-local-lead = Le launcher installe et lance le serveur pour vous. Recommandé.
setup-server-remote = Je l’héberge moi-même
setup-server-remote-lead = Utilisez un serveur CS2 que vous gérez vous-même, avec le plugin Velmora installé.
setup-server-unavailable-layer = Sur Mac, le serveur tourne dans CrossOver, là où se trouve le jeu. CrossOver, ou CS2 dans l’une de ses bouteilles, est introuvable.
setup-server-unavailable-soon = Pas encore disponible sur ce système.
setup-server-instructions = Configurer votre propre serveur
setup-remote-host = Adresse
setup-remote-port = Numéro de port
setup-remote-rcon = Mot de passe RCON
setup-remote-rcon-required = Saisissez le mot de passe RCON du serveur.
setup-remote-join = Mot de passe du serveur (facultatif)
setup-remote-join-invalid = Le mot de passe ne peut contenir ni espaces, ni guillemets, ni points-virgules.
setup-remote-network = Le launcher communique avec le serveur via RCON. Vérifiez que le port est accessible depuis cet ordinateur.
setup-remote-public = Cette adresse est en dehors de votre réseau. Le mot de passe et le jeton seront envoyés sans chiffrement. J’ai compris.
setup-remote-test = Tester la connexion
setup-remote-ok = Connecté. Version du plugin{ "\u00A0" }: { $version }.
setup-finish = Terminer

## Game-server states and errors

server-preparing = Préparation du serveur…
server-prepare-download = Téléchargement des fichiers du serveur…
server-prepare-verify = Vérification des fichiers…
server-prepare-folder = Préparation du dossier du serveur…
server-starting = Démarrage du serveur…
server-ready = Le serveur est en marche.
server-stopped = Le serveur est arrêté.
server-stopping = Arrêt du serveur…
server-waiting-update = En attente de la fin de la mise à jour de CS2.
server-not-chosen = Aucun serveur choisi pour l’instant.
pill-not-chosen = Aucun serveur
pill-unavailable = Indisponible
pill-preparing = Préparation
pill-failed = Erreur
pill-stopped = Arrêté
pill-starting = Démarrage
pill-ready = Prêt
pill-stopping = Arrêt
pill-waiting-update = Mise à jour attendue
pill-remote-ok = Connecté
pill-remote-problem = Injoignable
pill-play-working = Envoi…
pill-play-connect = Rejoindre le serveur
pill-play-failed = Échec
server-unavailable = Le serveur sur cet ordinateur n’est pas disponible.
server-failed = Impossible de démarrer le serveur.
server-remote-ok = Votre serveur est connecté.
server-remote-problem = Votre serveur est injoignable.
server-start = Démarrer le serveur
server-stop = Arrêter le serveur
server-retry = Réessayer
server-error-offline = Pas de connexion réseau. Les modules complémentaires n’ont pas pu être téléchargés.
server-error-no-release = Les modules complémentaires pour ce système ne sont pas encore disponibles.
server-error-signature = Les fichiers téléchargés n’ont pas passé la vérification. Rien n’a été installé.
server-error-disk-full = Espace disque insuffisant.
server-error-write-denied = Impossible d’écrire dans le dossier du serveur.
server-error-no-links = Ce disque ne permet pas de créer les liens dont le serveur a besoin.
server-error-file-missing = Un fichier du serveur a disparu. Si un antivirus le supprime, ajoutez une exception et réparez l’installation.
server-error-cs2-missing = CS2 ne se trouve plus dans le dossier mémorisé.
server-error-cs2-updating = Steam met à jour CS2. Le serveur démarrera après la mise à jour.
server-error-api-unreachable = Velmora est injoignable.
server-error-steamclient-missing = Le fichier steamclient.so de Steam est absent (~/.steam/sdk64). Lancez Steam une fois et réessayez.
server-error-layer-no-drive = La bouteille CrossOver n’a aucun lecteur menant au dossier du serveur. Dans la configuration Wine de la bouteille, onglet Lecteurs, ajoutez un lecteur pour «{ "\u00A0" }/{ "\u00A0" }».
server-error-upgrade-required = Ce launcher est trop ancien. Mettez-le à jour.
server-error-signed-out = Connectez-vous pour démarrer le serveur.
server-error-port-busy = Aucun port libre pour le serveur.
# The page shows the last lines of the server's log under it.
server-error-exited = Le serveur s’est arrêté pendant son démarrage. Les dernières lignes de son journal{ "\u00A0" }:
server-error-timeout = Le serveur n’a pas répondu à temps.
server-error-plugin-missing = Le serveur n’a pas le plugin Velmora.
server-error-password-overridden = Le serveur de cet ordinateur a refusé son propre mot de passe RCON{ "\u00A0" }: un fichier du dossier cfg du jeu (game/csgo/cfg) en définit un autre avec rcon_password. Supprimez cette ligne et redémarrez le serveur.
server-error-newer-program = Une version plus récente du launcher ou de l’éditeur gère le serveur. Mettez ce launcher à jour pour utiliser ce serveur.
server-error-token-refused = Le serveur n’a pas accepté le jeton du joueur.
server-error-play-no-session = Le serveur n’a pas de jeton de joueur valide. Réessayez.
server-error-target-not-found = Cette série ou cette arène est introuvable.
server-error-target-no-map = Le serveur n’a pas la carte de cette arène.
server-error-bad-address = Ce n’est ni une adresse ni un nom d’hôte.
server-error-unreachable = Le serveur ne répond pas à cette adresse et sur ce port.
server-error-refused-password = Le serveur a refusé le mot de passe RCON. Corrigez-le avant de réessayer.
server-error-plugin-too-old = Le plugin du serveur est trop ancien pour ce launcher. Mettez-le à jour.
server-error-launcher-too-old = Le plugin du serveur est plus récent que ce launcher. Mettez le launcher à jour.

## Game settings and showcase setting

game-title = Jeu
game-cs2-folder = Dossier de CS2
game-server = Serveur
game-server-settings = Paramètres du serveur
game-autostart = Démarrer le serveur avec le launcher
showcase-setting-title = Images des arènes
showcase-setting-hint = Le launcher dessine des images et de courts clips des arènes à partir de vos fichiers CS2. Il utilise brièvement la carte graphique à chaque fois.
showcase-setting-on = Générer les images des arènes sur cet ordinateur
showcase-setting-off = Les images des arènes ne sont pas générées
showcase-setting-clear = Effacer les images
showcase-setting-size = Les images occupent { $size }
flash-showcase-cleared = Les images ont été effacées. Elles seront redessinées à l’ouverture de leurs pages.
game-repair = Réparer le serveur
game-reset = Réinitialiser la configuration
# Followed by the folder.
game-server-home = Dossier du serveur{ "\u00A0" }:
game-setup-unfinished = La configuration n’est pas terminée. Terminez-la pour jouer aux arènes.

## Play and launch questions

play-starting = Démarrage du serveur et du jeu…
play-connect-copy = Rejoignez le serveur depuis la console du jeu
game-launch = Lancer CS2
game-launch-command = Rejoindre par une commande de console
launch-already = Vous êtes déjà sur le serveur.
launch-ask-title = Lancer CS2{ "\u00A0" }?
launch-ask-set = La série attend sur le serveur. Lancez le jeu pour la jouer.
launch-ask-arena = L’arène attend sur le serveur. Lancez le jeu pour la jouer.
launch-ask-lineup = Le lineup attend sur le serveur. Lancez le jeu pour vous y entraîner.
launch-ask-command = Copiez la commande et collez-la dans la console de CS2.
launch-ask-cancel = Pas maintenant
play-sent = Envoyé au jeu.
play-held = Envoyé. Cela démarrera dès que vous serez sur le serveur.
play-sending = Envoi au jeu…
