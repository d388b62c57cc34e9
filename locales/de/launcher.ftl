# Tovrin launcher — status screens, update banners and launcher messages.
# Address: informal ("du")

## Offline, licences and updates

launcher-offline-title = Keine Verbindung zum Server
launcher-licences = Open-Source-Lizenzen
launcher-licences-title = Lizenzen
launcher-licences-intro = Velmora verwendet Open-Source-Bibliotheken. Deren Lizenzen verlangen die folgenden Hinweise:
launcher-licences-back = Zurück zur Übersicht
launcher-offline = Wir können keine Verbindung zu den qorva-Servern herstellen. Prüfe deine Internetverbindung.
launcher-retry = Erneut versuchen
launcher-update-required-title = Update erforderlich
launcher-update-required = Deine Launcher-Version ist veraltet (mindestens erforderlich: { $min }).
launcher-update-required-plain = Deine Launcher-Version ist veraltet.
launcher-update-now = Jetzt aktualisieren
launcher-update-available = Version { $version } ist verfügbar.
launcher-update-downloading = Update wird heruntergeladen…
launcher-update-downloaded = { $size } heruntergeladen
launcher-update-installing = Update wird installiert…
launcher-update-failed = Das Update konnte nicht installiert werden. Bitte lade die neue Version manuell herunter.
launcher-update-pkexec-missing = Das Update konnte nicht installiert werden: Es braucht pkexec (das Debian-Paket pkexec) und einen polkit-Agenten. Installiere pkexec oder lade die neue Version manuell herunter.
launcher-download = Installationsprogramm herunterladen

## Steam sign-in in the browser

launcher-steam-creates-account = Noch kein Konto? Mit der Anmeldung über Steam wird eines erstellt.
launcher-steam-waiting-title = Weiter im Browser
launcher-steam-waiting = Melde dich im geöffneten Browserfenster mit Steam an. Danach kehrst du automatisch hierher zurück.
launcher-steam-reopen = Browser erneut öffnen
launcher-steam-cancel = Abbrechen
launcher-steam-expired = Die Anmeldung hat zu lange gedauert. Bitte versuche es erneut.
launcher-browser-failed = Der Systembrowser konnte nicht geöffnet werden.
launcher-creator-continue-in-browser = Schließe das Verknüpfen deines Kontos im Browser ab. Nach der Bestätigung kehrst du automatisch hierher zurück.
launcher-vault-unavailable = Du bist angemeldet, aber die Sitzung konnte auf diesem Computer nicht gespeichert werden. Beim nächsten Mal musst du dich erneut anmelden.

## Window buttons

launcher-window-minimize = Minimieren
launcher-window-maximize = Maximieren
launcher-window-restore = Wiederherstellen
launcher-window-close = Schließen

## Arena editor

launcher-editor-open = Arena-Editor
launcher-editor-open-title = Arena-Editor öffnen
launcher-editor-edit-arena = Im Editor bearbeiten
launcher-editor-edit-arena-title = Diese Arena im Arena-Editor öffnen
launcher-editor-missing = Der Arena-Editor ist nicht installiert, und dieser Launcher kann ihn nicht installieren.
launcher-editor-failed = Der Arena-Editor konnte nicht gestartet werden.
launcher-editor-installing = Der Arena-Editor wird installiert… Er startet, sobald er bereit ist.
launcher-editor-install-failed = Der Arena-Editor konnte nicht installiert werden. Bitte versuche es erneut.

## First set-up: CS2 folder and server

setup-title = Einrichtung
setup-step = Einrichtung · { $step } / 2
setup-later = Später
setup-cs2-title = Counter-Strike 2 finden
setup-cs2-lead = Velmora braucht ein installiertes CS2, um richtig zu funktionieren.
# Followed by the folder.
setup-cs2-found = CS2 wurde gefunden in:
setup-cs2-several = Es wurden mehrere CS2-Installationen gefunden. Wähle die, mit der du spielst.
setup-cs2-updating = Steam lädt CS2 herunter oder aktualisiert es. Warte, bis es fertig ist – wir prüfen alle paar Sekunden.
setup-cs2-none = CS2 wurde auf diesem Computer nicht gefunden.
setup-cs2-no-steam = Steam wurde nicht gefunden. Das Spiel wird über Steam gestartet, daher wird es benötigt.
setup-cs2-install = CS2 über Steam installieren
setup-cs2-recheck = Erneut prüfen
setup-cs2-pick = Ordner wählen…
setup-cs2-pick-title = CS2-Ordner wählen
setup-cs2-pick-accept = Auswählen
launcher-dialog-cancel = Abbrechen
launcher-files-dialog-title-one = Datei wählen
launcher-files-dialog-title-many = Dateien wählen
launcher-files-dialog-accept = Öffnen
launcher-files-dialog-pictures = Bilder
launcher-files-dialog-accepted = Passende Dateien
setup-cs2-not-cs2 = Das ist kein CS2-Ordner. Wähle den Ordner „Counter-Strike Global Offensive“ deiner Steam-Bibliothek.
setup-cs2-continue = Weiter
setup-server-title = Server wählen
setup-server-lead = Arenen werden auf deinem eigenen CS2-Server gespielt. Wähle, wo er laufen soll.
setup-server-local = Auf diesem Computer
setup-server-local-lead = Der Launcher installiert und startet den Server für dich. Empfohlen.
setup-server-remote = Ich hoste ihn selbst
setup-server-remote-lead = Nutze einen CS2-Server, den du selbst betreibst, mit installiertem Velmora-Plugin.
setup-server-unavailable-layer = Auf einem Mac läuft der Server in CrossOver, wo auch das Spiel läuft. CrossOver oder CS2 in einer seiner Flaschen wurde nicht gefunden.
setup-server-unavailable-soon = Auf diesem System noch nicht verfügbar.
setup-server-instructions = So richtest du deinen eigenen Server ein
setup-remote-host = Adresse
setup-remote-port = Portnummer
setup-remote-rcon = RCON-Passwort
setup-remote-rcon-required = Gib das RCON-Passwort des Servers ein.
setup-remote-join = Serverpasswort (optional)
setup-remote-join-invalid = Das Passwort darf keine Leerzeichen, Anführungszeichen oder Semikolons enthalten.
setup-remote-network = Der Launcher spricht über RCON mit dem Server. Stelle sicher, dass der Port von diesem Computer aus erreichbar ist.
setup-remote-public = Diese Adresse liegt außerhalb deines Netzwerks. Das Passwort und das Token werden unverschlüsselt gesendet. Ich habe verstanden.
setup-remote-test = Verbindung testen
setup-remote-ok = Verbunden. Plugin-Version { $version }.
setup-finish = Fertig

## Game-server states and errors

server-preparing = Server wird vorbereitet…
server-prepare-download = Serverdateien werden heruntergeladen…
server-prepare-verify = Dateien werden geprüft…
server-prepare-folder = Serverordner wird vorbereitet…
server-starting = Server wird gestartet…
server-ready = Der Server läuft.
server-stopped = Der Server ist gestoppt.
server-stopping = Server wird gestoppt…
server-waiting-update = Warte, bis das CS2-Update abgeschlossen ist.
server-not-chosen = Noch kein Server gewählt.
pill-not-chosen = Kein Server
pill-unavailable = Nicht verfügbar
pill-preparing = Vorbereitung
pill-failed = Fehler
pill-stopped = Gestoppt
pill-starting = Wird gestartet
pill-ready = Bereit
pill-stopping = Wird gestoppt
pill-waiting-update = Wartet auf Update
pill-remote-ok = Verbunden
pill-remote-problem = Keine Verbindung
pill-play-working = Wird gesendet…
pill-play-connect = Server beitreten
pill-play-failed = Fehlgeschlagen
server-unavailable = Der Server auf diesem Computer ist nicht verfügbar.
server-failed = Der Server konnte nicht gestartet werden.
server-remote-ok = Dein Server ist verbunden.
server-remote-problem = Dein Server ist nicht erreichbar.
server-start = Server starten
server-stop = Server stoppen
server-retry = Erneut versuchen
server-error-offline = Keine Netzwerkverbindung. Die Add-ons konnten nicht heruntergeladen werden.
server-error-no-release = Die Add-ons für dieses System sind noch nicht verfügbar.
server-error-signature = Die heruntergeladenen Dateien haben die Prüfung nicht bestanden. Es wurde nichts installiert.
server-error-disk-full = Nicht genug Speicherplatz.
server-error-write-denied = In den Ordner des Servers kann nicht geschrieben werden.
server-error-no-links = Auf diesem Laufwerk lassen sich die Verknüpfungen, die der Server braucht, nicht anlegen.
server-error-file-missing = Eine Serverdatei fehlt. Falls ein Virenschutzprogramm sie entfernt, füge eine Ausnahme hinzu und repariere die Installation.
server-error-cs2-missing = CS2 ist nicht mehr im gespeicherten Ordner.
server-error-cs2-updating = Steam aktualisiert CS2. Der Server startet nach dem Update.
server-error-api-unreachable = Velmora ist nicht erreichbar.
server-error-steamclient-missing = steamclient.so von Steam fehlt (~/.steam/sdk64). Starte Steam einmal und versuche es erneut.
server-error-layer-no-drive = Die CrossOver-Flasche hat kein Laufwerk, das zum Ordner des Servers führt. Füge in der Wine-Konfiguration der Flasche unter „Laufwerke“ ein Laufwerk für „/“ hinzu.
server-error-upgrade-required = Dieser Launcher ist zu alt. Aktualisiere ihn.
server-error-signed-out = Melde dich an, um den Server zu starten.
server-error-port-busy = Kein freier Port für den Server.
# The page shows the last lines of the server's log under it.
server-error-exited = Der Server wurde beim Start beendet. Die letzten Zeilen seines Protokolls:
server-error-timeout = Der Server hat nicht rechtzeitig geantwortet.
server-error-plugin-missing = Auf dem Server ist kein Velmora-Plugin.
server-error-password-overridden = Der Server auf diesem Computer hat sein eigenes RCON-Passwort abgelehnt: Eine Datei im cfg-Ordner des Spiels (game/csgo/cfg) setzt mit rcon_password ein anderes. Entferne diese Zeile und starte den Server erneut.
server-error-newer-program = Eine neuere Version des Launchers oder des Editors betreibt den Server. Aktualisiere diesen Launcher, um diesen Server zu nutzen.
server-error-token-refused = Der Server hat das Spieler-Token nicht akzeptiert.
server-error-play-no-session = Der Server hat kein gültiges Spieler-Token. Versuche es erneut.
server-error-target-not-found = Dieses Set oder diese Arena wurde nicht gefunden.
server-error-target-no-map = Der Server hat die Karte dieser Arena nicht.
server-error-bad-address = Das ist keine Adresse und kein Hostname.
server-error-unreachable = Der Server antwortet unter dieser Adresse und diesem Port nicht.
server-error-refused-password = Der Server hat das RCON-Passwort abgelehnt. Korrigiere es, bevor du es erneut versuchst.
server-error-plugin-too-old = Das Plugin auf dem Server ist zu alt für diesen Launcher. Aktualisiere es.
server-error-launcher-too-old = Das Plugin auf dem Server ist neuer als dieser Launcher. Aktualisiere den Launcher.

## Game settings and showcase setting

game-title = Spiel
game-cs2-folder = CS2-Ordner
game-server = Spielserver
game-server-settings = Servereinstellungen
game-autostart = Server mit dem Launcher starten
showcase-setting-title = Arena-Bilder
showcase-setting-hint = Der Launcher zeichnet Bilder und kurze Clips von Arenen aus deinen CS2-Dateien. Dafür nutzt er jedes Mal kurz die Grafikkarte.
showcase-setting-on = Arena-Bilder auf diesem Computer rendern
showcase-setting-off = Arena-Bilder werden nicht gerendert
showcase-setting-clear = Bilder löschen
showcase-setting-size = Bilder belegen { $size }
flash-showcase-cleared = Die Bilder wurden gelöscht. Sie werden neu gezeichnet, wenn du ihre Seiten öffnest.
game-repair = Server reparieren
game-reset = Einrichtung zurücksetzen
# Followed by the folder.
game-server-home = Serverordner:
game-setup-unfinished = Die Einrichtung ist nicht abgeschlossen. Schließ sie ab, um Arenen zu spielen.

## Play and launch questions

play-starting = Server und Spiel werden gestartet…
play-connect-copy = Tritt dem Server über die Spielkonsole bei
game-launch = CS2 starten
game-launch-command = Per Konsolenbefehl beitreten
launch-already = Du bist bereits auf dem Server.
launch-ask-title = CS2 starten?
launch-ask-set = Das Set wartet auf dem Server. Starte das Spiel, um es zu spielen.
launch-ask-arena = Die Arena wartet auf dem Server. Starte das Spiel, um sie zu spielen.
launch-ask-lineup = Das Lineup wartet auf dem Server. Starte das Spiel, um es zu üben.
launch-ask-command = Kopiere den Befehl und füge ihn in die CS2-Konsole ein.
launch-ask-cancel = Nicht jetzt
play-sent = An das Spiel gesendet.
play-held = Gesendet. Es startet, sobald du auf dem Server bist.
play-sending = Wird an das Spiel gesendet…
