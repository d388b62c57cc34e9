# Tovrin web — sign-up and sign-in with Steam, finishing sign-up, referral code, messages after a redirect.
# Address: informal ("tu")

## Messages after a redirect

flash-signed-out = Hai effettuato la disconnessione.
flash-session-expired = La sessione è scaduta. Accedi di nuovo.
flash-welcome = Ti diamo il benvenuto in qorva!
flash-email-sent = Ti abbiamo inviato un messaggio all’indirizzo indicato. Fai clic sul link che contiene per confermare l’indirizzo.
flash-error-steam-cancelled = L’accesso con Steam è stato annullato.
flash-error-steam-expired = L’accesso con Steam ha richiesto troppo tempo. Riprova.
flash-error-steam-failed = Impossibile accedere con Steam. Riprova.
flash-error-steam-unavailable = L’accesso con Steam non è disponibile al momento. Riprova più tardi.
flash-error-signup-expired = La registrazione ha richiesto troppo tempo. Ricomincia da capo.
flash-referral-applied = Codice referral applicato.

## Sign-up and sign-in

account-steam-button = Accedi con Steam
register-title = Crea un account
register-lead = Allenati in CS2 con arene, serie e lineup pensati per il tuo gioco.
register-steam-note = Ti registri con il tuo account Steam. Non vediamo mai la tua password di Steam.
register-have-account = Hai già un account?
register-login = Accedi
login-title = Accesso

## Finishing sign-up with Steam

complete-title = Completa la registrazione
complete-lead = Ultimo passaggio: scegli come ti vedranno gli altri giocatori.
complete-steam-id = ID Steam
complete-display-name = Nome visualizzato
complete-display-name-hint = Da 3 a 32 caratteri. Puoi cambiarlo in seguito.
# The sentence is split around two links: before, link, "and", link.
complete-terms-before = Accetto i
complete-terms-link = termini di servizio
complete-terms-and = e la
complete-privacy-link = politica sulla privacy
complete-marketing = Voglio ricevere novità e offerte via e-mail
complete-submit = Crea l’account

## Creator programme

referral-banner = Ti ha invitato un creator. Il suo codice ti dà diritto a uno sconto.
complete-referral-code = Codice referral (facoltativo)
complete-referral-code-hint = Hai un codice di un creator? Inseriscilo qui.
account-hero-eyebrow = // allenamento CS2
account-hero-title = Allenati meglio. Gioca meglio.
account-hero-lead = Arene, serie di allenamento e lineup di granate sul tuo server, direttamente dal launcher.
