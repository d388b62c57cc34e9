# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: informal ("du")

## Messages after a redirect

flash-signed-out = Du har loggats ut.
flash-session-expired = Din session har gått ut. Logga in igen.
flash-welcome = Välkommen till qorva!
flash-email-sent = Vi har skickat ett meddelande till adressen du angav. Klicka på länken i det för att bekräfta adressen.
flash-error-steam-cancelled = Inloggningen med Steam avbröts.
flash-error-steam-expired = Inloggningen med Steam tog för lång tid. Försök igen.
flash-error-steam-failed = Det gick inte att logga in med Steam. Försök igen.
flash-error-steam-unavailable = Inloggning med Steam är inte tillgänglig just nu. Försök igen senare.
flash-error-signup-expired = Registreringen tog för lång tid. Börja om.
flash-referral-applied = Värvningskoden har lagts till.

## Sign-up and sign-in

account-steam-button = Logga in med Steam
register-title = Skapa ett konto
register-lead = Träna CS2 med arenor, samlingar och lineups anpassade efter ditt spel.
register-steam-note = Du registrerar dig med ditt Steam-konto. Vi ser aldrig ditt Steam-lösenord.
register-have-account = Har du redan ett konto?
register-login = Logga in
login-title = Inloggning

## Finishing sign-up with Steam

complete-title = Slutför registreringen
complete-lead = Ett sista steg: välj hur andra spelare ska se dig.
complete-steam-id = Steam-ID
complete-display-name = Visningsnamn
complete-display-name-hint = 3 till 32 tecken. Du kan ändra det senare.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = Jag godkänner
complete-terms-link = användarvillkoren
complete-terms-and = och
complete-privacy-link = integritetspolicyn
complete-marketing = Skicka nyheter och erbjudanden till mig via e-post
complete-submit = Skapa konto

## Creator programme

referral-banner = En kreatör har bjudit in dig. Kreatörens kod ger dig rabatt.
complete-referral-code = Värvningskod (valfritt)
complete-referral-code-hint = Har du en kod från en kreatör? Ange den här.
account-hero-eyebrow = // CS2-träning
account-hero-title = Träna smartare. Spela bättre.
account-hero-lead = Arenor, träningssamlingar och granatlineups på din egen server, direkt från launchern.
