# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: formal ("vous")

## The list

tickets-title = Demandes d’assistance
tickets-lead = Signalez un bug, une idée ou une question, et lisez ici les réponses de l’équipe.
tickets-new = Nouvelle demande
tickets-back = Toutes les demandes
tickets-empty-title = Aucune demande pour l’instant
tickets-empty = Vous n’avez encore aucune demande. Si quelque chose ne marche pas ou si vous avez une idée, écrivez-nous.
tickets-unread = Nouvelle réponse
tickets-fixed-in = Corrigé dans la version { $version }
tickets-kind-bug = Bogue
tickets-kind-idea = Idée
tickets-kind-account = Compte
tickets-kind-question = Demande d’aide
tickets-status-open = Ouverte
tickets-status-in_progress = En cours
tickets-status-waiting_for_player = En attente de votre réponse
tickets-status-resolved = Résolue
tickets-status-closed = Fermée
tickets-status-unknown = Statut inconnu
tickets-attachment-screenshot = Capture d’écran
tickets-attachment-logs = Journaux du launcher
tickets-attachment-diagnostics = Diagnostic
tickets-author-player = Vous
tickets-author-staff = Équipe Velmora

## A new ticket

tickets-new-lead = Racontez-nous ce qui s’est passé. Plus vous donnez de détails, plus vite nous pourrons régler le problème.
tickets-kind = Catégorie
tickets-subject = Objet
tickets-subject-count =
    { $count ->
        [one] { $count } caractère sur { $max }
       *[other] { $count } caractères sur { $max }
    }
tickets-description = Détails
tickets-attach = Ce qu’il faut joindre depuis cet ordinateur
tickets-attach-logs = Joindre les journaux du launcher
tickets-attach-logs-hint = Les 2 derniers Mo. Les jetons, mots de passe, adresses e-mail et IP ainsi que votre nom d’utilisateur dans les chemins de fichiers sont supprimés.
tickets-attach-diagnostics = Joindre le diagnostic
tickets-attach-diagnostics-hint = Version du launcher, système, état du serveur local et les 200 dernières lignes de son journal. Aucun chemin de fichier.
tickets-preview = Afficher ce qui sera envoyé
tickets-preview-hint = C’est exactement ce texte qui accompagnera la demande. Rien n’est envoyé tant que vous n’envoyez pas la demande.
tickets-preview-loading = Chargement…
tickets-preview-failed = Impossible de charger l’aperçu.
tickets-preview-logs = === Journaux du launcher ===
tickets-preview-diagnostics = === Diagnostic ===
tickets-preview-none = Rien de cet ordinateur ne sera envoyé.
tickets-send = Envoyer la demande
tickets-sending = Envoi…
tickets-upload-failed = Impossible d’envoyer les pièces jointes. Réessayez.

## The conversation

tickets-attachments = Pièces jointes
tickets-answer = Votre réponse
tickets-answer-send = Envoyer la réponse
tickets-locked = Cette demande est fermée depuis plus de 14 jours, vous ne pouvez plus y répondre. Ouvrez-en une nouvelle.
tickets-off-title = Les demandes sont désactivées
tickets-off = Les demandes d’assistance sont désactivées pour le moment. Réessayez plus tard.

## Screenshots

tickets-shots = Captures d’écran
tickets-shots-hint = PNG ou JPEG, jusqu’à 3 fichiers de 5{ "\u00A0" }Mo chacun. Vous pouvez aussi coller une image.
tickets-shots-add = Ajouter des captures d’écran
tickets-shots-type = Une capture d’écran doit être un fichier PNG ou JPEG.
tickets-shots-size = Une capture d’écran ne peut pas dépasser 5{ "\u00A0" }Mo.
tickets-shots-count = Vous pouvez ajouter 3 captures d’écran au maximum.
tickets-shots-failed = Impossible d’envoyer la capture d’écran. Réessayez.
tickets-shots-uploading = Envoi…
tickets-shots-kept = Capture d’écran déjà envoyée
tickets-shots-remove = Retirer
tickets-report-problem = Signaler un problème
