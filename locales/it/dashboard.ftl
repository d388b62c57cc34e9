# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: informal ("tu")

## Messages after a redirect

flash-creator-connected = Account collegato.
flash-creator-disconnected = Account scollegato.
flash-creator-applied = Candidatura inviata. Ti faremo sapere la nostra decisione.
flash-tickets-sent = Richiesta inviata. Vedrai la risposta qui.
flash-tickets-sent-without-files = Richiesta inviata senza file: gli allegati sono disattivati al momento.
flash-tickets-answered = Risposta inviata.
flash-lesson-completed = Lezione segnata come completata.
flash-error-lesson-progress = Impossibile salvare i progressi. Riprova.
flash-error-creator-cancelled = Il collegamento dell’account è stato annullato.
flash-error-creator-state = La sessione di collegamento è scaduta o proviene da un altro browser. Riprova.
flash-error-creator-taken = Questo account è già collegato a un altro giocatore qorva.
flash-error-creator-scope = Non hai concesso l’accesso necessario per leggere le statistiche del canale. Riprova e accetta tutte le autorizzazioni.
flash-error-creator-platform = La piattaforma non risponde al momento o non è ancora disponibile. Riprova più tardi.
flash-faceit-connected = Account FACEIT collegato. Le prime partite compariranno entro pochi minuti.
flash-faceit-disconnected = Account FACEIT scollegato. Le partite sincronizzate sono state rimosse.
flash-error-faceit-not-found = Non abbiamo trovato un account FACEIT collegato al tuo account Steam. In FACEIT apri le impostazioni delle connessioni, collega questo account Steam e riprova.
flash-error-faceit-taken = Questo account FACEIT è già collegato a un altro account qorva.
flash-error-faceit-already-linked = Hai già un account FACEIT collegato.
flash-error-faceit-upstream = FACEIT non risponde al momento. Riprova tra poco.
flash-error-faceit-unavailable = Il collegamento a FACEIT è temporaneamente non disponibile.
flash-valve-connected = Cronologia partite Valve collegata. Le prime partite compariranno entro pochi minuti.
flash-valve-disconnected = Cronologia partite Valve scollegata. Entrambi i codici sono stati eliminati dai nostri server.
flash-team-link-created = Nuovo link pronto.
flash-team-link-deleted = Link disattivato.
flash-team-member-removed = Membro rimosso dalla squadra.
flash-team-left = Hai lasciato la squadra.
flash-team-joined = Sei entrato nella squadra.
flash-team-renamed = Nome della squadra salvato.
flash-team-role-changed = Ruolo cambiato.
flash-team-handed-over = Squadra ceduta.
flash-team-set-copied = Serie copiata nella libreria della squadra.
flash-team-arena-copied = Arena copiata nella libreria della squadra.
flash-arena-copied-out = Arena copiata nelle tue arene.

## Player dashboard

dashboard-title = Bacheca
dashboard-overview-eyebrow = // panoramica
dashboard-overview-heading = Pronto ad allenarti?
dashboard-steam-id = ID Steam
dashboard-steam-profile = Profilo Steam
dashboard-soon = in arrivo

## Player dashboard: sections under construction

section-soon-title = Questa sezione è in costruzione
section-soon-lead = Ci stiamo lavorando. Torna a trovarci presto: annunceremo il lancio nelle tue notifiche.
section-soon-back = Torna alla bacheca
lead-matchmaking = Partite rapide 5 contro 5 con giocatori di livello simile, sui nostri server.
lead-coach = L’allenatore confronta le tue statistiche con la media del tuo grado e ti suggerisce cosa allenare.
lead-matches = Le tue partite da questo computer, dalla cronologia Valve e da FACEIT, con il replay 2D di ogni round.
lead-sessions = Il registro delle tue sessioni: cosa hai allenato, per quanto tempo e con quale risultato.
lead-community = Serie, arene e lineup pubblicati dai giocatori.
lead-arenas = Tutte le arene pubblicate, della squadra e della comunità, prima le più votate.
lead-sets = Serie ufficiali di arene, messe in ordine dal team di qorva.
lead-lineups = Lineup di granate per ogni mappa, con il lancio mostrato sul radar.
lead-my-sets = Le serie che hai creato e quelle che hai salvato.
lead-leaderboards = I migliori punteggi nelle modalità di allenamento, settimanali e dell’intera stagione.
lead-academy = Corsi e lezioni su meccaniche, granate e gioco di squadra.
lead-bootcamp = Programmi di allenamento di più giorni con un piano per ogni giornata.
lead-guide = Come funziona il launcher, passo dopo passo.
lead-support = Risposte alle domande frequenti e modi per contattarci.
lead-tickets = Le tue domande e segnalazioni al team di Velmora, con le risposte.
lead-connections = Gli account collegati al tuo profilo qorva.
lead-privacy = Lo storico dei consensi, il consenso al marketing e l’eliminazione dell’account.
lead-team = Invita la tua squadra, condividete i lineup e allenatevi insieme.

## Player dashboard: overview

coach-title = Allenatore qorva
coach-about = Informazioni sull’Allenatore
coach-sample = Dati di esempio
coach-strafe = Counter-strafe
coach-spotted = Precisione dopo l’avvistamento
coach-recoil = Controllo del rinculo
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = La tua media in questa categoria è
coach-better = migliore di
coach-worse = peggiore di
coach-tail = rispetto alla media del tuo grado.
coach-keep = Per mantenere o migliorare questo risultato, gioca la serie di esercizi preparata.
coach-practice = Allenati ora
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }%
coach-yours = La tua media
coach-target = Media del grado
coach-chart = Grafico delle ultime dieci sessioni: la tua media e la media del tuo grado
dashboard-sets-title = Serie ufficiali
dashboard-sets-all = Tutte le serie
news-title = Novità
news-tag-blog = Dal blog
news-tag-new = Novità
news-tag-guide = Guida
news-crosshair-art = Mirini dei pro
news-crosshair-title = I migliori mirini di CS2 [2026]
news-crosshair-lead = I mirini hanno forme e dimensioni di ogni tipo, ma qual è il migliore? Abbiamo raccolto i mirini dei professionisti, ti mostriamo come importarli e ti aiutiamo a scegliere il tuo.
news-crosshair-action = Continua a leggere
news-team-art = Allenati con la tua squadra
news-team-title = Invita i tuoi amici su qorva
news-team-lead = Allenatevi insieme: una libreria di lineup condivisa da tutta la squadra e un server separato per ogni giocatore.
news-team-action = Invita gli amici
news-changelog-art = Registro delle modifiche
news-changelog-date = Novembre 2026
news-changelog-title = Registro delle modifiche — novembre 2026
news-changelog-lead = Un riepilogo di ciò che abbiamo cambiato e aggiunto nelle ultime settimane. Trovi tutti i dettagli nell’articolo del blog.
news-changelog-action = Leggi
news-lineups-art = Anteprima della traiettoria
news-lineups-title = Come allenare i lineup di granate
news-lineups-lead = Un video passo dopo passo: come trovare un lineup nella libreria, controllare la traiettoria della granata sul tuo server e salvarlo nella tua raccolta.
news-lineups-action = Guarda

## Profile

profile-title = Profilo
profile-email-title = Indirizzo e-mail
profile-email-current = Indirizzo attuale
profile-email-none = Nessun indirizzo e-mail
profile-email-pending = In attesa di conferma
profile-email-new = Nuovo indirizzo e-mail
profile-current-password = Password attuale
profile-email-submit = Invia il link di conferma

## Creator programme

creator-title = Programma creator
creator-lead = I creator di CS2 con un pubblico abbastanza ampio ricevono un proprio codice referral. I nuovi giocatori che lo usano ricevono un premio, e anche tu.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] abbonato
       *[other] abbonati
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] follower
       *[other] follower
    }
creator-code-title = Il tuo codice referral
creator-code = Codice
creator-link = Link da condividere
creator-link-hint = Seleziona e copia il link. Gli account creati tramite il link o con il tuo codice ricevono uno sconto.
creator-referrals-total = Account invitati
creator-referrals-30d = Ultimi 30 giorni
creator-chart-label = Account invitati negli ultimi 30 giorni
# Followed by a date.
creator-below-threshold = I tuoi canali sono sotto la soglia dal
creator-below-threshold-hint = Dopo il periodo di tolleranza, un amministratore può revocare il tuo stato di creator.
creator-platforms-title = I tuoi canali
creator-threshold = Soglia
creator-meets = Soglia raggiunta
creator-below = Sotto la soglia
creator-reauth = La piattaforma non accetta più il nostro accesso. Ricollega l’account per mantenere i dati aggiornati.
# Followed by the date of the last figure.
creator-refreshed = Aggiornato il
creator-reconnect = Ricollega
creator-disconnect = Scollega
creator-not-connected = Non collegato.
# Followed by the platform's name.
creator-connect = Collega
creator-unavailable = In arrivo
creator-application-title = Candidatura
# Followed by the proposed code.
creator-pending = La tua candidatura è in attesa di decisione. Codice proposto:
creator-approved = Fai parte del programma creator. Grazie!
# Followed by the reason.
creator-rejected = La tua candidatura è stata respinta. Motivo:
# Followed by the reason.
creator-revoked = Il tuo stato di creator è stato revocato. Motivo:
creator-apply-code = Codice proposto
creator-apply-code-hint = Da 3 a 20 lettere o cifre, ad esempio il nome del tuo canale. Un amministratore può modificarlo.
creator-apply-message = Messaggio per l’amministratore (facoltativo)
creator-apply-submit = Invia la candidatura
creator-not-eligible = Per candidarti, collega un account che raggiunga la soglia (abbonamenti a pagamento su Twitch o Kick, oppure follower su TikTok).
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] { $percent }% di sconto sul primo pagamento
       *[other] { $percent }% di sconto sui primi { $payments } pagamenti
    }
creator-referred-discount = Cosa ricevono i giocatori invitati

## Player dashboard: connected accounts

connections-title = Account collegati
connections-steam-title = Steam
connections-steam-id = ID Steam
connections-steam-open = Apri il profilo
connections-steam-note = L’account con cui accedi. Non può essere scollegato.
connections-faceit-title = FACEIT
connections-faceit-lead = Collegheremo l’account FACEIT associato al tuo account Steam
connections-faceit-lead-after = Le tue partite e statistiche compariranno nella scheda delle statistiche.
connections-faceit-connect = Collega FACEIT
connections-faceit-soon = In arrivo
connections-faceit-unavailable = Il collegamento a FACEIT sarà disponibile a breve.
connections-faceit-error = Impossibile verificare il collegamento a FACEIT. Ricarica la pagina tra un attimo.
connections-faceit-level = Livello { $level } · { $elo } ELO
connections-faceit-synced = Sincronizzato
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] partita
       *[other] partite
    }
# Followed by a date.
connections-faceit-last = ultima sincronizzazione
connections-faceit-syncing = Prima sincronizzazione in corso. Le partite compariranno entro pochi minuti.
connections-faceit-disconnect = Scollega
connections-faceit-disconnect-note = Le partite sincronizzate verranno rimosse.
connections-faceit-steam-mismatch = Il tuo account FACEIT non è più associato al tuo account Steam. Scollegalo e collegalo di nuovo.
connections-faceit-not-found = Non troviamo più questo account su FACEIT. Scollegalo e collegalo di nuovo.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = Cronologia partite Valve
connections-valve-pill-none = Non collegata
connections-valve-pill-syncing = Primo controllo
connections-valve-pill-active = Attiva
connections-valve-pill-attention = Richiede attenzione
connections-valve-lead = Permette al launcher di trovare da solo le tue partite Premier, competitive e Wingman. Fornisci due codici di Steam una sola volta. La password di Steam non ti viene mai chiesta.
connections-valve-auth-code = Codice di autenticazione del gioco
connections-valve-share-code = Codice di condivisione della tua ultima partita
connections-valve-help = Dove li trovo? (apre l’assistenza di Steam)
connections-valve-connect = Collega
connections-valve-unavailable = Il collegamento della cronologia partite Valve sarà disponibile a breve.
connections-valve-error = Impossibile verificare il collegamento della cronologia partite Valve. Ricarica la pagina tra un attimo.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] partita trovata
       *[other] partite trovate
    }
connections-valve-syncing = Primo controllo in corso. Le partite compariranno entro pochi minuti.
connections-valve-checked-now = Controllato proprio ora
connections-valve-checked-minutes =
    { $count ->
        [one] Controllato { $count } minuto fa
       *[other] Controllato { $count } minuti fa
    }
connections-valve-checked-hours =
    { $count ->
        [one] Controllato { $count } ora fa
       *[other] Controllato { $count } ore fa
    }
connections-valve-checked-date = Ultimo controllo: { $date }
connections-valve-disconnect = Scollega
connections-valve-disconnect-note = Entrambi i codici vengono eliminati dai nostri server. Le partite già presenti su questo computer restano.
connections-valve-code-rejected = Steam ha rifiutato il codice di autenticazione. Generane uno nuovo e collega di nuovo.
connections-valve-share-code-expired = Il codice di condivisione che abbiamo ha più di un mese e Steam non lo accetta più. Inserisci il codice della tua partita più recente.
connections-valve-kept =
    { $count ->
        [one] La { $count } partita trovata finora resta nel tuo elenco. Le nuove ricompariranno non appena il collegamento funzionerà.
       *[other] Le { $count } partite trovate finora restano nel tuo elenco. Le nuove ricompariranno non appena il collegamento funzionerà.
    }

## Player dashboard: team

team-title = Squadra
team-invite-link-label = Link d’invito
team-member-remove = Rimuovi dalla squadra
team-leave-link = Lascia la squadra
team-link-generate-new = Nuovo link
team-link-disable = Disattiva il link
team-link-create = Crea un link
team-full-note = Nessun posto libero: questo link non farà entrare nessun nuovo membro
team-no-team-title = Non hai ancora una squadra
team-no-team-lead = Allenati con i tuoi amici e condividete un’unica libreria di lineup. Chiedi un link d’invito al proprietario della tua squadra.
team-confirm-remove-title = Rimuovi un membro
team-confirm-remove-prompt = Vuoi davvero rimuovere { $name } dalla squadra?
team-confirm-remove-submit = Rimuovi il membro
team-confirm-leave-title = Lascia la squadra
team-confirm-leave-prompt = Vuoi davvero lasciare la squadra { $team }? Perderai l’accesso alla sua libreria. Ciò che hai aggiunto resta alla squadra.
team-confirm-leave-submit = Lascia la squadra
team-confirm-cancel = Annulla
team-unnamed = Squadra di { $owner }
team-active-badge = Attiva
team-paused-badge = In pausa
team-state-paused = Questa squadra è in pausa. La sua libreria è consultabile, ma non si può aggiungere nulla finché non torna attiva.
team-stat-seats = Posti
team-stat-roster = Rosa
team-stat-arenas = Arene
team-stat-sets = Serie
team-tab-members = Membri
team-tab-sets = Serie
team-tab-arenas = Arene
team-tab-lineups = Lineup di granate
team-choose = Squadra
team-choose-submit = Mostra
team-library-empty = La libreria della squadra è vuota. Copiaci una delle tue serie o arene, oppure crea qui una nuova serie.
team-set-new = Nuova serie
team-seats-label = { $taken } posti occupati su { $total }
team-name-label = Nome della squadra
team-name-hint = Da 2 a 32 caratteri. Lascia il campo vuoto per rimuovere il nome; la squadra si chiamerà allora «{ $fallback }».
team-name-save = Salva il nome
team-role-player = Giocatore
team-role-coach = Allenatore
team-col-player = Giocatore
team-col-role = Ruolo
team-col-since = In squadra dal
team-col-actions = Azioni
team-free-seat = Posto libero
team-member-owner-badge = Proprietario
team-member-you = Tu
team-member-menu = Azioni: { $name }
team-member-role-link = Cambia ruolo
team-member-hand-over = Cedi la squadra
team-seat-title = Il tuo posto
team-link-hint = Chi apre questo link entra nella squadra finché c’è un posto libero. Un nuovo link disattiva quello precedente.
team-link-copy = Copia il link
team-role-label = Ruolo
team-role-title = Ruolo di { $name }
team-role-player-hint = Modifica ed elimina ciò che ha aggiunto alla libreria della squadra.
team-role-coach-hint = Lo staff della squadra, analisti e manager compresi. Modifica ed elimina tutto nella libreria della squadra.
team-role-hint = Ogni membro occupa un posto, qualunque sia il ruolo.
team-role-save = Salva il ruolo
team-confirm-hand-over-title = Cedi la squadra
team-confirm-hand-over-prompt = Vuoi davvero cedere la squadra { $team } a { $name }? Gestirà la rosa, il nome e il link d’invito. Tu resti nella squadra.
team-confirm-hand-over-submit = Cedi

## Join team

team-join-title = Entra nella squadra
team-join-owner-label = Proprietario
team-join-seats-label = Posti liberi
team-join-submit = Entra
team-join-own = È la tua squadra
team-join-already-member = Fai già parte di questa squadra
team-join-full = La squadra è al completo
team-join-inactive = Il link non è attivo: chiedine uno nuovo al proprietario
team-join-goto-team = Vai alla squadra
team-join-team-label = Squadra
team-join-notice-title = Prima di entrare
team-join-notice-members = I membri della squadra vedranno il tuo nome, la tua immagine di Steam, il tuo ruolo e il giorno in cui sei entrato.
team-join-notice-library = Ciò che aggiungi alla libreria della squadra resta alla squadra.
team-join-notice-leaving = Se lasci la squadra o il proprietario ti rimuove, perdi l’accesso alla sua libreria.
team-join-update-needed = Questa squadra richiede un launcher più recente. Aggiorna il launcher e apri di nuovo il link.
