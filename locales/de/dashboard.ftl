# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: informal ("du")

## Messages after a redirect

flash-creator-connected = Konto verknüpft.
flash-creator-disconnected = Konto getrennt.
flash-creator-applied = Bewerbung gesendet. Wir teilen dir unsere Entscheidung mit.
flash-tickets-sent = Ticket gesendet. Die Antwort siehst du hier.
flash-tickets-sent-without-files = Ticket ohne Dateien gesendet: Anhänge sind gerade deaktiviert.
flash-tickets-answered = Antwort gesendet.
flash-lesson-completed = Lektion als abgeschlossen markiert.
flash-error-lesson-progress = Der Fortschritt konnte nicht gespeichert werden. Bitte versuche es erneut.
flash-error-creator-cancelled = Das Verknüpfen des Kontos wurde abgebrochen.
flash-error-creator-state = Die Verbindungssitzung ist abgelaufen oder stammt aus einem anderen Browser. Bitte versuche es erneut.
flash-error-creator-taken = Dieses Konto ist bereits mit einem anderen qorva-Spieler verknüpft.
flash-error-creator-scope = Du hast den Zugriff auf deine Kanalstatistiken nicht erlaubt. Bitte versuche es erneut und akzeptiere alle Berechtigungen.
flash-error-creator-platform = Die Plattform antwortet gerade nicht oder ist noch nicht verfügbar. Bitte versuche es später erneut.
flash-faceit-connected = FACEIT-Konto verknüpft. Deine ersten Matches erscheinen in wenigen Minuten.
flash-faceit-disconnected = FACEIT-Konto getrennt. Synchronisierte Matches wurden entfernt.
flash-error-faceit-not-found = Wir haben kein FACEIT-Konto gefunden, das mit deinem Steam-Konto verknüpft ist. Öffne in FACEIT die Verbindungseinstellungen, verknüpfe dieses Steam-Konto und versuche es erneut.
flash-error-faceit-taken = Dieses FACEIT-Konto ist bereits mit einem anderen qorva-Konto verknüpft.
flash-error-faceit-already-linked = Du hast bereits ein FACEIT-Konto verknüpft.
flash-error-faceit-upstream = FACEIT antwortet gerade nicht. Bitte versuche es gleich noch einmal.
flash-error-faceit-unavailable = Die Verknüpfung mit FACEIT ist vorübergehend nicht verfügbar.
flash-valve-connected = Valve-Matchverlauf verknüpft. Deine ersten Matches erscheinen in wenigen Minuten.
flash-valve-disconnected = Valve-Matchverlauf getrennt. Beide Codes wurden von unseren Servern gelöscht.
flash-team-link-created = Neuer Link bereit.
flash-team-link-deleted = Link deaktiviert.
flash-team-member-removed = Teammitglied entfernt.
flash-team-left = Du hast das Team verlassen.
flash-team-joined = Du bist dem Team beigetreten.
flash-team-renamed = Teamname gespeichert.
flash-team-role-changed = Rolle geändert.
flash-team-handed-over = Team übergeben.
flash-team-set-copied = Set in die Teambibliothek kopiert.
flash-team-arena-copied = Arena in die Teambibliothek kopiert.
flash-arena-copied-out = Arena in deine Arenen kopiert.

## Player dashboard

dashboard-title = Übersicht
dashboard-overview-eyebrow = // Übersicht
dashboard-overview-heading = Bereit fürs Training?
dashboard-steam-id = Steam-ID
dashboard-steam-profile = Steam-Profil
dashboard-soon = demnächst

## Player dashboard: sections under construction

section-soon-title = Dieser Bereich ist im Aufbau
section-soon-lead = Wir arbeiten daran. Schau bald wieder vorbei – den Start kündigen wir in deinen Benachrichtigungen an.
section-soon-back = Zurück zur Übersicht
lead-matchmaking = Schnelle 5v5-Matches gegen Spieler auf ähnlichem Niveau, auf unseren Servern.
lead-coach = Der Trainer vergleicht deine Statistiken mit dem Durchschnitt deines Rangs und schlägt vor, was du üben solltest.
lead-matches = Deine Matches von diesem Computer, aus dem Valve-Matchverlauf und von FACEIT, mit 2D-Wiederholung jeder Runde.
lead-sessions = Ein Protokoll deiner Trainingssitzungen: was du geübt hast, wie lange und mit welchem Ergebnis.
lead-community = Sets, Arenen und Lineups, die Spieler veröffentlicht haben.
lead-arenas = Alle veröffentlichten Arenen, vom Team und aus der Community, die bestbewerteten zuerst.
lead-sets = Offizielle Sets aus Arenen, vom qorva-Team zusammengestellt.
lead-lineups = Granaten-Lineups für jede Karte, mit dem Wurf auf dem Radar.
lead-my-sets = Die Sets, die du gebaut, und die, die du gespeichert hast.
lead-leaderboards = Bestwerte in den Trainingsmodi, wöchentlich und für die ganze Saison.
lead-academy = Kurse und Lektionen zu Mechanik, Granaten und Teamplay.
lead-bootcamp = Mehrtägige Trainingsprogramme mit einem Plan für jeden Tag.
lead-guide = So funktioniert der Launcher, Schritt für Schritt.
lead-support = Antworten auf häufige Fragen und Wege, uns zu erreichen.
lead-tickets = Deine Fragen und Meldungen an das Velmora-Team, mit den Antworten.
lead-connections = Die Konten, die mit deinem qorva-Profil verknüpft sind.
lead-privacy = Deine Einwilligungen, die Marketing-Einwilligung und das Löschen des Kontos.
lead-team = Lade dein Team ein, teilt Lineups und trainiert gemeinsam.

## Player dashboard: overview

coach-title = qorva-Trainer
coach-about = Über den Trainer
coach-sample = Beispieldaten
coach-strafe = Counter-Strafing
coach-spotted = Treffsicherheit nach dem Entdecken
coach-recoil = Rückstoßkontrolle
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Dein Durchschnitt in dieser Kategorie liegt bei
coach-better = besser um
coach-worse = schlechter um
coach-tail = als der Durchschnitt deines Rangs.
coach-keep = Um dieses Ergebnis zu halten oder zu verbessern, spiel das vorbereitete Übungsset.
coach-practice = Jetzt üben
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole },{ $tenth }{ "\u00A0" }%
coach-yours = Dein Durchschnitt
coach-target = Rangdurchschnitt
coach-chart = Diagramm der letzten zehn Sitzungen: dein Durchschnitt und der Durchschnitt deines Rangs
dashboard-sets-title = Offizielle Sets
dashboard-sets-all = Alle Sets
news-title = Neuigkeiten
news-tag-blog = Aus dem Blog
news-tag-new = Neu
news-tag-guide = Anleitung
news-crosshair-art = Profi-Fadenkreuze
news-crosshair-title = Die besten CS2-Fadenkreuze [2026]
news-crosshair-lead = Fadenkreuze gibt es in allen Formen und Größen – aber welches ist das beste? Wir haben die Fadenkreuze der Profis gesammelt, zeigen dir, wie du sie importierst, und helfen dir, dein eigenes zu finden.
news-crosshair-action = Weiterlesen
news-team-art = Trainiere mit deinem Team
news-team-title = Lade deine Freunde zu qorva ein
news-team-lead = Trainiert gemeinsam: eine geteilte Lineup-Bibliothek für das ganze Team und ein eigener Server für jeden Spieler.
news-team-action = Freunde einladen
news-changelog-art = Änderungsprotokoll
news-changelog-date = November 2026
news-changelog-title = Änderungsprotokoll – November 2026
news-changelog-lead = Eine Zusammenfassung dessen, was wir in den letzten Wochen geändert und hinzugefügt haben. Alle Details findest du im Blogbeitrag.
news-changelog-action = Lesen
news-lineups-art = Flugbahn-Vorschau
news-lineups-title = So übst du Granaten-Lineups
news-lineups-lead = Ein Video Schritt für Schritt: wie du ein Lineup in der Bibliothek findest, die Flugbahn der Granate auf deinem eigenen Server prüfst und es in deiner Sammlung speicherst.
news-lineups-action = Ansehen

## Profile

profile-title = Profil
profile-email-title = E-Mail-Adresse
profile-email-current = Aktuelle Adresse
profile-email-none = Keine E-Mail-Adresse
profile-email-pending = Wartet auf Bestätigung
profile-email-new = Neue E-Mail-Adresse
profile-current-password = Aktuelles Passwort
profile-email-submit = Bestätigungslink senden

## Creator programme

creator-title = Creator-Programm
creator-lead = CS2-Creator mit genügend großem Publikum bekommen einen eigenen Empfehlungscode. Neue Spieler, die ihn nutzen, werden belohnt – und du auch.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] Abonnent
       *[other] Abonnenten
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] Follower
       *[other] Follower
    }
creator-code-title = Dein Empfehlungscode
creator-code = Dein Code
creator-link = Link zum Teilen
creator-link-hint = Markiere den Link und kopiere ihn. Konten, die über den Link oder mit deinem Code erstellt werden, erhalten einen Rabatt.
creator-referrals-total = Geworbene Konten
creator-referrals-30d = Letzte 30 Tage
creator-chart-label = Geworbene Konten in den letzten 30 Tagen
# Followed by a date.
creator-below-threshold = Deine Kanäle liegen unter dem Schwellenwert seit
creator-below-threshold-hint = Nach der Karenzzeit kann ein Administrator deinen Creator-Status entziehen.
creator-platforms-title = Deine Kanäle
creator-threshold = Schwellenwert
creator-meets = Erreicht den Schwellenwert
creator-below = Unter dem Schwellenwert
creator-reauth = Die Plattform akzeptiert unseren Zugriff nicht mehr. Verknüpfe das Konto erneut, damit die Daten aktuell bleiben.
# Followed by the date of the last figure.
creator-refreshed = Aktualisiert
creator-reconnect = Erneut verknüpfen
creator-disconnect = Trennen
creator-not-connected = Nicht verknüpft.
# Followed by the platform's name.
creator-connect = Verknüpfen:
creator-unavailable = Demnächst
creator-application-title = Bewerbung
# Followed by the proposed code.
creator-pending = Über deine Bewerbung wurde noch nicht entschieden. Vorgeschlagener Code:
creator-approved = Du bist im Creator-Programm. Danke!
# Followed by the reason.
creator-rejected = Deine Bewerbung wurde abgelehnt. Grund:
# Followed by the reason.
creator-revoked = Dein Creator-Status wurde entzogen. Grund:
creator-apply-code = Vorgeschlagener Code
creator-apply-code-hint = 3–20 Buchstaben oder Ziffern, z.{ "\u00A0" }B. dein Kanalname. Ein Administrator kann ihn ändern.
creator-apply-message = Nachricht an den Administrator (optional)
creator-apply-submit = Bewerbung senden
creator-not-eligible = Verknüpfe ein Konto, das den Schwellenwert erreicht (bezahlte Abos auf Twitch oder Kick oder Follower auf TikTok), um dich zu bewerben.
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] { $percent }{ "\u00A0" }% Rabatt auf die erste Zahlung
       *[other] { $percent }{ "\u00A0" }% Rabatt auf die ersten { $payments } Zahlungen
    }
creator-referred-discount = Das bekommen geworbene Spieler

## Player dashboard: connected accounts

connections-title = Verknüpfte Konten
connections-steam-title = Steam
connections-steam-id = Steam-ID
connections-steam-open = Profil öffnen
connections-steam-note = Das Konto, mit dem du dich anmeldest. Es kann nicht getrennt werden.
connections-faceit-title = FACEIT
connections-faceit-lead = Wir verknüpfen das FACEIT-Konto, das mit deinem Steam-Konto verbunden ist
connections-faceit-lead-after = Deine Matches und Statistiken erscheinen im Statistik-Tab.
connections-faceit-connect = FACEIT verknüpfen
connections-faceit-soon = Demnächst
connections-faceit-unavailable = Die Verknüpfung mit FACEIT ist bald verfügbar.
connections-faceit-error = Wir konnten deine FACEIT-Verknüpfung nicht prüfen. Lade die Seite gleich neu.
connections-faceit-level = Stufe { $level } · { $elo } ELO
connections-faceit-synced = Synchronisiert
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] Match
       *[other] Matches
    }
# Followed by a date.
connections-faceit-last = zuletzt synchronisiert
connections-faceit-syncing = Die erste Synchronisierung läuft. Matches erscheinen in wenigen Minuten.
connections-faceit-disconnect = Trennen
connections-faceit-disconnect-note = Synchronisierte Matches werden entfernt.
connections-faceit-steam-mismatch = Dein FACEIT-Konto ist nicht mehr mit deinem Steam-Konto verbunden. Trenne es und verknüpfe es erneut.
connections-faceit-not-found = Wir finden dieses Konto bei FACEIT nicht mehr. Trenne es und verknüpfe es erneut.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = Valve-Matchverlauf
connections-valve-pill-none = Nicht verknüpft
connections-valve-pill-syncing = Erste Prüfung
connections-valve-pill-active = Aktiv
connections-valve-pill-attention = Braucht Aufmerksamkeit
connections-valve-lead = Damit findet der Launcher deine Premier-, Competitive- und Wingman-Matches von selbst. Du gibst einmalig zwei Codes aus Steam an. Nach deinem Steam-Passwort wird nie gefragt.
connections-valve-auth-code = Authentifizierungscode für das Spiel
connections-valve-share-code = Share-Code deines letzten Matches
connections-valve-help = Wo finde ich die? (öffnet die Steam-Hilfe)
connections-valve-connect = Verknüpfen
connections-valve-unavailable = Die Verknüpfung des Valve-Matchverlaufs ist bald verfügbar.
connections-valve-error = Wir konnten die Verknüpfung deines Valve-Matchverlaufs nicht prüfen. Lade die Seite gleich neu.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] Match gefunden
       *[other] Matches gefunden
    }
connections-valve-syncing = Die erste Prüfung läuft. Matches erscheinen in wenigen Minuten.
connections-valve-checked-now = Gerade eben geprüft
connections-valve-checked-minutes =
    { $count ->
        [one] Zuletzt vor { $count } Minute geprüft
       *[other] Zuletzt vor { $count } Minuten geprüft
    }
connections-valve-checked-hours =
    { $count ->
        [one] Zuletzt vor { $count } Stunde geprüft
       *[other] Zuletzt vor { $count } Stunden geprüft
    }
connections-valve-checked-date = Zuletzt geprüft am { $date }
connections-valve-disconnect = Trennen
connections-valve-disconnect-note = Beide Codes werden von unseren Servern gelöscht. Matches, die schon auf diesem Computer sind, bleiben.
connections-valve-code-rejected = Steam hat den Authentifizierungscode abgelehnt. Erzeuge einen neuen und verknüpfe erneut.
connections-valve-share-code-expired = Der gespeicherte Share-Code ist älter als einen Monat, und Steam akzeptiert ihn nicht mehr. Gib den Code deines neuesten Matches an.
connections-valve-kept =
    { $count ->
        [one] Das { $count } bisher gefundene Match bleibt in deiner Liste. Neue erscheinen wieder, sobald die Verknüpfung funktioniert.
       *[other] Die { $count } bisher gefundenen Matches bleiben in deiner Liste. Neue erscheinen wieder, sobald die Verknüpfung funktioniert.
    }

## Player dashboard: team

team-title = Dein Team
team-invite-link-label = Einladungslink
team-member-remove = Aus dem Team entfernen
team-leave-link = Team verlassen
team-link-generate-new = Neuer Link
team-link-disable = Link deaktivieren
team-link-create = Link erstellen
team-full-note = Keine freien Plätze – über diesen Link kommt niemand Neues hinzu
team-no-team-title = Du hast noch kein Team
team-no-team-lead = Trainiere zusammen mit deinen Freunden und teilt eine gemeinsame Lineup-Bibliothek. Bitte den Besitzer deines Teams um einen Einladungslink.
team-confirm-remove-title = Teammitglied entfernen
team-confirm-remove-prompt = Möchtest du { $name } wirklich aus dem Team entfernen?
team-confirm-remove-submit = Mitglied entfernen
team-confirm-leave-title = Team verlassen
team-confirm-leave-prompt = Möchtest du das Team { $team } wirklich verlassen? Du verlierst den Zugriff auf seine Bibliothek. Was du hinzugefügt hast, bleibt beim Team.
team-confirm-leave-submit = Team verlassen
team-confirm-cancel = Abbrechen
team-unnamed = Team von { $owner }
team-active-badge = Aktiv
team-paused-badge = Pausiert
team-state-paused = Dieses Team ist pausiert. Seine Bibliothek ist lesbar, aber Neues kann erst hinzugefügt werden, wenn es wieder aktiv ist.
team-stat-seats = Plätze
team-stat-roster = Kader
team-stat-arenas = Arenen
team-stat-sets = Trainingssets
team-tab-members = Mitglieder
team-tab-sets = Trainingssets
team-tab-arenas = Arenen
team-tab-lineups = Granaten-Lineups
team-choose = Team auswählen
team-choose-submit = Anzeigen
team-library-empty = Die Teambibliothek ist leer. Kopiere eines deiner Sets oder eine deiner Arenen hinein oder erstelle hier ein neues Set.
team-set-new = Neues Set
team-seats-label = { $taken } von { $total } Plätzen belegt
team-name-label = Teamname
team-name-hint = 2 bis 32 Zeichen. Lass das Feld leer, um den Namen zu entfernen; das Team heißt dann „{ $fallback }“.
team-name-save = Namen speichern
team-role-player = Spieler
team-role-coach = Trainer
team-col-player = Spieler
team-col-role = Rolle
team-col-since = Im Team seit
team-col-actions = Aktionen
team-free-seat = Freier Platz
team-member-owner-badge = Besitzer
team-member-you = Du
team-member-menu = Aktionen: { $name }
team-member-role-link = Rolle ändern
team-member-hand-over = Team übergeben
team-seat-title = Dein Platz
team-link-hint = Wer diesen Link öffnet, tritt dem Team bei, solange ein Platz frei ist. Ein neuer Link deaktiviert den alten.
team-link-copy = Link kopieren
team-role-label = Rolle
team-role-title = Rolle von { $name }
team-role-player-hint = Ändert und löscht, was er selbst zur Teambibliothek hinzugefügt hat.
team-role-coach-hint = Der Staff des Teams, auch Analysten und Manager. Ändert und löscht alles in der Teambibliothek.
team-role-hint = Jedes Mitglied belegt einen Platz, unabhängig von der Rolle.
team-role-save = Rolle speichern
team-confirm-hand-over-title = Team übergeben
team-confirm-hand-over-prompt = Möchtest du das Team { $team } wirklich an { $name } übergeben? Diese Person verwaltet dann den Kader, den Namen und den Einladungslink. Du bleibst im Team.
team-confirm-hand-over-submit = Übergeben

## Join team

team-join-title = Team beitreten
team-join-owner-label = Besitzer
team-join-seats-label = Freie Plätze
team-join-submit = Beitreten
team-join-own = Das ist dein Team
team-join-already-member = Du bist bereits Mitglied dieses Teams
team-join-full = Das Team ist voll
team-join-inactive = Der Link ist inaktiv – bitte den Besitzer um einen neuen
team-join-goto-team = Zum Team
team-join-team-label = Teamname
team-join-notice-title = Bevor du beitrittst
team-join-notice-members = Die Mitglieder des Teams sehen deinen Namen, dein Steam-Bild, deine Rolle und den Tag deines Beitritts.
team-join-notice-library = Was du zur Teambibliothek hinzufügst, bleibt beim Team.
team-join-notice-leaving = Wenn du das Team verlässt oder der Besitzer dich entfernt, verlierst du den Zugriff auf seine Bibliothek.
team-join-update-needed = Dieses Team benötigt einen neueren Launcher. Aktualisiere den Launcher und öffne den Link erneut.
