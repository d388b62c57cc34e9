# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: informal ("du")

## The filter bar

filters-label = Listfilter
filters-search = Sök
filters-map = Karta
filters-map-all = Alla kartor
filters-category = Kategori
filters-unavailable = Filtren är inte tillgängliga just nu: servern skickade dem inte.
filters-more = Fler filter
filters-tag = Taggar
filters-sort = Ordning
filters-sort-recommended = Rekommenderade
filters-sort-popular = Mest sparade
filters-sort-newest = Nyaste
filters-sort-name = Namn
filters-apply = Använd
filters-clear = Rensa filter

## The Play button

play-soon = Snart kan du spela direkt från launchern.
play-failed = Spelet kunde inte startas. Försök igen.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } samling
       *[other] { $count } samlingar
    }
sets-empty = Det finns inga samlingar här än.
sets-empty-filtered = Ingen samling matchar de här filtren.
sets-page = Sida { $page } av { $pages }
sets-prev = Föregående
sets-next = Nästa
sets-pager = Listans sidor
community-build = Bygg din egen samling
community-tab-sets = Samlingar
community-tab-arenas = Arenor
community-tab-lineups = Granatlineups

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } arena
       *[other] { $count } arenor
    }
set-saves =
    { $count ->
        [one] Sparad { $count } gång
       *[other] Sparad { $count } gånger
    }
set-by = Av { $name }
set-added-by = tillagd av { $name }
set-official = Officiell
set-yours = Din samling
arena-yours = Din
set-edit = Redigera
set-private = Privat
set-published = Publicerad
set-changes-required = Ändringar krävs
set-play = Spela
set-save = Spara
set-saved = Sparad
set-unsave = Ta bort från sparade
set-copy = Gör en kopia
set-copy-name = { $name } (kopia)
set-copy-to-team = Kopiera till lagets bibliotek
arena-copy-to-team = Kopiera till lagets bibliotek
arena-copy-to-mine = Kopiera till mina arenor
set-empty-tile = Tom samling
set-how-title = Så spelas den
set-order-random = Arenor i slumpmässig ordning
set-order-fixed = Arenor i fast ordning
set-repeat =
    { $count ->
        [one] Varje arena måste klaras { $count } gång.
       *[other] Varje arena måste klaras { $count } gånger.
    }
set-endless = Oändlig: börjar om efter den sista arenan.
set-skip =
    { $count ->
        [one] En arena hoppas över efter { $count } misslyckat försök.
       *[other] En arena hoppas över efter { $count } misslyckade försök.
    }
set-arenas-title = Arenor
set-arenas-none = Den här samlingen har inga arenor än.
set-arenas-missing =
    { $count ->
        [one] { $count } arena i den här samlingen är inte längre tillgänglig.
       *[other] { $count } arenor i den här samlingen är inte längre tillgängliga.
    }
set-arena-cleared = Klarad
set-arena-not-cleared = Inte klarad
set-arena-not-played = Inte spelad
set-arena-play = Spela
set-arena-add = Lägg till i en samling
set-arena-add-new = Ny samling
set-flash-saved = Samlingen har sparats. Du hittar den under Mina samlingar.
set-flash-unsaved = Samlingen har tagits bort från dina sparade.
set-flash-copied = Kopian är klar. Den är nu din privata samling.
set-flash-created = Samlingen har skapats.
set-flash-arena-added = Arenan har lagts till i samlingen.
set-flash-arena-already = Arenan finns redan i den här samlingen.

## Search

search-title = Sökning
search-label = Sök i katalogen
search-placeholder = Samlingar, arenor, lineups…
search-submit = Sök
search-ask = Skriv vad du letar efter.
search-heading = Resultat för ”{ $q }”
search-none = Inga träffar för ”{ $q }”.
search-group-sets = Samlingar
search-group-arenas = Arenor
search-group-lineups = Granatlineups
search-show-all = Visa alla
search-all-results = Alla resultat
search-group-failed = Den här delen av resultaten kunde inte läsas in.

## Lineups

lineups-practise = Öva
lineups-arena = I arenan { $name }
lineups-count =
    { $count ->
        [one] { $count } granatlineup
       *[other] { $count } granatlineups
    }
lineups-empty = Det finns inga lineups här än.
lineups-empty-filtered = Ingen lineup matchar de här filtren.
lineups-grenade = Granat
lineups-grenade-all = Alla granater
lineups-throw = Kast
lineups-throw-all = Alla kast
lineups-from = Ursprung
lineups-from-published = Officiella och från gemenskapen
lineups-from-official = Officiella
lineups-from-community = Gemenskapen
lineups-from-mine = Mina
lineups-from-team = Laget
lineups-map-view = Kast på kartan
lineups-map-hint = Ringen visar var du kastar från, pricken var granaten landar. Klicka på ett kast för att markera det i listan.
lineups-level-upper = Övre plan
lineups-level-lower = Nedre plan

## My sets

my-sets-built = Byggda av mig
my-sets-saved = Sparade
my-sets-built-empty = Du har inte byggt någon samling än.
my-sets-saved-empty = Du har inte sparat någon samling än.
my-sets-none-match = Ingen av dina samlingar matchar de här filtren.
my-sets-new = Ny samling
my-sets-new-name = Samlingens namn
my-sets-create = Skapa
my-sets-flash-deleted = Samlingen har raderats.

## The set builder

builder-view-page = Samlingens sida
builder-find-title = Lägg till arenor
builder-find-none = Ingen arena matchar.
builder-find-section = Ursprung
builder-section-published = Officiella och från gemenskapen
builder-section-official = Officiella
builder-section-community = Gemenskapen
builder-section-mine = Mina arenor
builder-section-team = Laget
builder-category-all = Alla kategorier
builder-add = Lägg till
builder-in-set = I samlingen
builder-items-title = Samlingens arenor
builder-items-empty = Samlingen är tom. Lägg till arenor från listan under ”Lägg till arenor”.
builder-map-changes =
    { $count ->
        [one] Med den här ordningen byts kartan { $count } gång.
       *[other] Med den här ordningen byts kartan { $count } gånger.
    }
builder-group = Gruppera efter karta
builder-up = Flytta upp
builder-down = Flytta ned
builder-remove = Ta bort från samlingen
builder-drag = Dra för att ändra ordningen
builder-arena-missing = Arenan är inte tillgänglig
builder-arena-blocked = Inte publicerad
builder-settings-title = Namn och spelsätt
builder-name = Namn
builder-description = Beskrivning
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } av { $max } tecken
    }
builder-random = Arenor i slumpmässig ordning
builder-repeat = Klaringar per arena
builder-endless = Oändlig: börja om efter den sista arenan
builder-skip = Hoppa över arenan efter så många missade försök (0 = aldrig)
builder-save = Spara
builder-publish-title = Publicering
builder-publish = Publicera
builder-unpublish = Avpublicera
builder-publish-hint = Alla spelare kan hitta en publicerad samling. Den får bara innehålla publicerade arenor.
builder-delete = Radera samlingen
builder-delete-confirm = Radera den här samlingen? Det går inte att ångra.
builder-delete-yes = Ja, radera
builder-publish-blocked = Samlingen kan inte publiceras: de markerade arenorna är inte publicerade. Publicera dem i redigeraren eller ta bort dem från samlingen.
builder-changes-required = Moderatorerna har avpublicerat den här samlingen. Ändra den innan du publicerar den igen.
builder-flash-saved = Sparat.
builder-flash-published = Samlingen har publicerats.
builder-flash-unpublished = Samlingen har avpublicerats.
builder-error-name = Namnet har 1 till 80 tecken.
builder-error-description = Beskrivningen har högst 280 tecken.
builder-error-repeat = Ange ett tal från 1 till 99.
builder-error-skip = Ange ett tal från 0 till 99.

## Reports

report-open = Anmäl
report-title-set = Anmäl den här samlingen
report-title-arena = Anmäl den här arenan
report-reason-impossible = Omöjlig att klara
report-reason-low_quality = Låg kvalitet
report-reason-offensive = Stötande
report-reason-wrong_category = Fel kategori
report-note = Kommentar (valfritt)
report-send = Skicka anmälan
report-sent = Anmälan har skickats. Tack.

## Notices from staff

notice-title = Meddelanden från moderatorerna
notice-failed = Meddelandena från moderatorerna kunde inte läsas in just nu.
notice-unpublished-arena = Moderatorerna har avpublicerat din arena ”{ $name }”.
notice-unpublished-set = Moderatorerna har avpublicerat din samling ”{ $name }”.
notice-deleted-arena = Moderatorerna har raderat din arena ”{ $name }”.
notice-deleted-set = Moderatorerna har raderat din samling ”{ $name }”.
notice-reason = Skäl: { $reason }
notice-arena-hint = Ändra arenan i redigeraren. Du kan publicera den igen när den har ändrats.
notice-dismiss = Avfärda
notice-dismiss-all = Avfärda alla
notice-empty = Inga nya aviseringar
notice-bell =
    { $count ->
        [one] { $count } nytt meddelande från moderatorerna
       *[other] { $count } nya meddelanden från moderatorerna
    }

## Arenas

filters-sort-voted = Flest röster
filters-sort-updated = Nyligen ändrade
arenas-section = Avdelning
arenas-section-all = Alla
arenas-section-official = Officiella
arenas-section-community = Gemenskapen
arenas-count =
    { $count ->
        [one] { $count } arena
       *[other] { $count } arenor
    }
arenas-empty = Ingen arena har publicerats än.
arenas-empty-community = Spelarna har inte publicerat någon arena än.
arenas-empty-filtered = Ingen arena matchar de här filtren.
arena-lineups = Lineups i den här arenan
arena-lineups-none = Den här arenan har inga lineups.
arena-sets = Samlingar med den här arenan
arena-sets-none = Ingen publicerad samling innehåller den här arenan än.
arena-sets-more =
    { $count ->
        [one] { $count } samling innehåller den här arenan
       *[other] { $count } samlingar innehåller den här arenan
    }

## Votes

vote-group = Din röst
vote-up = Bra
vote-down = Dålig
vote-up-hint = Rösta för: det här är bra
vote-down-hint = Rösta emot: det här behöver bli bättre
vote-withdraw = Din röst: tryck för att dra tillbaka
vote-changed = Ändrad sedan du röstade
vote-changed-set = Ändrad sedan du röstade
vote-none = Inga röster än
vote-result =
    { $count ->
        [one] { $share }{ "\u00A0" }% · { $count } röst
       *[other] { $share }{ "\u00A0" }% · { $count } röster
    }
vote-count =
    { $count ->
        [one] { $count } röst
       *[other] { $count } röster
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } procent positiva, { $count } röst
       *[other] { $share } procent positiva, { $count } röster
    }
vote-off-own-arena = Du kan inte rösta på din egen arena
vote-off-own-set = Du kan inte rösta på din egen samling
vote-off-not-played = Spela den här arenan för att rösta
vote-off-not-played-set = Spela en av dess arenor för att rösta
search-sort-relevance = Relevans

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Spelklipp
showcase-still-start = Början
showcase-still-overview = Ovanifrån
showcase-still-view = Stillbild { $n }
showcase-step-stand = Position
showcase-step-aim = Sikte
showcase-step-landing = Landning
showcase-alt-gameplay = Spelklipp från arenan
showcase-alt-start = Arenan i början
showcase-alt-overview = Arenan ovanifrån
showcase-alt-stand = Position: var du ska stå
showcase-alt-aim = Sikte: spelarens vy vid kastet
showcase-alt-landing = Landning: var granaten landar
showcase-alt-lineup-gameplay = Spelklipp av kastet
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Spelklipp · { $shot }
showcase-shot-throw = kast
showcase-shot-flight = bana
showcase-shot-landing = landning
showcase-caption-solution = En inspelad klaring
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }s
showcase-caption-first = De första { $shown }{ "\u00A0" }s av { $seconds }{ "\u00A0" }s
showcase-caption-kills =
    { $count ->
        [one] { $count } eliminering
       *[other] { $count } elimineringar
    }
showcase-caption-level = Bottar: { $name }
showcase-difficulty-easy = lätta
showcase-difficulty-normal = normala
showcase-difficulty-hard = svåra
showcase-difficulty-expert = experter
showcase-difficulty-nightmare = mardröm
showcase-difficulty-smart = smarta
showcase-caption-stills = Bilder av arenan
showcase-caption-chapter = { $n } av { $count }
showcase-more = +{ $count }
showcase-caption-aim = Sikta på den markerade punkten och kasta.
showcase-preparing = Bilderna förbereds…
showcase-paused = Bilderna är pausade medan CS2 körs.
showcase-rendering = Renderar…
showcase-no-install = Bilder kräver CS2 på den här datorn.
showcase-no-map = Den här kartan finns inte i din CS2-installation.
showcase-no-device = Inget grafikkort kunde användas för bilderna.
showcase-failed = Bilden kunde inte renderas.
showcase-owner-no-solution = Spela in en klaring av den här arenan i redigeraren för att visa ett spelklipp här.
showcase-landing-unchecked = landningen är inte kontrollerad än
showcase-landing-by-hand = se anteckningen om kastet
showcase-play = Spela upp spelklippet
showcase-pause = Pausa
showcase-fullscreen = Helskärm
showcase-time = Spelklippets tid

## A lineup's own page

lineup-fact-click = Musknapp
lineup-fact-arena = Tillhör arenan
lineup-click-left = Vänster
lineup-click-right = Höger
lineup-click-both = Båda
lineup-open-arena = Öppna arenan
lineup-others = Andra lineups i den här arenan
lineup-on-map = På kartan
