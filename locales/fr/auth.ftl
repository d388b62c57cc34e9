# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: formal ("vous")

## Messages after a redirect

flash-signed-out = Déconnexion effectuée.
flash-session-expired = Votre session a expiré. Veuillez vous reconnecter.
flash-welcome = Bienvenue sur qorva{ "\u00A0" }!
flash-email-sent = Nous avons envoyé un message à l’adresse indiquée. Cliquez sur le lien qu’il contient pour confirmer l’adresse.
flash-error-steam-cancelled = La connexion avec Steam a été annulée.
flash-error-steam-expired = La connexion avec Steam a pris trop de temps. Veuillez réessayer.
flash-error-steam-failed = Impossible de vous connecter avec Steam. Veuillez réessayer.
flash-error-steam-unavailable = La connexion avec Steam est indisponible pour le moment. Réessayez plus tard.
flash-error-signup-expired = L’inscription a pris trop de temps. Veuillez recommencer.
flash-referral-applied = Code de parrainage appliqué.

## Sign-up and sign-in

account-steam-button = Se connecter avec Steam
register-title = Créer un compte
register-lead = Entraînez-vous sur CS2 avec des arènes, des séries et des lineups adaptés à votre jeu.
register-steam-note = Vous vous inscrivez avec votre compte Steam. Nous ne voyons jamais votre mot de passe Steam.
register-have-account = Vous avez déjà un compte{ "\u00A0" }?
register-login = Se connecter
login-title = Connexion

## Finishing sign-up with Steam

complete-title = Finaliser l’inscription
complete-lead = Dernière étape{ "\u00A0" }: choisissez comment les autres joueurs vous verront.
complete-steam-id = Identifiant Steam
complete-display-name = Nom affiché
complete-display-name-hint = De 3 à 32 caractères. Vous pourrez le modifier plus tard.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = J’accepte les
complete-terms-link = conditions d’utilisation
complete-terms-and = et la
complete-privacy-link = politique de confidentialité
complete-marketing = Recevoir les actualités et les offres par e-mail
complete-submit = Créer le compte

## Creator programme

referral-banner = Un créateur vous a invité. Son code vous donne droit à une réduction.
complete-referral-code = Code de parrainage (facultatif)
complete-referral-code-hint = Vous avez un code d’un créateur{ "\u00A0" }? Saisissez-le ici.
account-hero-eyebrow = // entraînement CS2
account-hero-title = Entraînez-vous mieux. Jouez mieux.
account-hero-lead = Arènes, séries d’entraînement et lineups de grenades sur votre propre serveur, directement depuis le launcher.
