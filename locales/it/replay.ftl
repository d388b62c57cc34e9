# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: informal ("tu")

## The page's frame

replay-your-team = La tua squadra
replay-opponents = Avversari
replay-team-a = Squadra A
replay-team-b = Squadra B
replay-score-label = Punteggio
replay-radar = Radar della mappa
replay-back-to-matches = Torna alle partite
replay-loading = Caricamento del round…
replay-load-failed = Impossibile caricare il round.
replay-no-radar = La tua installazione di CS2 non ha il radar di questa mappa. Il replay è disegnato su una griglia.
replay-canvas-loading = Caricamento della mappa…
replay-canvas = Round { $n } visto dall’alto

## A match that cannot be played yet

replay-queued-title = In attesa di lettura…
replay-reading-title = Lettura della demo…
replay-reading-note = Letta su questo computer. Non viene caricato nulla online.
replay-failed-title = Questa demo non può essere letta

## The radar's tools

replay-show-label = Mostra
replay-names = Nomi
replay-names-title = Mostra i nomi dei giocatori
replay-view = Coni visivi
replay-view-short = Visuale
replay-view-title = Mostra dove guardano i giocatori
replay-trails = Scie
replay-shots = Colpi
replay-tools-label = Strumenti
replay-draw = Disegna
replay-draw-title = Disegna sul radar
replay-clear = Cancella
replay-clear-title = Cancella il disegno
replay-zoom-out = Riduci
replay-zoom-in = Ingrandisci
replay-zoom-reset = Mappa intera
replay-zoom-reset-title = Mostra tutta la mappa
replay-level-upper = Livello superiore
replay-level-lower = Livello inferiore

## The team panels and the header

replay-you = tu
replay-alive = { $alive }/{ $total } in vita
replay-died-at = morte alle { $time }
replay-steered-by = controllato da { $name }
replay-away = disconnesso
replay-health = Salute { $hp }
replay-armor = Giubbotto
replay-armor-helmet = Giubbotto ed elmetto
replay-kit = Kit disinnesco
replay-kit-title = Kit di disinnesco
replay-bomb-carried = Porta la bomba
replay-kind-smoke = Fumogena
replay-kind-flash = Accecante
replay-kind-he = Granata esplosiva
replay-kind-fire = Molotov incendiaria
replay-kind-decoy = Esca
replay-round-n = { $n }° round
replay-freeze = Tempo d’acquisto
replay-bomb-planted = Bomba piazzata
replay-round-over = Round concluso
replay-paused = In pausa

## The kill feed

replay-kills = Uccisioni
replay-kills-last = Ultime uccisioni
replay-headshot = Colpo alla testa
replay-wallbang = Attraverso il muro
replay-through-smoke = Attraverso il fumo
replay-noscope = Senza mirino
replay-attacker-blind = Tiratore accecato

## The rounds bar

replay-rounds = Elenco dei round
replay-sides-swap = Le squadre cambiano lato
replay-overtime = Overtime { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = { $n }° round: vinto, { $reason }
replay-cell-lost = { $n }° round: perso, { $reason }
replay-cell-team = { $n }° round: vince { $team }, { $reason }
replay-cell-unknown = { $n }° round: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = eliminazione
replay-reason-bomb = bomba esplosa
replay-reason-defuse = bomba disinnescata
replay-reason-time = tempo scaduto
replay-reason-other = altro motivo
replay-buy-eco = risparmio
replay-buy-force = acquisto forzato
replay-buy-full = acquisto completo
replay-buy-pistol = round delle pistole

## The timeline

replay-timeline = Sequenza temporale
replay-seek = Posizione nel round
replay-lane-markers = Momenti chiave
replay-lane-clock = Timer del round
replay-tl-planted = Bomba piazzata
replay-tl-defuse = Disinnesco iniziato
replay-tl-defused = Bomba disinnescata
replay-tl-exploded = Bomba esplosa
replay-copy = Copia il comando
replay-copied = Copiato
replay-copy-failed = Copia non riuscita
replay-copy-note = Incollalo nella console di CS2 per andare a questo momento della demo.
replay-copy-needs = La demo deve trovarsi nella cartella dei replay del gioco.
replay-marker-untraded_death = Morte senza scambio
replay-marker-team_flash = Compagno accecato
replay-marker-died_with_grenades = Morte con granate inutilizzate
replay-marker-lost_advantage = Round perso in superiorità numerica

## The controls

replay-controls = Controlli del replay
replay-playback = Riproduzione
replay-play = Riproduci
replay-pause = Metti in pausa
replay-prev-round = Round precedente
replay-next-round = Round successivo
replay-prev-kill = Uccisione precedente
replay-next-kill = Uccisione successiva
replay-step-back = Passo indietro
replay-step-forward = Passo avanti
replay-speed = Velocità
replay-follow = Segui
replay-follow-none = Nessuno
replay-key-play = Riproduci / pausa
replay-key-step = Passo
replay-key-follow = Segui
replay-key-all = Tutti i tasti

## The list of keys

replay-keys-title = Scorciatoie da tastiera
replay-keys-play = Riproduci o metti in pausa
replay-keys-step = Passo indietro o avanti
replay-keys-sample = Avanza di un campione
replay-keys-speed = Più lento o più veloce
replay-keys-round = Round precedente o successivo
replay-keys-kill = Uccisione precedente o successiva
replay-keys-follow = Segui un giocatore
replay-keys-unfollow = Smetti di seguire
replay-keys-draw = Disegna sul radar
replay-keys-zoom = Ingrandisci, riduci o mostra tutta la mappa
replay-keys-help = Mostra questo elenco
replay-keys-close = Chiudi

## Markers and notes

replay-side-box = Momenti e note
replay-review = Analisi
replay-review-title = Momenti da rivedere
replay-review-none = In questa partita non c’è nulla da rivedere.
replay-note = Nota
replay-moment-at = R{ $n } · { $time }
replay-keys-moment = Apri il momento successivo

## Notes

replay-note-add-title = Aggiungi una nota in questo momento
replay-note-at = Nota al round { $n }, { $time }
replay-note-text = Testo della nota
replay-note-drawing = Il disegno sul radar viene salvato con la nota.
replay-note-local = Le note restano su questo computer.
replay-note-save = Salva la nota
replay-note-cancel = Annulla
replay-note-close = Chiudi
replay-note-delete = Elimina
replay-note-delete-sure = Eliminare definitivamente?
replay-note-delete-failed = Eliminazione non riuscita
replay-note-error = Impossibile salvare la nota. Riprova.
replay-note-error-empty = Scrivi qualcosa o disegna qualcosa sul radar.
replay-note-error-text = Una nota può contenere al massimo 500 caratteri.
replay-note-error-too_many = Questa partita ha già 200 note. Eliminane una per aggiungerne un’altra.
replay-note-error-strokes = Troppo disegno per una sola nota. Cancellane una parte e riprova.
replay-keys-note = Aggiungi una nota

## Team view

replay-team-view = Visuale della squadra
replay-team-view-short = Squadra
replay-team-view-title = Mostra solo ciò che ha visto la tua squadra
replay-keys-team = Attiva o disattiva la visuale della squadra

## From the replay to the arena editor and to the game

replay-practise = Allena questo round
replay-practise-short = Allenati
replay-practise-title = Apri questo round nell’editor di arene
replay-lineup = Fanne un lineup
replay-lineup-title = Apri questo lancio nell’editor di arene
replay-practise-starting = Avvio dell’editor di arene…
replay-practise-started = L’editor di arene si sta aprendo. La lettura della demo richiede un momento.
replay-practise-error = Impossibile avviare l’editor di arene. Riprova.
replay-practise-error-match = Questa partita non è più nella libreria.
replay-practise-error-demo-gone = La demo di questa partita non è più sul disco. Aggiungi di nuovo la demo per allenarti con essa.
replay-practise-error-demo = Impossibile preparare la demo per l’editor di arene.
replay-practise-error-round = La partita non ha questo round.
replay-practise-error-player = Non è possibile giocare con questo giocatore.
replay-practise-error-grenade = Il round non ha questa granata.
replay-game = Nel gioco
replay-game-title = Guarda questo momento nel gioco
replay-game-heading = Guarda in CS2
replay-game-lead = Copia il comando e incollalo nella console di CS2. Il gioco aprirà la demo in questo momento.
replay-game-copy = Copia il comando
