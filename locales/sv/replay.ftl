# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: informal ("du")

## The page's frame

replay-your-team = Ditt lag
replay-opponents = Motståndare
replay-team-a = Lag A
replay-team-b = Lag B
replay-score-label = Ställning
replay-radar = Kartradar
replay-back-to-matches = Tillbaka till matcherna
replay-loading = Läser in rundan…
replay-load-failed = Rundan kunde inte läsas in.
replay-no-radar = Din CS2-installation har ingen radar för den här kartan. Reprisen ritas på ett rutnät.
replay-canvas-loading = Läser in kartan…
replay-canvas = Runda { $n } ovanifrån

## A match that cannot be played yet

replay-queued-title = Väntar på att läsas…
replay-reading-title = Demot läses…
replay-reading-note = Läses på den här datorn. Inget laddas upp.
replay-failed-title = Det här demot kan inte läsas

## The radar's tools

replay-show-label = Visa
replay-names = Namn
replay-names-title = Visa spelarnas namn
replay-view = Synfält
replay-view-short = Sikt
replay-view-title = Visa vart spelarna tittar
replay-trails = Spår
replay-shots = Skott
replay-tools-label = Verktyg
replay-draw = Rita
replay-draw-title = Rita på radarn
replay-clear = Rensa
replay-clear-title = Rensa teckningen
replay-zoom-out = Zooma ut
replay-zoom-in = Zooma in
replay-zoom-reset = Hela kartan
replay-zoom-reset-title = Visa hela kartan
replay-level-upper = Övre plan
replay-level-lower = Nedre plan

## The team panels and the header

replay-you = du
replay-alive = { $alive }/{ $total } vid liv
replay-died-at = död sedan { $time }
replay-steered-by = styrs av { $name }
replay-away = frånkopplad
replay-health = Hälsa { $hp }
replay-armor = Skyddsväst
replay-armor-helmet = Skyddsväst och hjälm
replay-kit = Desarmeringskit
replay-kit-title = Kit för att desarmera bomben
replay-bomb-carried = Bär bomben
replay-kind-smoke = Rökgranat
replay-kind-flash = Bländgranat
replay-kind-he = Splittergranat
replay-kind-fire = Molotovcocktail
replay-kind-decoy = Lockbete
replay-round-n = Runda { $n }
replay-freeze = Köptid
replay-bomb-planted = Bomben är placerad
replay-round-over = Rundan är slut
replay-paused = Pausad

## The kill feed

replay-kills = Elimineringar
replay-kills-last = Senaste
replay-headshot = Huvudskott
replay-wallbang = Genom vägg
replay-through-smoke = Genom rök
replay-noscope = Utan kikarsikte
replay-attacker-blind = Skytten bländad

## The rounds bar

replay-rounds = Rundor
replay-sides-swap = Lagen byter sida
replay-overtime = Förlängning { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Runda { $n }: vunnen, { $reason }
replay-cell-lost = Runda { $n }: förlorad, { $reason }
replay-cell-team = Runda { $n }: { $team } vann, { $reason }
replay-cell-unknown = Runda { $n }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = alla eliminerade
replay-reason-bomb = bomben exploderade
replay-reason-defuse = bomben desarmerades
replay-reason-time = tiden tog slut
replay-reason-other = annan orsak
replay-buy-eco = sparrunda
replay-buy-force = tvingat köp
replay-buy-full = fullt köp
replay-buy-pistol = pistolrunda

## The timeline

replay-timeline = Tidslinje
replay-seek = Position i rundan
replay-lane-markers = Ögonblick
replay-lane-clock = Rundans klocka
replay-tl-planted = Bomben placerad
replay-tl-defuse = Desarmering påbörjad
replay-tl-defused = Bomben desarmerad
replay-tl-exploded = Bomben exploderade
replay-copy = Kopiera kommandot
replay-copied = Kopierat
replay-copy-failed = Kunde inte kopiera
replay-copy-note = Klistra in det i CS2-konsolen för att hoppa till det här ögonblicket i demot.
replay-copy-needs = Demot måste ligga i spelets reprismapp.
replay-marker-untraded_death = Död utan byte
replay-marker-team_flash = Bländning av lagkamrat
replay-marker-died_with_grenades = Död med oanvända granater
replay-marker-lost_advantage = Förlorade en runda i numerärt överläge

## The controls

replay-controls = Reprisreglage
replay-playback = Uppspelning
replay-play = Spela upp
replay-pause = Pausa
replay-prev-round = Föregående runda
replay-next-round = Nästa runda
replay-prev-kill = Föregående eliminering
replay-next-kill = Nästa eliminering
replay-step-back = Steg bakåt
replay-step-forward = Steg framåt
replay-speed = Hastighet
replay-follow = Följ
replay-follow-none = Ingen
replay-key-play = Spela / paus
replay-key-step = Steg
replay-key-follow = Följ
replay-key-all = Alla tangenter

## The list of keys

replay-keys-title = Kortkommandon
replay-keys-play = Spela upp eller pausa
replay-keys-step = Steg bakåt eller framåt
replay-keys-sample = Ett sampel framåt
replay-keys-speed = Långsammare eller snabbare
replay-keys-round = Föregående eller nästa runda
replay-keys-kill = Föregående eller nästa eliminering
replay-keys-follow = Följ en spelare
replay-keys-unfollow = Sluta följa
replay-keys-draw = Rita på radarn
replay-keys-zoom = Zooma in, ut eller visa hela kartan
replay-keys-help = Visa den här listan
replay-keys-close = Stäng

## Markers and notes

replay-side-box = Ögonblick och anteckningar
replay-review = Genomgång
replay-review-title = Ögonblick värda en titt
replay-review-none = Inget att gå igenom i den här matchen.
replay-note = Anteckning
replay-moment-at = R{ $n } · { $time }
replay-keys-moment = Öppna nästa ögonblick

## Notes

replay-note-add-title = Lägg till en anteckning vid det här ögonblicket
replay-note-at = Anteckning i runda { $n }, { $time }
replay-note-text = Anteckningstext
replay-note-drawing = Teckningen på radarn sparas med anteckningen.
replay-note-local = Anteckningarna stannar på den här datorn.
replay-note-save = Spara anteckningen
replay-note-cancel = Avbryt
replay-note-close = Stäng
replay-note-delete = Radera
replay-note-delete-sure = Radera för gott?
replay-note-delete-failed = Kunde inte radera
replay-note-error = Anteckningen kunde inte sparas. Försök igen.
replay-note-error-empty = Skriv något eller rita något på radarn.
replay-note-error-text = En anteckning rymmer högst 500 tecken.
replay-note-error-too_many = Den här matchen har redan 200 anteckningar. Radera en för att lägga till en ny.
replay-note-error-strokes = För mycket ritat för en anteckning. Rensa en del och försök igen.
replay-keys-note = Lägg till en anteckning

## Team view

replay-team-view = Lagets vy
replay-team-view-short = Laget
replay-team-view-title = Visa bara det ditt lag såg
replay-keys-team = Slå på eller av lagets vy

## From the replay to the arena editor and to the game

replay-practise = Öva på den här rundan
replay-practise-short = Öva
replay-practise-title = Öppna den här rundan i arenaredigeraren
replay-lineup = Gör en lineup av den
replay-lineup-title = Öppna det här kastet i arenaredigeraren
replay-practise-starting = Arenaredigeraren startar…
replay-practise-started = Arenaredigeraren öppnas. Det tar en stund att läsa demot.
replay-practise-error = Det gick inte att starta arenaredigeraren. Försök igen.
replay-practise-error-match = Den här matchen finns inte längre i biblioteket.
replay-practise-error-demo-gone = Demot för den här matchen finns inte längre på disken. Lägg till demot igen för att öva från det.
replay-practise-error-demo = Demot kunde inte förberedas för arenaredigeraren.
replay-practise-error-round = Matchen har ingen sådan runda.
replay-practise-error-player = Det går inte att spela som den här spelaren.
replay-practise-error-grenade = Rundan har ingen sådan granat.
replay-game = I spelet
replay-game-title = Titta på det här ögonblicket i spelet
replay-game-heading = Titta i CS2
replay-game-lead = Kopiera kommandot och klistra in det i CS2-konsolen. Spelet öppnar demot vid det här ögonblicket.
replay-game-copy = Kopiera kommandot
