# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: informal ("du")

## The page's frame

replay-your-team = Dein Team
replay-opponents = Gegner
replay-team-a = Team A
replay-team-b = Team B
replay-score-label = Spielstand
replay-radar = Radarkarte
replay-back-to-matches = Zurück zu den Matches
replay-loading = Runde wird geladen…
replay-load-failed = Die Runde konnte nicht geladen werden.
replay-no-radar = Deine CS2-Installation hat kein Radar für diese Karte. Die Wiederholung wird auf einem Raster gezeichnet.
replay-canvas-loading = Karte wird geladen…
replay-canvas = Runde { $n } von oben

## A match that cannot be played yet

replay-queued-title = Wartet darauf, gelesen zu werden…
replay-reading-title = Demo wird gelesen…
replay-reading-note = Wird auf diesem Computer gelesen. Nichts wird hochgeladen.
replay-failed-title = Diese Demo kann nicht gelesen werden

## The radar's tools

replay-show-label = Anzeigen
replay-names = Namen
replay-names-title = Spielernamen anzeigen
replay-view = Blickkegel
replay-view-short = Blick
replay-view-title = Anzeigen, wohin die Spieler schauen
replay-trails = Spuren
replay-shots = Schüsse
replay-tools-label = Werkzeuge
replay-draw = Zeichnen
replay-draw-title = Auf dem Radar zeichnen
replay-clear = Löschen
replay-clear-title = Zeichnung löschen
replay-zoom-out = Verkleinern
replay-zoom-in = Vergrößern
replay-zoom-reset = Ganze Karte
replay-zoom-reset-title = Ganze Karte anzeigen
replay-level-upper = Obere Ebene
replay-level-lower = Untere Ebene

## The team panels and the header

replay-you = du
replay-alive = { $alive }/{ $total } am Leben
replay-died-at = tot seit { $time }
replay-steered-by = gesteuert von { $name }
replay-away = getrennt
replay-health = Gesundheit { $hp }
replay-armor = Rüstung
replay-armor-helmet = Rüstung und Helm
replay-kit = Defuse-Kit
replay-kit-title = Entschärfungskit
replay-bomb-carried = Trägt die Bombe
replay-kind-smoke = Rauchgranate
replay-kind-flash = Blendgranate
replay-kind-he = Splittergranate
replay-kind-fire = Molotow
replay-kind-decoy = Täuschkörper
replay-round-n = Runde { $n }
replay-freeze = Freezetime
replay-bomb-planted = Bombe gelegt
replay-round-over = Runde vorbei
replay-paused = Pausiert

## The kill feed

replay-kills = Abschüsse
replay-kills-last = Letzte Abschüsse
replay-headshot = Kopfschuss
replay-wallbang = Durch die Wand
replay-through-smoke = Durch den Rauch
replay-noscope = Ohne Zielfernrohr
replay-attacker-blind = Schütze geblendet

## The rounds bar

replay-rounds = Runden
replay-sides-swap = Die Teams wechseln die Seiten
replay-overtime = Verlängerung { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Runde { $n }: gewonnen, { $reason }
replay-cell-lost = Runde { $n }: verloren, { $reason }
replay-cell-team = Runde { $n }: { $team } gewinnt, { $reason }
replay-cell-unknown = Runde { $n }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = alle ausgeschaltet
replay-reason-bomb = Bombe explodiert
replay-reason-defuse = Bombe entschärft
replay-reason-time = Zeit abgelaufen
replay-reason-other = sonstiger Grund
replay-buy-eco = Eco
replay-buy-force = Force-Buy
replay-buy-full = Full-Buy
replay-buy-pistol = Pistolenrunde

## The timeline

replay-timeline = Zeitleiste
replay-seek = Position in der Runde
replay-lane-markers = Momente
replay-lane-clock = Rundenuhr
replay-tl-planted = Bombe gelegt
replay-tl-defuse = Entschärfung begonnen
replay-tl-defused = Bombe entschärft
replay-tl-exploded = Bombe explodiert
replay-copy = Befehl kopieren
replay-copied = Kopiert
replay-copy-failed = Kopieren fehlgeschlagen
replay-copy-note = Füge ihn in die CS2-Konsole ein, um zu diesem Moment der Demo zu springen.
replay-copy-needs = Die Demo muss im Wiederholungsordner des Spiels liegen.
replay-marker-untraded_death = Tod ohne Trade
replay-marker-team_flash = Teamkollegen geblendet
replay-marker-died_with_grenades = Mit Granaten gestorben
replay-marker-lost_advantage = Runde trotz Überzahl verloren

## The controls

replay-controls = Wiedergabesteuerung
replay-playback = Wiedergabe
replay-play = Abspielen
replay-pause = Pausieren
replay-prev-round = Vorherige Runde
replay-next-round = Nächste Runde
replay-prev-kill = Vorheriger Abschuss
replay-next-kill = Nächster Abschuss
replay-step-back = Schritt zurück
replay-step-forward = Schritt vor
replay-speed = Tempo
replay-follow = Folgen
replay-follow-none = Niemandem
replay-key-play = Abspielen / Pause
replay-key-step = Schritt
replay-key-follow = Folgen
replay-key-all = Alle Tasten

## The list of keys

replay-keys-title = Tastenkürzel
replay-keys-play = Abspielen oder pausieren
replay-keys-step = Schritt zurück oder vor
replay-keys-sample = Um einen Messpunkt weiter
replay-keys-speed = Langsamer oder schneller
replay-keys-round = Vorherige oder nächste Runde
replay-keys-kill = Vorheriger oder nächster Abschuss
replay-keys-follow = Einem Spieler folgen
replay-keys-unfollow = Nicht mehr folgen
replay-keys-draw = Auf dem Radar zeichnen
replay-keys-zoom = Vergrößern, verkleinern oder ganze Karte
replay-keys-help = Diese Liste anzeigen
replay-keys-close = Schließen

## Markers and notes

replay-side-box = Momente und Notizen
replay-review = Analyse
replay-review-title = Sehenswerte Momente
replay-review-none = In diesem Match gibt es nichts zu analysieren.
replay-note = Notiz
replay-moment-at = R{ $n } · { $time }
replay-keys-moment = Nächsten Moment öffnen

## Notes

replay-note-add-title = Notiz zu diesem Moment hinzufügen
replay-note-at = Notiz in Runde { $n }, { $time }
replay-note-text = Notiztext
replay-note-drawing = Die Zeichnung auf dem Radar wird mit der Notiz gespeichert.
replay-note-local = Notizen bleiben auf diesem Computer.
replay-note-save = Notiz speichern
replay-note-cancel = Abbrechen
replay-note-close = Schließen
replay-note-delete = Löschen
replay-note-delete-sure = Endgültig löschen?
replay-note-delete-failed = Löschen fehlgeschlagen
replay-note-error = Die Notiz konnte nicht gespeichert werden. Versuche es erneut.
replay-note-error-empty = Schreib etwas oder zeichne etwas auf das Radar.
replay-note-error-text = Eine Notiz fasst höchstens 500 Zeichen.
replay-note-error-too_many = Dieses Match hat bereits 200 Notizen. Lösche eine, um eine weitere hinzuzufügen.
replay-note-error-strokes = Zu viel Zeichnung für eine Notiz. Lösche einen Teil und versuche es erneut.
replay-keys-note = Notiz hinzufügen

## Team view

replay-team-view = Teamansicht
replay-team-view-short = Teamsicht
replay-team-view-title = Nur zeigen, was dein Team gesehen hat
replay-keys-team = Teamansicht ein- oder ausschalten

## From the replay to the arena editor and to the game

replay-practise = Diese Runde üben
replay-practise-short = Üben
replay-practise-title = Diese Runde im Arena-Editor öffnen
replay-lineup = Ein Lineup daraus machen
replay-lineup-title = Diesen Wurf im Arena-Editor öffnen
replay-practise-starting = Arena-Editor wird gestartet…
replay-practise-started = Der Arena-Editor öffnet sich. Das Lesen der Demo dauert einen Moment.
replay-practise-error = Der Arena-Editor konnte nicht gestartet werden. Versuche es erneut.
replay-practise-error-match = Dieses Match ist nicht mehr in der Bibliothek.
replay-practise-error-demo-gone = Die Demo dieses Matches ist nicht mehr auf dem Laufwerk. Füge die Demo erneut hinzu, um damit zu üben.
replay-practise-error-demo = Die Demo konnte nicht für den Arena-Editor vorbereitet werden.
replay-practise-error-round = Das Match hat keine solche Runde.
replay-practise-error-player = Mit diesem Spieler kann nicht gespielt werden.
replay-practise-error-grenade = Die Runde hat keine solche Granate.
replay-game = Im Spiel
replay-game-title = Diesen Moment im Spiel ansehen
replay-game-heading = In CS2 ansehen
replay-game-lead = Kopiere den Befehl und füge ihn in die CS2-Konsole ein. Das Spiel öffnet die Demo an diesem Moment.
replay-game-copy = Befehl kopieren
