# Tovrin launcher — the in-game overlay over CS2.
# Address: informal ("tu")

## The overlay

overlay-title = qorva — overlay
overlay-in-game = CS2 · in gioco
overlay-minimized = Gioco ridotto a icona: torna dopo che hai scelto
overlay-close = Chiudi l’overlay
# Follows the key combination shown as key caps.
overlay-close-hint = per chiudere
overlay-greeting = Pronto, { $name }?
overlay-greeting-anonymous = Pronto?
overlay-eyebrow = I tuoi abbonamenti
overlay-tab-routines = Routine
overlay-tab-bootcamps = Ritiri intensivi
overlay-play = Gioca
overlay-by = di { $author }
overlay-minutes = { $count }{ "\u00A0" }min
overlay-drills =
    { $count ->
        [one] { $count } esercizio
       *[other] { $count } esercizi
    }
overlay-bootcamp-day = Giorno { $day } di { $days }
overlay-bootcamp-today = Oggi
overlay-bootcamp-final = Finale
overlay-empty-routines = Non sei ancora abbonato a nessuna routine.
overlay-empty-bootcamps = Non partecipi ancora a nessun ritiro intensivo.
overlay-empty-cta = Sfoglia nel launcher
overlay-connect-eyebrow = Avvio
overlay-connect-kind-routine = Routine di allenamento
overlay-connect-kind-bootcamp = Ritiro intensivo · routine di oggi
overlay-step-find = Ricerca di un server
overlay-step-prepare = Preparazione della playlist
overlay-step-join = Connessione al server
overlay-server = { $region } · { $ping }{ "\u00A0" }ms · { $tick } tick
overlay-connected = Connesso (prototipo)
overlay-back-to-game = Ritorno al gioco…
overlay-cancel = Annulla
overlay-signed-out-title = Accedi nel launcher
overlay-signed-out = Routine e ritiri intensivi compariranno qui dopo l’accesso.
overlay-offline-title = Nessuna connessione
overlay-offline = Impossibile raggiungere i server qorva. Controlla la connessione e riprova.
overlay-update-title = Aggiornamento necessario
overlay-update = Aggiorna il launcher per usare l’overlay.
overlay-not-found-title = Non trovato
overlay-not-found = Questo elemento non è più tra i tuoi abbonamenti.
overlay-error-title = Si è verificato un problema
overlay-error = Impossibile caricare l’overlay. Riprova o apri il launcher.
overlay-open-launcher = Apri il launcher
overlay-back = Torna all’elenco
flash-error-overlay-shortcut = La scorciatoia Ctrl+Maiusc+BlocMaiusc è già usata da un altro programma o non è supportata dal sistema. L’overlay in gioco non funzionerà.
