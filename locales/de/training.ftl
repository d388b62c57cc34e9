# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: informal ("du")

## The filter bar

filters-label = Listenfilter
filters-search = Suchen
filters-map = Karte
filters-map-all = Alle Karten
filters-category = Kategorie
filters-unavailable = Filter sind vorerst nicht verfügbar: Der Server hat sie nicht gesendet.
filters-more = Weitere Filter
filters-tag = Schlagwörter
filters-sort = Reihenfolge
filters-sort-recommended = Empfohlen
filters-sort-popular = Am häufigsten gespeichert
filters-sort-newest = Neueste
filters-sort-name = Alphabetisch
filters-apply = Anwenden
filters-clear = Filter zurücksetzen

## The Play button

play-soon = Spielen aus dem Launcher ist bald möglich.
play-failed = Das Spiel konnte nicht gestartet werden. Versuche es erneut.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } Set
       *[other] { $count } Sets
    }
sets-empty = Hier gibt es noch keine Sets.
sets-empty-filtered = Kein Set passt zu diesen Filtern.
sets-page = Seite { $page } von { $pages }
sets-prev = Zurück
sets-next = Weiter
sets-pager = Seiten der Liste
community-build = Eigenes Set erstellen
community-tab-sets = Trainingssets
community-tab-arenas = Arenen
community-tab-lineups = Granaten-Lineups

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } Arena
       *[other] { $count } Arenen
    }
set-saves =
    { $count ->
        [one] { $count }-mal gespeichert
       *[other] { $count }-mal gespeichert
    }
set-by = Von { $name }
set-added-by = hinzugefügt von { $name }
set-official = Offiziell
set-yours = Dein Set
arena-yours = Deine
set-edit = Bearbeiten
set-private = Privat
set-published = Veröffentlicht
set-changes-required = Änderungen nötig
set-play = Spielen
set-save = Speichern
set-saved = Gespeichert
set-unsave = Aus den gespeicherten entfernen
set-copy = Kopie erstellen
set-copy-name = { $name } (Kopie)
set-copy-to-team = In die Teambibliothek kopieren
arena-copy-to-team = In die Teambibliothek kopieren
arena-copy-to-mine = In meine Arenen kopieren
set-empty-tile = Leeres Set
set-how-title = So wird gespielt
set-order-random = Arenen in zufälliger Reihenfolge
set-order-fixed = Arenen in fester Reihenfolge
set-repeat =
    { $count ->
        [one] Jede Arena muss { $count }-mal geschafft werden.
       *[other] Jede Arena muss { $count }-mal geschafft werden.
    }
set-endless = Endlos: Nach der letzten Arena geht es von vorn los.
set-skip =
    { $count ->
        [one] Eine Arena wird nach { $count } Fehlversuch übersprungen.
       *[other] Eine Arena wird nach { $count } Fehlversuchen übersprungen.
    }
set-arenas-title = Arenen
set-arenas-none = Dieses Set hat noch keine Arenen.
set-arenas-missing =
    { $count ->
        [one] { $count } Arena dieses Sets ist nicht mehr verfügbar.
       *[other] { $count } Arenen dieses Sets sind nicht mehr verfügbar.
    }
set-arena-cleared = Geschafft
set-arena-not-cleared = Nicht geschafft
set-arena-not-played = Nicht gespielt
set-arena-play = Spielen
set-arena-add = Zu einem Set hinzufügen
set-arena-add-new = Neues Set
set-flash-saved = Set gespeichert. Du findest es unter „Meine Sets“.
set-flash-unsaved = Set aus deinen gespeicherten Sets entfernt.
set-flash-copied = Die Kopie ist fertig. Sie ist jetzt dein privates Set.
set-flash-created = Set erstellt.
set-flash-arena-added = Arena zum Set hinzugefügt.
set-flash-arena-already = Die Arena ist bereits in diesem Set.

## Search

search-title = Suche
search-label = Katalog durchsuchen
search-placeholder = Sets, Arenen, Lineups…
search-submit = Suchen
search-ask = Gib ein, wonach du suchst.
search-heading = Ergebnisse für „{ $q }“
search-none = Nichts gefunden für „{ $q }“.
search-group-sets = Trainingssets
search-group-arenas = Arenen
search-group-lineups = Granaten-Lineups
search-show-all = Alle anzeigen
search-all-results = Alle Ergebnisse
search-group-failed = Dieser Teil der Ergebnisse konnte nicht geladen werden.

## Lineups

lineups-practise = Üben
lineups-arena = In der Arena { $name }
lineups-count =
    { $count ->
        [one] { $count } Lineup
       *[other] { $count } Lineups
    }
lineups-empty = Hier gibt es noch keine Lineups.
lineups-empty-filtered = Kein Lineup passt zu diesen Filtern.
lineups-grenade = Granate
lineups-grenade-all = Alle Granaten
lineups-throw = Wurf
lineups-throw-all = Alle Würfe
lineups-from = Herkunft
lineups-from-published = Offiziell und Community
lineups-from-official = Offiziell
lineups-from-community = Aus der Community
lineups-from-mine = Meine
lineups-from-team = Vom Team
lineups-map-view = Würfe auf der Karte
lineups-map-hint = Der Ring zeigt, wo du wirfst, der Punkt, wo die Granate landet. Klicke auf einen Wurf, um ihn in der Liste hervorzuheben.
lineups-level-upper = Obere Ebene
lineups-level-lower = Untere Ebene

## My sets

my-sets-built = Von mir erstellt
my-sets-saved = Gespeichert
my-sets-built-empty = Du hast noch kein Set erstellt.
my-sets-saved-empty = Du hast noch kein Set gespeichert.
my-sets-none-match = Keines deiner Sets passt zu diesen Filtern.
my-sets-new = Neues Set
my-sets-new-name = Name des Sets
my-sets-create = Erstellen
my-sets-flash-deleted = Set gelöscht.

## The set builder

builder-view-page = Seite des Sets
builder-find-title = Arenen hinzufügen
builder-find-none = Keine Arena passt.
builder-find-section = Herkunft
builder-section-published = Offiziell und Community
builder-section-official = Offiziell
builder-section-community = Aus der Community
builder-section-mine = Meine Arenen
builder-section-team = Vom Team
builder-category-all = Alle Kategorien
builder-add = Hinzufügen
builder-in-set = Im Set
builder-items-title = Arenen des Sets
builder-items-empty = Das Set ist leer. Füge Arenen aus der Liste unter „Arenen hinzufügen“ hinzu.
builder-map-changes =
    { $count ->
        [one] In dieser Reihenfolge wechselt die Karte { $count }-mal.
       *[other] In dieser Reihenfolge wechselt die Karte { $count }-mal.
    }
builder-group = Nach Karte gruppieren
builder-up = Nach oben
builder-down = Nach unten
builder-remove = Aus dem Set entfernen
builder-drag = Zum Sortieren ziehen
builder-arena-missing = Arena nicht verfügbar
builder-arena-blocked = Nicht veröffentlicht
builder-settings-title = Name und Spielweise
builder-name = Name des Sets
builder-description = Beschreibung
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } von { $max } Zeichen
    }
builder-random = Arenen in zufälliger Reihenfolge
builder-repeat = Erfolge pro Arena
builder-endless = Endlos: nach der letzten Arena von vorn beginnen
builder-skip = Arena nach so vielen Fehlversuchen überspringen (0 = nie)
builder-save = Speichern
builder-publish-title = Veröffentlichung
builder-publish = Veröffentlichen
builder-unpublish = Veröffentlichung zurücknehmen
builder-publish-hint = Ein veröffentlichtes Set kann jeder Spieler finden. Es darf nur veröffentlichte Arenen enthalten.
builder-delete = Set löschen
builder-delete-confirm = Dieses Set löschen? Das kann nicht rückgängig gemacht werden.
builder-delete-yes = Ja, löschen
builder-publish-blocked = Das Set kann nicht veröffentlicht werden: Die markierten Arenen sind nicht veröffentlicht. Veröffentliche sie im Editor oder nimm sie aus dem Set.
builder-changes-required = Die Moderation hat die Veröffentlichung dieses Sets zurückgenommen. Ändere es, bevor du es erneut veröffentlichst.
builder-flash-saved = Gespeichert.
builder-flash-published = Set veröffentlicht.
builder-flash-unpublished = Veröffentlichung des Sets zurückgenommen.
builder-error-name = Der Name hat 1 bis 80 Zeichen.
builder-error-description = Die Beschreibung hat höchstens 280 Zeichen.
builder-error-repeat = Gib eine Zahl von 1 bis 99 ein.
builder-error-skip = Gib eine Zahl von 0 bis 99 ein.

## Reports

report-open = Melden
report-title-set = Dieses Set melden
report-title-arena = Diese Arena melden
report-reason-impossible = Nicht zu schaffen
report-reason-low_quality = Schlechte Qualität
report-reason-offensive = Anstößig
report-reason-wrong_category = Falsche Kategorie
report-note = Anmerkung (optional)
report-send = Meldung senden
report-sent = Die Meldung wurde gesendet. Danke.

## Notices from staff

notice-title = Hinweise der Moderation
notice-failed = Die Hinweise der Moderation konnten gerade nicht geladen werden.
notice-unpublished-arena = Die Moderation hat die Veröffentlichung deiner Arena „{ $name }“ zurückgenommen.
notice-unpublished-set = Die Moderation hat die Veröffentlichung deines Sets „{ $name }“ zurückgenommen.
notice-deleted-arena = Die Moderation hat deine Arena „{ $name }“ gelöscht.
notice-deleted-set = Die Moderation hat dein Set „{ $name }“ gelöscht.
notice-reason = Grund: { $reason }
notice-arena-hint = Ändere die Arena im Editor. Sobald sie sich geändert hat, kannst du sie wieder veröffentlichen.
notice-dismiss = Ausblenden
notice-dismiss-all = Alle ausblenden
notice-empty = Keine neuen Benachrichtigungen
notice-bell =
    { $count ->
        [one] { $count } neuer Hinweis der Moderation
       *[other] { $count } neue Hinweise der Moderation
    }

## Arenas

filters-sort-voted = Bestbewertet
filters-sort-updated = Zuletzt geändert
arenas-section = Bereich
arenas-section-all = Alle
arenas-section-official = Offiziell
arenas-section-community = Aus der Community
arenas-count =
    { $count ->
        [one] { $count } Arena
       *[other] { $count } Arenen
    }
arenas-empty = Es ist noch keine Arena veröffentlicht.
arenas-empty-community = Spieler haben noch keine Arena veröffentlicht.
arenas-empty-filtered = Keine Arena passt zu diesen Filtern.
arena-lineups = Lineups in dieser Arena
arena-lineups-none = Diese Arena hat keine Lineups.
arena-sets = Sets mit dieser Arena
arena-sets-none = Noch kein veröffentlichtes Set enthält diese Arena.
arena-sets-more =
    { $count ->
        [one] { $count } Set enthält diese Arena
       *[other] { $count } Sets enthalten diese Arena
    }

## Votes

vote-group = Deine Bewertung
vote-up = Gut
vote-down = Schlecht
vote-up-hint = Dafür stimmen: Das ist gut
vote-down-hint = Dagegen stimmen: Das muss besser werden
vote-withdraw = Deine Stimme: zum Zurückziehen drücken
vote-changed = Seit deiner Stimme geändert
vote-changed-set = Seit deiner Stimme geändert
vote-none = Noch keine Stimmen
vote-result =
    { $count ->
        [one] { $share }{ "\u00A0" }% · { $count } Stimme
       *[other] { $share }{ "\u00A0" }% · { $count } Stimmen
    }
vote-count =
    { $count ->
        [one] { $count } Stimme
       *[other] { $count } Stimmen
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } Prozent positiv, { $count } Stimme
       *[other] { $share } Prozent positiv, { $count } Stimmen
    }
vote-off-own-arena = Du kannst nicht über deine eigene Arena abstimmen
vote-off-own-set = Du kannst nicht über dein eigenes Set abstimmen
vote-off-not-played = Spiel diese Arena, um abzustimmen
vote-off-not-played-set = Spiel eine seiner Arenen, um abzustimmen
search-sort-relevance = Beste Treffer

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Spielszene
showcase-still-start = Anfang
showcase-still-overview = Von oben
showcase-still-view = Standbild { $n }
showcase-step-stand = Standort
showcase-step-aim = Zielen
showcase-step-landing = Landung
showcase-alt-gameplay = Spielszene der Arena
showcase-alt-start = Die Arena zu Beginn
showcase-alt-overview = Die Arena von oben
showcase-alt-stand = Standort: wo du stehst
showcase-alt-aim = Zielen: die Sicht des Spielers beim Wurf
showcase-alt-landing = Landung: wo die Granate landet
showcase-alt-lineup-gameplay = Spielszene des Wurfs
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Spielszene · { $shot }
showcase-shot-throw = Wurf
showcase-shot-flight = Flug
showcase-shot-landing = Landung
showcase-caption-solution = Ein aufgezeichneter Durchlauf
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }s
showcase-caption-first = Die ersten { $shown }{ "\u00A0" }s von { $seconds }{ "\u00A0" }s
showcase-caption-kills =
    { $count ->
        [one] { $count } Abschuss
       *[other] { $count } Abschüsse
    }
showcase-caption-level = Bot-Stufe: { $name }
showcase-difficulty-easy = leicht
showcase-difficulty-normal = mittel
showcase-difficulty-hard = schwer
showcase-difficulty-expert = Experte
showcase-difficulty-nightmare = Albtraum
showcase-difficulty-smart = clever
showcase-caption-stills = Bilder der Arena
showcase-caption-chapter = { $n } von { $count }
showcase-more = +{ $count }
showcase-caption-aim = Ziele auf den markierten Punkt und wirf.
showcase-preparing = Bilder werden vorbereitet…
showcase-paused = Bilder sind pausiert, solange CS2 läuft.
showcase-rendering = Wird gerendert…
showcase-no-install = Für Bilder wird CS2 auf diesem Computer benötigt.
showcase-no-map = Diese Karte ist nicht in deiner CS2-Installation.
showcase-no-device = Für die Bilder konnte keine Grafikkarte genutzt werden.
showcase-failed = Das Bild konnte nicht gerendert werden.
showcase-owner-no-solution = Zeichne im Editor einen Durchlauf dieser Arena auf, um hier ihre Spielszene zu zeigen.
showcase-landing-unchecked = Landung noch nicht geprüft
showcase-landing-by-hand = siehe Hinweis zum Wurf
showcase-play = Spielszene abspielen
showcase-pause = Pausieren
showcase-fullscreen = Vollbild
showcase-time = Zeit der Spielszene

## A lineup's own page

lineup-fact-click = Maustaste
lineup-fact-arena = Zugehörige Arena
lineup-click-left = Links
lineup-click-right = Rechts
lineup-click-both = Beide
lineup-open-arena = Arena öffnen
lineup-others = Weitere Lineups in dieser Arena
lineup-on-map = Auf der Karte
