# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: "you"; English makes no formal or informal distinction

## Messages after a redirect

flash-signed-out = You have been signed out.
flash-session-expired = Your session has expired. Please sign in again.
flash-welcome = Welcome to qorva!
flash-email-sent = We have sent a message to the address you gave. Click the link in it to confirm the address.
flash-error-steam-cancelled = Signing in with Steam was cancelled.
flash-error-steam-expired = The Steam sign-in took too long. Please try again.
flash-error-steam-failed = We could not sign you in with Steam. Please try again.
flash-error-steam-unavailable = Steam sign-in is unavailable at the moment. Please try again later.
flash-error-signup-expired = The sign-up took too long. Please start again.
flash-referral-applied = Referral code applied.

## Sign-up and sign-in

account-steam-button = Sign in with Steam
register-title = Create an account
register-lead = Train CS2 with arenas, sets and lineups made for your game.
register-steam-note = You sign up with your Steam account. We never see your Steam password.
register-have-account = Already have an account?
register-login = Sign in
login-title = Sign in

## Finishing sign-up with Steam

complete-title = Finish signing up
complete-lead = One last step: choose how other players will see you.
complete-steam-id = Steam ID
complete-display-name = Display name
complete-display-name-hint = 3 to 32 characters. You can change it later.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = I accept the
complete-terms-link = terms of service
complete-terms-and = and the
complete-privacy-link = privacy policy
complete-marketing = Send me news and offers by email
complete-submit = Create account

## Creator programme

referral-banner = You were invited by a creator. Their code gives you a discount.
complete-referral-code = Referral code (optional)
complete-referral-code-hint = Got a code from a creator? Enter it here.
account-hero-eyebrow = // CS2 training
account-hero-title = Train smarter. Play better.
account-hero-lead = Arenas, training sets and grenade lineups on your own server, right from the launcher.
