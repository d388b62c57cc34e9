# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: informal ("du")

## The list

tickets-title = Support-Tickets
tickets-lead = Melde einen Fehler, eine Idee oder eine Frage und lies hier die Antworten des Teams.
tickets-new = Neues Ticket
tickets-back = Alle Tickets
tickets-empty-title = Noch keine Tickets
tickets-empty = Du hast noch keine Tickets. Wenn etwas kaputt ist oder du eine Idee hast, schreib uns.
tickets-unread = Neue Antwort
tickets-fixed-in = Behoben in { $version }
tickets-kind-bug = Fehler
tickets-kind-idea = Idee
tickets-kind-account = Konto
tickets-kind-question = Frage
tickets-status-open = Offen
tickets-status-in_progress = In Bearbeitung
tickets-status-waiting_for_player = Wartet auf dich
tickets-status-resolved = Gelöst
tickets-status-closed = Geschlossen
tickets-status-unknown = Unbekannter Status
tickets-attachment-screenshot = Bildschirmfoto
tickets-attachment-logs = Launcher-Protokolle
tickets-attachment-diagnostics = Diagnosedaten
tickets-author-player = Du
tickets-author-staff = Velmora-Team

## A new ticket

tickets-new-lead = Erzähl uns, was passiert ist. Je mehr Details du angibst, desto schneller können wir helfen.
tickets-kind = Art
tickets-subject = Betreff
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } von { $max } Zeichen
    }
tickets-description = Beschreibung
tickets-attach = Was von diesem Computer angehängt wird
tickets-attach-logs = Protokolle des Launchers anhängen
tickets-attach-logs-hint = Die letzten 2{ "\u00A0" }MB. Tokens, Passwörter, E-Mail- und IP-Adressen sowie dein Benutzername in Dateipfaden werden entfernt.
tickets-attach-diagnostics = Diagnosedaten anhängen
tickets-attach-diagnostics-hint = Launcher-Version, System, Zustand des lokalen Servers und die letzten 200 Zeilen seines Protokolls. Keine Dateipfade.
tickets-preview = Anzeigen, was gesendet wird
tickets-preview-hint = Genau dieser Text wird mit dem Ticket gesendet. Es wird nichts gesendet, bevor du das Ticket abschickst.
tickets-preview-loading = Wird geladen…
tickets-preview-failed = Die Vorschau konnte nicht geladen werden.
tickets-preview-logs = === Protokolle des Launchers ===
tickets-preview-diagnostics = === Diagnosedaten ===
tickets-preview-none = Von diesem Computer wird nichts gesendet.
tickets-send = Ticket senden
tickets-sending = Wird gesendet…
tickets-upload-failed = Die Anhänge konnten nicht hochgeladen werden. Versuche es erneut.

## The conversation

tickets-attachments = Anhänge
tickets-answer = Deine Antwort
tickets-answer-send = Antwort senden
tickets-locked = Dieses Ticket ist seit mehr als 14 Tagen geschlossen, du kannst nicht mehr antworten. Eröffne ein neues.
tickets-off-title = Tickets sind deaktiviert
tickets-off = Tickets sind gerade deaktiviert. Versuche es später erneut.

## Screenshots

tickets-shots = Bildschirmfotos
tickets-shots-hint = PNG oder JPEG, bis zu 3 Dateien mit je 5{ "\u00A0" }MB. Du kannst auch ein Bild einfügen.
tickets-shots-add = Bildschirmfotos hinzufügen
tickets-shots-type = Ein Bildschirmfoto muss eine PNG- oder JPEG-Datei sein.
tickets-shots-size = Ein Bildschirmfoto darf höchstens 5{ "\u00A0" }MB groß sein.
tickets-shots-count = Du kannst höchstens 3 Bildschirmfotos hinzufügen.
tickets-shots-failed = Der Bildschirmfoto konnte nicht hochgeladen werden. Versuche es erneut.
tickets-shots-uploading = Wird hochgeladen…
tickets-shots-kept = Bildschirmfoto bereits hochgeladen
tickets-shots-remove = Entfernen
tickets-report-problem = Problem melden
