# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: formal ("vy")

## Status pages

# Followed by the request's id.
status-request-id = ID požadavku:
status-home = Zpět na úvodní stránku
status-not-found-title = Stránka nenalezena
status-not-found = Stránka, kterou hledáte, neexistuje nebo byla přesunuta.
status-csrf-title = Platnost formuláře vypršela
status-csrf = Stránka byla otevřená příliš dlouho nebo pochází odjinud. Vraťte se zpět, obnovte stránku a zkuste to znovu.
status-unavailable-title = Služba není dostupná
status-unavailable = Váš požadavek teď nemůžeme vyřídit. Zkuste to znovu za chvíli.
status-internal-title = Něco se pokazilo
status-internal = Na naší straně došlo k nečekané chybě. Zkuste to znovu za chvíli.

## API errors

error-unknown = Něco se pokazilo. Zkuste to znovu.
error-internal = Na naší straně došlo k nečekané chybě. Zkuste to znovu za chvíli.
error-rate_limited = Příliš mnoho pokusů. Zkuste to znovu za chvíli.
error-rate_limited-retry =
    { $seconds ->
        [one] Příliš mnoho pokusů. Zkuste to znovu za { $seconds } sekundu.
        [few] Příliš mnoho pokusů. Zkuste to znovu za { $seconds } sekundy.
       *[other] Příliš mnoho pokusů. Zkuste to znovu za { $seconds } sekund.
    }
error-client-unknown_key = Služba tento launcher nerozpoznala. Aktualizujte launcher.
error-auth-unauthenticated = Pro pokračování se přihlaste.
error-auth-banned = Tento účet byl zablokován.
error-auth-handoff_invalid = Odkaz pro přihlášení je neplatný nebo vypršel. Přihlaste se znovu.
error-client-upgrade_required = Tato verze launcheru už není podporována. Aktualizujte launcher.
error-steam-invalid_assertion = Steam přihlášení nepotvrdil. Zkuste to znovu.
error-steam-replayed = Toto přihlášení přes Steam už bylo použito. Přihlaste se znovu.
error-steam-unavailable = Steam momentálně neodpovídá. Zkuste to později.
error-steam-ticket_expired = Přihlášení přes Steam vypršelo. Přihlaste se znovu.
error-steam-already_linked = Tento účet Steam je už propojen s jiným účtem.
error-token-invalid = Odkaz je neplatný.
error-token-expired = Platnost odkazu vypršela. Požádejte o nový.
error-user-email_taken = Tato adresa už patří jinému účtu.
error-page-not_found = Tato stránka neexistuje.
error-validation-failed = Opravte označená pole.
error-display_name-length = Zobrazované jméno má 3 až 32 znaků.
error-display_name-invalid = Zobrazované jméno obsahuje nepovolené znaky.
error-accept_terms-required = Pro pokračování přijměte podmínky služby.
error-email-invalid = Zadejte platnou e-mailovou adresu.
error-email-unchanged = To už je vaše současná adresa.
error-current_password-invalid = Současné heslo není správné.
error-body-invalid = Formulář se nepodařilo načíst. Obnovte stránku a zkuste to znovu.
error-locale-unavailable = Tento jazyk není k dispozici.

## Creator programme

error-code-invalid = Kód má 3–20 písmen (A–Z, bez diakritiky) nebo číslic.
error-code-reserved = Tento kód nelze použít. Zvolte jiný.
error-code-taken = Tento kód je už obsazený. Zvolte jiný.
error-message-length = Zpráva může mít nejvýše 500 znaků.
error-creator-threshold_not_met = Žádný z vašich propojených kanálů nesplňuje hranici.
error-creator-already_applied = Žádost už jste odeslali, nebo už v programu jste.
error-referral-code_not_found = Takový doporučovací kód neexistuje.
error-creator-scope_missing = Neudělili jste přístup potřebný ke čtení statistik kanálu.

## Content

error-lesson-not_found = Tato lekce neexistuje nebo už není k dispozici.
error-course-not_found = Tento kurz neexistuje nebo už není k dispozici.
error-progress-empty = Zatím není žádný pokrok k uložení.

## The training catalogue

error-set-not_found = Tato sada neexistuje nebo už není k dispozici.
error-arena-not_found = Tato aréna neexistuje nebo už není k dispozici.
error-set-not_owner = Tato sada vám nepatří.
error-set-invalid = Sada obsahuje neplatná data. Opravte je a zkuste to znovu.
error-set-own = Toto je vaše vlastní sada. V Mých sadách je i bez uložení.
error-set-unknown_arenas = Sada obsahuje arény, které nesmí zobrazovat. Zveřejněte je nebo je ze sady odeberte.
error-arena-revision_moved_on = Tato aréna se mezitím změnila. Obnovte stránku a zkuste to znovu.
error-set-changes_required = Moderátoři zrušili zveřejnění této sady. Než ji znovu zveřejníte, upravte ji.
error-arena-not_owner = Toto není vaše aréna.
error-arena-format_mismatch = Tuto arénu nelze zkopírovat: je uložená ve starém formátu, který je jen pro čtení.
error-set-too_many_arenas = Tato sada má pro knihovnu týmu příliš mnoho arén. Některé odeberte a zkuste to znovu.
error-arena-in_team_library = Tato aréna už je v knihovně týmu.
error-set-in_team_library = Tato sada už je v knihovně týmu.
error-report-own = Vlastní obsah nemůžete nahlásit.
error-report-invalid = Hlášení není platné. Zvolte důvod a zkuste to znovu.
error-vote-own = Pro vlastní arénu nebo sadu nemůžete hlasovat.
error-vote-not_played = Nejdřív si zahrajte: hlasovat mohou jen hráči, kteří ji hráli.
error-vote-invalid = Hlasu jsme nerozuměli. Zkuste to znovu.

## Valve match history and FACEIT

error-valve-auth_code_format = Ověřovací kód vypadá takto: XXXX-XXXXX-XXXX – velká písmena a číslice.
error-valve-share_code_format = Kód pro sdílení vypadá takto: CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Zkopírujte ho celý.
error-valve-code_rejected = Steam tento kód nepřijal. Zkontrolujte ho nebo vygenerujte nový.
error-valve-share_code_expired = Steam tento kód pro sdílení nepřijal. Zadejte kód svého nejnovějšího zápasu, ne staršího než měsíc.
error-valve-upstream_failed = Steam momentálně neodpovídá. Zkuste to za chvíli.
error-valve-unavailable = Propojení historie zápasů Valve teď není k dispozici.
error-faceit-account_not_found = Nenašli jsme žádný účet FACEIT propojený s vaším účtem Steam.
error-faceit-account_taken = Tento účet FACEIT je už propojen s jiným účtem qorva.
error-faceit-already_linked = Účet FACEIT už máte propojený.

## Support tickets and teams

error-support-disabled = Požadavky na podporu jsou momentálně vypnuté.
error-support-ticket_not_found = Tento požadavek jsme nenašli.
error-support-ticket_locked = Tento požadavek je uzavřený déle než 14 dní. Vytvořte nový.
error-support-too_many_open = Už máte tři otevřené požadavky. Než pošlete další, počkejte na odpověď nebo na uzavření některého z nich.
error-support-attachment_too_large = Tento soubor je příliš velký.
error-support-attachment_type = Tento typ souboru není podporován. Přiložte obrázek PNG nebo JPEG.
error-support-attachment_invalid = Jednu z příloh se nepodařilo použít. Odešlete požadavek znovu.
error-support-attachments_disabled = Přílohy jsou momentálně vypnuté. Požadavek můžete odeslat i bez souborů.
error-title-empty = Zadejte předmět požadavku.
error-title-length = Předmět může mít nejvýše 120 znaků.
error-title-line = Předmět se musí vejít na jeden řádek.
error-body-empty = Popište, o co jde.
error-body-length = Text může mít nejvýše 5000 znaků.
error-context-launcher_version = Verzi launcheru se nepodařilo zjistit. Aktualizujte launcher a zkuste to znovu.
error-team-not_found = Takový tým neexistuje nebo v něm nejste.
error-team-not_owner = To může udělat jen vlastník týmu.
error-team-member_not_found = Tento hráč už v týmu není.
error-team-cannot_remove_owner = Vlastník nemůže tým opustit. Nejdřív ho předejte jinému členovi.
error-team-already_owner = Tento hráč už je vlastníkem týmu.
error-team-owner_has_team = Tento hráč už vlastní jiný tým, a proto nemůže převzít tento.
error-team-invite_invalid = Tento odkaz s pozvánkou je neplatný nebo už není aktivní.
error-team-full = Tým je plný.
error-team-already_member = Už jste členem tohoto týmu.
error-name-invalid = Název týmu má 2 až 32 znaků.
error-role-invalid = Zvolte roli: hráč, nebo trenér.
error-notice_version-invalid = Upozornění pro nové členy se změnilo. Otevřete odkaz znovu.
