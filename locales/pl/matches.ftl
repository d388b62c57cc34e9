# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: informal ("ty")

## The page

matches-lead = Twoje mecze w CS2 z powtórką 2D każdej rundy. Dema są odczytywane na tym komputerze.
matches-open = Otwórz demo…
matches-scan = Szukaj nowych dem
matches-drop-hint = albo upuść plik .dem na okno

## What is going on

matches-progress-reading = Odczytywanie { $name }…
matches-progress-copying = Kopiowanie { $name }…
matches-progress-reading-match = Odczytywanie meczu na mapie { $map } z { $date }…
matches-progress-copying-match = Kopiowanie meczu na mapie { $map } z { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } demo czeka na odczytanie
        [few] { $count } dema czekają na odczytanie
        [many] { $count } dem czeka na odczytanie
       *[other] { $count } dema czeka na odczytanie
    }
matches-progress-picking = Wybieranie pliku…

## Filters and the list's head

matches-filter-source = Źródło
matches-filter-map = Mapa
matches-source-all = Wszystkie źródła
matches-source-other = Pliki
matches-map-all = Wszystkie mapy
matches-list-title = Mecze
matches-count =
    { $count ->
        [one] { $count } mecz
        [few] { $count } mecze
        [many] { $count } meczów
       *[other] { $count } meczu
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
        [one] { $count } gotowy
        [few] { $count } gotowe
        [many] { $count } gotowych
       *[other] { $count } gotowego
    }
matches-checked-now = sprawdzono przed chwilą
matches-checked-minutes =
    { $count ->
        [one] sprawdzono { $count } minutę temu
        [few] sprawdzono { $count } minuty temu
        [many] sprawdzono { $count } minut temu
       *[other] sprawdzono { $count } minuty temu
    }
matches-checked-hours =
    { $count ->
        [one] sprawdzono { $count } godzinę temu
        [few] sprawdzono { $count } godziny temu
        [many] sprawdzono { $count } godzin temu
       *[other] sprawdzono { $count } godziny temu
    }
matches-col-result = Wynik
matches-col-state = Stan
matches-empty-filtered = Żaden mecz nie pasuje do tych filtrów.

## A row

matches-unknown = Nieznany mecz
matches-result-won = Wygrana
matches-result-lost = Przegrana
matches-result-draw = Remis
matches-result-teams = Wynik drużyn: nie było cię w tym meczu
matches-replay = Powtórka
matches-state-queued = W kolejce
matches-state-reading = Odczytywanie
matches-state-copying = Kopiowanie
matches-state-ready = Gotowy
matches-state-not-yours = Nie twój mecz
matches-state-gone = Brak dema
matches-state-failed = Nie da się odczytać
matches-note-queued = Demo zostanie odczytane, gdy przyjdzie jego kolej.
matches-note-reading = Demo jest odczytywane na tym komputerze.
matches-note-not-yours = Nie było cię w tym meczu. Powtórka działa, ale twoje statystyki nie są liczone.
matches-note-gone = Pliku dema nie ma już na dysku.
matches-rounds =
    { $count ->
        [one] { $count } runda
        [few] { $count } rundy
        [many] { $count } rund
       *[other] { $count } rundy
    }
matches-demo-kept = demo zachowane ({ $size })
matches-demo-in-place = demo odczytane na miejscu
matches-failed-unreadable = Nagrane nowszą wersją gry albo uszkodzone. Zaktualizuj launcher: demo zostaje i zostanie odczytane ponownie po aktualizacji.
matches-failed-unknown-build = Nagrane wersją gry, której ten launcher jeszcze nie zna. Zaktualizuj launcher.
matches-failed-truncated = Demo jest niekompletne. Być może jeszcze się pobierało albo nagrywało.
matches-failed-not-a-demo = Ten plik nie jest demem CS2.
matches-failed-csgo = To demo z CS:GO. Odczytać można tylko dema z CS2.
matches-failed-no-rounds = Demo nie zawiera żadnej rozegranej rundy.
matches-failed-io = Nie udało się odczytać pliku dema z dysku.
matches-forget = Usuń z listy
matches-forget-note = Mecz i jego notatki zostaną usunięte z tego komputera. Demo spoza folderu launchera zostanie tam, gdzie jest.
matches-forget-confirm = Usunąć ten mecz?

## A match without a demo: how to get it

matches-state-no-demo = Brak dema
matches-note-no-demo-faceit = Pobierz demo z pokoju meczu w FACEIT.
matches-note-no-demo-faceit-drop = Potem upuść je na to okno.
matches-note-no-demo-valve = Valve nie udostępnia już tego dema. Możesz je jeszcze pobrać w CS2, dopóki jest tam dostępne.
matches-found-on = znaleziono { $date }
matches-room = Pokój meczu
matches-get = Jak zdobyć demo
matches-get-region = Region serwera
matches-get-game = W CS2
matches-get-step-watch = Otwórz Oglądaj w menu głównym gry.
matches-get-step-yours = Wybierz Twoje mecze.
matches-get-step-download = Znajdź ten mecz i naciśnij przycisk pobierania.
matches-get-game-note = Launcher sam znajdzie pobrane demo.
matches-get-console = Z konsoli
matches-get-console-note = Wklej to polecenie do konsoli CS2:
matches-copy = Kopiuj
matches-copied = Skopiowano
matches-copy-failed = Nie udało się skopiować
matches-reported-unknown = Usługa nie potrafi stwierdzić, czy znaleziono wszystkie twoje mecze.
matches-reported-newest = Znaleziono tylko najnowsze mecze.

## Sizes

matches-size-mb = { $count }{ "\u00A0" }MB
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole },{ $tenth }{ "\u00A0" }GB
matches-size-gb-whole = { $whole }{ "\u00A0" }GB

## The storage line and its settings

matches-storage = Miejsce
matches-storage-kept = zajęte
matches-storage-of = z
matches-storage-unlimited = bez limitu
matches-storage-change = Zmień
matches-settings-budget = Miejsce na dema
matches-settings-budget-note = Gdy dema zajmą więcej, najpierw usuwane są najstarsze. Ich mecze zostają na liście.
matches-settings-downloads = Szukaj dem w folderze pobranych plików
matches-settings-save = Zapisz

## The empty list

matches-empty-eyebrow = // mecze
matches-empty-title = Nie ma jeszcze meczów
matches-way-valve-title = Historia meczów Valve
matches-way-valve = Połącz historię meczów, a twoje mecze Premier, rywalizacji i Wingman pojawią się tu same.
matches-way-valve-where = Połącz w Połączonych kontach
matches-way-faceit-title = FACEIT
matches-way-faceit = Połącz FACEIT i pobieraj dema z pokojów meczów.
matches-way-faceit-manage = Zarządzaj FACEIT
matches-way-file-title = Plik dema
matches-way-file = Otwórz plik .dem z tego komputera. Dema pobrane w CS2 znajdą się same.
matches-drop-title = Upuść demo tutaj
matches-drop-also = Pliki dem możesz też w każdej chwili upuścić na to okno.

## The file dialog

matches-dialog-title = Otwórz demo CS2
matches-dialog-filter = Dema CS2
matches-dialog-accept = Otwórz

## Messages after an action

flash-matches-scanned = Znaleziono nowe dema. Trwa ich odczytywanie.
flash-matches-scanned-none = Nie znaleziono nowych dem.
flash-matches-settings-saved = Ustawienia zapisane.
flash-error-matches-settings = Nie udało się zapisać ustawień.
flash-matches-forgotten = Mecz usunięty.
flash-error-matches-not-a-demo = Ten plik nie jest demem CS2.

## Overlays: the player's places on a map across matches

overlays-title = Nakładki
overlays-lead = Gdzie giniesz, gdzie zdobywasz zabójstwa i gdzie lądują twoje granaty — ze wszystkich odczytanych meczów na tym komputerze.
overlays-side = Strona
overlays-side-both = Obie
overlays-layers = Warstwy
overlays-deaths = Zgony
overlays-kills = Zabójstwa
overlays-canvas = Mapa z góry z twoimi miejscami
overlays-loading = Wczytywanie…
overlays-load-failed = Nie udało się wczytać nakładek.
overlays-none = Brak twoich miejsc na tej mapie po tej stronie.
overlays-no-radar = Twoja instalacja CS2 nie ma radaru tej mapy. Miejsca są rysowane na siatce.
overlays-hint = Kliknij znacznik, aby otworzyć powtórkę 3{ "\u00A0" }s przed tą chwilą. Kółko myszy przybliża, przeciąganie przesuwa mapę.
overlays-empty-title = Nie ma jeszcze odczytanego meczu
overlays-empty = Nakładki powstają z meczów, których dema launcher odczytał. Otwórz demo w Meczach.
overlays-skipped =
    { $count ->
        [one] Pominięto { $count } mecz, w którym nie grasz.
        [few] Pominięto { $count } mecze, w których nie grasz.
        [many] Pominięto { $count } meczów, w których nie grasz.
       *[other] Pominięto { $count } meczu, w których nie grasz.
    }
overlays-left-out =
    { $count ->
        [one] Pokazano 200 najnowszych meczów; pominięto { $count } starszy.
        [few] Pokazano 200 najnowszych meczów; pominięto { $count } starsze.
        [many] Pokazano 200 najnowszych meczów; pominięto { $count } starszych.
       *[other] Pokazano 200 najnowszych meczów; pominięto { $count } starszego.
    }
overlays-mark-deaths = Twój zgon · runda { $n }
overlays-mark-kills = Twoje zabójstwo · runda { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · runda { $n }
overlays-kills-title = Gdzie stali zabici przez ciebie gracze
overlays-kind-smoke = Granat dymny
overlays-kind-flash = Granat błyskowy
overlays-kind-he = Granat HE
overlays-kind-fire = Mołotow
overlays-kind-decoy = Wabik

## Demo downloads

matches-download = Pobierz demo
matches-download-again = Pobierz ponownie
matches-download-resume = Wznów pobieranie
matches-download-cancel = Anuluj
matches-state-resolving = Szukanie dema
matches-state-downloading = Pobieranie { $percent }%
matches-state-downloading-size = Pobieranie { $size }
matches-state-checking = Sprawdzanie
matches-state-download-stopped = Pobieranie przerwane
matches-state-download-damaged = Demo uszkodzone
matches-state-source-gone = Demo niedostępne u źródła
matches-note-download-kept = Zachowano { $received } z { $total }; pobieranie wznowi się od tego miejsca.
matches-note-resolving-long = Szukanie dema trwa dłużej niż zwykle.
matches-note-valve-keeps = Valve przechowuje dema tylko przez kilka tygodni.
matches-note-valve-keeps-until = Valve przechowuje to demo mniej więcej do { $date }.
matches-note-source-gone-valve = Valve nie udostępnia już tego dema.
matches-note-download-quota = Pobrano dziś wiele dem. Spróbuj ponownie jutro.
matches-note-download-busy = Usługa jest zajęta. Spróbuj ponownie za chwilę.
matches-note-download-unavailable = Tego dema nie można teraz pobrać.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = Nie udało się połączyć albo połączenie zerwało się, zanim dotarło całe demo. Spróbuj ponownie za chwilę.
matches-note-stopped-too-large = Demo jest większe, niż launcher przyjmuje.
matches-note-stopped-io = Nie udało się zapisać dema na tym komputerze.
