# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: informal ("tu")

## The filter bar

filters-label = Filtri dell’elenco
filters-search = Cerca
filters-map = Mappa
filters-map-all = Tutte le mappe
filters-category = Categoria
filters-unavailable = I filtri non sono disponibili per ora: il server non li ha inviati.
filters-more = Altri filtri
filters-tag = Etichette
filters-sort = Ordine
filters-sort-recommended = Consigliate
filters-sort-popular = Più salvate
filters-sort-newest = Più recenti
filters-sort-name = Nome
filters-apply = Applica
filters-clear = Cancella i filtri

## The Play button

play-soon = Presto potrai giocare direttamente dal launcher.
play-failed = Impossibile avviare il gioco. Riprova.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } serie
       *[other] { $count } serie
    }
sets-empty = Qui non ci sono ancora serie.
sets-empty-filtered = Nessuna serie corrisponde a questi filtri.
sets-page = Pagina { $page } di { $pages }
sets-prev = Precedente
sets-next = Successiva
sets-pager = Pagine dell’elenco
community-build = Crea la tua serie
community-tab-sets = Serie
community-tab-arenas = Arene
community-tab-lineups = Lineup di granate

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } arena
       *[other] { $count } arene
    }
set-saves =
    { $count ->
        [one] Salvata { $count } volta
       *[other] Salvata { $count } volte
    }
set-by = Di { $name }
set-added-by = aggiunta da { $name }
set-official = Ufficiale
set-yours = La tua serie
arena-yours = Tua
set-edit = Modifica
set-private = Privata
set-published = Pubblicata
set-changes-required = Richiede modifiche
set-play = Gioca
set-save = Salva
set-saved = Salvata
set-unsave = Rimuovi dalle salvate
set-copy = Crea una copia
set-copy-name = { $name } (copia)
set-copy-to-team = Copia nella libreria della squadra
arena-copy-to-team = Copia nella libreria della squadra
arena-copy-to-mine = Copia nelle mie arene
set-empty-tile = Serie vuota
set-how-title = Come si gioca
set-order-random = Arene in ordine casuale
set-order-fixed = Arene in ordine fisso
set-repeat =
    { $count ->
        [one] Ogni arena va superata { $count } volta.
       *[other] Ogni arena va superata { $count } volte.
    }
set-endless = Senza fine: ricomincia dopo l’ultima arena.
set-skip =
    { $count ->
        [one] Un’arena viene saltata dopo { $count } tentativo fallito.
       *[other] Un’arena viene saltata dopo { $count } tentativi falliti.
    }
set-arenas-title = Arene
set-arenas-none = Questa serie non ha ancora arene.
set-arenas-missing =
    { $count ->
        [one] { $count } arena di questa serie non è più disponibile.
       *[other] { $count } arene di questa serie non sono più disponibili.
    }
set-arena-cleared = Superata
set-arena-not-cleared = Non superata
set-arena-not-played = Non giocata
set-arena-play = Gioca
set-arena-add = Aggiungi a una serie
set-arena-add-new = Nuova serie
set-flash-saved = Serie salvata. La trovi in Le mie serie.
set-flash-unsaved = Serie rimossa dalle salvate.
set-flash-copied = La copia è pronta. Ora è una tua serie privata.
set-flash-created = Serie creata.
set-flash-arena-added = Arena aggiunta alla serie.
set-flash-arena-already = L’arena è già in questa serie.

## Search

search-title = Ricerca
search-label = Cerca nel catalogo
search-placeholder = Serie, arene, lineup…
search-submit = Cerca
search-ask = Scrivi cosa stai cercando.
search-heading = Risultati per «{ $q }»
search-none = Nessun risultato per «{ $q }».
search-group-sets = Serie
search-group-arenas = Arene
search-group-lineups = Lineup di granate
search-show-all = Mostra tutto
search-all-results = Tutti i risultati
search-group-failed = Impossibile caricare questa parte dei risultati.

## Lineups

lineups-practise = Allenati
lineups-arena = Arena «{ $name }»
lineups-count =
    { $count ->
        [one] { $count } lineup
       *[other] { $count } lineup
    }
lineups-empty = Qui non ci sono ancora lineup.
lineups-empty-filtered = Nessun lineup corrisponde a questi filtri.
lineups-grenade = Granata
lineups-grenade-all = Tutte le granate
lineups-throw = Lancio
lineups-throw-all = Tutti i lanci
lineups-from = Provenienza
lineups-from-published = Ufficiali e della comunità
lineups-from-official = Ufficiali
lineups-from-community = Comunità
lineups-from-mine = Miei
lineups-from-team = Squadra
lineups-map-view = Lanci sulla mappa
lineups-map-hint = L’anello indica da dove lanci, il punto dove atterra la granata. Fai clic su un lancio per evidenziarlo nell’elenco.
lineups-level-upper = Livello superiore
lineups-level-lower = Livello inferiore

## My sets

my-sets-built = Create da me
my-sets-saved = Salvate
my-sets-built-empty = Non hai ancora creato nessuna serie.
my-sets-saved-empty = Non hai ancora salvato nessuna serie.
my-sets-none-match = Nessuna delle tue serie corrisponde a questi filtri.
my-sets-new = Nuova serie
my-sets-new-name = Nome della serie
my-sets-create = Crea
my-sets-flash-deleted = Serie eliminata.

## The set builder

builder-view-page = Pagina della serie
builder-find-title = Aggiungi arene
builder-find-none = Nessuna arena corrisponde.
builder-find-section = Provenienza
builder-section-published = Ufficiali e della comunità
builder-section-official = Ufficiali
builder-section-community = Comunità
builder-section-mine = Le mie arene
builder-section-team = Squadra
builder-category-all = Tutte le categorie
builder-add = Aggiungi
builder-in-set = Nella serie
builder-items-title = Arene della serie
builder-items-empty = La serie è vuota. Aggiungi arene dall’elenco in «Aggiungi arene».
builder-map-changes =
    { $count ->
        [one] Con questo ordine la mappa cambia { $count } volta.
       *[other] Con questo ordine la mappa cambia { $count } volte.
    }
builder-group = Raggruppa per mappa
builder-up = Sposta su
builder-down = Sposta giù
builder-remove = Togli dalla serie
builder-drag = Trascina per riordinare
builder-arena-missing = Arena non disponibile
builder-arena-blocked = Non pubblicata
builder-settings-title = Nome e modalità di gioco
builder-name = Nome
builder-description = Descrizione
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } di { $max } caratteri
    }
builder-random = Arene in ordine casuale
builder-repeat = Superamenti per arena
builder-endless = Senza fine: ricomincia dopo l’ultima arena
builder-skip = Salta un’arena dopo tanti tentativi falliti (0 = mai)
builder-save = Salva
builder-publish-title = Pubblicazione
builder-publish = Pubblica
builder-unpublish = Ritira la pubblicazione
builder-publish-hint = Una serie pubblicata può essere trovata da qualsiasi giocatore. Può contenere solo arene pubblicate.
builder-delete = Elimina la serie
builder-delete-confirm = Eliminare questa serie? L’operazione non può essere annullata.
builder-delete-yes = Sì, elimina
builder-publish-blocked = La serie non può essere pubblicata: le arene contrassegnate non sono pubblicate. Pubblicale nell’editor o toglile dalla serie.
builder-changes-required = La moderazione ha ritirato la pubblicazione di questa serie. Modificala prima di pubblicarla di nuovo.
builder-flash-saved = Salvato.
builder-flash-published = Serie pubblicata.
builder-flash-unpublished = Pubblicazione della serie ritirata.
builder-error-name = Il nome ha da 1 a 80 caratteri.
builder-error-description = La descrizione ha al massimo 280 caratteri.
builder-error-repeat = Inserisci un numero da 1 a 99.
builder-error-skip = Inserisci un numero da 0 a 99.

## Reports

report-open = Segnala
report-title-set = Segnala questa serie
report-title-arena = Segnala questa arena
report-reason-impossible = Impossibile da completare
report-reason-low_quality = Bassa qualità
report-reason-offensive = Offensiva
report-reason-wrong_category = Categoria sbagliata
report-note = Nota (facoltativa)
report-send = Invia la segnalazione
report-sent = La segnalazione è stata inviata. Grazie.

## Notices from staff

notice-title = Avvisi della moderazione
notice-failed = Al momento non è possibile caricare gli avvisi della moderazione.
notice-unpublished-arena = La moderazione ha ritirato la pubblicazione della tua arena «{ $name }».
notice-unpublished-set = La moderazione ha ritirato la pubblicazione della tua serie «{ $name }».
notice-deleted-arena = La moderazione ha eliminato la tua arena «{ $name }».
notice-deleted-set = La moderazione ha eliminato la tua serie «{ $name }».
notice-reason = Motivo: { $reason }
notice-arena-hint = Modifica l’arena nell’editor. Potrai pubblicarla di nuovo quando sarà cambiata.
notice-dismiss = Ignora
notice-dismiss-all = Ignora tutti
notice-empty = Nessuna nuova notifica
notice-bell =
    { $count ->
        [one] { $count } nuovo avviso della moderazione
       *[other] { $count } nuovi avvisi della moderazione
    }

## Arenas

filters-sort-voted = Più votate
filters-sort-updated = Modificate di recente
arenas-section = Sezione
arenas-section-all = Tutte
arenas-section-official = Ufficiali
arenas-section-community = Comunità
arenas-count =
    { $count ->
        [one] { $count } arena
       *[other] { $count } arene
    }
arenas-empty = Non è ancora stata pubblicata nessuna arena.
arenas-empty-community = I giocatori non hanno ancora pubblicato nessuna arena.
arenas-empty-filtered = Nessuna arena corrisponde a questi filtri.
arena-lineups = Lineup di questa arena
arena-lineups-none = Questa arena non ha lineup.
arena-sets = Serie con questa arena
arena-sets-none = Nessuna serie pubblicata contiene ancora questa arena.
arena-sets-more =
    { $count ->
        [one] { $count } serie contiene questa arena
       *[other] { $count } serie contengono questa arena
    }

## Votes

vote-group = Il tuo voto
vote-up = Bella
vote-down = Da migliorare
vote-up-hint = Vota a favore: è fatta bene
vote-down-hint = Vota contro: va migliorata
vote-withdraw = Il tuo voto: premi per ritirarlo
vote-changed = Modificata dopo il tuo voto
vote-changed-set = Modificata dopo il tuo voto
vote-none = Ancora nessun voto
vote-result =
    { $count ->
        [one] { $share }% · { $count } voto
       *[other] { $share }% · { $count } voti
    }
vote-count =
    { $count ->
        [one] { $count } voto
       *[other] { $count } voti
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } per cento di voti positivi, { $count } voto
       *[other] { $share } per cento di voti positivi, { $count } voti
    }
vote-off-own-arena = Non puoi votare la tua arena
vote-off-own-set = Non puoi votare la tua serie
vote-off-not-played = Gioca questa arena per votare
vote-off-not-played-set = Gioca una delle sue arene per votare
search-sort-relevance = Pertinenza

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Azione di gioco
showcase-still-start = Inizio
showcase-still-overview = Dall’alto
showcase-still-view = Fotogramma { $n }
showcase-step-stand = Posizione
showcase-step-aim = Mira
showcase-step-landing = Atterraggio
showcase-alt-gameplay = L’arena in azione
showcase-alt-start = L’arena all’inizio
showcase-alt-overview = L’arena vista dall’alto
showcase-alt-stand = Posizione: dove metterti
showcase-alt-aim = Mira: la visuale del giocatore al lancio
showcase-alt-landing = Atterraggio: dove cade la granata
showcase-alt-lineup-gameplay = Il lancio in azione
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Azione di gioco · { $shot }
showcase-shot-throw = lancio
showcase-shot-flight = volo
showcase-shot-landing = atterraggio
showcase-caption-solution = Un superamento registrato
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }s
showcase-caption-first = I primi { $shown }{ "\u00A0" }s di { $seconds }{ "\u00A0" }s
showcase-caption-kills =
    { $count ->
        [one] { $count } uccisione
       *[other] { $count } uccisioni
    }
showcase-caption-level = Livello dei bot: { $name }
showcase-difficulty-easy = facile
showcase-difficulty-normal = medio
showcase-difficulty-hard = difficile
showcase-difficulty-expert = esperto
showcase-difficulty-nightmare = incubo
showcase-difficulty-smart = astuto
showcase-caption-stills = Immagini dell’arena
showcase-caption-chapter = { $n } di { $count }
showcase-more = +{ $count }
showcase-caption-aim = Mira al punto segnato e lancia.
showcase-preparing = Preparazione delle immagini…
showcase-paused = Le immagini sono in pausa mentre CS2 è in esecuzione.
showcase-rendering = Rendering in corso…
showcase-no-install = Per le immagini serve CS2 su questo computer.
showcase-no-map = Questa mappa non è nella tua installazione di CS2.
showcase-no-device = Nessuna scheda video utilizzabile per le immagini.
showcase-failed = Impossibile generare l’immagine.
showcase-owner-no-solution = Registra nell’editor un superamento di questa arena per mostrarne qui l’azione di gioco.
showcase-landing-unchecked = atterraggio non ancora verificato
showcase-landing-by-hand = vedi la nota sul lancio
showcase-play = Riproduci l’azione
showcase-pause = Metti in pausa
showcase-fullscreen = Schermo intero
showcase-time = Tempo dell’azione

## A lineup's own page

lineup-fact-click = Pulsante
lineup-fact-arena = Arena di origine
lineup-click-left = Sinistro
lineup-click-right = Destro
lineup-click-both = Entrambi
lineup-open-arena = Apri l’arena
lineup-others = Altri lineup in questa arena
lineup-on-map = Sulla mappa
