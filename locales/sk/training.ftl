# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: formal ("vy")

## The filter bar

filters-label = Filtre zoznamu
filters-search = Hľadať
filters-map = Mapa
filters-map-all = Všetky mapy
filters-category = Kategória
filters-unavailable = Filtre zatiaľ nie sú k dispozícii: server ich neposlal.
filters-more = Ďalšie filtre
filters-tag = Štítky
filters-sort = Zoradenie
filters-sort-recommended = Odporúčané
filters-sort-popular = Najčastejšie ukladané
filters-sort-newest = Najnovšie
filters-sort-name = Názov
filters-apply = Použiť
filters-clear = Zrušiť filtre

## The Play button

play-soon = Hranie priamo z launchera bude čoskoro k dispozícii.
play-failed = Hru sa nepodarilo spustiť. Skúste to znova.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } sada
        [few] { $count } sady
       *[other] { $count } sád
    }
sets-empty = Zatiaľ tu nie sú žiadne sady.
sets-empty-filtered = Týmto filtrom nezodpovedá žiadna sada.
sets-page = Strana { $page } z { $pages }
sets-prev = Predchádzajúca
sets-next = Ďalšia
sets-pager = Stránky zoznamu
community-build = Vytvoriť vlastnú sadu
community-tab-sets = Sady
community-tab-arenas = Arény
community-tab-lineups = Lineupy granátov

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } aréna
        [few] { $count } arény
       *[other] { $count } arén
    }
set-saves =
    { $count ->
        [one] { $count } uloženie
        [few] { $count } uloženia
       *[other] { $count } uložení
    }
set-by = Autor: { $name }
set-added-by = pridal(a) { $name }
set-official = Oficiálna
set-yours = Vaša sada
arena-yours = Vaša
set-edit = Upraviť
set-private = Súkromná
set-published = Zverejnená
set-changes-required = Vyžaduje úpravy
set-play = Hrať
set-save = Uložiť
set-saved = Uložené
set-unsave = Odobrať z uložených
set-copy = Vytvoriť kópiu
set-copy-name = { $name } (kópia)
set-copy-to-team = Skopírovať do knižnice tímu
arena-copy-to-team = Skopírovať do knižnice tímu
arena-copy-to-mine = Skopírovať do mojich arén
set-empty-tile = Prázdna sada
set-how-title = Ako sa hrá
set-order-random = Arény v náhodnom poradí
set-order-fixed = Arény v pevnom poradí
set-repeat =
    { $count ->
        [one] Každú arénu treba zdolať { $count }-krát.
        [few] Každú arénu treba zdolať { $count }-krát.
       *[other] Každú arénu treba zdolať { $count }-krát.
    }
set-endless = Bez konca: po poslednej aréne sa začína odznova.
set-skip =
    { $count ->
        [one] Aréna sa preskočí po { $count } neúspešnom pokuse.
        [few] Aréna sa preskočí po { $count } neúspešných pokusoch.
       *[other] Aréna sa preskočí po { $count } neúspešných pokusoch.
    }
set-arenas-title = Arény
set-arenas-none = Táto sada zatiaľ nemá žiadne arény.
set-arenas-missing =
    { $count ->
        [one] { $count } aréna tejto sady už nie je k dispozícii.
        [few] { $count } arény tejto sady už nie sú k dispozícii.
       *[other] { $count } arén tejto sady už nie je k dispozícii.
    }
set-arena-cleared = Zdolaná
set-arena-not-cleared = Nezdolaná
set-arena-not-played = Nehraná
set-arena-play = Hrať
set-arena-add = Pridať do sady
set-arena-add-new = Nová sada
set-flash-saved = Sada bola uložená. Nájdete ju v Mojich sadách.
set-flash-unsaved = Sada bola odobratá z uložených.
set-flash-copied = Kópia je hotová. Teraz je to vaša súkromná sada.
set-flash-created = Sada bola vytvorená.
set-flash-arena-added = Aréna bola pridaná do sady.
set-flash-arena-already = Táto aréna už v sade je.

## Search

search-title = Hľadanie
search-label = Hľadať v katalógu
search-placeholder = Sady, arény, lineupy…
search-submit = Hľadať
search-ask = Napíšte, čo hľadáte.
search-heading = Výsledky pre „{ $q }“
search-none = Pre „{ $q }“ sa nič nenašlo.
search-group-sets = Sady
search-group-arenas = Arény
search-group-lineups = Lineupy granátov
search-show-all = Zobraziť všetko
search-all-results = Všetky výsledky
search-group-failed = Túto časť výsledkov sa nepodarilo načítať.

## Lineups

lineups-practise = Trénovať
lineups-arena = Aréna: { $name }
lineups-count =
    { $count ->
        [one] { $count } lineup
        [few] { $count } lineupy
       *[other] { $count } lineupov
    }
lineups-empty = Zatiaľ tu nie sú žiadne lineupy.
lineups-empty-filtered = Týmto filtrom nezodpovedá žiadny lineup.
lineups-grenade = Granát
lineups-grenade-all = Všetky granáty
lineups-throw = Hod
lineups-throw-all = Všetky hody
lineups-from = Pôvod
lineups-from-published = Oficiálne aj komunitné
lineups-from-official = Oficiálne
lineups-from-community = Komunita
lineups-from-mine = Moje
lineups-from-team = Tím
lineups-map-view = Hody na mape
lineups-map-hint = Krúžok ukazuje, odkiaľ hádžete, bodka miesto dopadu granátu. Kliknutím na hod ho zvýrazníte v zozname.
lineups-level-upper = Horné poschodie
lineups-level-lower = Dolné poschodie

## My sets

my-sets-built = Vytvorené mnou
my-sets-saved = Uložené
my-sets-built-empty = Zatiaľ ste nevytvorili žiadnu sadu.
my-sets-saved-empty = Zatiaľ ste si neuložili žiadnu sadu.
my-sets-none-match = Týmto filtrom nezodpovedá žiadna z vašich sád.
my-sets-new = Nová sada
my-sets-new-name = Názov sady
my-sets-create = Vytvoriť
my-sets-flash-deleted = Sada bola vymazaná.

## The set builder

builder-view-page = Stránka sady
builder-find-title = Pridať arény
builder-find-none = Žiadna aréna nezodpovedá.
builder-find-section = Pôvod
builder-section-published = Oficiálne aj komunitné
builder-section-official = Oficiálne
builder-section-community = Komunita
builder-section-mine = Moje arény
builder-section-team = Tím
builder-category-all = Všetky kategórie
builder-add = Pridať
builder-in-set = V sade
builder-items-title = Arény sady
builder-items-empty = Sada je prázdna. Pridajte arény zo zoznamu v časti „Pridať arény“.
builder-map-changes =
    { $count ->
        [one] V tomto poradí sa mapa zmení { $count }-krát.
        [few] V tomto poradí sa mapa zmení { $count }-krát.
       *[other] V tomto poradí sa mapa zmení { $count }-krát.
    }
builder-group = Zoskupiť podľa mapy
builder-up = Posunúť nahor
builder-down = Posunúť nadol
builder-remove = Odobrať zo sady
builder-drag = Presunutím zmeníte poradie
builder-arena-missing = Aréna nie je k dispozícii
builder-arena-blocked = Nezverejnená
builder-settings-title = Názov a spôsob hrania
builder-name = Názov
builder-description = Opis
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } z { $max } znakov
    }
builder-random = Arény v náhodnom poradí
builder-repeat = Zdolaní na arénu
builder-endless = Bez konca: po poslednej aréne začať odznova
builder-skip = Preskočiť arénu po toľkých neúspešných pokusoch (0 = nikdy)
builder-save = Uložiť
builder-publish-title = Zverejnenie
builder-publish = Zverejniť
builder-unpublish = Zrušiť zverejnenie
builder-publish-hint = Zverejnenú sadu nájde každý hráč. Smie obsahovať len zverejnené arény.
builder-delete = Vymazať sadu
builder-delete-confirm = Vymazať túto sadu? Túto akciu nemožno vrátiť.
builder-delete-yes = Áno, vymazať
builder-publish-blocked = Sadu nemožno zverejniť: označené arény nie sú zverejnené. Zverejnite ich v editore alebo ich zo sady odoberte.
builder-changes-required = Moderátori zrušili zverejnenie tejto sady. Skôr ako ju znova zverejníte, upravte ju.
builder-flash-saved = Uložené.
builder-flash-published = Sada bola zverejnená.
builder-flash-unpublished = Zverejnenie sady bolo zrušené.
builder-error-name = Názov má 1 až 80 znakov.
builder-error-description = Opis má najviac 280 znakov.
builder-error-repeat = Zadajte číslo od 1 do 99.
builder-error-skip = Zadajte číslo od 0 do 99.

## Reports

report-open = Nahlásiť
report-title-set = Nahlásiť túto sadu
report-title-arena = Nahlásiť túto arénu
report-reason-impossible = Nedá sa dokončiť
report-reason-low_quality = Nízka kvalita
report-reason-offensive = Urážlivý obsah
report-reason-wrong_category = Nesprávna kategória
report-note = Poznámka (nepovinné)
report-send = Odoslať hlásenie
report-sent = Hlásenie bolo odoslané. Ďakujeme.

## Notices from staff

notice-title = Upozornenia od moderátorov
notice-failed = Upozornenia od moderátorov sa teraz nepodarilo načítať.
notice-unpublished-arena = Moderátori zrušili zverejnenie vašej arény „{ $name }“.
notice-unpublished-set = Moderátori zrušili zverejnenie vašej sady „{ $name }“.
notice-deleted-arena = Moderátori vymazali vašu arénu „{ $name }“.
notice-deleted-set = Moderátori vymazali vašu sadu „{ $name }“.
notice-reason = Dôvod: { $reason }
notice-arena-hint = Upravte arénu v editore. Keď sa zmení, môžete ju znova zverejniť.
notice-dismiss = Skryť
notice-dismiss-all = Skryť všetko
notice-empty = Žiadne nové oznámenia
notice-bell =
    { $count ->
        [one] { $count } nové upozornenie od moderátorov
        [few] { $count } nové upozornenia od moderátorov
       *[other] { $count } nových upozornení od moderátorov
    }

## Arenas

filters-sort-voted = Najlepšie hodnotené
filters-sort-updated = Nedávno zmenené
arenas-section = Sekcia
arenas-section-all = Všetko
arenas-section-official = Oficiálne
arenas-section-community = Komunita
arenas-count =
    { $count ->
        [one] { $count } aréna
        [few] { $count } arény
       *[other] { $count } arén
    }
arenas-empty = Zatiaľ nebola zverejnená žiadna aréna.
arenas-empty-community = Hráči zatiaľ nezverejnili žiadnu arénu.
arenas-empty-filtered = Týmto filtrom nezodpovedá žiadna aréna.
arena-lineups = Lineupy v tejto aréne
arena-lineups-none = Táto aréna nemá žiadne lineupy.
arena-sets = Sady s touto arénou
arena-sets-none = Túto arénu zatiaľ neobsahuje žiadna zverejnená sada.
arena-sets-more =
    { $count ->
        [one] { $count } sada obsahuje túto arénu
        [few] { $count } sady obsahujú túto arénu
       *[other] { $count } sád obsahuje túto arénu
    }

## Votes

vote-group = Váš hlas
vote-up = Dobré
vote-down = Slabé
vote-up-hint = Hlasovať za: toto je dobré
vote-down-hint = Hlasovať proti: toto treba zlepšiť
vote-withdraw = Váš hlas: stlačením ho zrušíte
vote-changed = Zmenené od vášho hlasovania
vote-changed-set = Zmenené od vášho hlasovania
vote-none = Zatiaľ bez hlasov
vote-result =
    { $count ->
        [one] { $share }{ "\u00A0" }% · { $count } hlas
        [few] { $share }{ "\u00A0" }% · { $count } hlasy
       *[other] { $share }{ "\u00A0" }% · { $count } hlasov
    }
vote-count =
    { $count ->
        [one] { $count } hlas
        [few] { $count } hlasy
       *[other] { $count } hlasov
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } percent kladných, { $count } hlas
        [few] { $share } percent kladných, { $count } hlasy
       *[other] { $share } percent kladných, { $count } hlasov
    }
vote-off-own-arena = Za vlastnú arénu nemôžete hlasovať
vote-off-own-set = Za vlastnú sadu nemôžete hlasovať
vote-off-not-played = Ak chcete hlasovať, zahrajte si túto arénu
vote-off-not-played-set = Ak chcete hlasovať, zahrajte si jednu z jej arén
search-sort-relevance = Relevantnosť

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Ukážka hrania
showcase-still-start = Začiatok
showcase-still-overview = Zhora
showcase-still-view = Snímka { $n }
showcase-step-stand = Postavenie
showcase-step-aim = Mierenie
showcase-step-landing = Dopad
showcase-alt-gameplay = Ukážka hrania arény
showcase-alt-start = Aréna na začiatku
showcase-alt-overview = Aréna zhora
showcase-alt-stand = Postavenie: kam sa postaviť
showcase-alt-aim = Mierenie: pohľad hráča pri hode
showcase-alt-landing = Dopad: kam granát dopadne
showcase-alt-lineup-gameplay = Ukážka hodu
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Ukážka · { $shot }
showcase-shot-throw = hod
showcase-shot-flight = let
showcase-shot-landing = dopad
showcase-caption-solution = Zaznamenané zdolanie
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }s
showcase-caption-first = Prvých { $shown }{ "\u00A0" }s z { $seconds }{ "\u00A0" }s
showcase-caption-kills =
    { $count ->
        [one] { $count } zabitie
        [few] { $count } zabitia
       *[other] { $count } zabití
    }
showcase-caption-level = Boti: { $name }
showcase-difficulty-easy = ľahkí
showcase-difficulty-normal = bežní
showcase-difficulty-hard = ťažkí
showcase-difficulty-expert = experti
showcase-difficulty-nightmare = nočná mora
showcase-difficulty-smart = šikovní
showcase-caption-stills = Obrázky arény
showcase-caption-chapter = { $n } z { $count }
showcase-more = +{ $count }
showcase-caption-aim = Namierte na označený bod a hoďte.
showcase-preparing = Príprava obrázkov…
showcase-paused = Obrázky sú pozastavené, kým beží CS2.
showcase-rendering = Vykresľovanie…
showcase-no-install = Obrázky vyžadujú CS2 na tomto počítači.
showcase-no-map = Táto mapa vo vašej inštalácii CS2 nie je.
showcase-no-device = Na obrázky sa nepodarilo použiť žiadnu grafickú kartu.
showcase-failed = Obrázok sa nepodarilo vykresliť.
showcase-owner-no-solution = Zaznamenajte v editore zdolanie tejto arény, aby sa tu zobrazila ukážka hrania.
showcase-landing-unchecked = dopad zatiaľ neoverený
showcase-landing-by-hand = pozri poznámku k hodu
showcase-play = Prehrať ukážku
showcase-pause = Pozastaviť
showcase-fullscreen = Celá obrazovka
showcase-time = Čas ukážky

## A lineup's own page

lineup-fact-click = Tlačidlo
lineup-fact-arena = Aréna
lineup-click-left = Ľavé
lineup-click-right = Pravé
lineup-click-both = Obe
lineup-open-arena = Otvoriť arénu
lineup-others = Ďalšie lineupy v tejto aréne
lineup-on-map = Na mape
