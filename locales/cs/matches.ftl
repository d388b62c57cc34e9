# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: formal ("vy")

## The page

matches-lead = Vaše zápasy v CS2 s 2D záznamem každého kola. Dema se čtou na tomto počítači.
matches-open = Otevřít demo…
matches-scan = Hledat nová dema
matches-drop-hint = nebo přetáhněte soubor .dem do okna

## What is going on

matches-progress-reading = Čtení { $name }…
matches-progress-copying = Kopírování { $name }…
matches-progress-reading-match = Čtení zápasu na mapě { $map } z { $date }…
matches-progress-copying-match = Kopírování zápasu na mapě { $map } z { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } demo čeká na přečtení
        [few] { $count } dema čekají na přečtení
       *[other] { $count } dem čeká na přečtení
    }
matches-progress-picking = Výběr souboru…

## Filters and the list's head

matches-filter-source = Zdroj
matches-filter-map = Mapa
matches-source-all = Všechny zdroje
matches-source-other = Soubory
matches-map-all = Všechny mapy
matches-list-title = Vaše zápasy
matches-count =
    { $count ->
        [one] { $count } zápas
        [few] { $count } zápasy
       *[other] { $count } zápasů
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
        [one] { $count } připravený
        [few] { $count } připravené
       *[other] { $count } připravených
    }
matches-checked-now = zkontrolováno právě teď
matches-checked-minutes =
    { $count ->
        [one] zkontrolováno před { $count } minutou
        [few] zkontrolováno před { $count } minutami
       *[other] zkontrolováno před { $count } minutami
    }
matches-checked-hours =
    { $count ->
        [one] zkontrolováno před { $count } hodinou
        [few] zkontrolováno před { $count } hodinami
       *[other] zkontrolováno před { $count } hodinami
    }
matches-col-result = Výsledek
matches-col-state = Stav
matches-empty-filtered = Těmto filtrům neodpovídá žádný zápas.

## A row

matches-unknown = Neznámý zápas
matches-result-won = Výhra
matches-result-lost = Prohra
matches-result-draw = Remíza
matches-result-teams = Skóre podle týmů: nehráli jste
matches-replay = Záznam
matches-state-queued = Ve frontě
matches-state-reading = Čtení
matches-state-copying = Kopírování
matches-state-ready = Připraveno
matches-state-not-yours = Není váš zápas
matches-state-gone = Demo zmizelo
matches-state-failed = Nelze přečíst
matches-note-queued = Demo se přečte, až na něj přijde řada.
matches-note-reading = Demo se čte na tomto počítači.
matches-note-not-yours = V tomto zápase jste nehráli. Záznam funguje, ale vaše statistiky se nepočítají.
matches-note-gone = Soubor dema už na disku není.
matches-rounds =
    { $count ->
        [one] { $count } kolo
        [few] { $count } kola
       *[other] { $count } kol
    }
matches-demo-kept = demo uloženo ({ $size })
matches-demo-in-place = demo čteno z původního místa
matches-failed-unreadable = Vytvořeno novější verzí hry, nebo poškozeno. Aktualizujte launcher: demo zůstane uložené a po aktualizaci se přečte znovu.
matches-failed-unknown-build = Vytvořeno verzí hry, kterou tento launcher ještě nezná. Aktualizujte launcher.
matches-failed-truncated = Demo je neúplné. Možná se ještě stahovalo nebo nahrávalo.
matches-failed-not-a-demo = Tento soubor není demo CS2.
matches-failed-csgo = Toto je demo z CS:GO. Číst lze jen dema z CS2.
matches-failed-no-rounds = Demo neobsahuje žádné odehrané kolo.
matches-failed-io = Soubor dema se nepodařilo přečíst z disku.
matches-forget = Odebrat ze seznamu
matches-forget-note = Zápas a jeho poznámky budou z tohoto počítače odstraněny. Demo mimo složku launcheru zůstane, kde je.
matches-forget-confirm = Odebrat tento zápas?

## A match without a demo: how to get it

matches-state-no-demo = Bez dema
matches-note-no-demo-faceit = Stáhněte demo z místnosti zápasu na FACEIT.
matches-note-no-demo-faceit-drop = Pak ho přetáhněte do tohoto okna.
matches-note-no-demo-valve = Valve už toto demo nenabízí. V CS2 si ho můžete stáhnout, dokud je tam k dispozici.
matches-found-on = nalezeno { $date }
matches-room = Místnost zápasu
matches-get = Jak získat demo
matches-get-region = Oblast
matches-get-game = Ve hře
matches-get-step-watch = V hlavní nabídce hry otevřete Sledovat.
matches-get-step-yours = Vyberte Vaše zápasy.
matches-get-step-download = Najděte tento zápas a stiskněte tlačítko stažení.
matches-get-game-note = Launcher stažené demo najde sám.
matches-get-console = Z konzole
matches-get-console-note = Vložte tento příkaz do konzole CS2:
matches-copy = Kopírovat
matches-copied = Zkopírováno
matches-copy-failed = Kopírování se nezdařilo
matches-reported-unknown = Služba neumí říct, zda byly nalezeny všechny vaše zápasy.
matches-reported-newest = Byly nalezeny jen vaše nejnovější zápasy.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }MB
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }GB
matches-size-gb-whole = { $whole }{ "\u00A0" }GB

## The storage line and its settings

matches-storage = Úložiště
matches-storage-kept = obsazeno
matches-storage-of = z
matches-storage-unlimited = bez omezení
matches-storage-change = Změnit
matches-settings-budget = Místo pro dema
matches-settings-budget-note = Když dema zaberou víc, odstraní se nejdřív ta nejstarší. Jejich zápasy zůstanou v seznamu.
matches-settings-downloads = Hledat dema ve složce Stažené
matches-settings-save = Uložit

## The empty list

matches-empty-eyebrow = // zápasy
matches-empty-title = Zatím žádné zápasy
matches-way-valve-title = Historie zápasů Valve
matches-way-valve = Propojte historii zápasů a vaše zápasy Premier, soutěžní a Wingman se tu objeví samy.
matches-way-valve-where = Propojit v Propojených účtech
matches-way-faceit-title = FACEIT
matches-way-faceit = Propojte FACEIT a stahujte dema z místností zápasů.
matches-way-faceit-manage = Spravovat FACEIT
matches-way-file-title = Soubor dema
matches-way-file = Otevřete soubor .dem z tohoto počítače. Dema stažená v CS2 se najdou sama.
matches-drop-title = Přetáhněte demo sem
matches-drop-also = Soubory dem můžete do tohoto okna přetáhnout kdykoli.

## The file dialog

matches-dialog-title = Otevřít demo CS2
matches-dialog-filter = Dema CS2
matches-dialog-accept = Otevřít

## Messages after an action

flash-matches-scanned = Byla nalezena nová dema. Probíhá jejich čtení.
flash-matches-scanned-none = Žádná nová dema nebyla nalezena.
flash-matches-settings-saved = Nastavení bylo uloženo.
flash-error-matches-settings = Nastavení se nepodařilo uložit.
flash-matches-forgotten = Zápas byl odebrán.
flash-error-matches-not-a-demo = Tento soubor není demo CS2.

## Overlays: the player's places on a map across matches

overlays-title = Overlaye
overlays-lead = Kde umíráte, kde zabíjíte a kam dopadají vaše granáty – ze všech přečtených zápasů na tomto počítači.
overlays-side = Strana
overlays-side-both = Obě
overlays-layers = Vrstvy
overlays-deaths = Úmrtí
overlays-kills = Zabití
overlays-canvas = Mapa shora s vašimi pozicemi
overlays-loading = Načítání…
overlays-load-failed = Overlaye se nepodařilo načíst.
overlays-none = Na této mapě za tuto stranu nemáte žádné pozice.
overlays-no-radar = Vaše instalace CS2 nemá radar této mapy. Pozice jsou nakresleny na mřížce.
overlays-hint = Kliknutím na značku otevřete záznam 3{ "\u00A0" }s před tímto okamžikem. Kolečko myši přibližuje, tažení posouvá mapu.
overlays-empty-title = Zatím žádný přečtený zápas
overlays-empty = Overlaye vznikají ze zápasů, jejichž dema launcher přečetl. Otevřete demo v Zápasech.
overlays-skipped =
    { $count ->
        [one] { $count } zápas, ve kterém nehrajete, je vynechán.
        [few] { $count } zápasy, ve kterých nehrajete, jsou vynechány.
       *[other] { $count } zápasů, ve kterých nehrajete, je vynecháno.
    }
overlays-left-out =
    { $count ->
        [one] Zobrazuje se 200 nejnovějších zápasů; { $count } starší je vynechán.
        [few] Zobrazuje se 200 nejnovějších zápasů; { $count } starší jsou vynechány.
       *[other] Zobrazuje se 200 nejnovějších zápasů; { $count } starších je vynecháno.
    }
overlays-mark-deaths = Vaše úmrtí · kolo { $n }
overlays-mark-kills = Vaše zabití · kolo { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · kolo { $n }
overlays-kills-title = Kde stáli hráči, které jste zabili
overlays-kind-smoke = Kouřový granát
overlays-kind-flash = Oslepující granát
overlays-kind-he = Výbušný granát
overlays-kind-fire = Molotovův koktejl
overlays-kind-decoy = Návnada

## Demo downloads

matches-download = Stáhnout demo
matches-download-again = Stáhnout znovu
matches-download-resume = Pokračovat ve stahování
matches-download-cancel = Zrušit
matches-state-resolving = Hledání dema
matches-state-downloading = Stahování { $percent }{ "\u00A0" }%
matches-state-downloading-size = Stahování { $size }
matches-state-checking = Kontrola
matches-state-download-stopped = Stahování přerušeno
matches-state-download-damaged = Demo je poškozené
matches-state-source-gone = Demo už není nabízeno
matches-note-download-kept = Uloženo { $received } z { $total }; stahování bude pokračovat odtud.
matches-note-resolving-long = Hledání dema trvá déle než obvykle.
matches-note-valve-keeps = Valve uchovává dema jen několik týdnů.
matches-note-valve-keeps-until = Valve uchovává toto demo zhruba do { $date }.
matches-note-source-gone-valve = Valve už toto demo nenabízí.
matches-note-download-quota = Dnes jste stáhli už mnoho dem. Zkuste to zítra.
matches-note-download-busy = Služba je vytížená. Zkuste to znovu za chvíli.
matches-note-download-unavailable = Demo teď nelze stáhnout.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = Spojení se nepodařilo navázat nebo se přerušilo dřív, než dorazilo celé demo. Zkuste to znovu za chvíli.
matches-note-stopped-too-large = Demo je větší, než launcher přijímá.
matches-note-stopped-io = Demo se nepodařilo uložit na tento počítač.
