# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: formal ("vy")

## The page's frame

replay-your-team = Váš tím
replay-opponents = Súperi
replay-team-a = Tím A
replay-team-b = Tím B
replay-score-label = Skóre
replay-radar = Radar mapy
replay-back-to-matches = Späť na zápasy
replay-loading = Načítava sa kolo…
replay-load-failed = Kolo sa nepodarilo načítať.
replay-no-radar = Vaša inštalácia CS2 nemá radar tejto mapy. Záznam je nakreslený na mriežke.
replay-canvas-loading = Načítava sa mapa…
replay-canvas = Kolo { $n } zhora

## A match that cannot be played yet

replay-queued-title = Čaká na prečítanie…
replay-reading-title = Čítanie dema…
replay-reading-note = Číta sa na tomto počítači. Nič sa nenahráva.
replay-failed-title = Toto demo sa nedá prečítať

## The radar's tools

replay-show-label = Zobraziť
replay-names = Mená
replay-names-title = Zobraziť mená hráčov
replay-view = Výhľady
replay-view-short = Výhľad
replay-view-title = Zobraziť, kam sa hráči pozerajú
replay-trails = Stopy
replay-shots = Výstrely
replay-tools-label = Nástroje
replay-draw = Kresliť
replay-draw-title = Kresliť na radar
replay-clear = Vymazať
replay-clear-title = Vymazať kresbu
replay-zoom-out = Oddialiť
replay-zoom-in = Priblížiť
replay-zoom-reset = Celá mapa
replay-zoom-reset-title = Zobraziť celú mapu
replay-level-upper = Horné poschodie
replay-level-lower = Dolné poschodie

## The team panels and the header

replay-you = vy
replay-alive = { $alive }/{ $total } nažive
replay-died-at = smrť v { $time }
replay-steered-by = ovláda { $name }
replay-away = odpojený
replay-health = Zdravie { $hp }
replay-armor = Vesta
replay-armor-helmet = Vesta a prilba
replay-kit = Súprava
replay-kit-title = Zneškodňovacia súprava
replay-bomb-carried = Nesie bombu
replay-kind-smoke = Dymový granát
replay-kind-flash = Oslepujúci granát
replay-kind-he = Výbušný granát
replay-kind-fire = Molotovov koktail
replay-kind-decoy = Návnada
replay-round-n = Kolo { $n }
replay-freeze = Čas nákupu
replay-bomb-planted = Bomba položená
replay-round-over = Koniec kola
replay-paused = Pozastavené

## The kill feed

replay-kills = Zabitia
replay-kills-last = Posledné zabitia
replay-headshot = Zásah do hlavy
replay-wallbang = Cez stenu
replay-through-smoke = Cez dym
replay-noscope = Bez zameriavača
replay-attacker-blind = Strelec oslepený

## The rounds bar

replay-rounds = Kolá
replay-sides-swap = Tímy si vymenia strany
replay-overtime = Predĺženie { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Kolo { $n }: výhra, { $reason }
replay-cell-lost = Kolo { $n }: prehra, { $reason }
replay-cell-team = Kolo { $n }: vyhráva { $team }, { $reason }
replay-cell-unknown = Kolo { $n }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = eliminácia
replay-reason-bomb = výbuch bomby
replay-reason-defuse = zneškodnenie bomby
replay-reason-time = vypršal čas
replay-reason-other = iný dôvod
replay-buy-eco = šetrenie
replay-buy-force = vynútený nákup
replay-buy-full = plný nákup
replay-buy-pistol = pištoľové kolo

## The timeline

replay-timeline = Časová os
replay-seek = Pozícia v kole
replay-lane-markers = Okamihy
replay-lane-clock = Čas kola
replay-tl-planted = Bomba položená
replay-tl-defuse = Začaté zneškodňovanie
replay-tl-defused = Bomba zneškodnená
replay-tl-exploded = Bomba vybuchla
replay-copy = Skopírovať príkaz
replay-copied = Skopírované
replay-copy-failed = Kopírovanie sa nepodarilo
replay-copy-note = Vložte ho do konzoly CS2 a preskočíte na tento okamih dema.
replay-copy-needs = Demo musí byť v priečinku záznamov hry.
replay-marker-untraded_death = Smrť bez výmeny
replay-marker-team_flash = Oslepenie spoluhráča
replay-marker-died_with_grenades = Smrť s nepoužitými granátmi
replay-marker-lost_advantage = Prehrané kolo v presile

## The controls

replay-controls = Ovládanie záznamu
replay-playback = Prehrávanie
replay-play = Prehrať
replay-pause = Pozastaviť
replay-prev-round = Predchádzajúce kolo
replay-next-round = Ďalšie kolo
replay-prev-kill = Predchádzajúce zabitie
replay-next-kill = Ďalšie zabitie
replay-step-back = Krok späť
replay-step-forward = Krok vpred
replay-speed = Rýchlosť
replay-follow = Sledovať
replay-follow-none = Nikoho
replay-key-play = Prehrať / pauza
replay-key-step = Krok
replay-key-follow = Sledovať
replay-key-all = Všetky klávesy

## The list of keys

replay-keys-title = Klávesové skratky
replay-keys-play = Prehrať alebo pozastaviť
replay-keys-step = Krok späť alebo vpred
replay-keys-sample = Posun o jednu vzorku
replay-keys-speed = Pomalšie alebo rýchlejšie
replay-keys-round = Predchádzajúce alebo ďalšie kolo
replay-keys-kill = Predchádzajúce alebo ďalšie zabitie
replay-keys-follow = Sledovať hráča
replay-keys-unfollow = Prestať sledovať
replay-keys-draw = Kresliť na radar
replay-keys-zoom = Priblížiť, oddialiť alebo zobraziť celú mapu
replay-keys-help = Zobraziť tento zoznam
replay-keys-close = Zavrieť

## Markers and notes

replay-side-box = Okamihy a poznámky
replay-review = Rozbor
replay-review-title = Okamihy, ktoré stoja za pozornosť
replay-review-none = V tomto zápase nie je čo rozoberať.
replay-note = Poznámka
replay-moment-at = K{ $n } · { $time }
replay-keys-moment = Otvoriť ďalší okamih

## Notes

replay-note-add-title = Pridať poznámku k tomuto okamihu
replay-note-at = Poznámka v kole { $n }, { $time }
replay-note-text = Text poznámky
replay-note-drawing = Kresba na radare sa uloží s poznámkou.
replay-note-local = Poznámky zostávajú na tomto počítači.
replay-note-save = Uložiť poznámku
replay-note-cancel = Zrušiť
replay-note-close = Zavrieť
replay-note-delete = Vymazať
replay-note-delete-sure = Vymazať natrvalo?
replay-note-delete-failed = Vymazanie sa nepodarilo
replay-note-error = Poznámku sa nepodarilo uložiť. Skúste to znova.
replay-note-error-empty = Niečo napíšte alebo nakreslite na radar.
replay-note-error-text = Poznámka môže mať najviac 500 znakov.
replay-note-error-too_many = Tento zápas už má 200 poznámok. Vymažte jednu, aby ste mohli pridať ďalšiu.
replay-note-error-strokes = Na jednu poznámku je kresby priveľa. Časť vymažte a skúste to znova.
replay-keys-note = Pridať poznámku

## Team view

replay-team-view = Pohľad tímu
replay-team-view-short = Tím
replay-team-view-title = Zobraziť len to, čo videl váš tím
replay-keys-team = Zapnúť alebo vypnúť pohľad tímu

## From the replay to the arena editor and to the game

replay-practise = Natrénovať toto kolo
replay-practise-short = Trénovať
replay-practise-title = Otvoriť toto kolo v editore arén
replay-lineup = Urobiť z toho lineup
replay-lineup-title = Otvoriť tento hod v editore arén
replay-practise-starting = Spúšťanie editora arén…
replay-practise-started = Editor arén sa otvára. Čítanie dema chvíľu potrvá.
replay-practise-error = Editor arén sa nepodarilo spustiť. Skúste to znova.
replay-practise-error-match = Tento zápas už v knižnici nie je.
replay-practise-error-demo-gone = Demo tohto zápasu už na disku nie je. Pridajte demo znova, aby ste z neho mohli trénovať.
replay-practise-error-demo = Demo sa nepodarilo pripraviť pre editor arén.
replay-practise-error-round = Zápas také kolo nemá.
replay-practise-error-player = Za tohto hráča sa nedá hrať.
replay-practise-error-grenade = Kolo taký granát nemá.
replay-game = V hre
replay-game-title = Sledovať tento okamih v hre
replay-game-heading = Sledovanie v CS2
replay-game-lead = Skopírujte príkaz a vložte ho do konzoly CS2. Hra otvorí demo v tomto okamihu.
replay-game-copy = Skopírovať príkaz
