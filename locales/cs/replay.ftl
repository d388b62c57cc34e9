# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: formal ("vy")

## The page's frame

replay-your-team = Váš tým
replay-opponents = Soupeři
replay-team-a = Tým A
replay-team-b = Tým B
replay-score-label = Skóre
replay-radar = Radar mapy
replay-back-to-matches = Zpět na zápasy
replay-loading = Načítání kola…
replay-load-failed = Kolo se nepodařilo načíst.
replay-no-radar = Vaše instalace CS2 nemá radar této mapy. Záznam je nakreslen na mřížce.
replay-canvas-loading = Načítání mapy…
replay-canvas = Kolo { $n } shora

## A match that cannot be played yet

replay-queued-title = Čeká na přečtení…
replay-reading-title = Čtení dema…
replay-reading-note = Čte se na tomto počítači. Nic se nenahrává.
replay-failed-title = Toto demo nelze přečíst

## The radar's tools

replay-show-label = Zobrazit
replay-names = Jména
replay-names-title = Zobrazit jména hráčů
replay-view = Výhledy
replay-view-short = Výhled
replay-view-title = Zobrazit, kam se hráči dívají
replay-trails = Stopy
replay-shots = Výstřely
replay-tools-label = Nástroje
replay-draw = Kreslit
replay-draw-title = Kreslit na radar
replay-clear = Vymazat
replay-clear-title = Vymazat kresbu
replay-zoom-out = Oddálit
replay-zoom-in = Přiblížit
replay-zoom-reset = Celá mapa
replay-zoom-reset-title = Zobrazit celou mapu
replay-level-upper = Horní patro
replay-level-lower = Dolní patro

## The team panels and the header

replay-you = vy
replay-alive = { $alive }/{ $total } naživu
replay-died-at = smrt v { $time }
replay-steered-by = ovládá { $name }
replay-away = odpojen
replay-health = Zdraví { $hp }
replay-armor = Vesta
replay-armor-helmet = Vesta a helma
replay-kit = Sada
replay-kit-title = Zneškodňovací sada
replay-bomb-carried = Nese bombu
replay-kind-smoke = Kouřový granát
replay-kind-flash = Oslepující granát
replay-kind-he = Výbušný granát
replay-kind-fire = Molotovův koktejl
replay-kind-decoy = Návnada
replay-round-n = Kolo { $n }
replay-freeze = Čas nákupu
replay-bomb-planted = Bomba položena
replay-round-over = Konec kola
replay-paused = Pozastaveno

## The kill feed

replay-kills = Zabití
replay-kills-last = Poslední zabití
replay-headshot = Zásah do hlavy
replay-wallbang = Skrz zeď
replay-through-smoke = Skrz kouř
replay-noscope = Bez zaměřovače
replay-attacker-blind = Střelec oslepen

## The rounds bar

replay-rounds = Kola
replay-sides-swap = Týmy si vymění strany
replay-overtime = Prodloužení { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Kolo { $n }: výhra, { $reason }
replay-cell-lost = Kolo { $n }: prohra, { $reason }
replay-cell-team = Kolo { $n }: vyhrává { $team }, { $reason }
replay-cell-unknown = Kolo { $n }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = eliminace
replay-reason-bomb = výbuch bomby
replay-reason-defuse = zneškodnění bomby
replay-reason-time = vypršel čas
replay-reason-other = jiný důvod
replay-buy-eco = šetření
replay-buy-force = vynucený nákup
replay-buy-full = plný nákup
replay-buy-pistol = pistolové kolo

## The timeline

replay-timeline = Časová osa
replay-seek = Pozice v kole
replay-lane-markers = Okamžiky
replay-lane-clock = Čas kola
replay-tl-planted = Bomba položena
replay-tl-defuse = Zahájeno zneškodňování
replay-tl-defused = Bomba zneškodněna
replay-tl-exploded = Bomba vybuchla
replay-copy = Zkopírovat příkaz
replay-copied = Zkopírováno
replay-copy-failed = Kopírování se nezdařilo
replay-copy-note = Vložte ho do konzole CS2 a přeskočíte na tento okamžik dema.
replay-copy-needs = Demo musí být ve složce záznamů hry.
replay-marker-untraded_death = Smrt bez výměny
replay-marker-team_flash = Oslepení spoluhráče
replay-marker-died_with_grenades = Smrt s nepoužitými granáty
replay-marker-lost_advantage = Prohrané kolo v přesile

## The controls

replay-controls = Ovládání záznamu
replay-playback = Přehrávání
replay-play = Přehrát
replay-pause = Pozastavit
replay-prev-round = Předchozí kolo
replay-next-round = Další kolo
replay-prev-kill = Předchozí zabití
replay-next-kill = Další zabití
replay-step-back = Krok zpět
replay-step-forward = Krok vpřed
replay-speed = Rychlost
replay-follow = Sledovat
replay-follow-none = Nikoho
replay-key-play = Přehrát / pauza
replay-key-step = Krok
replay-key-follow = Sledovat
replay-key-all = Všechny klávesy

## The list of keys

replay-keys-title = Klávesové zkratky
replay-keys-play = Přehrát nebo pozastavit
replay-keys-step = Krok zpět nebo vpřed
replay-keys-sample = Posun o jeden vzorek
replay-keys-speed = Pomaleji nebo rychleji
replay-keys-round = Předchozí nebo další kolo
replay-keys-kill = Předchozí nebo další zabití
replay-keys-follow = Sledovat hráče
replay-keys-unfollow = Přestat sledovat
replay-keys-draw = Kreslit na radar
replay-keys-zoom = Přiblížit, oddálit nebo zobrazit celou mapu
replay-keys-help = Zobrazit tento seznam
replay-keys-close = Zavřít

## Markers and notes

replay-side-box = Okamžiky a poznámky
replay-review = Rozbor
replay-review-title = Okamžiky, které stojí za pozornost
replay-review-none = V tomto zápase není co rozebírat.
replay-note = Poznámka
replay-moment-at = K{ $n } · { $time }
replay-keys-moment = Otevřít další okamžik

## Notes

replay-note-add-title = Přidat poznámku k tomuto okamžiku
replay-note-at = Poznámka v kole { $n }, { $time }
replay-note-text = Text poznámky
replay-note-drawing = Kresba na radaru se uloží s poznámkou.
replay-note-local = Poznámky zůstávají na tomto počítači.
replay-note-save = Uložit poznámku
replay-note-cancel = Zrušit
replay-note-close = Zavřít
replay-note-delete = Smazat
replay-note-delete-sure = Smazat natrvalo?
replay-note-delete-failed = Smazání se nezdařilo
replay-note-error = Poznámku se nepodařilo uložit. Zkuste to znovu.
replay-note-error-empty = Něco napište nebo nakreslete na radar.
replay-note-error-text = Poznámka může mít nejvýše 500 znaků.
replay-note-error-too_many = Tento zápas už má 200 poznámek. Smažte jednu, abyste mohli přidat další.
replay-note-error-strokes = Na jednu poznámku je kresby příliš. Část vymažte a zkuste to znovu.
replay-keys-note = Přidat poznámku

## Team view

replay-team-view = Pohled týmu
replay-team-view-short = Tým
replay-team-view-title = Zobrazit jen to, co viděl váš tým
replay-keys-team = Zapnout nebo vypnout pohled týmu

## From the replay to the arena editor and to the game

replay-practise = Natrénovat toto kolo
replay-practise-short = Trénovat
replay-practise-title = Otevřít toto kolo v editoru arén
replay-lineup = Udělat z toho lineup
replay-lineup-title = Otevřít tento hod v editoru arén
replay-practise-starting = Spouštění editoru arén…
replay-practise-started = Editor arén se otevírá. Čtení dema chvíli potrvá.
replay-practise-error = Editor arén se nepodařilo spustit. Zkuste to znovu.
replay-practise-error-match = Tento zápas už v knihovně není.
replay-practise-error-demo-gone = Demo tohoto zápasu už na disku není. Přidejte demo znovu, abyste z něj mohli trénovat.
replay-practise-error-demo = Demo se nepodařilo připravit pro editor arén.
replay-practise-error-round = Zápas takové kolo nemá.
replay-practise-error-player = Za tohoto hráče nelze hrát.
replay-practise-error-grenade = Kolo takový granát nemá.
replay-game = Ve hře
replay-game-title = Sledovat tento okamžik ve hře
replay-game-heading = Sledování v CS2
replay-game-lead = Zkopírujte příkaz a vložte ho do konzole CS2. Hra otevře demo v tomto okamžiku.
replay-game-copy = Zkopírovat příkaz
