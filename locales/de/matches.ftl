# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: informal ("du")

## The page

matches-lead = Deine CS2-Matches mit einer 2D-Wiederholung jeder Runde. Demos werden auf diesem Computer gelesen.
matches-open = Demo öffnen…
matches-scan = Nach neuen Demos suchen
matches-drop-hint = oder eine .dem-Datei auf das Fenster ziehen

## What is going on

matches-progress-reading = { $name } wird gelesen…
matches-progress-copying = { $name } wird kopiert…
matches-progress-reading-match = Das Match auf { $map } vom { $date } wird gelesen…
matches-progress-copying-match = Das Match auf { $map } vom { $date } wird kopiert…
matches-progress-queued =
    { $count ->
        [one] { $count } Demo wartet darauf, gelesen zu werden
       *[other] { $count } Demos warten darauf, gelesen zu werden
    }
matches-progress-picking = Datei wird ausgewählt…

## Filters and the list's head

matches-filter-source = Quelle
matches-filter-map = Karte
matches-source-all = Alle Quellen
matches-source-other = Dateien
matches-map-all = Alle Karten
matches-list-title = Deine Matches
matches-count =
    { $count ->
        [one] { $count } Match
       *[other] { $count } Matches
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
       *[other] { $count } bereit
    }
matches-checked-now = gerade eben geprüft
matches-checked-minutes =
    { $count ->
        [one] vor { $count } Minute geprüft
       *[other] vor { $count } Minuten geprüft
    }
matches-checked-hours =
    { $count ->
        [one] vor { $count } Stunde geprüft
       *[other] vor { $count } Stunden geprüft
    }
matches-col-result = Ergebnis
matches-col-state = Zustand
matches-empty-filtered = Kein Match passt zu diesen Filtern.

## A row

matches-unknown = Unbekanntes Match
matches-result-won = Gewonnen
matches-result-lost = Verloren
matches-result-draw = Unentschieden
matches-result-teams = Ergebnis nach Teams: Du hast nicht mitgespielt
matches-replay = Wiederholung
matches-state-queued = Wartet
matches-state-reading = Wird gelesen
matches-state-copying = Wird kopiert
matches-state-ready = Bereit
matches-state-not-yours = Nicht dein Match
matches-state-gone = Demo fehlt
matches-state-failed = Nicht lesbar
matches-note-queued = Die Demo wird der Reihe nach gelesen.
matches-note-reading = Die Demo wird auf diesem Computer gelesen.
matches-note-not-yours = Du hast in diesem Match nicht mitgespielt. Die Wiederholung funktioniert, aber deine Statistiken werden nicht gezählt.
matches-note-gone = Die Demo-Datei ist nicht mehr auf dem Laufwerk.
matches-rounds =
    { $count ->
        [one] { $count } Runde
       *[other] { $count } Runden
    }
matches-demo-kept = Demo aufbewahrt ({ $size })
matches-demo-in-place = Demo am Speicherort gelesen
matches-failed-unreadable = Mit einer neueren Spielversion erstellt oder beschädigt. Aktualisiere den Launcher: Die Demo bleibt erhalten und wird nach dem Update erneut gelesen.
matches-failed-unknown-build = Mit einer Spielversion erstellt, die dieser Launcher noch nicht kennt. Aktualisiere den Launcher.
matches-failed-truncated = Die Demo ist unvollständig. Vielleicht wurde sie noch heruntergeladen oder aufgezeichnet.
matches-failed-not-a-demo = Diese Datei ist keine CS2-Demo.
matches-failed-csgo = Das ist eine CS:GO-Demo. Nur CS2-Demos können gelesen werden.
matches-failed-no-rounds = Die Demo enthält keine gespielte Runde.
matches-failed-io = Die Demo-Datei konnte nicht vom Laufwerk gelesen werden.
matches-forget = Aus der Liste entfernen
matches-forget-note = Das Match und seine Notizen werden von diesem Computer entfernt. Eine Demo außerhalb des Launcher-Ordners bleibt, wo sie ist.
matches-forget-confirm = Dieses Match entfernen?

## A match without a demo: how to get it

matches-state-no-demo = Keine Demo
matches-note-no-demo-faceit = Lade die Demo im Matchraum auf FACEIT herunter.
matches-note-no-demo-faceit-drop = Zieh sie dann auf dieses Fenster.
matches-note-no-demo-valve = Valve bietet diese Demo nicht mehr an. Du kannst sie in CS2 noch herunterladen, solange sie dort verfügbar ist.
matches-found-on = gefunden am { $date }
matches-room = Matchraum
matches-get = So bekommst du die Demo
matches-get-region = Serverregion
matches-get-game = Direkt in CS2
matches-get-step-watch = Öffne „Zuschauen“ im Hauptmenü des Spiels.
matches-get-step-yours = Wähle „Deine Matches“.
matches-get-step-download = Such dieses Match und klicke auf die Download-Schaltfläche.
matches-get-game-note = Der Launcher findet die heruntergeladene Demo von selbst.
matches-get-console = Über die Konsole
matches-get-console-note = Füge diesen Befehl in die CS2-Konsole ein:
matches-copy = Kopieren
matches-copied = Kopiert
matches-copy-failed = Kopieren fehlgeschlagen
matches-reported-unknown = Der Dienst konnte nicht sagen, ob alle deine Matches gefunden wurden.
matches-reported-newest = Nur deine neuesten Matches wurden gefunden.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }MB
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }GB
matches-size-gb-whole = { $whole }{ "\u00A0" }GB

## The storage line and its settings

matches-storage = Speicher
matches-storage-kept = belegt
matches-storage-of = von
matches-storage-unlimited = unbegrenzt
matches-storage-change = Ändern
matches-settings-budget = Speicherplatz für Demos
matches-settings-budget-note = Belegen die Demos mehr, werden zuerst die ältesten entfernt. Ihre Matches bleiben in der Liste.
matches-settings-downloads = Im Downloads-Ordner nach Demos suchen
matches-settings-save = Speichern

## The empty list

matches-empty-eyebrow = // Matches
matches-empty-title = Noch keine Matches
matches-way-valve-title = Valve-Matchverlauf
matches-way-valve = Verknüpfe deinen Matchverlauf, dann erscheinen deine Premier-, Competitive- und Wingman-Matches hier von selbst.
matches-way-valve-where = Unter „Verknüpfte Konten“ verknüpfen
matches-way-faceit-title = FACEIT
matches-way-faceit = Verknüpfe FACEIT und lade die Demos aus den Matchräumen herunter.
matches-way-faceit-manage = FACEIT verwalten
matches-way-file-title = Eine Demo-Datei
matches-way-file = Öffne eine .dem-Datei von diesem Computer. In CS2 heruntergeladene Demos werden von selbst gefunden.
matches-drop-title = Demo hier ablegen
matches-drop-also = Du kannst Demo-Dateien auch jederzeit auf dieses Fenster ziehen.

## The file dialog

matches-dialog-title = CS2-Demo öffnen
matches-dialog-filter = CS2-Demos
matches-dialog-accept = Öffnen

## Messages after an action

flash-matches-scanned = Neue Demos gefunden. Sie werden gelesen.
flash-matches-scanned-none = Keine neuen Demos gefunden.
flash-matches-settings-saved = Einstellungen gespeichert.
flash-error-matches-settings = Die Einstellungen konnten nicht gespeichert werden.
flash-matches-forgotten = Match entfernt.
flash-error-matches-not-a-demo = Diese Datei ist keine CS2-Demo.

## Overlays: the player's places on a map across matches

overlays-title = Positionskarten
overlays-lead = Wo du stirbst, wo du Abschüsse erzielst und wo deine Granaten landen – über alle gelesenen Matches auf diesem Computer.
overlays-side = Seite
overlays-side-both = Beide
overlays-layers = Ebenen
overlays-deaths = Tode
overlays-kills = Abschüsse
overlays-canvas = Die Karte von oben mit deinen Positionen
overlays-loading = Wird geladen…
overlays-load-failed = Die Positionskarten konnten nicht geladen werden.
overlays-none = Keine deiner Positionen auf dieser Karte auf dieser Seite.
overlays-no-radar = Deine CS2-Installation hat kein Radar für diese Karte. Die Positionen werden auf einem Raster gezeichnet.
overlays-hint = Klicke auf eine Markierung, um die Wiederholung 3{ "\u00A0" }s vor diesem Moment zu öffnen. Das Mausrad zoomt, Ziehen verschiebt die Karte.
overlays-empty-title = Noch kein gelesenes Match
overlays-empty = Positionskarten entstehen aus den Matches, deren Demos der Launcher gelesen hat. Öffne eine Demo unter „Meine Matches“.
overlays-skipped =
    { $count ->
        [one] { $count } Match, in dem du nicht spielst, wird ausgelassen.
       *[other] { $count } Matches, in denen du nicht spielst, werden ausgelassen.
    }
overlays-left-out =
    { $count ->
        [one] Die neuesten 200 Matches werden gezeigt; { $count } älteres wird ausgelassen.
       *[other] Die neuesten 200 Matches werden gezeigt; { $count } ältere werden ausgelassen.
    }
overlays-mark-deaths = Dein Tod · Runde { $n }
overlays-mark-kills = Dein Abschuss · Runde { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · Runde { $n }
overlays-kills-title = Wo die Spieler standen, die du getötet hast
overlays-kind-smoke = Rauchgranate
overlays-kind-flash = Blendgranate
overlays-kind-he = Splittergranate
overlays-kind-fire = Molotow
overlays-kind-decoy = Täuschkörper

## Demo downloads

matches-download = Demo herunterladen
matches-download-again = Erneut herunterladen
matches-download-resume = Download fortsetzen
matches-download-cancel = Abbrechen
matches-state-resolving = Demo wird gesucht
matches-state-downloading = Download { $percent }{ "\u00A0" }%
matches-state-downloading-size = Download { $size }
matches-state-checking = Wird geprüft
matches-state-download-stopped = Download angehalten
matches-state-download-damaged = Demo beschädigt
matches-state-source-gone = Demo nicht mehr angeboten
matches-note-download-kept = { $received } von { $total } gespeichert; der Download setzt dort wieder an.
matches-note-resolving-long = Die Suche nach der Demo dauert länger als üblich.
matches-note-valve-keeps = Valve bewahrt Demos nur wenige Wochen auf.
matches-note-valve-keeps-until = Valve bewahrt diese Demo etwa bis { $date } auf.
matches-note-source-gone-valve = Valve bietet diese Demo nicht mehr an.
matches-note-download-quota = Du hast heute schon viele Demos heruntergeladen. Versuche es morgen erneut.
matches-note-download-busy = Der Dienst ist ausgelastet. Versuche es gleich noch einmal.
matches-note-download-unavailable = Die Demo kann gerade nicht heruntergeladen werden.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = Die Verbindung kam nicht zustande oder brach ab, bevor die ganze Demo da war. Versuche es gleich noch einmal.
matches-note-stopped-too-large = Die Demo ist größer, als der Launcher annimmt.
matches-note-stopped-io = Die Demo konnte nicht auf diesem Computer gespeichert werden.
