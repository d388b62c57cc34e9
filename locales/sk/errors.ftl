# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: formal ("vy")

## Status pages

# Followed by the request's id.
status-request-id = ID požiadavky:
status-home = Späť na úvodnú stránku
status-not-found-title = Stránka sa nenašla
status-not-found = Stránka, ktorú hľadáte, neexistuje alebo bola presunutá.
status-csrf-title = Platnosť formulára vypršala
status-csrf = Stránka bola otvorená príliš dlho alebo pochádza odinakiaľ. Vráťte sa späť, obnovte stránku a skúste to znova.
status-unavailable-title = Služba nie je dostupná
status-unavailable = Vašu požiadavku teraz nemôžeme vybaviť. Skúste to znova o chvíľu.
status-internal-title = Niečo sa pokazilo
status-internal = Na našej strane došlo k neočakávanej chybe. Skúste to znova o chvíľu.

## API errors

error-unknown = Niečo sa pokazilo. Skúste to znova.
error-internal = Na našej strane došlo k neočakávanej chybe. Skúste to znova o chvíľu.
error-rate_limited = Príliš veľa pokusov. Skúste to znova o chvíľu.
error-rate_limited-retry =
    { $seconds ->
        [one] Príliš veľa pokusov. Skúste to znova o { $seconds } sekundu.
        [few] Príliš veľa pokusov. Skúste to znova o { $seconds } sekundy.
       *[other] Príliš veľa pokusov. Skúste to znova o { $seconds } sekúnd.
    }
error-client-unknown_key = Služba nerozpoznala tento launcher. Aktualizujte launcher.
error-auth-unauthenticated = Ak chcete pokračovať, prihláste sa.
error-auth-banned = Tento účet bol zablokovaný.
error-auth-handoff_invalid = Odkaz na prihlásenie je neplatný alebo vypršal. Prihláste sa znova.
error-client-upgrade_required = Táto verzia launchera už nie je podporovaná. Aktualizujte launcher.
error-steam-invalid_assertion = Steam prihlásenie nepotvrdil. Skúste to znova.
error-steam-replayed = Toto prihlásenie cez Steam už bolo použité. Prihláste sa znova.
error-steam-unavailable = Steam momentálne neodpovedá. Skúste to neskôr.
error-steam-ticket_expired = Prihlásenie cez Steam vypršalo. Prihláste sa znova.
error-steam-already_linked = Tento účet Steam je už prepojený s iným účtom.
error-token-invalid = Odkaz je neplatný.
error-token-expired = Platnosť odkazu vypršala. Požiadajte o nový.
error-user-email_taken = Táto adresa už patrí inému účtu.
error-page-not_found = Táto stránka neexistuje.
error-validation-failed = Opravte označené polia.
error-display_name-length = Zobrazované meno má 3 až 32 znakov.
error-display_name-invalid = Zobrazované meno obsahuje nepovolené znaky.
error-accept_terms-required = Ak chcete pokračovať, prijmite podmienky služby.
error-email-invalid = Zadajte platnú e-mailovú adresu.
error-email-unchanged = To je už vaša súčasná adresa.
error-current_password-invalid = Súčasné heslo nie je správne.
error-body-invalid = Formulár sa nepodarilo načítať. Obnovte stránku a skúste to znova.
error-locale-unavailable = Tento jazyk nie je k dispozícii.

## Creator programme

error-code-invalid = Kód má 3 – 20 písmen (A – Z, bez diakritiky) alebo číslic.
error-code-reserved = Tento kód nemožno použiť. Zvoľte iný.
error-code-taken = Tento kód je už obsadený. Zvoľte iný.
error-message-length = Správa môže mať najviac 500 znakov.
error-creator-threshold_not_met = Žiadny z vašich prepojených kanálov nespĺňa hranicu.
error-creator-already_applied = Žiadosť ste už odoslali alebo už v programe ste.
error-referral-code_not_found = Taký odporúčací kód neexistuje.
error-creator-scope_missing = Neudelili ste prístup potrebný na čítanie štatistík kanála.

## Content

error-lesson-not_found = Táto lekcia neexistuje alebo už nie je k dispozícii.
error-course-not_found = Tento kurz neexistuje alebo už nie je k dispozícii.
error-progress-empty = Zatiaľ nie je žiadny pokrok na uloženie.

## The training catalogue

error-set-not_found = Táto sada neexistuje alebo už nie je k dispozícii.
error-arena-not_found = Táto aréna neexistuje alebo už nie je k dispozícii.
error-set-not_owner = Táto sada vám nepatrí.
error-set-invalid = Sada obsahuje neplatné údaje. Opravte ich a skúste to znova.
error-set-own = Toto je vaša vlastná sada. V Mojich sadách je aj bez uloženia.
error-set-unknown_arenas = Sada obsahuje arény, ktoré nesmie zobrazovať. Zverejnite ich alebo ich zo sady odoberte.
error-arena-revision_moved_on = Táto aréna sa medzitým zmenila. Obnovte stránku a skúste to znova.
error-set-changes_required = Moderátori zrušili zverejnenie tejto sady. Skôr ako ju znova zverejníte, upravte ju.
error-arena-not_owner = Toto nie je vaša aréna.
error-arena-format_mismatch = Túto arénu nemožno skopírovať: je uložená v starom formáte, ktorý je len na čítanie.
error-set-too_many_arenas = Táto sada má pre knižnicu tímu príliš veľa arén. Niektoré odoberte a skúste to znova.
error-arena-in_team_library = Táto aréna už je v knižnici tímu.
error-set-in_team_library = Táto sada už je v knižnici tímu.
error-report-own = Vlastný obsah nemôžete nahlásiť.
error-report-invalid = Hlásenie nie je platné. Zvoľte dôvod a skúste to znova.
error-vote-own = Za vlastnú arénu ani sadu nemôžete hlasovať.
error-vote-not_played = Najprv si zahrajte: hlasovať môžu len hráči, ktorí ju hrali.
error-vote-invalid = Hlasu sme nerozumeli. Skúste to znova.

## Valve match history and FACEIT

error-valve-auth_code_format = Overovací kód vyzerá takto: XXXX-XXXXX-XXXX – veľké písmená a číslice.
error-valve-share_code_format = Kód na zdieľanie vyzerá takto: CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Skopírujte ho celý.
error-valve-code_rejected = Steam tento kód neprijal. Skontrolujte ho alebo vygenerujte nový.
error-valve-share_code_expired = Steam tento kód na zdieľanie neprijal. Zadajte kód svojho najnovšieho zápasu, nie staršieho ako mesiac.
error-valve-upstream_failed = Steam momentálne neodpovedá. Skúste to o chvíľu.
error-valve-unavailable = Prepojenie histórie zápasov Valve teraz nie je k dispozícii.
error-faceit-account_not_found = Nenašli sme žiadny účet FACEIT prepojený s vaším účtom Steam.
error-faceit-account_taken = Tento účet FACEIT je už prepojený s iným účtom qorva.
error-faceit-already_linked = Účet FACEIT už máte prepojený.

## Support tickets and teams

error-support-disabled = Požiadavky na podporu sú momentálne vypnuté.
error-support-ticket_not_found = Túto požiadavku sme nenašli.
error-support-ticket_locked = Táto požiadavka je uzavretá dlhšie ako 14 dní. Vytvorte novú.
error-support-too_many_open = Už máte tri otvorené požiadavky. Skôr ako pošlete ďalšiu, počkajte na odpoveď alebo na uzavretie niektorej z nich.
error-support-attachment_too_large = Tento súbor je príliš veľký.
error-support-attachment_type = Tento typ súboru nie je podporovaný. Priložte obrázok PNG alebo JPEG.
error-support-attachment_invalid = Jednu z príloh sa nepodarilo použiť. Odošlite požiadavku znova.
error-support-attachments_disabled = Prílohy sú momentálne vypnuté. Požiadavku môžete odoslať aj bez súborov.
error-title-empty = Zadajte predmet požiadavky.
error-title-length = Predmet môže mať najviac 120 znakov.
error-title-line = Predmet sa musí zmestiť na jeden riadok.
error-body-empty = Opíšte, o čo ide.
error-body-length = Text môže mať najviac 5000 znakov.
error-context-launcher_version = Verziu launchera sa nepodarilo zistiť. Aktualizujte launcher a skúste to znova.
error-team-not_found = Taký tím neexistuje alebo v ňom nie ste.
error-team-not_owner = To môže urobiť len vlastník tímu.
error-team-member_not_found = Tento hráč už v tíme nie je.
error-team-cannot_remove_owner = Vlastník nemôže tím opustiť. Najprv ho odovzdajte inému členovi.
error-team-already_owner = Tento hráč už je vlastníkom tímu.
error-team-owner_has_team = Tento hráč už vlastní iný tím, a preto nemôže prevziať tento.
error-team-invite_invalid = Tento pozývací odkaz je neplatný alebo už nie je aktívny.
error-team-full = Tím je plný.
error-team-already_member = Už ste členom tohto tímu.
error-name-invalid = Názov tímu má 2 až 32 znakov.
error-role-invalid = Zvoľte rolu: hráč, alebo tréner.
error-notice_version-invalid = Upozornenie pre nových členov sa zmenilo. Otvorte odkaz znova.
