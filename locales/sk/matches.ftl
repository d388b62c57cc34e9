# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: formal ("vy")

## The page

matches-lead = Vaše zápasy v CS2 s 2D záznamom každého kola. Demá sa čítajú na tomto počítači.
matches-open = Otvoriť demo…
matches-scan = Hľadať nové demá
matches-drop-hint = alebo presuňte súbor .dem do okna

## What is going on

matches-progress-reading = Čítanie { $name }…
matches-progress-copying = Kopírovanie { $name }…
matches-progress-reading-match = Čítanie zápasu na mape { $map } z { $date }…
matches-progress-copying-match = Kopírovanie zápasu na mape { $map } z { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } demo čaká na prečítanie
        [few] { $count } demá čakajú na prečítanie
       *[other] { $count } diem čaká na prečítanie
    }
matches-progress-picking = Výber súboru…

## Filters and the list's head

matches-filter-source = Zdroj
matches-filter-map = Mapa
matches-source-all = Všetky zdroje
matches-source-other = Súbory
matches-map-all = Všetky mapy
matches-list-title = Vaše zápasy
matches-count =
    { $count ->
        [one] { $count } zápas
        [few] { $count } zápasy
       *[other] { $count } zápasov
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
        [one] { $count } pripravený
        [few] { $count } pripravené
       *[other] { $count } pripravených
    }
matches-checked-now = skontrolované práve teraz
matches-checked-minutes =
    { $count ->
        [one] skontrolované pred { $count } minútou
        [few] skontrolované pred { $count } minútami
       *[other] skontrolované pred { $count } minútami
    }
matches-checked-hours =
    { $count ->
        [one] skontrolované pred { $count } hodinou
        [few] skontrolované pred { $count } hodinami
       *[other] skontrolované pred { $count } hodinami
    }
matches-col-result = Výsledok
matches-col-state = Stav
matches-empty-filtered = Týmto filtrom nezodpovedá žiadny zápas.

## A row

matches-unknown = Neznámy zápas
matches-result-won = Výhra
matches-result-lost = Prehra
matches-result-draw = Remíza
matches-result-teams = Skóre podľa tímov: nehrali ste
matches-replay = Záznam
matches-state-queued = V poradí
matches-state-reading = Čítanie
matches-state-copying = Kopírovanie
matches-state-ready = Pripravené
matches-state-not-yours = Nie je váš zápas
matches-state-gone = Demo zmizlo
matches-state-failed = Nedá sa prečítať
matches-note-queued = Demo sa prečíta, keď príde na rad.
matches-note-reading = Demo sa číta na tomto počítači.
matches-note-not-yours = V tomto zápase ste nehrali. Záznam funguje, ale vaše štatistiky sa nepočítajú.
matches-note-gone = Súbor dema už na disku nie je.
matches-rounds =
    { $count ->
        [one] { $count } kolo
        [few] { $count } kolá
       *[other] { $count } kôl
    }
matches-demo-kept = demo uložené ({ $size })
matches-demo-in-place = demo čítané z pôvodného miesta
matches-failed-unreadable = Vytvorené novšou verziou hry alebo poškodené. Aktualizujte launcher: demo zostane uložené a po aktualizácii sa prečíta znova.
matches-failed-unknown-build = Vytvorené verziou hry, ktorú tento launcher ešte nepozná. Aktualizujte launcher.
matches-failed-truncated = Demo je neúplné. Možno sa ešte sťahovalo alebo nahrávalo.
matches-failed-not-a-demo = Tento súbor nie je demo CS2.
matches-failed-csgo = Toto je demo z CS:GO. Čítať sa dajú len demá z CS2.
matches-failed-no-rounds = Demo neobsahuje žiadne odohrané kolo.
matches-failed-io = Súbor dema sa nepodarilo prečítať z disku.
matches-forget = Odobrať zo zoznamu
matches-forget-note = Zápas a jeho poznámky budú z tohto počítača odstránené. Demo mimo priečinka launchera zostane, kde je.
matches-forget-confirm = Odobrať tento zápas?

## A match without a demo: how to get it

matches-state-no-demo = Bez dema
matches-note-no-demo-faceit = Stiahnite demo z miestnosti zápasu na FACEIT.
matches-note-no-demo-faceit-drop = Potom ho presuňte do tohto okna.
matches-note-no-demo-valve = Valve už toto demo neponúka. V CS2 si ho môžete stiahnuť, kým je tam k dispozícii.
matches-found-on = nájdené { $date }
matches-room = Miestnosť zápasu
matches-get = Ako získať demo
matches-get-region = Oblasť
matches-get-game = V hre
matches-get-step-watch = V hlavnej ponuke hry otvorte Sledovať.
matches-get-step-yours = Vyberte Vaše zápasy.
matches-get-step-download = Nájdite tento zápas a stlačte tlačidlo stiahnutia.
matches-get-game-note = Launcher stiahnuté demo nájde sám.
matches-get-console = Z konzoly
matches-get-console-note = Vložte tento príkaz do konzoly CS2:
matches-copy = Kopírovať
matches-copied = Skopírované
matches-copy-failed = Kopírovanie sa nepodarilo
matches-reported-unknown = Služba nevie povedať, či sa našli všetky vaše zápasy.
matches-reported-newest = Našli sa len vaše najnovšie zápasy.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }MB
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }GB
matches-size-gb-whole = { $whole }{ "\u00A0" }GB

## The storage line and its settings

matches-storage = Úložisko
matches-storage-kept = obsadené
matches-storage-of = z
matches-storage-unlimited = bez obmedzenia
matches-storage-change = Zmeniť
matches-settings-budget = Miesto pre demá
matches-settings-budget-note = Keď demá zaberú viac, odstránia sa najprv tie najstaršie. Ich zápasy zostanú v zozname.
matches-settings-downloads = Hľadať demá v priečinku Stiahnuté
matches-settings-save = Uložiť

## The empty list

matches-empty-eyebrow = // zápasy
matches-empty-title = Zatiaľ žiadne zápasy
matches-way-valve-title = História zápasov Valve
matches-way-valve = Prepojte históriu zápasov a vaše zápasy Premier, súťažné a Wingman sa tu objavia samy.
matches-way-valve-where = Prepojiť v Prepojených účtoch
matches-way-faceit-title = FACEIT
matches-way-faceit = Prepojte FACEIT a sťahujte demá z miestností zápasov.
matches-way-faceit-manage = Spravovať FACEIT
matches-way-file-title = Súbor dema
matches-way-file = Otvorte súbor .dem z tohto počítača. Demá stiahnuté v CS2 sa nájdu samy.
matches-drop-title = Presuňte demo sem
matches-drop-also = Súbory diem môžete do tohto okna presunúť kedykoľvek.

## The file dialog

matches-dialog-title = Otvoriť demo CS2
matches-dialog-filter = Demá CS2
matches-dialog-accept = Otvoriť

## Messages after an action

flash-matches-scanned = Našli sa nové demá. Prebieha ich čítanie.
flash-matches-scanned-none = Nenašli sa žiadne nové demá.
flash-matches-settings-saved = Nastavenia boli uložené.
flash-error-matches-settings = Nastavenia sa nepodarilo uložiť.
flash-matches-forgotten = Zápas bol odobratý.
flash-error-matches-not-a-demo = Tento súbor nie je demo CS2.

## Overlays: the player's places on a map across matches

overlays-title = Overlaye
overlays-lead = Kde umierate, kde zabíjate a kam dopadajú vaše granáty – zo všetkých prečítaných zápasov na tomto počítači.
overlays-side = Strana
overlays-side-both = Obe
overlays-layers = Vrstvy
overlays-deaths = Úmrtia
overlays-kills = Zabitia
overlays-canvas = Mapa zhora s vašimi pozíciami
overlays-loading = Načítava sa…
overlays-load-failed = Overlaye sa nepodarilo načítať.
overlays-none = Na tejto mape za túto stranu nemáte žiadne pozície.
overlays-no-radar = Vaša inštalácia CS2 nemá radar tejto mapy. Pozície sú nakreslené na mriežke.
overlays-hint = Kliknutím na značku otvoríte záznam 3{ "\u00A0" }s pred týmto okamihom. Koliesko myši približuje, ťahanie posúva mapu.
overlays-empty-title = Zatiaľ žiadny prečítaný zápas
overlays-empty = Overlaye vznikajú zo zápasov, ktorých demá launcher prečítal. Otvorte demo v Zápasoch.
overlays-skipped =
    { $count ->
        [one] { $count } zápas, v ktorom nehráte, je vynechaný.
        [few] { $count } zápasy, v ktorých nehráte, sú vynechané.
       *[other] { $count } zápasov, v ktorých nehráte, je vynechaných.
    }
overlays-left-out =
    { $count ->
        [one] Zobrazuje sa 200 najnovších zápasov; { $count } starší je vynechaný.
        [few] Zobrazuje sa 200 najnovších zápasov; { $count } staršie sú vynechané.
       *[other] Zobrazuje sa 200 najnovších zápasov; { $count } starších je vynechaných.
    }
overlays-mark-deaths = Vaše úmrtie · kolo { $n }
overlays-mark-kills = Vaše zabitie · kolo { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · kolo { $n }
overlays-kills-title = Kde stáli hráči, ktorých ste zabili
overlays-kind-smoke = Dymový granát
overlays-kind-flash = Oslepujúci granát
overlays-kind-he = Výbušný granát
overlays-kind-fire = Molotovov koktail
overlays-kind-decoy = Návnada

## Demo downloads

matches-download = Stiahnuť demo
matches-download-again = Stiahnuť znova
matches-download-resume = Pokračovať v sťahovaní
matches-download-cancel = Zrušiť
matches-state-resolving = Hľadanie dema
matches-state-downloading = Sťahovanie { $percent }{ "\u00A0" }%
matches-state-downloading-size = Sťahovanie { $size }
matches-state-checking = Kontrola
matches-state-download-stopped = Sťahovanie prerušené
matches-state-download-damaged = Demo je poškodené
matches-state-source-gone = Demo sa už neponúka
matches-note-download-kept = Uložené { $received } z { $total }; sťahovanie bude pokračovať odtiaľto.
matches-note-resolving-long = Hľadanie dema trvá dlhšie ako zvyčajne.
matches-note-valve-keeps = Valve uchováva demá len niekoľko týždňov.
matches-note-valve-keeps-until = Valve uchováva toto demo približne do { $date }.
matches-note-source-gone-valve = Valve už toto demo neponúka.
matches-note-download-quota = Dnes ste už stiahli veľa diem. Skúste to zajtra.
matches-note-download-busy = Služba je vyťažená. Skúste to znova o chvíľu.
matches-note-download-unavailable = Demo teraz nemožno stiahnuť.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = Spojenie sa nepodarilo nadviazať alebo sa prerušilo skôr, ako dorazilo celé demo. Skúste to znova o chvíľu.
matches-note-stopped-too-large = Demo je väčšie, ako launcher prijíma.
matches-note-stopped-io = Demo sa nepodarilo uložiť do tohto počítača.
