# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: informal ("tu")

## The list

tickets-title = Richieste di assistenza
tickets-lead = Segnala un bug, un’idea o una domanda e leggi qui le risposte del team.
tickets-new = Nuova richiesta
tickets-back = Tutte le richieste
tickets-empty-title = Ancora nessuna richiesta
tickets-empty = Non hai ancora nessuna richiesta. Se qualcosa non funziona o hai un’idea, scrivici.
tickets-unread = Nuova risposta
tickets-fixed-in = Risolto nella versione { $version }
tickets-kind-bug = Malfunzionamento
tickets-kind-idea = Suggerimento
tickets-kind-account = Account
tickets-kind-question = Domanda
tickets-status-open = Aperta
tickets-status-in_progress = In lavorazione
tickets-status-waiting_for_player = In attesa di una tua risposta
tickets-status-resolved = Risolta
tickets-status-closed = Chiusa
tickets-status-unknown = Stato sconosciuto
tickets-attachment-screenshot = Schermata
tickets-attachment-logs = Log del launcher
tickets-attachment-diagnostics = Diagnostica
tickets-author-player = Tu
tickets-author-staff = Team Velmora

## A new ticket

tickets-new-lead = Raccontaci cosa è successo. Più dettagli ci dai, prima potremo risolvere.
tickets-kind = Tipo
tickets-subject = Oggetto
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } di { $max } caratteri
    }
tickets-description = Descrizione
tickets-attach = Cosa allegare da questo computer
tickets-attach-logs = Allega i log del launcher
tickets-attach-logs-hint = Gli ultimi 2{ "\u00A0" }MB. Token, password, indirizzi e-mail e IP e il tuo nome utente nei percorsi dei file vengono rimossi.
tickets-attach-diagnostics = Allega la diagnostica
tickets-attach-diagnostics-hint = Versione del launcher, sistema, stato del server locale e le ultime 200 righe del suo registro. Nessun percorso di file.
tickets-preview = Mostra cosa verrà inviato
tickets-preview-hint = Proprio questo testo accompagnerà la richiesta. Non viene inviato nulla finché non invii la richiesta.
tickets-preview-loading = Caricamento…
tickets-preview-failed = Impossibile caricare l’anteprima.
tickets-preview-logs = === Log del launcher ===
tickets-preview-diagnostics = === Diagnostica ===
tickets-preview-none = Non verrà inviato nulla da questo computer.
tickets-send = Invia la richiesta
tickets-sending = Invio…
tickets-upload-failed = Impossibile caricare gli allegati. Riprova.

## The conversation

tickets-attachments = Allegati
tickets-answer = La tua risposta
tickets-answer-send = Invia la risposta
tickets-locked = Questa richiesta è chiusa da più di 14 giorni, quindi non puoi più rispondere. Aprine una nuova.
tickets-off-title = Le richieste sono disattivate
tickets-off = Le richieste di assistenza sono disattivate al momento. Riprova più tardi.

## Screenshots

tickets-shots = Schermate
tickets-shots-hint = PNG o JPEG, fino a 3 file da 5{ "\u00A0" }MB ciascuno. Puoi anche incollare un’immagine.
tickets-shots-add = Aggiungi schermate
tickets-shots-type = Una schermata deve essere un file PNG o JPEG.
tickets-shots-size = Una schermata può pesare al massimo 5{ "\u00A0" }MB.
tickets-shots-count = Puoi aggiungere al massimo 3 schermate.
tickets-shots-failed = Impossibile caricare la schermata. Riprova.
tickets-shots-uploading = Caricamento…
tickets-shots-kept = Schermata già caricata
tickets-shots-remove = Rimuovi
tickets-report-problem = Segnala un problema
