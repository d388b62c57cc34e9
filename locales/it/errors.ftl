# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: informal ("tu")

## Status pages

# Followed by the request's id.
status-request-id = ID della richiesta:
status-home = Torna alla home page
status-not-found-title = Pagina non trovata
status-not-found = La pagina che cerchi non esiste o è stata spostata.
status-csrf-title = Il modulo è scaduto
status-csrf = La pagina è rimasta aperta troppo a lungo o proviene da un altro sito. Torna indietro, ricarica la pagina e riprova.
status-unavailable-title = Servizio non disponibile
status-unavailable = Al momento non possiamo gestire la tua richiesta. Riprova tra un attimo.
status-internal-title = Si è verificato un problema
status-internal = Si è verificato un errore imprevisto da parte nostra. Riprova tra un attimo.

## API errors

error-unknown = Si è verificato un problema. Riprova.
error-internal = Si è verificato un errore imprevisto da parte nostra. Riprova tra un attimo.
error-rate_limited = Troppi tentativi. Riprova tra un attimo.
error-rate_limited-retry =
    { $seconds ->
        [one] Troppi tentativi. Riprova tra { $seconds } secondo.
       *[other] Troppi tentativi. Riprova tra { $seconds } secondi.
    }
error-client-unknown_key = Il servizio non riconosce questo launcher. Aggiorna il launcher.
error-auth-unauthenticated = Accedi per continuare.
error-auth-banned = Questo account è stato bloccato.
error-auth-handoff_invalid = Il link di accesso non è valido o è scaduto. Accedi di nuovo.
error-client-upgrade_required = Questa versione del launcher non è più supportata. Aggiorna il launcher.
error-steam-invalid_assertion = Steam non ha confermato l’accesso. Riprova.
error-steam-replayed = Questo accesso con Steam è già stato usato. Accedi di nuovo.
error-steam-unavailable = Steam non risponde al momento. Riprova più tardi.
error-steam-ticket_expired = L’accesso con Steam è scaduto. Accedi di nuovo.
error-steam-already_linked = Questo account Steam è già collegato a un altro account.
error-token-invalid = Il link non è valido.
error-token-expired = Il link è scaduto. Richiedine uno nuovo.
error-user-email_taken = Questo indirizzo è già associato a un altro account.
error-page-not_found = Questa pagina non esiste.
error-validation-failed = Correggi i campi evidenziati.
error-display_name-length = Il nome visualizzato deve avere da 3 a 32 caratteri.
error-display_name-invalid = Il nome visualizzato contiene caratteri non ammessi.
error-accept_terms-required = Accetta i termini di servizio per continuare.
error-email-invalid = Inserisci un indirizzo e-mail valido.
error-email-unchanged = Questo è già il tuo indirizzo attuale.
error-current_password-invalid = La password attuale non è corretta.
error-body-invalid = Impossibile leggere il modulo. Ricarica la pagina e riprova.
error-locale-unavailable = Questa lingua non è disponibile.

## Creator programme

error-code-invalid = Un codice è composto da 3–20 lettere (A–Z, senza accenti) o cifre.
error-code-reserved = Questo codice non può essere usato. Scegline un altro.
error-code-taken = Questo codice è già in uso. Scegline un altro.
error-message-length = Il messaggio può contenere al massimo 500 caratteri.
error-creator-threshold_not_met = Nessuno dei tuoi canali collegati raggiunge la soglia.
error-creator-already_applied = Hai già inviato una candidatura o fai già parte del programma.
error-referral-code_not_found = Questo codice referral non esiste.
error-creator-scope_missing = Non hai concesso l’accesso necessario per leggere le statistiche del canale.

## Content

error-lesson-not_found = Questa lezione non esiste o non è più disponibile.
error-course-not_found = Questo corso non esiste o non è più disponibile.
error-progress-empty = Non ci sono ancora progressi da salvare.

## The training catalogue

error-set-not_found = Questa serie non esiste o non è più disponibile.
error-arena-not_found = Questa arena non esiste o non è più disponibile.
error-set-not_owner = Questa serie non è tua.
error-set-invalid = La serie contiene dati non validi. Correggili e riprova.
error-set-own = È la tua serie: è già in «Le mie serie», non serve salvarla.
error-set-unknown_arenas = La serie contiene arene che non può mostrare. Pubblicale o toglile dalla serie.
error-arena-revision_moved_on = Questa arena è cambiata nel frattempo. Ricarica la pagina e riprova.
error-set-changes_required = La moderazione ha ritirato la pubblicazione di questa serie. Modificala prima di pubblicarla di nuovo.
error-arena-not_owner = Questa arena non è tua.
error-arena-format_mismatch = Questa arena non può essere copiata: è salvata nel vecchio formato, di sola lettura.
error-set-too_many_arenas = Questa serie ha troppe arene per la libreria della squadra. Togline alcune e riprova.
error-arena-in_team_library = Questa arena è già nella libreria della squadra.
error-set-in_team_library = Questa serie è già nella libreria della squadra.
error-report-own = Non puoi segnalare i tuoi contenuti.
error-report-invalid = La segnalazione non è valida. Scegli un motivo e riprova.
error-vote-own = Non puoi votare la tua arena o la tua serie.
error-vote-not_played = Prima gioca: possono votare solo i giocatori che l’hanno giocata.
error-vote-invalid = Il voto non è stato compreso. Riprova.

## Valve match history and FACEIT

error-valve-auth_code_format = Un codice di autenticazione ha questo formato: XXXX-XXXXX-XXXX, con lettere maiuscole e cifre.
error-valve-share_code_format = Un codice di condivisione ha questo formato: CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Copialo per intero.
error-valve-code_rejected = Steam non ha accettato questo codice. Controllalo o generane uno nuovo.
error-valve-share_code_expired = Steam non ha accettato questo codice di condivisione. Inserisci il codice della tua partita più recente, non più vecchia di un mese.
error-valve-upstream_failed = Steam non risponde al momento. Riprova tra un attimo.
error-valve-unavailable = Il collegamento della cronologia partite Valve non è disponibile al momento.
error-faceit-account_not_found = Non abbiamo trovato un account FACEIT collegato al tuo account Steam.
error-faceit-account_taken = Questo account FACEIT è già collegato a un altro account qorva.
error-faceit-already_linked = Hai già un account FACEIT collegato.

## Support tickets and teams

error-support-disabled = Le richieste di assistenza sono disattivate al momento.
error-support-ticket_not_found = Non abbiamo trovato questa richiesta.
error-support-ticket_locked = Questa richiesta è chiusa da più di 14 giorni. Aprine una nuova.
error-support-too_many_open = Hai già tre richieste aperte. Attendi una risposta o che una venga chiusa prima di inviarne un’altra.
error-support-attachment_too_large = Questo file è troppo grande.
error-support-attachment_type = Questo tipo di file non è supportato. Allega un’immagine PNG o JPEG.
error-support-attachment_invalid = Impossibile usare uno degli allegati. Invia di nuovo la richiesta.
error-support-attachments_disabled = Gli allegati sono disattivati al momento. Puoi comunque inviare la richiesta senza file.
error-title-empty = Inserisci l’oggetto della richiesta.
error-title-length = L’oggetto può contenere al massimo 120 caratteri.
error-title-line = L’oggetto deve stare su una sola riga.
error-body-empty = Descrivi di cosa si tratta.
error-body-length = Il testo può contenere al massimo 5000 caratteri.
error-context-launcher_version = Impossibile leggere la versione del launcher. Aggiorna il launcher e riprova.
error-team-not_found = Questa squadra non esiste oppure non ne fai parte.
error-team-not_owner = Solo il proprietario della squadra può farlo.
error-team-member_not_found = Questo giocatore non fa più parte della squadra.
error-team-cannot_remove_owner = Il proprietario non può lasciare la squadra. Prima cedila a un altro membro.
error-team-already_owner = Questo giocatore è già il proprietario della squadra.
error-team-owner_has_team = Questo giocatore possiede già un’altra squadra, quindi non può rilevare questa.
error-team-invite_invalid = Questo link d’invito non è valido o non è più attivo.
error-team-full = La squadra è al completo.
error-team-already_member = Fai già parte di questa squadra.
error-name-invalid = Il nome di una squadra ha da 2 a 32 caratteri.
error-role-invalid = Scegli un ruolo: giocatore o allenatore.
error-notice_version-invalid = L’avviso per i nuovi membri è cambiato. Apri di nuovo il link.
