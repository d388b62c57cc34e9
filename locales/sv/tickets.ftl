# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: informal ("du")

## The list

tickets-title = Supportärenden
tickets-lead = Rapportera ett fel, en idé eller en fråga och läs teamets svar här.
tickets-new = Nytt ärende
tickets-back = Alla ärenden
tickets-empty-title = Inga ärenden än
tickets-empty = Du har inga ärenden än. Om något inte fungerar eller om du har en idé, skriv till oss.
tickets-unread = Nytt svar
tickets-fixed-in = Åtgärdat i { $version }
tickets-kind-bug = Fel
tickets-kind-idea = Förslag
tickets-kind-account = Konto
tickets-kind-question = Fråga
tickets-status-open = Öppet
tickets-status-in_progress = Pågår
tickets-status-waiting_for_player = Väntar på dig
tickets-status-resolved = Löst
tickets-status-closed = Stängt
tickets-status-unknown = Okänd status
tickets-attachment-screenshot = Skärmbild
tickets-attachment-logs = Launcherns loggar
tickets-attachment-diagnostics = Diagnostik
tickets-author-player = Du
tickets-author-staff = Velmora-teamet

## A new ticket

tickets-new-lead = Berätta vad som hände. Ju fler detaljer du ger, desto snabbare kan vi lösa det.
tickets-kind = Typ
tickets-subject = Ämne
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } av { $max } tecken
    }
tickets-description = Beskrivning
tickets-attach = Vad som ska bifogas från den här datorn
tickets-attach-logs = Bifoga launcherns loggar
tickets-attach-logs-hint = De senaste 2{ "\u00A0" }MB. Tokens, lösenord, e-post- och IP-adresser och ditt användarnamn i filsökvägar tas bort.
tickets-attach-diagnostics = Bifoga diagnostik
tickets-attach-diagnostics-hint = Launcherversion, system, den lokala serverns läge och de sista 200 raderna i dess logg. Inga filsökvägar.
tickets-preview = Visa vad som skickas
tickets-preview-hint = Exakt den här texten följer med ärendet. Inget skickas förrän du skickar ärendet.
tickets-preview-loading = Läser in…
tickets-preview-failed = Förhandsvisningen kunde inte läsas in.
tickets-preview-logs = === Launcherns loggar ===
tickets-preview-diagnostics = === Diagnostik ===
tickets-preview-none = Inget från den här datorn skickas.
tickets-send = Skicka ärendet
tickets-sending = Skickar…
tickets-upload-failed = Bilagorna kunde inte laddas upp. Försök igen.

## The conversation

tickets-attachments = Bilagor
tickets-answer = Ditt svar
tickets-answer-send = Skicka svar
tickets-locked = Det här ärendet har varit stängt i mer än 14 dagar, så du kan inte längre svara. Skapa ett nytt.
tickets-off-title = Ärenden är avstängda
tickets-off = Supportärenden är avstängda just nu. Försök igen senare.

## Screenshots

tickets-shots = Skärmbilder
tickets-shots-hint = PNG eller JPEG, upp till 3 filer på 5{ "\u00A0" }MB vardera. Du kan också klistra in en bild.
tickets-shots-add = Lägg till skärmbilder
tickets-shots-type = En skärmbild måste vara en PNG- eller JPEG-fil.
tickets-shots-size = En skärmbild får vara högst 5{ "\u00A0" }MB.
tickets-shots-count = Du kan lägga till högst 3 skärmbilder.
tickets-shots-failed = Skärmbilden kunde inte laddas upp. Försök igen.
tickets-shots-uploading = Laddar upp…
tickets-shots-kept = Skärmbilden är redan uppladdad
tickets-shots-remove = Ta bort
tickets-report-problem = Rapportera ett problem
