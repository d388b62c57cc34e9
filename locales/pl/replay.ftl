# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: informal ("ty")

## The page's frame

replay-your-team = Twoja drużyna
replay-opponents = Przeciwnicy
replay-team-a = Drużyna A
replay-team-b = Drużyna B
replay-score-label = Wynik
replay-radar = Radar mapy
replay-back-to-matches = Wróć do meczów
replay-loading = Wczytywanie rundy…
replay-load-failed = Nie udało się wczytać rundy.
replay-no-radar = Twoja instalacja CS2 nie ma radaru tej mapy. Powtórka jest rysowana na siatce.
replay-canvas-loading = Wczytywanie mapy…
replay-canvas = Runda { $n } z góry

## A match that cannot be played yet

replay-queued-title = Czeka na odczytanie…
replay-reading-title = Odczytywanie dema…
replay-reading-note = Odczytywane na tym komputerze. Nic nie jest wysyłane.
replay-failed-title = Tego dema nie da się odczytać

## The radar's tools

replay-show-label = Pokaż
replay-names = Nazwy
replay-names-title = Pokaż nazwy graczy
replay-view = Pola widzenia
replay-view-short = Widok
replay-view-title = Pokaż, gdzie patrzą gracze
replay-trails = Ślady
replay-shots = Strzały
replay-tools-label = Narzędzia
replay-draw = Rysuj
replay-draw-title = Rysuj na radarze
replay-clear = Wyczyść
replay-clear-title = Wyczyść rysunek
replay-zoom-out = Oddal
replay-zoom-in = Przybliż
replay-zoom-reset = Cała mapa
replay-zoom-reset-title = Pokaż całą mapę
replay-level-upper = Górny poziom
replay-level-lower = Dolny poziom

## The team panels and the header

replay-you = ty
replay-alive = { $alive }/{ $total } żywych
replay-died-at = nie żyje od { $time }
replay-steered-by = steruje { $name }
replay-away = rozłączono
replay-health = Zdrowie: { $hp }
replay-armor = Kamizelka
replay-armor-helmet = Kamizelka i hełm
replay-kit = Zestaw
replay-kit-title = Zestaw do rozbrajania
replay-bomb-carried = Ma bombę
replay-kind-smoke = Granat dymny
replay-kind-flash = Granat błyskowy
replay-kind-he = Granat HE
replay-kind-fire = Mołotow
replay-kind-decoy = Wabik
replay-round-n = Runda { $n }
replay-freeze = Czas zamrożenia
replay-bomb-planted = Bomba podłożona
replay-round-over = Koniec rundy
replay-paused = Pauza

## The kill feed

replay-kills = Zabójstwa
replay-kills-last = Ostatnie zabójstwa
replay-headshot = Strzał w głowę
replay-wallbang = Przez ścianę
replay-through-smoke = Przez dym
replay-noscope = Bez lunety
replay-attacker-blind = Strzelec oślepiony

## The rounds bar

replay-rounds = Rundy
replay-sides-swap = Drużyny zamieniają się stronami
replay-overtime = Dogrywka { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Runda { $n }: wygrana, { $reason }
replay-cell-lost = Runda { $n }: przegrana, { $reason }
replay-cell-team = Runda { $n }: wygrywa { $team }, { $reason }
replay-cell-unknown = Runda { $n }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = eliminacja
replay-reason-bomb = wybuch bomby
replay-reason-defuse = rozbrojenie bomby
replay-reason-time = koniec czasu
replay-reason-other = inny powód
replay-buy-eco = eko
replay-buy-force = wymuszony zakup
replay-buy-full = pełny zakup
replay-buy-pistol = runda pistoletowa

## The timeline

replay-timeline = Oś czasu
replay-seek = Pozycja w rundzie
replay-lane-markers = Momenty
replay-lane-clock = Zegar rundy
replay-tl-planted = Bomba podłożona
replay-tl-defuse = Rozbrajanie
replay-tl-defused = Bomba rozbrojona
replay-tl-exploded = Bomba wybuchła
replay-copy = Kopiuj polecenie
replay-copied = Skopiowano
replay-copy-failed = Nie udało się skopiować
replay-copy-note = Wklej je do konsoli CS2, aby przejść do tej chwili dema.
replay-copy-needs = Demo musi być w folderze powtórek gry.
replay-marker-untraded_death = Śmierć bez wymiany
replay-marker-team_flash = Oślepienie kolegi z drużyny
replay-marker-died_with_grenades = Śmierć z niewykorzystanymi granatami
replay-marker-lost_advantage = Przegrana runda mimo przewagi

## The controls

replay-controls = Sterowanie powtórką
replay-playback = Odtwarzanie
replay-play = Odtwórz
replay-pause = Pauza
replay-prev-round = Poprzednia runda
replay-next-round = Następna runda
replay-prev-kill = Poprzednie zabójstwo
replay-next-kill = Następne zabójstwo
replay-step-back = Krok wstecz
replay-step-forward = Krok naprzód
replay-speed = Prędkość
replay-follow = Śledź
replay-follow-none = Nikogo
replay-key-play = Odtwórz / pauza
replay-key-step = Krok
replay-key-follow = Śledź
replay-key-all = Wszystkie klawisze

## The list of keys

replay-keys-title = Skróty klawiszowe
replay-keys-play = Odtwórz lub wstrzymaj
replay-keys-step = Krok wstecz lub naprzód
replay-keys-sample = Krok o jedną próbkę
replay-keys-speed = Wolniej lub szybciej
replay-keys-round = Poprzednia lub następna runda
replay-keys-kill = Poprzednie lub następne zabójstwo
replay-keys-follow = Śledź gracza
replay-keys-unfollow = Przestań śledzić
replay-keys-draw = Rysuj na radarze
replay-keys-zoom = Przybliż, oddal lub pokaż całą mapę
replay-keys-help = Pokaż tę listę
replay-keys-close = Zamknij

## Markers and notes

replay-side-box = Momenty i notatki
replay-review = Analiza
replay-review-title = Momenty warte uwagi
replay-review-none = W tym meczu nie ma nic do przejrzenia.
replay-note = Notatka
replay-moment-at = R{ $n } · { $time }
replay-keys-moment = Otwórz następny moment

## Notes

replay-note-add-title = Dodaj notatkę w tej chwili
replay-note-at = Notatka w rundzie { $n }, { $time }
replay-note-text = Treść notatki
replay-note-drawing = Rysunek na radarze zostanie zapisany z notatką.
replay-note-local = Notatki zostają na tym komputerze.
replay-note-save = Zapisz notatkę
replay-note-cancel = Anuluj
replay-note-close = Zamknij
replay-note-delete = Usuń
replay-note-delete-sure = Usunąć na zawsze?
replay-note-delete-failed = Nie udało się usunąć
replay-note-error = Nie udało się zapisać notatki. Spróbuj ponownie.
replay-note-error-empty = Napisz coś albo narysuj coś na radarze.
replay-note-error-text = Notatka może mieć najwyżej 500 znaków.
replay-note-error-too_many = Ten mecz ma już 200 notatek. Usuń jedną, aby dodać kolejną.
replay-note-error-strokes = Za dużo rysunku jak na jedną notatkę. Wyczyść część i spróbuj ponownie.
replay-keys-note = Dodaj notatkę

## Team view

replay-team-view = Widok drużyny
replay-team-view-short = Drużyna
replay-team-view-title = Pokaż tylko to, co widziała twoja drużyna
replay-keys-team = Włącz lub wyłącz widok drużyny

## From the replay to the arena editor and to the game

replay-practise = Przećwicz tę rundę
replay-practise-short = Przećwicz
replay-practise-title = Otwórz tę rundę w edytorze aren
replay-lineup = Zrób z tego lineup
replay-lineup-title = Otwórz ten rzut w edytorze aren
replay-practise-starting = Uruchamianie edytora aren…
replay-practise-started = Edytor aren się otwiera. Odczytanie dema chwilę potrwa.
replay-practise-error = Nie udało się uruchomić edytora aren. Spróbuj ponownie.
replay-practise-error-match = Tego meczu nie ma już w bibliotece.
replay-practise-error-demo-gone = Dema tego meczu nie ma już na dysku. Dodaj demo ponownie, aby z niego ćwiczyć.
replay-practise-error-demo = Nie udało się przygotować dema dla edytora aren.
replay-practise-error-round = W meczu nie ma takiej rundy.
replay-practise-error-player = Nie można zagrać tym graczem.
replay-practise-error-grenade = W rundzie nie ma takiego granatu.
replay-game = W grze
replay-game-title = Obejrzyj tę chwilę w grze
replay-game-heading = Oglądaj w CS2
replay-game-lead = Skopiuj polecenie i wklej je do konsoli CS2. Gra otworzy demo w tej chwili.
replay-game-copy = Kopiuj polecenie
