# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: informal ("du")

## The page

matches-lead = Dina CS2-matcher med en 2D-repris av varje runda. Demona läses på den här datorn.
matches-open = Öppna ett demo…
matches-scan = Leta efter nya demon
matches-drop-hint = eller släpp en .dem-fil på fönstret

## What is going on

matches-progress-reading = Läser { $name }…
matches-progress-copying = Kopierar { $name }…
matches-progress-reading-match = Läser matchen på { $map } från { $date }…
matches-progress-copying-match = Kopierar matchen på { $map } från { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } demo väntar på att läsas
       *[other] { $count } demon väntar på att läsas
    }
matches-progress-picking = Väljer fil…

## Filters and the list's head

matches-filter-source = Källa
matches-filter-map = Karta
matches-source-all = Alla källor
matches-source-other = Filer
matches-map-all = Alla kartor
matches-list-title = Dina matcher
matches-count =
    { $count ->
        [one] { $count } match
       *[other] { $count } matcher
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
        [one] { $count } klar
       *[other] { $count } klara
    }
matches-checked-now = kontrollerades nyss
matches-checked-minutes =
    { $count ->
        [one] kontrollerades för { $count } minut sedan
       *[other] kontrollerades för { $count } minuter sedan
    }
matches-checked-hours =
    { $count ->
        [one] kontrollerades för { $count } timme sedan
       *[other] kontrollerades för { $count } timmar sedan
    }
matches-col-result = Resultat
matches-col-state = Status
matches-empty-filtered = Ingen match matchar de här filtren.

## A row

matches-unknown = Okänd match
matches-result-won = Vinst
matches-result-lost = Förlust
matches-result-draw = Oavgjort
matches-result-teams = Ställning per lag: du spelade inte
matches-replay = Repris
matches-state-queued = I kö
matches-state-reading = Läses
matches-state-copying = Kopieras
matches-state-ready = Klar
matches-state-not-yours = Inte din match
matches-state-gone = Demot saknas
matches-state-failed = Kan inte läsas
matches-note-queued = Demot läses i tur och ordning.
matches-note-reading = Demot läses på den här datorn.
matches-note-not-yours = Du spelade inte i den här matchen. Reprisen fungerar, men din statistik räknas inte.
matches-note-gone = Demofilen finns inte längre på disken.
matches-rounds =
    { $count ->
        [one] { $count } runda
       *[other] { $count } rundor
    }
matches-demo-kept = demot sparat ({ $size })
matches-demo-in-place = demot lästes där det ligger
matches-failed-unreadable = Skapat av en nyare spelversion eller skadat. Uppdatera launchern: demot sparas och läses igen efter uppdateringen.
matches-failed-unknown-build = Skapat av en spelversion som den här launchern inte känner till än. Uppdatera launchern.
matches-failed-truncated = Demot är ofullständigt. Det kanske fortfarande laddades ned eller spelades in.
matches-failed-not-a-demo = Den här filen är inget CS2-demo.
matches-failed-csgo = Det här är ett CS:GO-demo. Bara CS2-demon kan läsas.
matches-failed-no-rounds = Demot innehåller ingen spelad runda.
matches-failed-io = Demofilen kunde inte läsas från disken.
matches-forget = Ta bort från listan
matches-forget-note = Matchen och dess anteckningar tas bort från den här datorn. Ett demo utanför launcherns mapp ligger kvar där det är.
matches-forget-confirm = Ta bort den här matchen?

## A match without a demo: how to get it

matches-state-no-demo = Inget demo
matches-note-no-demo-faceit = Ladda ned demot från matchrummet på FACEIT.
matches-note-no-demo-faceit-drop = Släpp det sedan på det här fönstret.
matches-note-no-demo-valve = Valve erbjuder inte längre det här demot. Du kan fortfarande ladda ned det i CS2 så länge det finns där.
matches-found-on = hittad { $date }
matches-room = Matchrum
matches-get = Så får du demot
matches-get-region = Serverregion
matches-get-game = I spelet
matches-get-step-watch = Öppna Titta i spelets huvudmeny.
matches-get-step-yours = Välj Dina matcher.
matches-get-step-download = Hitta den här matchen och tryck på nedladdningsknappen.
matches-get-game-note = Launchern hittar det nedladdade demot själv.
matches-get-console = Via konsolen
matches-get-console-note = Klistra in det här kommandot i CS2-konsolen:
matches-copy = Kopiera
matches-copied = Kopierat
matches-copy-failed = Kunde inte kopiera
matches-reported-unknown = Tjänsten kan inte avgöra om alla dina matcher hittades.
matches-reported-newest = Bara dina senaste matcher hittades.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }MB
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }GB
matches-size-gb-whole = { $whole }{ "\u00A0" }GB

## The storage line and its settings

matches-storage = Lagring
matches-storage-kept = används
matches-storage-of = av
matches-storage-unlimited = obegränsat
matches-storage-change = Ändra
matches-settings-budget = Utrymme för demon
matches-settings-budget-note = När demona tar mer plats tas de äldsta bort först. Deras matcher ligger kvar i listan.
matches-settings-downloads = Leta efter demon i mappen Hämtade filer
matches-settings-save = Spara

## The empty list

matches-empty-eyebrow = // matcher
matches-empty-title = Inga matcher än
matches-way-valve-title = Valves matchhistorik
matches-way-valve = Koppla din matchhistorik så dyker dina Premier-, tävlings- och Wingman-matcher upp här av sig själva.
matches-way-valve-where = Koppla under Kopplade konton
matches-way-faceit-title = FACEIT
matches-way-faceit = Koppla FACEIT och ladda ned demona från matchrummen.
matches-way-faceit-manage = Hantera FACEIT
matches-way-file-title = En demofil
matches-way-file = Öppna en .dem-fil från den här datorn. Demon som laddats ned i CS2 hittas automatiskt.
matches-drop-title = Släpp demot här
matches-drop-also = Du kan också släppa demofiler på det här fönstret när som helst.

## The file dialog

matches-dialog-title = Öppna ett CS2-demo
matches-dialog-filter = CS2-demon
matches-dialog-accept = Öppna

## Messages after an action

flash-matches-scanned = Nya demon hittades. De läses nu.
flash-matches-scanned-none = Inga nya demon hittades.
flash-matches-settings-saved = Inställningarna har sparats.
flash-error-matches-settings = Det gick inte att spara inställningarna.
flash-matches-forgotten = Matchen har tagits bort.
flash-error-matches-not-a-demo = Den här filen är inget CS2-demo.

## Overlays: the player's places on a map across matches

overlays-title = Överlägg
overlays-lead = Var du dör, var du får elimineringar och var dina granater landar – i alla lästa matcher på den här datorn.
overlays-side = Sida
overlays-side-both = Båda
overlays-layers = Lager
overlays-deaths = Dödsfall
overlays-kills = Elimineringar
overlays-canvas = Kartan ovanifrån med dina positioner
overlays-loading = Läser in…
overlays-load-failed = Överläggen kunde inte läsas in.
overlays-none = Inga av dina positioner på den här kartan på den här sidan.
overlays-no-radar = Din CS2-installation har ingen radar för den här kartan. Positionerna ritas på ett rutnät.
overlays-hint = Klicka på en markering för att öppna reprisen 3{ "\u00A0" }s före det ögonblicket. Mushjulet zoomar, dra för att flytta kartan.
overlays-empty-title = Ingen läst match än
overlays-empty = Överlägg skapas av matcher vars demon launchern har läst. Öppna ett demo under Matcher.
overlays-skipped =
    { $count ->
        [one] { $count } match som du inte spelar i är utelämnad.
       *[other] { $count } matcher som du inte spelar i är utelämnade.
    }
overlays-left-out =
    { $count ->
        [one] De 200 senaste matcherna visas; { $count } äldre är utelämnad.
       *[other] De 200 senaste matcherna visas; { $count } äldre är utelämnade.
    }
overlays-mark-deaths = Ditt dödsfall · runda { $n }
overlays-mark-kills = Din eliminering · runda { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · runda { $n }
overlays-kills-title = Var spelarna du eliminerade stod
overlays-kind-smoke = Rökgranat
overlays-kind-flash = Bländgranat
overlays-kind-he = Splittergranat
overlays-kind-fire = Molotovcocktail
overlays-kind-decoy = Lockbete

## Demo downloads

matches-download = Ladda ned demot
matches-download-again = Ladda ned igen
matches-download-resume = Återuppta nedladdningen
matches-download-cancel = Avbryt
matches-state-resolving = Letar efter demot
matches-state-downloading = Laddar ned { $percent }{ "\u00A0" }%
matches-state-downloading-size = Laddar ned { $size }
matches-state-checking = Kontrolleras
matches-state-download-stopped = Nedladdningen avbröts
matches-state-download-damaged = Demot är skadat
matches-state-source-gone = Demot erbjuds inte längre
matches-note-download-kept = { $received } av { $total } sparat; nedladdningen fortsätter därifrån.
matches-note-resolving-long = Det tar längre tid än vanligt att hitta demot.
matches-note-valve-keeps = Valve sparar demon bara i några veckor.
matches-note-valve-keeps-until = Valve sparar det här demot ungefär till { $date }.
matches-note-source-gone-valve = Valve erbjuder inte längre det här demot.
matches-note-download-quota = Du har redan laddat ned många demon i dag. Försök igen i morgon.
matches-note-download-busy = Tjänsten är upptagen. Försök igen om en stund.
matches-note-download-unavailable = Demot kan inte laddas ned just nu.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = Anslutningen misslyckades eller bröts innan hela demot kom fram. Försök igen om en stund.
matches-note-stopped-too-large = Demot är större än vad launchern tar emot.
matches-note-stopped-io = Demot kunde inte sparas på den här datorn.
