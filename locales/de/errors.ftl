# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: informal ("du")

## Status pages

# Followed by the request's id.
status-request-id = Anfrage-ID:
status-home = Zur Startseite
status-not-found-title = Seite nicht gefunden
status-not-found = Die gesuchte Seite gibt es nicht oder sie wurde verschoben.
status-csrf-title = Das Formular ist abgelaufen
status-csrf = Die Seite war zu lange geöffnet oder stammt von woanders. Geh zurück, lade die Seite neu und versuche es erneut.
status-unavailable-title = Dienst nicht verfügbar
status-unavailable = Wir können deine Anfrage gerade nicht bearbeiten. Bitte versuche es gleich noch einmal.
status-internal-title = Etwas ist schiefgelaufen
status-internal = Bei uns ist ein unerwarteter Fehler aufgetreten. Bitte versuche es gleich noch einmal.

## API errors

error-unknown = Etwas ist schiefgelaufen. Bitte versuche es erneut.
error-internal = Bei uns ist ein unerwarteter Fehler aufgetreten. Bitte versuche es gleich noch einmal.
error-rate_limited = Zu viele Versuche. Bitte versuche es gleich noch einmal.
error-rate_limited-retry =
    { $seconds ->
        [one] Zu viele Versuche. Bitte versuche es in { $seconds } Sekunde erneut.
       *[other] Zu viele Versuche. Bitte versuche es in { $seconds } Sekunden erneut.
    }
error-client-unknown_key = Der Dienst erkennt diesen Launcher nicht. Aktualisiere den Launcher.
error-auth-unauthenticated = Bitte melde dich an, um fortzufahren.
error-auth-banned = Dieses Konto wurde gesperrt.
error-auth-handoff_invalid = Der Anmeldelink ist ungültig oder abgelaufen. Bitte melde dich erneut an.
error-client-upgrade_required = Diese Launcher-Version wird nicht mehr unterstützt. Aktualisiere den Launcher.
error-steam-invalid_assertion = Steam hat die Anmeldung nicht bestätigt. Bitte versuche es erneut.
error-steam-replayed = Diese Steam-Anmeldung wurde bereits verwendet. Bitte melde dich erneut an.
error-steam-unavailable = Steam antwortet gerade nicht. Bitte versuche es später erneut.
error-steam-ticket_expired = Die Steam-Anmeldung ist abgelaufen. Bitte melde dich erneut an.
error-steam-already_linked = Dieses Steam-Konto ist bereits mit einem anderen Konto verknüpft.
error-token-invalid = Der Link ist ungültig.
error-token-expired = Der Link ist abgelaufen. Fordere einen neuen an.
error-user-email_taken = Diese Adresse gehört bereits zu einem anderen Konto.
error-page-not_found = Diese Seite gibt es nicht.
error-validation-failed = Korrigiere die markierten Felder.
error-display_name-length = Ein Anzeigename hat 3 bis 32 Zeichen.
error-display_name-invalid = Der Anzeigename enthält unzulässige Zeichen.
error-accept_terms-required = Akzeptiere die Nutzungsbedingungen, um fortzufahren.
error-email-invalid = Gib eine gültige E-Mail-Adresse ein.
error-email-unchanged = Das ist bereits deine aktuelle Adresse.
error-current_password-invalid = Dein aktuelles Passwort ist falsch.
error-body-invalid = Das Formular konnte nicht gelesen werden. Lade die Seite neu und versuche es erneut.
error-locale-unavailable = Diese Sprache ist nicht verfügbar.

## Creator programme

error-code-invalid = Ein Code besteht aus 3–20 Buchstaben (A–Z, ohne Umlaute) oder Ziffern.
error-code-reserved = Dieser Code kann nicht verwendet werden. Wähle einen anderen.
error-code-taken = Dieser Code ist bereits vergeben. Wähle einen anderen.
error-message-length = Deine Nachricht darf höchstens 500 Zeichen lang sein.
error-creator-threshold_not_met = Keiner deiner verknüpften Kanäle erreicht den Schwellenwert.
error-creator-already_applied = Du hast dich bereits beworben oder bist schon im Programm.
error-referral-code_not_found = Diesen Empfehlungscode gibt es nicht.
error-creator-scope_missing = Du hast den Zugriff auf deine Kanalstatistiken nicht erlaubt.

## Content

error-lesson-not_found = Diese Lektion gibt es nicht oder sie ist nicht mehr verfügbar.
error-course-not_found = Diesen Kurs gibt es nicht oder er ist nicht mehr verfügbar.
error-progress-empty = Es gibt noch keinen Fortschritt zum Speichern.

## The training catalogue

error-set-not_found = Dieses Set gibt es nicht oder es ist nicht mehr verfügbar.
error-arena-not_found = Diese Arena gibt es nicht oder sie ist nicht mehr verfügbar.
error-set-not_owner = Dieses Set gehört dir nicht.
error-set-invalid = Das Set enthält ungültige Daten. Korrigiere sie und versuche es erneut.
error-set-own = Das ist dein eigenes Set. Es ist auch ohne Speichern unter „Meine Sets“.
error-set-unknown_arenas = Das Set enthält Arenen, die es nicht zeigen darf. Veröffentliche sie oder nimm sie aus dem Set.
error-arena-revision_moved_on = Diese Arena hat sich inzwischen geändert. Lade die Seite neu und versuche es erneut.
error-set-changes_required = Die Moderation hat die Veröffentlichung dieses Sets zurückgenommen. Ändere es, bevor du es erneut veröffentlichst.
error-arena-not_owner = Das ist nicht deine Arena.
error-arena-format_mismatch = Diese Arena kann nicht kopiert werden: Sie liegt im alten Format vor, das nur gelesen werden kann.
error-set-too_many_arenas = Dieses Set hat zu viele Arenen für die Teambibliothek. Nimm einige heraus und versuche es erneut.
error-arena-in_team_library = Diese Arena ist bereits in der Teambibliothek.
error-set-in_team_library = Dieses Set ist bereits in der Teambibliothek.
error-report-own = Du kannst deine eigenen Inhalte nicht melden.
error-report-invalid = Die Meldung ist ungültig. Wähle einen Grund und versuche es erneut.
error-vote-own = Du kannst nicht über deine eigene Arena oder dein eigenes Set abstimmen.
error-vote-not_played = Spiel es zuerst: Abstimmen können nur Spieler mit einem Durchlauf.
error-vote-invalid = Die Stimme wurde nicht verstanden. Versuche es erneut.

## Valve match history and FACEIT

error-valve-auth_code_format = Ein Authentifizierungscode sieht so aus: XXXX-XXXXX-XXXX – Großbuchstaben und Ziffern.
error-valve-share_code_format = Ein Share-Code sieht so aus: CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Kopiere ihn vollständig.
error-valve-code_rejected = Steam hat diesen Code nicht akzeptiert. Prüfe ihn oder erzeuge einen neuen.
error-valve-share_code_expired = Steam hat diesen Share-Code nicht akzeptiert. Gib den Code deines neuesten Matches an, höchstens einen Monat alt.
error-valve-upstream_failed = Steam antwortet gerade nicht. Versuche es gleich noch einmal.
error-valve-unavailable = Die Verknüpfung des Valve-Matchverlaufs ist gerade nicht verfügbar.
error-faceit-account_not_found = Wir haben kein FACEIT-Konto gefunden, das mit deinem Steam-Konto verknüpft ist.
error-faceit-account_taken = Dieses FACEIT-Konto ist bereits mit einem anderen qorva-Konto verknüpft.
error-faceit-already_linked = Du hast bereits ein FACEIT-Konto verknüpft.

## Support tickets and teams

error-support-disabled = Tickets sind gerade deaktiviert.
error-support-ticket_not_found = Wir konnten dieses Ticket nicht finden.
error-support-ticket_locked = Dieses Ticket ist seit mehr als 14 Tagen geschlossen. Eröffne ein neues.
error-support-too_many_open = Du hast bereits drei offene Tickets. Warte auf eine Antwort oder bis eines geschlossen wird, bevor du ein weiteres sendest.
error-support-attachment_too_large = Diese Datei ist zu groß.
error-support-attachment_type = Dieser Dateityp wird nicht unterstützt. Hänge ein PNG- oder JPEG-Bild an.
error-support-attachment_invalid = Einer der Anhänge konnte nicht verwendet werden. Sende das Ticket erneut.
error-support-attachments_disabled = Anhänge sind gerade deaktiviert. Du kannst das Ticket trotzdem ohne Dateien senden.
error-title-empty = Gib einen Betreff für das Ticket ein.
error-title-length = Der Betreff darf höchstens 120 Zeichen lang sein.
error-title-line = Der Betreff muss in eine Zeile passen.
error-body-empty = Beschreibe, worum es geht.
error-body-length = Der Text darf höchstens 5000 Zeichen lang sein.
error-context-launcher_version = Die Launcher-Version konnte nicht gelesen werden. Aktualisiere den Launcher und versuche es erneut.
error-team-not_found = Dieses Team gibt es nicht oder du gehörst nicht dazu.
error-team-not_owner = Das kann nur der Besitzer des Teams.
error-team-member_not_found = Dieser Spieler ist nicht mehr im Team.
error-team-cannot_remove_owner = Der Besitzer kann das Team nicht verlassen. Übergib es zuerst an ein anderes Mitglied.
error-team-already_owner = Dieser Spieler ist bereits Besitzer des Teams.
error-team-owner_has_team = Dieser Spieler besitzt bereits ein anderes Team und kann dieses nicht übernehmen.
error-team-invite_invalid = Dieser Einladungslink ist ungültig oder nicht mehr aktiv.
error-team-full = Das Team ist voll.
error-team-already_member = Du bist bereits Mitglied dieses Teams.
error-name-invalid = Ein Teamname hat 2 bis 32 Zeichen.
error-role-invalid = Wähle eine Rolle: Spieler oder Trainer.
error-notice_version-invalid = Der Hinweis für neue Mitglieder hat sich geändert. Öffne den Link erneut.
