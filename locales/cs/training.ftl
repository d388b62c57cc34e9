# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: formal ("vy")

## The filter bar

filters-label = Filtry seznamu
filters-search = Hledat
filters-map = Mapa
filters-map-all = Všechny mapy
filters-category = Kategorie
filters-unavailable = Filtry zatím nejsou k dispozici: server je neposlal.
filters-more = Další filtry
filters-tag = Štítky
filters-sort = Řazení
filters-sort-recommended = Doporučené
filters-sort-popular = Nejčastěji ukládané
filters-sort-newest = Nejnovější
filters-sort-name = Název
filters-apply = Použít
filters-clear = Zrušit filtry

## The Play button

play-soon = Hraní přímo z launcheru bude brzy k dispozici.
play-failed = Hru se nepodařilo spustit. Zkuste to znovu.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } sada
        [few] { $count } sady
       *[other] { $count } sad
    }
sets-empty = Zatím tu nejsou žádné sady.
sets-empty-filtered = Těmto filtrům neodpovídá žádná sada.
sets-page = Strana { $page } z { $pages }
sets-prev = Předchozí
sets-next = Další
sets-pager = Stránky seznamu
community-build = Vytvořit vlastní sadu
community-tab-sets = Sady
community-tab-arenas = Arény
community-tab-lineups = Lineupy granátů

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } aréna
        [few] { $count } arény
       *[other] { $count } arén
    }
set-saves =
    { $count ->
        [one] { $count } uložení
        [few] { $count } uložení
       *[other] { $count } uložení
    }
set-by = Autor: { $name }
set-added-by = přidal(a) { $name }
set-official = Oficiální
set-yours = Vaše sada
arena-yours = Vaše
set-edit = Upravit
set-private = Soukromá
set-published = Zveřejněná
set-changes-required = Vyžaduje úpravy
set-play = Hrát
set-save = Uložit
set-saved = Uloženo
set-unsave = Odebrat z uložených
set-copy = Vytvořit kopii
set-copy-name = { $name } (kopie)
set-copy-to-team = Zkopírovat do knihovny týmu
arena-copy-to-team = Zkopírovat do knihovny týmu
arena-copy-to-mine = Zkopírovat do mých arén
set-empty-tile = Prázdná sada
set-how-title = Jak se hraje
set-order-random = Arény v náhodném pořadí
set-order-fixed = Arény v pevném pořadí
set-repeat =
    { $count ->
        [one] Každou arénu je třeba zdolat { $count }krát.
        [few] Každou arénu je třeba zdolat { $count }krát.
       *[other] Každou arénu je třeba zdolat { $count }krát.
    }
set-endless = Bez konce: po poslední aréně se začíná znovu.
set-skip =
    { $count ->
        [one] Aréna se přeskočí po { $count } neúspěšném pokusu.
        [few] Aréna se přeskočí po { $count } neúspěšných pokusech.
       *[other] Aréna se přeskočí po { $count } neúspěšných pokusech.
    }
set-arenas-title = Arény
set-arenas-none = Tato sada zatím nemá žádné arény.
set-arenas-missing =
    { $count ->
        [one] { $count } aréna této sady už není k dispozici.
        [few] { $count } arény této sady už nejsou k dispozici.
       *[other] { $count } arén této sady už není k dispozici.
    }
set-arena-cleared = Zdoláno
set-arena-not-cleared = Nezdoláno
set-arena-not-played = Nehráno
set-arena-play = Hrát
set-arena-add = Přidat do sady
set-arena-add-new = Nová sada
set-flash-saved = Sada byla uložena. Najdete ji v Mých sadách.
set-flash-unsaved = Sada byla odebrána z uložených.
set-flash-copied = Kopie je hotová. Teď je to vaše soukromá sada.
set-flash-created = Sada byla vytvořena.
set-flash-arena-added = Aréna byla přidána do sady.
set-flash-arena-already = Tato aréna už v sadě je.

## Search

search-title = Hledání
search-label = Hledat v katalogu
search-placeholder = Sady, arény, lineupy…
search-submit = Hledat
search-ask = Napište, co hledáte.
search-heading = Výsledky pro „{ $q }“
search-none = Pro „{ $q }“ nebylo nic nalezeno.
search-group-sets = Sady
search-group-arenas = Arény
search-group-lineups = Lineupy granátů
search-show-all = Zobrazit vše
search-all-results = Všechny výsledky
search-group-failed = Tuto část výsledků se nepodařilo načíst.

## Lineups

lineups-practise = Trénovat
lineups-arena = Aréna: { $name }
lineups-count =
    { $count ->
        [one] { $count } lineup
        [few] { $count } lineupy
       *[other] { $count } lineupů
    }
lineups-empty = Zatím tu nejsou žádné lineupy.
lineups-empty-filtered = Těmto filtrům neodpovídá žádný lineup.
lineups-grenade = Granát
lineups-grenade-all = Všechny granáty
lineups-throw = Hod
lineups-throw-all = Všechny hody
lineups-from = Původ
lineups-from-published = Oficiální i komunitní
lineups-from-official = Oficiální
lineups-from-community = Komunita
lineups-from-mine = Moje
lineups-from-team = Tým
lineups-map-view = Hody na mapě
lineups-map-hint = Kroužek ukazuje, odkud házíte, tečka místo dopadu granátu. Kliknutím na hod ho zvýrazníte v seznamu.
lineups-level-upper = Horní patro
lineups-level-lower = Dolní patro

## My sets

my-sets-built = Vytvořené mnou
my-sets-saved = Uložené
my-sets-built-empty = Zatím jste nevytvořili žádnou sadu.
my-sets-saved-empty = Zatím jste si neuložili žádnou sadu.
my-sets-none-match = Těmto filtrům neodpovídá žádná z vašich sad.
my-sets-new = Nová sada
my-sets-new-name = Název sady
my-sets-create = Vytvořit
my-sets-flash-deleted = Sada byla smazána.

## The set builder

builder-view-page = Stránka sady
builder-find-title = Přidat arény
builder-find-none = Žádná aréna neodpovídá.
builder-find-section = Původ
builder-section-published = Oficiální i komunitní
builder-section-official = Oficiální
builder-section-community = Komunita
builder-section-mine = Moje arény
builder-section-team = Tým
builder-category-all = Všechny kategorie
builder-add = Přidat
builder-in-set = V sadě
builder-items-title = Arény sady
builder-items-empty = Sada je prázdná. Přidejte arény ze seznamu v části „Přidat arény“.
builder-map-changes =
    { $count ->
        [one] V tomto pořadí se mapa změní { $count }krát.
        [few] V tomto pořadí se mapa změní { $count }krát.
       *[other] V tomto pořadí se mapa změní { $count }krát.
    }
builder-group = Seskupit podle mapy
builder-up = Posunout nahoru
builder-down = Posunout dolů
builder-remove = Odebrat ze sady
builder-drag = Přetažením změníte pořadí
builder-arena-missing = Aréna není k dispozici
builder-arena-blocked = Nezveřejněná
builder-settings-title = Název a způsob hraní
builder-name = Název
builder-description = Popis
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } z { $max } znaků
    }
builder-random = Arény v náhodném pořadí
builder-repeat = Zdolání na arénu
builder-endless = Bez konce: po poslední aréně začít znovu
builder-skip = Přeskočit arénu po tolika neúspěšných pokusech (0 = nikdy)
builder-save = Uložit
builder-publish-title = Zveřejnění
builder-publish = Zveřejnit
builder-unpublish = Zrušit zveřejnění
builder-publish-hint = Zveřejněnou sadu najde každý hráč. Smí obsahovat jen zveřejněné arény.
builder-delete = Smazat sadu
builder-delete-confirm = Smazat tuto sadu? Tuto akci nelze vrátit.
builder-delete-yes = Ano, smazat
builder-publish-blocked = Sadu nelze zveřejnit: označené arény nejsou zveřejněné. Zveřejněte je v editoru nebo je ze sady odeberte.
builder-changes-required = Moderátoři zrušili zveřejnění této sady. Než ji znovu zveřejníte, upravte ji.
builder-flash-saved = Uloženo.
builder-flash-published = Sada byla zveřejněna.
builder-flash-unpublished = Zveřejnění sady bylo zrušeno.
builder-error-name = Název má 1 až 80 znaků.
builder-error-description = Popis má nejvýše 280 znaků.
builder-error-repeat = Zadejte číslo od 1 do 99.
builder-error-skip = Zadejte číslo od 0 do 99.

## Reports

report-open = Nahlásit
report-title-set = Nahlásit tuto sadu
report-title-arena = Nahlásit tuto arénu
report-reason-impossible = Nelze dokončit
report-reason-low_quality = Nízká kvalita
report-reason-offensive = Urážlivý obsah
report-reason-wrong_category = Špatná kategorie
report-note = Poznámka (nepovinné)
report-send = Odeslat hlášení
report-sent = Hlášení bylo odesláno. Děkujeme.

## Notices from staff

notice-title = Upozornění od moderátorů
notice-failed = Upozornění od moderátorů se teď nepodařilo načíst.
notice-unpublished-arena = Moderátoři zrušili zveřejnění vaší arény „{ $name }“.
notice-unpublished-set = Moderátoři zrušili zveřejnění vaší sady „{ $name }“.
notice-deleted-arena = Moderátoři smazali vaši arénu „{ $name }“.
notice-deleted-set = Moderátoři smazali vaši sadu „{ $name }“.
notice-reason = Důvod: { $reason }
notice-arena-hint = Upravte arénu v editoru. Jakmile se změní, můžete ji znovu zveřejnit.
notice-dismiss = Skrýt
notice-dismiss-all = Skrýt vše
notice-empty = Žádná nová oznámení
notice-bell =
    { $count ->
        [one] { $count } nové upozornění od moderátorů
        [few] { $count } nová upozornění od moderátorů
       *[other] { $count } nových upozornění od moderátorů
    }

## Arenas

filters-sort-voted = Nejlépe hodnocené
filters-sort-updated = Nedávno změněné
arenas-section = Sekce
arenas-section-all = Vše
arenas-section-official = Oficiální
arenas-section-community = Komunita
arenas-count =
    { $count ->
        [one] { $count } aréna
        [few] { $count } arény
       *[other] { $count } arén
    }
arenas-empty = Zatím nebyla zveřejněna žádná aréna.
arenas-empty-community = Hráči zatím nezveřejnili žádnou arénu.
arenas-empty-filtered = Těmto filtrům neodpovídá žádná aréna.
arena-lineups = Lineupy v této aréně
arena-lineups-none = Tato aréna nemá žádné lineupy.
arena-sets = Sady s touto arénou
arena-sets-none = Tuto arénu zatím neobsahuje žádná zveřejněná sada.
arena-sets-more =
    { $count ->
        [one] { $count } sada obsahuje tuto arénu
        [few] { $count } sady obsahují tuto arénu
       *[other] { $count } sad obsahuje tuto arénu
    }

## Votes

vote-group = Váš hlas
vote-up = Dobré
vote-down = Špatné
vote-up-hint = Hlasovat pro: tohle je dobré
vote-down-hint = Hlasovat proti: tohle chce zlepšit
vote-withdraw = Váš hlas: stisknutím ho zrušíte
vote-changed = Změněno od vašeho hlasování
vote-changed-set = Změněno od vašeho hlasování
vote-none = Zatím bez hlasů
vote-result =
    { $count ->
        [one] { $share }{ "\u00A0" }% · { $count } hlas
        [few] { $share }{ "\u00A0" }% · { $count } hlasy
       *[other] { $share }{ "\u00A0" }% · { $count } hlasů
    }
vote-count =
    { $count ->
        [one] { $count } hlas
        [few] { $count } hlasy
       *[other] { $count } hlasů
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } procent kladných, { $count } hlas
        [few] { $share } procent kladných, { $count } hlasy
       *[other] { $share } procent kladných, { $count } hlasů
    }
vote-off-own-arena = Pro vlastní arénu nemůžete hlasovat
vote-off-own-set = Pro vlastní sadu nemůžete hlasovat
vote-off-not-played = Pro hlasování si tuto arénu zahrajte
vote-off-not-played-set = Pro hlasování si zahrajte jednu z jejích arén
search-sort-relevance = Relevance

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Ukázka hraní
showcase-still-start = Začátek
showcase-still-overview = Shora
showcase-still-view = Snímek { $n }
showcase-step-stand = Postavení
showcase-step-aim = Míření
showcase-step-landing = Dopad
showcase-alt-gameplay = Ukázka hraní arény
showcase-alt-start = Aréna na začátku
showcase-alt-overview = Aréna shora
showcase-alt-stand = Postavení: kam se postavit
showcase-alt-aim = Míření: pohled hráče při hodu
showcase-alt-landing = Dopad: kam granát dopadne
showcase-alt-lineup-gameplay = Ukázka hodu
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Ukázka · { $shot }
showcase-shot-throw = hod
showcase-shot-flight = let
showcase-shot-landing = dopad
showcase-caption-solution = Zaznamenané zdolání
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }s
showcase-caption-first = Prvních { $shown }{ "\u00A0" }s z { $seconds }{ "\u00A0" }s
showcase-caption-kills =
    { $count ->
        [one] { $count } zabití
        [few] { $count } zabití
       *[other] { $count } zabití
    }
showcase-caption-level = Boti: { $name }
showcase-difficulty-easy = lehcí
showcase-difficulty-normal = běžní
showcase-difficulty-hard = těžcí
showcase-difficulty-expert = experti
showcase-difficulty-nightmare = noční můra
showcase-difficulty-smart = chytří
showcase-caption-stills = Obrázky arény
showcase-caption-chapter = { $n } z { $count }
showcase-more = +{ $count }
showcase-caption-aim = Namiřte na označený bod a hoďte.
showcase-preparing = Příprava obrázků…
showcase-paused = Obrázky jsou pozastavené, dokud běží CS2.
showcase-rendering = Vykreslování…
showcase-no-install = Obrázky vyžadují CS2 na tomto počítači.
showcase-no-map = Tato mapa ve vaší instalaci CS2 není.
showcase-no-device = Pro obrázky se nepodařilo použít žádnou grafickou kartu.
showcase-failed = Obrázek se nepodařilo vykreslit.
showcase-owner-no-solution = Zaznamenejte v editoru zdolání této arény, aby se tu zobrazila ukázka hraní.
showcase-landing-unchecked = dopad zatím neověřen
showcase-landing-by-hand = viz poznámka k hodu
showcase-play = Přehrát ukázku
showcase-pause = Pozastavit
showcase-fullscreen = Celá obrazovka
showcase-time = Čas ukázky

## A lineup's own page

lineup-fact-click = Tlačítko
lineup-fact-arena = Aréna
lineup-click-left = Levé
lineup-click-right = Pravé
lineup-click-both = Obě
lineup-open-arena = Otevřít arénu
lineup-others = Další lineupy v této aréně
lineup-on-map = Na mapě
