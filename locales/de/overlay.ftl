# Tovrin launcher — the in-game overlay over CS2.
# Address: informal ("du")

## The overlay

overlay-title = qorva – Overlay
overlay-in-game = CS2 · im Spiel
overlay-minimized = Spiel minimiert – es kehrt zurück, sobald du etwas auswählst
overlay-close = Overlay schließen
# Follows the key combination shown as key caps.
overlay-close-hint = zum Schließen
overlay-greeting = Bereit, { $name }?
overlay-greeting-anonymous = Bereit?
overlay-eyebrow = Deine Abos
overlay-tab-routines = Routinen
overlay-tab-bootcamps = Trainingslager
overlay-play = Spielen
overlay-by = von { $author }
overlay-minutes = { $count }{ "\u00A0" }Min.
overlay-drills =
    { $count ->
        [one] { $count } Übung
       *[other] { $count } Übungen
    }
overlay-bootcamp-day = Tag { $day } von { $days }
overlay-bootcamp-today = Heute
overlay-bootcamp-final = Finale
overlay-empty-routines = Du hast noch keine Routine abonniert.
overlay-empty-bootcamps = Du nimmst noch an keinem Trainingslager teil.
overlay-empty-cta = Im Launcher stöbern
overlay-connect-eyebrow = Wird gestartet
overlay-connect-kind-routine = Trainingsroutine
overlay-connect-kind-bootcamp = Trainingslager · heutige Routine
overlay-step-find = Server wird gesucht
overlay-step-prepare = Playlist wird vorbereitet
overlay-step-join = Verbindung zum Server
overlay-server = { $region } · { $ping }{ "\u00A0" }ms · { $tick } Tick
overlay-connected = Verbunden (Entwurf)
overlay-back-to-game = Zurück ins Spiel…
overlay-cancel = Abbrechen
overlay-signed-out-title = Im Launcher anmelden
overlay-signed-out = Routinen und Trainingslager erscheinen hier, sobald du angemeldet bist.
overlay-offline-title = Keine Verbindung
overlay-offline = Wir erreichen die qorva-Server nicht. Prüfe deine Verbindung und versuche es erneut.
overlay-update-title = Update erforderlich
overlay-update = Aktualisiere den Launcher, um das Overlay zu nutzen.
overlay-not-found-title = Nicht gefunden
overlay-not-found = Dieser Eintrag ist nicht mehr in deinen Abos.
overlay-error-title = Etwas ist schiefgelaufen
overlay-error = Das Overlay konnte nicht geladen werden. Versuche es erneut oder öffne den Launcher.
overlay-open-launcher = Launcher öffnen
overlay-back = Zurück zur Liste
flash-error-overlay-shortcut = Das Tastenkürzel Strg+Umschalt+Feststelltaste ist von einem anderen Programm belegt oder wird vom System nicht unterstützt. Das Overlay im Spiel funktioniert nicht.
