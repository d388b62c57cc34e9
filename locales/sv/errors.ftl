# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: informal ("du")

## Status pages

# Followed by the request's id.
status-request-id = Begärans ID:
status-home = Till startsidan
status-not-found-title = Sidan hittades inte
status-not-found = Sidan du letar efter finns inte eller har flyttats.
status-csrf-title = Formuläret har gått ut
status-csrf = Sidan var öppen för länge eller kom från någon annanstans. Gå tillbaka, uppdatera sidan och försök igen.
status-unavailable-title = Tjänsten är inte tillgänglig
status-unavailable = Vi kan inte hantera din begäran just nu. Försök igen om en stund.
status-internal-title = Något gick fel
status-internal = Ett oväntat fel uppstod hos oss. Försök igen om en stund.

## API errors

error-unknown = Något gick fel. Försök igen.
error-internal = Ett oväntat fel uppstod hos oss. Försök igen om en stund.
error-rate_limited = För många försök. Försök igen om en stund.
error-rate_limited-retry =
    { $seconds ->
        [one] För många försök. Försök igen om { $seconds } sekund.
       *[other] För många försök. Försök igen om { $seconds } sekunder.
    }
error-client-unknown_key = Tjänsten känner inte igen den här launchern. Uppdatera launchern.
error-auth-unauthenticated = Logga in för att fortsätta.
error-auth-banned = Det här kontot har spärrats.
error-auth-handoff_invalid = Inloggningslänken är ogiltig eller har gått ut. Logga in igen.
error-client-upgrade_required = Den här versionen av launchern stöds inte längre. Uppdatera launchern.
error-steam-invalid_assertion = Steam bekräftade inte inloggningen. Försök igen.
error-steam-replayed = Den här Steam-inloggningen har redan använts. Logga in igen.
error-steam-unavailable = Steam svarar inte just nu. Försök igen senare.
error-steam-ticket_expired = Steam-inloggningen har gått ut. Logga in igen.
error-steam-already_linked = Det här Steam-kontot är redan kopplat till ett annat konto.
error-token-invalid = Länken är ogiltig.
error-token-expired = Länken har gått ut. Be om en ny.
error-user-email_taken = Den här adressen används redan av ett annat konto.
error-page-not_found = Den här sidan finns inte.
error-validation-failed = Rätta de markerade fälten.
error-display_name-length = Ett visningsnamn har 3 till 32 tecken.
error-display_name-invalid = Visningsnamnet innehåller otillåtna tecken.
error-accept_terms-required = Godkänn användarvillkoren för att fortsätta.
error-email-invalid = Ange en giltig e-postadress.
error-email-unchanged = Det här är redan din nuvarande adress.
error-current_password-invalid = Ditt nuvarande lösenord är fel.
error-body-invalid = Formuläret kunde inte läsas. Uppdatera sidan och försök igen.
error-locale-unavailable = Det här språket är inte tillgängligt.

## Creator programme

error-code-invalid = En kod består av 3–20 bokstäver (A–Z, utan å, ä och ö) eller siffror.
error-code-reserved = Den här koden kan inte användas. Välj en annan.
error-code-taken = Den här koden är redan upptagen. Välj en annan.
error-message-length = Meddelandet får vara högst 500 tecken långt.
error-creator-threshold_not_met = Ingen av dina kopplade kanaler når gränsen.
error-creator-already_applied = Du har redan skickat en ansökan eller är redan med i programmet.
error-referral-code_not_found = Det finns ingen sådan värvningskod.
error-creator-scope_missing = Du gav inte den åtkomst som behövs för att läsa kanalens statistik.

## Content

error-lesson-not_found = Den här lektionen finns inte eller är inte längre tillgänglig.
error-course-not_found = Den här kursen finns inte eller är inte längre tillgänglig.
error-progress-empty = Det finns inga framsteg att spara än.

## The training catalogue

error-set-not_found = Den här samlingen finns inte eller är inte längre tillgänglig.
error-arena-not_found = Den här arenan finns inte eller är inte längre tillgänglig.
error-set-not_owner = Den här samlingen är inte din.
error-set-invalid = Samlingen innehåller ogiltiga uppgifter. Rätta dem och försök igen.
error-set-own = Det här är din egen samling. Den finns i Mina samlingar utan att du sparar den.
error-set-unknown_arenas = Samlingen innehåller arenor som den inte får visa. Publicera dem eller ta bort dem från samlingen.
error-arena-revision_moved_on = Den här arenan har ändrats under tiden. Uppdatera sidan och försök igen.
error-set-changes_required = Moderatorerna har avpublicerat den här samlingen. Ändra den innan du publicerar den igen.
error-arena-not_owner = Det här är inte din arena.
error-arena-format_mismatch = Den här arenan kan inte kopieras: den är sparad i det gamla formatet, som bara kan läsas.
error-set-too_many_arenas = Den här samlingen har för många arenor för lagets bibliotek. Ta bort några och försök igen.
error-arena-in_team_library = Den här arenan finns redan i lagets bibliotek.
error-set-in_team_library = Den här samlingen finns redan i lagets bibliotek.
error-report-own = Du kan inte anmäla ditt eget innehåll.
error-report-invalid = Anmälan är ogiltig. Välj ett skäl och försök igen.
error-vote-own = Du kan inte rösta på din egen arena eller samling.
error-vote-not_played = Spela först: bara spelare som har spelat kan rösta.
error-vote-invalid = Rösten kunde inte tolkas. Försök igen.

## Valve match history and FACEIT

error-valve-auth_code_format = En autentiseringskod ser ut så här: XXXX-XXXXX-XXXX – versaler och siffror.
error-valve-share_code_format = En delningskod ser ut så här: CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Kopiera hela koden.
error-valve-code_rejected = Steam godtog inte den här koden. Kontrollera den eller generera en ny.
error-valve-share_code_expired = Steam godtog inte den här delningskoden. Ange koden för din senaste match, som inte får vara äldre än en månad.
error-valve-upstream_failed = Steam svarar inte just nu. Försök igen om en stund.
error-valve-unavailable = Koppling av Valves matchhistorik är inte tillgänglig just nu.
error-faceit-account_not_found = Vi hittade inget FACEIT-konto kopplat till ditt Steam-konto.
error-faceit-account_taken = Det här FACEIT-kontot är redan kopplat till ett annat qorva-konto.
error-faceit-already_linked = Du har redan ett FACEIT-konto kopplat.

## Support tickets and teams

error-support-disabled = Supportärenden är avstängda just nu.
error-support-ticket_not_found = Vi hittade inte det här ärendet.
error-support-ticket_locked = Det här ärendet har varit stängt i mer än 14 dagar. Skapa ett nytt.
error-support-too_many_open = Du har redan tre öppna ärenden. Vänta på svar eller på att ett av dem stängs innan du skickar ett till.
error-support-attachment_too_large = Filen är för stor.
error-support-attachment_type = Den här filtypen stöds inte. Bifoga en PNG- eller JPEG-bild.
error-support-attachment_invalid = En av bilagorna kunde inte användas. Skicka ärendet igen.
error-support-attachments_disabled = Bilagor är avstängda just nu. Du kan ändå skicka ärendet utan filer.
error-title-empty = Ange en rubrik för ärendet.
error-title-length = Rubriken får vara högst 120 tecken.
error-title-line = Rubriken måste rymmas på en rad.
error-body-empty = Beskriv vad det gäller.
error-body-length = Texten får vara högst 5000 tecken.
error-context-launcher_version = Launcherns version kunde inte läsas. Uppdatera launchern och försök igen.
error-team-not_found = Laget finns inte, eller så är du inte med i det.
error-team-not_owner = Bara lagets ägare kan göra det här.
error-team-member_not_found = Den här spelaren är inte längre med i laget.
error-team-cannot_remove_owner = Ägaren kan inte lämna laget. Lämna först över det till en annan medlem.
error-team-already_owner = Den här spelaren äger redan laget.
error-team-owner_has_team = Den här spelaren äger redan ett annat lag och kan därför inte ta över det här.
error-team-invite_invalid = Den här inbjudningslänken är ogiltig eller inte längre aktiv.
error-team-full = Laget är fullt.
error-team-already_member = Du är redan medlem i det här laget.
error-name-invalid = Ett lagnamn har 2 till 32 tecken.
error-role-invalid = Välj en roll: spelare eller tränare.
error-notice_version-invalid = Informationen för nya medlemmar har ändrats. Öppna länken igen.
