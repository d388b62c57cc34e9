# Tovrin launcher — status screens, update banners and launcher messages.
# Address: informal ("tu")

## Offline, licences and updates

launcher-offline-title = Nessuna connessione al server
launcher-licences = Licenze open source
launcher-licences-title = Licenze
launcher-licences-intro = Velmora usa librerie open source. Le loro licenze richiedono di riportare le seguenti note:
launcher-licences-back = Torna alla bacheca
launcher-offline = Impossibile connettersi ai server qorva. Controlla la connessione a Internet.
launcher-retry = Riprova
launcher-update-required-title = Aggiornamento necessario
launcher-update-required = La tua versione del launcher non è aggiornata (versione minima richiesta: { $min }).
launcher-update-required-plain = La tua versione del launcher non è aggiornata.
launcher-update-now = Aggiorna ora
launcher-update-available = È disponibile la versione { $version }.
launcher-update-downloading = Download dell’aggiornamento…
launcher-update-downloaded = { $size } scaricati
launcher-update-installing = Installazione dell’aggiornamento…
launcher-update-failed = Impossibile installare l’aggiornamento. Scarica manualmente la nuova versione.
launcher-update-pkexec-missing = Impossibile installare l’aggiornamento: servono pkexec (il pacchetto Debian pkexec) e un agente polkit. Installa pkexec oppure scarica manualmente la nuova versione.
launcher-download = Scarica il programma di installazione

## Steam sign-in in the browser

launcher-steam-creates-account = Non hai un account? L’accesso con Steam ne crea uno.
launcher-steam-waiting-title = Continua nel browser
launcher-steam-waiting = Accedi con Steam nella finestra del browser che abbiamo aperto. Tornerai qui automaticamente.
launcher-steam-reopen = Riapri il browser
launcher-steam-cancel = Annulla
launcher-steam-expired = L’accesso ha richiesto troppo tempo. Riprova.
launcher-browser-failed = Impossibile aprire il browser di sistema.
launcher-creator-continue-in-browser = Completa il collegamento dell’account nel browser. Dopo la conferma tornerai qui automaticamente.
launcher-vault-unavailable = Hai effettuato l’accesso, ma non è stato possibile salvare la sessione su questo computer. La prossima volta dovrai accedere di nuovo.

## Window buttons

launcher-window-minimize = Riduci a icona
launcher-window-maximize = Ingrandisci
launcher-window-restore = Ripristina
launcher-window-close = Chiudi

## Arena editor

launcher-editor-open = Editor di arene
launcher-editor-open-title = Apri l’editor di arene
launcher-editor-edit-arena = Modifica nell’editor
launcher-editor-edit-arena-title = Apri questa arena nell’editor di arene
launcher-editor-missing = L’editor di arene non è installato e questo launcher non può installarlo.
launcher-editor-failed = Impossibile avviare l’editor di arene.
launcher-editor-installing = Installazione dell’editor di arene… Si avvierà appena sarà pronto.
launcher-editor-install-failed = Impossibile installare l’editor di arene. Riprova.

## First set-up: CS2 folder and server

setup-title = Configurazione
setup-step = Configurazione · { $step } / 2
setup-later = Più tardi
setup-cs2-title = Trova Counter-Strike 2
setup-cs2-lead = Per funzionare correttamente, Velmora ha bisogno di CS2 installato.
# Followed by the folder.
setup-cs2-found = CS2 è stato trovato in:
setup-cs2-several = Sono state trovate più installazioni di CS2. Scegli quella con cui giochi.
setup-cs2-updating = Steam sta scaricando o aggiornando CS2. Attendi che finisca: ricontrolliamo a distanza di pochi secondi.
setup-cs2-none = CS2 non è stato trovato su questo computer.
setup-cs2-no-steam = Steam non è stato trovato. Il gioco si avvia tramite Steam, quindi è necessario.
setup-cs2-install = Installa CS2 tramite Steam
setup-cs2-recheck = Controlla di nuovo
setup-cs2-pick = Scegli la cartella…
setup-cs2-pick-title = Scegli la cartella di CS2
setup-cs2-pick-accept = Scegli
launcher-dialog-cancel = Annulla
launcher-files-dialog-title-one = Scegli un file
launcher-files-dialog-title-many = Scegli i file
launcher-files-dialog-accept = Apri
launcher-files-dialog-pictures = Immagini
launcher-files-dialog-accepted = File accettati
setup-cs2-not-cs2 = Questa non è una cartella di CS2. Scegli la cartella «Counter-Strike Global Offensive» della tua libreria di Steam.
setup-cs2-continue = Continua
setup-server-title = Scegli un server
setup-server-lead = Le arene si giocano su un server CS2 tuo. Scegli dove farlo girare.
setup-server-local = Su questo computer
setup-server-local-lead = Il launcher installa e avvia il server per te. Consigliato.
setup-server-remote = Lo ospito io
setup-server-remote-lead = Usa un server CS2 che gestisci tu, con il plugin Velmora installato.
setup-server-unavailable-layer = Su Mac il server gira in CrossOver, dove si trova il gioco. CrossOver, o CS2 in una delle sue bottiglie, non è stato trovato.
setup-server-unavailable-soon = Non ancora disponibile su questo sistema.
setup-server-instructions = Come configurare il tuo server
setup-remote-host = Indirizzo
setup-remote-port = Porta
setup-remote-rcon = Password RCON
setup-remote-rcon-required = Inserisci la password RCON del server.
setup-remote-join = Password del server (facoltativa)
setup-remote-join-invalid = La password non può contenere spazi, virgolette o punti e virgola.
setup-remote-network = Il launcher comunica con il server tramite RCON. Assicurati che la porta sia raggiungibile da questo computer.
setup-remote-public = Questo indirizzo è fuori dalla tua rete. La password e il token verranno inviati senza cifratura. Ho capito.
setup-remote-test = Verifica la connessione
setup-remote-ok = Connesso. Versione del plugin: { $version }.
setup-finish = Fine

## Game-server states and errors

server-preparing = Preparazione del server…
server-prepare-download = Download dei file del server…
server-prepare-verify = Verifica dei file…
server-prepare-folder = Preparazione della cartella del server…
server-starting = Avvio del server…
server-ready = Il server è attivo.
server-stopped = Il server è fermo.
server-stopping = Arresto del server…
server-waiting-update = In attesa che finisca l’aggiornamento di CS2.
server-not-chosen = Nessun server scelto.
pill-not-chosen = Nessun server
pill-unavailable = Non disponibile
pill-preparing = Preparazione
pill-failed = Errore
pill-stopped = Fermo
pill-starting = Avvio
pill-ready = Pronto
pill-stopping = Arresto
pill-waiting-update = In attesa di aggiornamento
pill-remote-ok = Connesso
pill-remote-problem = Non raggiungibile
pill-play-working = Invio…
pill-play-connect = Entra nel server
pill-play-failed = Non riuscito
server-unavailable = Il server su questo computer non è disponibile.
server-failed = Impossibile avviare il server.
server-remote-ok = Il tuo server è connesso.
server-remote-problem = Il tuo server non è raggiungibile.
server-start = Avvia il server
server-stop = Arresta il server
server-retry = Riprova
server-error-offline = Nessuna connessione di rete. Impossibile scaricare i componenti aggiuntivi.
server-error-no-release = I componenti aggiuntivi per questo sistema non sono ancora disponibili.
server-error-signature = I file scaricati non hanno superato la verifica. Non è stato installato nulla.
server-error-disk-full = Spazio su disco insufficiente.
server-error-write-denied = Impossibile scrivere nella cartella del server.
server-error-no-links = Su questo disco non è possibile creare i collegamenti necessari al server.
server-error-file-missing = Manca un file del server. Se lo rimuove un antivirus, aggiungi un’eccezione e ripara l’installazione.
server-error-cs2-missing = CS2 non si trova più nella cartella memorizzata.
server-error-cs2-updating = Steam sta aggiornando CS2. Il server si avvierà dopo l’aggiornamento.
server-error-api-unreachable = Velmora non è raggiungibile.
server-error-steamclient-missing = Manca il file steamclient.so di Steam (~/.steam/sdk64). Avvia Steam una volta e riprova.
server-error-layer-no-drive = La bottiglia di CrossOver non ha un’unità che porti alla cartella del server. Nella configurazione Wine della bottiglia, in Unità, aggiungi un’unità per «/».
server-error-upgrade-required = Questo launcher è troppo vecchio. Aggiornalo.
server-error-signed-out = Accedi per avviare il server.
server-error-port-busy = Nessuna porta libera per il server.
# The page shows the last lines of the server's log under it.
server-error-exited = Il server si è chiuso durante l’avvio. Le ultime righe del suo registro:
server-error-timeout = Il server non ha risposto in tempo.
server-error-plugin-missing = Il server non ha il plugin Velmora.
server-error-password-overridden = Il server su questo computer ha rifiutato la propria password RCON: un file nella cartella cfg del gioco (game/csgo/cfg) ne imposta un’altra con rcon_password. Rimuovi quella riga e riavvia il server.
server-error-newer-program = Il server è gestito da una versione più recente del launcher o dell’editor. Aggiorna questo launcher per usare quel server.
server-error-token-refused = Il server non ha accettato il token del giocatore.
server-error-play-no-session = Il server non ha un token del giocatore valido. Riprova.
server-error-target-not-found = Serie o arena non trovata.
server-error-target-no-map = Il server non ha la mappa di questa arena.
server-error-bad-address = Questo non è un indirizzo né un nome host.
server-error-unreachable = Il server non risponde a questo indirizzo e su questa porta.
server-error-refused-password = Il server ha rifiutato la password RCON. Correggila prima di riprovare.
server-error-plugin-too-old = Il plugin sul server è troppo vecchio per questo launcher. Aggiornalo.
server-error-launcher-too-old = Il plugin sul server è più recente di questo launcher. Aggiorna il launcher.

## Game settings and showcase setting

game-title = Gioco
game-cs2-folder = Cartella di CS2
game-server = Server di gioco
game-server-settings = Impostazioni del server
game-autostart = Avvia il server insieme al launcher
showcase-setting-title = Immagini delle arene
showcase-setting-hint = Il launcher disegna immagini e brevi clip delle arene a partire dai file di CS2. Ogni volta usa per poco la scheda video.
showcase-setting-on = Genera le immagini delle arene su questo computer
showcase-setting-off = Le immagini delle arene non vengono generate
showcase-setting-clear = Cancella le immagini
showcase-setting-size = Le immagini occupano { $size }
flash-showcase-cleared = Le immagini sono state cancellate. Verranno ridisegnate quando aprirai le loro pagine.
game-repair = Ripara il server
game-reset = Ripristina la configurazione
# Followed by the folder.
game-server-home = Cartella del server:
game-setup-unfinished = La configurazione non è completa. Completala per giocare alle arene.

## Play and launch questions

play-starting = Avvio del server e del gioco…
play-connect-copy = Entra nel server dalla console del gioco
game-launch = Avvia CS2
game-launch-command = Entra con un comando da console
launch-already = Sei già sul server.
launch-ask-title = Avviare CS2?
launch-ask-set = La serie ti aspetta sul server. Avvia il gioco per giocarla.
launch-ask-arena = L’arena ti aspetta sul server. Avvia il gioco per giocarla.
launch-ask-lineup = Il lineup ti aspetta sul server. Avvia il gioco per allenarlo.
launch-ask-command = Copia il comando e incollalo nella console di CS2.
launch-ask-cancel = Non ora
play-sent = Inviato al gioco.
play-held = Inviato. Partirà appena sarai sul server.
play-sending = Invio al gioco…
