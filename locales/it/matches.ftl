# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: informal ("tu")

## The page

matches-lead = Le tue partite di CS2 con il replay 2D di ogni round. Le demo vengono lette su questo computer.
matches-open = Apri una demo…
matches-scan = Cerca nuove demo
matches-drop-hint = oppure trascina un file .dem sulla finestra

## What is going on

matches-progress-reading = Lettura di { $name }…
matches-progress-copying = Copia di { $name }…
matches-progress-reading-match = Lettura della partita su { $map } del { $date }…
matches-progress-copying-match = Copia della partita su { $map } del { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } demo in attesa di lettura
       *[other] { $count } demo in attesa di lettura
    }
matches-progress-picking = Scelta del file…

## Filters and the list's head

matches-filter-source = Origine
matches-filter-map = Mappa
matches-source-all = Tutte le origini
matches-source-other = File
matches-map-all = Tutte le mappe
matches-list-title = Le tue partite
matches-count =
    { $count ->
        [one] { $count } partita
       *[other] { $count } partite
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
        [one] { $count } pronta
       *[other] { $count } pronte
    }
matches-checked-now = controllato proprio ora
matches-checked-minutes =
    { $count ->
        [one] controllato { $count } minuto fa
       *[other] controllato { $count } minuti fa
    }
matches-checked-hours =
    { $count ->
        [one] controllato { $count } ora fa
       *[other] controllato { $count } ore fa
    }
matches-col-result = Risultato
matches-col-state = Stato
matches-empty-filtered = Nessuna partita corrisponde a questi filtri.

## A row

matches-unknown = Partita sconosciuta
matches-result-won = Vittoria
matches-result-lost = Sconfitta
matches-result-draw = Pareggio
matches-result-teams = Punteggio per squadra: non hai giocato
matches-replay = Rivedi
matches-state-queued = In coda
matches-state-reading = Lettura
matches-state-copying = Copia
matches-state-ready = Pronta
matches-state-not-yours = Non è una tua partita
matches-state-gone = Demo scomparsa
matches-state-failed = Illeggibile
matches-note-queued = La demo verrà letta a suo turno.
matches-note-reading = La demo è in lettura su questo computer.
matches-note-not-yours = Non hai giocato questa partita. Il replay funziona, ma le tue statistiche non vengono conteggiate.
matches-note-gone = Il file della demo non è più sul disco.
matches-rounds =
    { $count ->
        [one] { $count } round
       *[other] { $count } round
    }
matches-demo-kept = demo conservata ({ $size })
matches-demo-in-place = demo letta dalla sua posizione
matches-failed-unreadable = Creata con una versione più recente del gioco oppure danneggiata. Aggiorna il launcher: la demo viene conservata e riletta dopo l’aggiornamento.
matches-failed-unknown-build = Creata con una versione del gioco che questo launcher non conosce ancora. Aggiorna il launcher.
matches-failed-truncated = La demo è incompleta. Forse era ancora in download o in registrazione.
matches-failed-not-a-demo = Questo file non è una demo di CS2.
matches-failed-csgo = È una demo di CS:GO. Si possono leggere solo demo di CS2.
matches-failed-no-rounds = La demo non contiene nessun round giocato.
matches-failed-io = Impossibile leggere il file della demo dal disco.
matches-forget = Togli dall’elenco
matches-forget-note = La partita e le sue note vengono rimosse da questo computer. Una demo fuori dalla cartella del launcher resta dov’è.
matches-forget-confirm = Togliere questa partita?

## A match without a demo: how to get it

matches-state-no-demo = Nessuna demo
matches-note-no-demo-faceit = Scarica la demo dalla stanza della partita su FACEIT.
matches-note-no-demo-faceit-drop = Poi trascinala su questa finestra.
matches-note-no-demo-valve = Valve non offre più questa demo. Puoi ancora scaricarla in CS2 finché è disponibile lì.
matches-found-on = trovata il { $date }
matches-room = Stanza della partita
matches-get = Come ottenere la demo
matches-get-region = Regione
matches-get-game = Nel gioco
matches-get-step-watch = Apri Guarda nel menu principale del gioco.
matches-get-step-yours = Scegli Le tue partite.
matches-get-step-download = Trova questa partita e premi il pulsante di download.
matches-get-game-note = Il launcher trova da solo la demo scaricata.
matches-get-console = Dalla console
matches-get-console-note = Incolla questo comando nella console di CS2:
matches-copy = Copia
matches-copied = Copiato
matches-copy-failed = Copia non riuscita
matches-reported-unknown = Il servizio non sa dire se sono state trovate tutte le tue partite.
matches-reported-newest = Sono state trovate solo le tue partite più recenti.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }MB
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }GB
matches-size-gb-whole = { $whole }{ "\u00A0" }GB

## The storage line and its settings

matches-storage = Spazio
matches-storage-kept = occupati
matches-storage-of = su
matches-storage-unlimited = senza limiti
matches-storage-change = Modifica
matches-settings-budget = Spazio per le demo
matches-settings-budget-note = Quando le demo occupano di più, vengono rimosse prima le più vecchie. Le loro partite restano nell’elenco.
matches-settings-downloads = Cerca le demo nella cartella Download
matches-settings-save = Salva

## The empty list

matches-empty-eyebrow = // partite
matches-empty-title = Ancora nessuna partita
matches-way-valve-title = Cronologia partite Valve
matches-way-valve = Collega la cronologia partite e le tue partite Premier, competitive e Wingman compariranno qui da sole.
matches-way-valve-where = Collega in Account collegati
matches-way-faceit-title = FACEIT
matches-way-faceit = Collega FACEIT e scarica le demo dalle stanze delle partite.
matches-way-faceit-manage = Gestisci FACEIT
matches-way-file-title = Un file demo
matches-way-file = Apri un file .dem da questo computer. Le demo scaricate in CS2 vengono rilevate automaticamente.
matches-drop-title = Rilascia qui la demo
matches-drop-also = Puoi anche trascinare file demo su questa finestra in qualsiasi momento.

## The file dialog

matches-dialog-title = Apri una demo di CS2
matches-dialog-filter = Demo di CS2
matches-dialog-accept = Apri

## Messages after an action

flash-matches-scanned = Trovate nuove demo. Sono in lettura.
flash-matches-scanned-none = Nessuna nuova demo trovata.
flash-matches-settings-saved = Impostazioni salvate.
flash-error-matches-settings = Impossibile salvare le impostazioni.
flash-matches-forgotten = Partita tolta.
flash-error-matches-not-a-demo = Questo file non è una demo di CS2.

## Overlays: the player's places on a map across matches

overlays-title = Overlay
overlays-lead = Dove muori, dove fai uccisioni e dove cadono le tue granate, su tutte le partite lette su questo computer.
overlays-side = Lato
overlays-side-both = Entrambi
overlays-layers = Livelli
overlays-deaths = Morti
overlays-kills = Uccisioni
overlays-canvas = La mappa vista dall’alto con le tue posizioni
overlays-loading = Caricamento…
overlays-load-failed = Impossibile caricare gli overlay.
overlays-none = Nessuna tua posizione su questa mappa da questo lato.
overlays-no-radar = La tua installazione di CS2 non ha il radar di questa mappa. Le posizioni sono disegnate su una griglia.
overlays-hint = Fai clic su un segno per aprire il replay 3{ "\u00A0" }s prima di quel momento. La rotellina del mouse ingrandisce, il trascinamento sposta la mappa.
overlays-empty-title = Ancora nessuna partita letta
overlays-empty = Gli overlay nascono dalle partite di cui il launcher ha letto le demo. Apri una demo in Partite.
overlays-skipped =
    { $count ->
        [one] { $count } partita in cui non giochi è esclusa.
       *[other] { $count } partite in cui non giochi sono escluse.
    }
overlays-left-out =
    { $count ->
        [one] Sono mostrate le 200 partite più recenti; { $count } più vecchia è esclusa.
       *[other] Sono mostrate le 200 partite più recenti; { $count } più vecchie sono escluse.
    }
overlays-mark-deaths = La tua morte · { $n }° round
overlays-mark-kills = La tua uccisione · { $n }° round
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · { $n }° round
overlays-kills-title = Dove si trovavano i giocatori che hai ucciso
overlays-kind-smoke = Fumogena
overlays-kind-flash = Accecante
overlays-kind-he = Granata esplosiva
overlays-kind-fire = Molotov incendiaria
overlays-kind-decoy = Esca

## Demo downloads

matches-download = Scarica la demo
matches-download-again = Scarica di nuovo
matches-download-resume = Riprendi il download
matches-download-cancel = Annulla
matches-state-resolving = Ricerca della demo
matches-state-downloading = Download { $percent }%
matches-state-downloading-size = Download { $size }
matches-state-checking = Verifica
matches-state-download-stopped = Download interrotto
matches-state-download-damaged = Demo danneggiata
matches-state-source-gone = Demo non più offerta
matches-note-download-kept = { $received } di { $total } conservati; il download riprenderà da lì.
matches-note-resolving-long = La ricerca della demo sta richiedendo più tempo del solito.
matches-note-valve-keeps = Valve conserva le demo solo per qualche settimana.
matches-note-valve-keeps-until = Valve conserva questa demo fino al { $date } circa.
matches-note-source-gone-valve = Valve non offre più questa demo.
matches-note-download-quota = Oggi hai già scaricato molte demo. Riprova domani.
matches-note-download-busy = Il servizio è occupato. Riprova tra un attimo.
matches-note-download-unavailable = Al momento la demo non può essere scaricata.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = La connessione non è riuscita o si è interrotta prima che arrivasse la demo completa. Riprova tra un attimo.
matches-note-stopped-too-large = La demo è più grande di quanto il launcher accetti.
matches-note-stopped-io = Impossibile salvare la demo su questo computer.
