# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: informal ("du")

## Messages after a redirect

flash-signed-out = Du wurdest abgemeldet.
flash-session-expired = Deine Sitzung ist abgelaufen. Bitte melde dich erneut an.
flash-welcome = Willkommen bei qorva!
flash-email-sent = Wir haben dir eine Nachricht an die angegebene Adresse geschickt. Klicke auf den Link darin, um die Adresse zu bestätigen.
flash-error-steam-cancelled = Die Anmeldung über Steam wurde abgebrochen.
flash-error-steam-expired = Die Anmeldung über Steam hat zu lange gedauert. Bitte versuche es erneut.
flash-error-steam-failed = Die Anmeldung über Steam ist fehlgeschlagen. Bitte versuche es erneut.
flash-error-steam-unavailable = Die Anmeldung über Steam ist gerade nicht verfügbar. Bitte versuche es später erneut.
flash-error-signup-expired = Die Registrierung hat zu lange gedauert. Bitte fang noch einmal an.
flash-referral-applied = Empfehlungscode übernommen.

## Sign-up and sign-in

account-steam-button = Mit Steam anmelden
register-title = Konto erstellen
register-lead = Trainiere CS2 mit Arenen, Sets und Lineups, die zu deinem Spiel passen.
register-steam-note = Du registrierst dich mit deinem Steam-Konto. Dein Steam-Passwort sehen wir nie.
register-have-account = Du hast schon ein Konto?
register-login = Anmelden
login-title = Anmelden

## Finishing sign-up with Steam

complete-title = Registrierung abschließen
complete-lead = Ein letzter Schritt: Wähle, wie andere Spieler dich sehen.
complete-steam-id = Steam-ID
complete-display-name = Anzeigename
complete-display-name-hint = 3 bis 32 Zeichen. Du kannst ihn später ändern.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = Ich akzeptiere die
complete-terms-link = Nutzungsbedingungen
complete-terms-and = und die
complete-privacy-link = Datenschutzerklärung
complete-marketing = Neuigkeiten und Angebote per E-Mail erhalten
complete-submit = Konto erstellen

## Creator programme

referral-banner = Ein Creator hat dich eingeladen. Mit dem Code erhältst du einen Rabatt.
complete-referral-code = Empfehlungscode (optional)
complete-referral-code-hint = Du hast einen Code von einem Creator? Gib ihn hier ein.
account-hero-eyebrow = // CS2-Training
account-hero-title = Klüger trainieren. Besser spielen.
account-hero-lead = Arenen, Trainingssets und Granaten-Lineups auf deinem eigenen Server, direkt aus dem Launcher.
