# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: formal ("vous")

## Status pages

# Followed by the request's id.
status-request-id = Identifiant de la requête{ "\u00A0" }:
status-home = Retour à l’accueil
status-not-found-title = Page introuvable
status-not-found = La page que vous cherchez n’existe pas ou a été déplacée.
status-csrf-title = Le formulaire a expiré
status-csrf = La page est restée ouverte trop longtemps ou provient d’ailleurs. Revenez en arrière, actualisez la page et réessayez.
status-unavailable-title = Service indisponible
status-unavailable = Nous ne pouvons pas traiter votre demande pour le moment. Réessayez dans un instant.
status-internal-title = Une erreur s’est produite
status-internal = Une erreur inattendue s’est produite de notre côté. Réessayez dans un instant.

## API errors

error-unknown = Une erreur s’est produite. Veuillez réessayer.
error-internal = Une erreur inattendue s’est produite de notre côté. Réessayez dans un instant.
error-rate_limited = Trop de tentatives. Réessayez dans un instant.
error-rate_limited-retry =
    { $seconds ->
        [one] Trop de tentatives. Réessayez dans { $seconds } seconde.
       *[other] Trop de tentatives. Réessayez dans { $seconds } secondes.
    }
error-client-unknown_key = Le service ne reconnaît pas ce launcher. Mettez le launcher à jour.
error-auth-unauthenticated = Connectez-vous pour continuer.
error-auth-banned = Ce compte a été bloqué.
error-auth-handoff_invalid = Le lien de connexion n’est pas valide ou a expiré. Veuillez vous reconnecter.
error-client-upgrade_required = Cette version du launcher n’est plus prise en charge. Mettez le launcher à jour.
error-steam-invalid_assertion = Steam n’a pas confirmé la connexion. Veuillez réessayer.
error-steam-replayed = Cette connexion Steam a déjà été utilisée. Veuillez vous reconnecter.
error-steam-unavailable = Steam ne répond pas pour le moment. Réessayez plus tard.
error-steam-ticket_expired = La connexion Steam a expiré. Veuillez vous reconnecter.
error-steam-already_linked = Ce compte Steam est déjà lié à un autre compte.
error-token-invalid = Le lien n’est pas valide.
error-token-expired = Le lien a expiré. Demandez-en un nouveau.
error-user-email_taken = Cette adresse est déjà utilisée par un autre compte.
error-page-not_found = Cette page n’existe pas.
error-validation-failed = Corrigez les champs signalés.
error-display_name-length = Un nom affiché compte de 3 à 32 caractères.
error-display_name-invalid = Le nom affiché contient des caractères non autorisés.
error-accept_terms-required = Acceptez les conditions d’utilisation pour continuer.
error-email-invalid = Saisissez une adresse e-mail valide.
error-email-unchanged = C’est déjà votre adresse actuelle.
error-current_password-invalid = Votre mot de passe actuel est incorrect.
error-body-invalid = Le formulaire n’a pas pu être lu. Actualisez la page et réessayez.
error-locale-unavailable = Cette langue n’est pas disponible.

## Creator programme

error-code-invalid = Un code compte de 3 à 20 lettres (A–Z, sans accents) ou chiffres.
error-code-reserved = Ce code ne peut pas être utilisé. Choisissez-en un autre.
error-code-taken = Ce code est déjà pris. Choisissez-en un autre.
error-message-length = Votre message peut compter 500 caractères au maximum.
error-creator-threshold_not_met = Aucune de vos chaînes associées n’atteint le seuil.
error-creator-already_applied = Vous avez déjà envoyé une candidature ou vous faites déjà partie du programme.
error-referral-code_not_found = Ce code de parrainage n’existe pas.
error-creator-scope_missing = Vous n’avez pas accordé l’accès nécessaire pour lire les statistiques de votre chaîne.

## Content

error-lesson-not_found = Cette leçon n’existe pas ou n’est plus disponible.
error-course-not_found = Ce cours n’existe pas ou n’est plus disponible.
error-progress-empty = Il n’y a pas encore de progression à enregistrer.

## The training catalogue

error-set-not_found = Cette série n’existe pas ou n’est plus disponible.
error-arena-not_found = Cette arène n’existe pas ou n’est plus disponible.
error-set-not_owner = Cette série ne vous appartient pas.
error-set-invalid = La série contient des données non valides. Corrigez-les et réessayez.
error-set-own = C’est votre propre série{ "\u00A0" }: elle figure déjà dans «{ "\u00A0" }Mes séries{ "\u00A0" }», inutile de l’enregistrer.
error-set-unknown_arenas = La série contient des arènes qu’elle ne peut pas afficher. Publiez-les ou retirez-les de la série.
error-arena-revision_moved_on = Cette arène a été modifiée entre-temps. Actualisez la page et réessayez.
error-set-changes_required = La modération a dépublié cette série. Modifiez-la avant de la publier à nouveau.
error-arena-not_owner = Cette arène ne vous appartient pas.
error-arena-format_mismatch = Cette arène ne peut pas être copiée{ "\u00A0" }: elle est enregistrée dans l’ancien format, en lecture seule.
error-set-too_many_arenas = Cette série contient trop d’arènes pour la bibliothèque de l’équipe. Retirez-en quelques-unes et réessayez.
error-arena-in_team_library = Cette arène est déjà dans la bibliothèque de l’équipe.
error-set-in_team_library = Cette série est déjà dans la bibliothèque de l’équipe.
error-report-own = Vous ne pouvez pas signaler votre propre contenu.
error-report-invalid = Le signalement n’est pas valide. Choisissez un motif et réessayez.
error-vote-own = Vous ne pouvez pas voter pour votre propre arène ou série.
error-vote-not_played = Jouez d’abord{ "\u00A0" }: seuls les joueurs ayant fait une partie peuvent voter.
error-vote-invalid = Le vote n’a pas été compris. Réessayez.

## Valve match history and FACEIT

error-valve-auth_code_format = Un code d’authentification ressemble à XXXX-XXXXX-XXXX{ "\u00A0" }: lettres majuscules et chiffres.
error-valve-share_code_format = Un code de partage ressemble à CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Copiez-le en entier.
error-valve-code_rejected = Steam n’a pas accepté ce code. Vérifiez-le ou générez-en un nouveau.
error-valve-share_code_expired = Steam n’a pas accepté ce code de partage. Indiquez le code de votre match le plus récent, datant de moins d’un mois.
error-valve-upstream_failed = Steam ne répond pas pour le moment. Réessayez dans un instant.
error-valve-unavailable = L’association de l’historique des matchs Valve est indisponible pour le moment.
error-faceit-account_not_found = Aucun compte FACEIT lié à votre compte Steam n’a été trouvé.
error-faceit-account_taken = Ce compte FACEIT est déjà associé à un autre compte qorva.
error-faceit-already_linked = Vous avez déjà un compte FACEIT associé.

## Support tickets and teams

error-support-disabled = Les demandes d’assistance sont désactivées pour le moment.
error-support-ticket_not_found = Nous n’avons pas trouvé cette demande.
error-support-ticket_locked = Cette demande est fermée depuis plus de 14 jours. Ouvrez-en une nouvelle.
error-support-too_many_open = Vous avez déjà trois demandes ouvertes. Attendez une réponse ou la fermeture de l’une d’elles avant d’en envoyer une autre.
error-support-attachment_too_large = Ce fichier est trop volumineux.
error-support-attachment_type = Ce type de fichier n’est pas pris en charge. Joignez une image PNG ou JPEG.
error-support-attachment_invalid = L’une des pièces jointes n’a pas pu être utilisée. Envoyez la demande à nouveau.
error-support-attachments_disabled = Les pièces jointes sont désactivées pour le moment. Vous pouvez tout de même envoyer la demande sans fichiers.
error-title-empty = Saisissez un objet pour la demande.
error-title-length = L’objet peut compter 120 caractères au maximum.
error-title-line = L’objet doit tenir sur une seule ligne.
error-body-empty = Décrivez l’objet de votre demande.
error-body-length = Le texte peut compter 5000 caractères au maximum.
error-context-launcher_version = La version du launcher n’a pas pu être lue. Mettez le launcher à jour et réessayez.
error-team-not_found = Cette équipe n’existe pas ou vous n’en faites pas partie.
error-team-not_owner = Seul le propriétaire de l’équipe peut faire cela.
error-team-member_not_found = Ce joueur ne fait plus partie de l’équipe.
error-team-cannot_remove_owner = Le propriétaire ne peut pas quitter l’équipe. Transférez-la d’abord à un autre membre.
error-team-already_owner = Ce joueur est déjà propriétaire de l’équipe.
error-team-owner_has_team = Ce joueur possède déjà une autre équipe et ne peut donc pas reprendre celle-ci.
error-team-invite_invalid = Ce lien d’invitation n’est pas valide ou n’est plus actif.
error-team-full = L’équipe est complète.
error-team-already_member = Vous êtes déjà membre de cette équipe.
error-name-invalid = Le nom d’une équipe compte de 2 à 32 caractères.
error-role-invalid = Choisissez un rôle{ "\u00A0" }: joueur ou entraîneur.
error-notice_version-invalid = L’avis destiné aux nouveaux membres a changé. Ouvrez à nouveau le lien.
