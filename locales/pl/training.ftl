# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: informal ("ty")

## The filter bar

filters-label = Filtry listy
filters-search = Szukaj
filters-map = Mapa
filters-map-all = Wszystkie mapy
filters-category = Kategoria
filters-unavailable = Filtry są na razie niedostępne: serwer ich nie przesłał.
filters-more = Więcej filtrów
filters-tag = Znaczniki
filters-sort = Kolejność
filters-sort-recommended = Polecane
filters-sort-popular = Najczęściej zapisywane
filters-sort-newest = Najnowsze
filters-sort-name = Nazwa
filters-apply = Zastosuj
filters-clear = Wyczyść filtry

## The Play button

play-soon = Granie z poziomu launchera będzie dostępne wkrótce.
play-failed = Nie udało się uruchomić gry. Spróbuj ponownie.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } zestaw
        [few] { $count } zestawy
        [many] { $count } zestawów
       *[other] { $count } zestawu
    }
sets-empty = Nie ma tu jeszcze zestawów.
sets-empty-filtered = Żaden zestaw nie pasuje do tych filtrów.
sets-page = Strona { $page } z { $pages }
sets-prev = Poprzednia
sets-next = Następna
sets-pager = Strony listy
community-build = Zbuduj własny zestaw
community-tab-sets = Zestawy
community-tab-arenas = Areny
community-tab-lineups = Lineupy

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } arena
        [few] { $count } areny
        [many] { $count } aren
       *[other] { $count } areny
    }
set-saves =
    { $count ->
        [one] { $count } zapis
        [few] { $count } zapisy
        [many] { $count } zapisów
       *[other] { $count } zapisu
    }
set-by = Autor: { $name }
set-added-by = dodał(a) { $name }
set-official = Oficjalny
set-yours = Twój zestaw
arena-yours = Twoja
set-edit = Edytuj
set-private = Prywatny
set-published = Opublikowany
set-changes-required = Wymaga zmian
set-play = Graj
set-save = Zapisz
set-saved = Zapisany
set-unsave = Usuń z zapisanych
set-copy = Utwórz kopię
set-copy-name = { $name } (kopia)
set-copy-to-team = Kopiuj do biblioteki drużyny
arena-copy-to-team = Kopiuj do biblioteki drużyny
arena-copy-to-mine = Kopiuj do moich aren
set-empty-tile = Pusty zestaw
set-how-title = Jak się gra
set-order-random = Areny w losowej kolejności
set-order-fixed = Areny w stałej kolejności
set-repeat =
    { $count ->
        [one] Każdą arenę trzeba ukończyć { $count } raz.
        [few] Każdą arenę trzeba ukończyć { $count } razy.
        [many] Każdą arenę trzeba ukończyć { $count } razy.
       *[other] Każdą arenę trzeba ukończyć { $count } razy.
    }
set-endless = Bez końca: po ostatniej arenie zaczyna się od nowa.
set-skip =
    { $count ->
        [one] Arena jest pomijana po { $count } nieudanej próbie.
        [few] Arena jest pomijana po { $count } nieudanych próbach.
        [many] Arena jest pomijana po { $count } nieudanych próbach.
       *[other] Arena jest pomijana po { $count } nieudanych próbach.
    }
set-arenas-title = Areny
set-arenas-none = Ten zestaw nie ma jeszcze aren.
set-arenas-missing =
    { $count ->
        [one] { $count } arena z tego zestawu nie jest już dostępna.
        [few] { $count } areny z tego zestawu nie są już dostępne.
        [many] { $count } aren z tego zestawu nie jest już dostępnych.
       *[other] { $count } areny z tego zestawu nie jest już dostępnej.
    }
set-arena-cleared = Ukończona
set-arena-not-cleared = Nieukończona
set-arena-not-played = Nierozegrana
set-arena-play = Graj
set-arena-add = Dodaj do zestawu
set-arena-add-new = Nowy zestaw
set-flash-saved = Zestaw zapisany. Znajdziesz go w Moich zestawach.
set-flash-unsaved = Zestaw usunięty z zapisanych.
set-flash-copied = Kopia jest gotowa. To teraz twój prywatny zestaw.
set-flash-created = Zestaw utworzony.
set-flash-arena-added = Arena dodana do zestawu.
set-flash-arena-already = Ta arena jest już w tym zestawie.

## Search

search-title = Wyszukiwanie
search-label = Przeszukaj katalog
search-placeholder = Zestawy, areny, lineupy…
search-submit = Szukaj
search-ask = Wpisz, czego szukasz.
search-heading = Wyniki dla „{ $q }”
search-none = Nic nie znaleziono dla „{ $q }”.
search-group-sets = Zestawy
search-group-arenas = Areny
search-group-lineups = Lineupy
search-show-all = Pokaż wszystkie
search-all-results = Wszystkie wyniki
search-group-failed = Nie udało się wczytać tej części wyników.

## Lineups

lineups-practise = Przećwicz
lineups-arena = Na arenie: { $name }
lineups-count =
    { $count ->
        [one] { $count } lineup
        [few] { $count } lineupy
        [many] { $count } lineupów
       *[other] { $count } lineupu
    }
lineups-empty = Nie ma tu jeszcze lineupów.
lineups-empty-filtered = Żaden lineup nie pasuje do tych filtrów.
lineups-grenade = Granat
lineups-grenade-all = Wszystkie granaty
lineups-throw = Rzut
lineups-throw-all = Wszystkie rzuty
lineups-from = Źródło
lineups-from-published = Oficjalne i społeczności
lineups-from-official = Oficjalne
lineups-from-community = Społeczność
lineups-from-mine = Moje
lineups-from-team = Drużyna
lineups-map-view = Rzuty na mapie
lineups-map-hint = Pierścień oznacza miejsce rzutu, kropka — miejsce, gdzie ląduje granat. Kliknij rzut, aby wyróżnić go na liście.
lineups-level-upper = Górny poziom
lineups-level-lower = Dolny poziom

## My sets

my-sets-built = Zbudowane przeze mnie
my-sets-saved = Zapisane
my-sets-built-empty = Nie masz jeszcze zbudowanego zestawu.
my-sets-saved-empty = Nie masz jeszcze zapisanego zestawu.
my-sets-none-match = Żaden z twoich zestawów nie pasuje do tych filtrów.
my-sets-new = Nowy zestaw
my-sets-new-name = Nazwa zestawu
my-sets-create = Utwórz
my-sets-flash-deleted = Zestaw usunięty.

## The set builder

builder-view-page = Strona zestawu
builder-find-title = Dodaj areny
builder-find-none = Żadna arena nie pasuje.
builder-find-section = Skąd
builder-section-published = Oficjalne i społeczności
builder-section-official = Oficjalne
builder-section-community = Społeczność
builder-section-mine = Moje areny
builder-section-team = Drużyna
builder-category-all = Wszystkie kategorie
builder-add = Dodaj
builder-in-set = W zestawie
builder-items-title = Areny zestawu
builder-items-empty = Zestaw jest pusty. Dodaj areny z listy w sekcji „Dodaj areny”.
builder-map-changes =
    { $count ->
        [one] Przy tej kolejności mapa zmienia się { $count } raz.
        [few] Przy tej kolejności mapa zmienia się { $count } razy.
        [many] Przy tej kolejności mapa zmienia się { $count } razy.
       *[other] Przy tej kolejności mapa zmienia się { $count } razy.
    }
builder-group = Grupuj według map
builder-up = Przesuń w górę
builder-down = Przesuń w dół
builder-remove = Usuń z zestawu
builder-drag = Przeciągnij, aby zmienić kolejność
builder-arena-missing = Arena niedostępna
builder-arena-blocked = Nieopublikowana
builder-settings-title = Nazwa i sposób gry
builder-name = Nazwa
builder-description = Opis
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } z { $max } znaków
    }
builder-random = Areny w losowej kolejności
builder-repeat = Ukończenia na arenę
builder-endless = Bez końca: po ostatniej arenie zacznij od nowa
builder-skip = Pomiń arenę po tylu nieudanych próbach (0 = nigdy)
builder-save = Zapisz
builder-publish-title = Publikacja
builder-publish = Opublikuj
builder-unpublish = Wycofaj publikację
builder-publish-hint = Opublikowany zestaw może znaleźć każdy gracz. Może zawierać tylko opublikowane areny.
builder-delete = Usuń zestaw
builder-delete-confirm = Usunąć ten zestaw? Tego nie można cofnąć.
builder-delete-yes = Tak, usuń
builder-publish-blocked = Nie można opublikować zestawu: zaznaczone areny nie są opublikowane. Opublikuj je w edytorze albo usuń je z zestawu.
builder-changes-required = Moderatorzy wycofali publikację tego zestawu. Zmień go, zanim opublikujesz go ponownie.
builder-flash-saved = Zapisano.
builder-flash-published = Zestaw opublikowany.
builder-flash-unpublished = Publikacja zestawu wycofana.
builder-error-name = Nazwa ma od 1 do 80 znaków.
builder-error-description = Opis może mieć najwyżej 280 znaków.
builder-error-repeat = Wpisz liczbę od 1 do 99.
builder-error-skip = Wpisz liczbę od 0 do 99.

## Reports

report-open = Zgłoś
report-title-set = Zgłoś ten zestaw
report-title-arena = Zgłoś tę arenę
report-reason-impossible = Nie da się ukończyć
report-reason-low_quality = Niska jakość
report-reason-offensive = Obraźliwe treści
report-reason-wrong_category = Zła kategoria
report-note = Uwagi (opcjonalnie)
report-send = Wyślij zgłoszenie
report-sent = Zgłoszenie zostało wysłane. Dziękujemy.

## Notices from staff

notice-title = Powiadomienia od moderatorów
notice-failed = Nie udało się teraz wczytać powiadomień od moderatorów.
notice-unpublished-arena = Moderatorzy wycofali publikację twojej areny „{ $name }”.
notice-unpublished-set = Moderatorzy wycofali publikację twojego zestawu „{ $name }”.
notice-deleted-arena = Moderatorzy usunęli twoją arenę „{ $name }”.
notice-deleted-set = Moderatorzy usunęli twój zestaw „{ $name }”.
notice-reason = Powód: { $reason }
notice-arena-hint = Zmień arenę w edytorze. Gdy się zmieni, możesz opublikować ją ponownie.
notice-dismiss = Odrzuć
notice-dismiss-all = Odrzuć wszystkie
notice-empty = Brak nowych powiadomień
notice-bell =
    { $count ->
        [one] { $count } nowe powiadomienie od moderatorów
        [few] { $count } nowe powiadomienia od moderatorów
        [many] { $count } nowych powiadomień od moderatorów
       *[other] { $count } nowego powiadomienia od moderatorów
    }

## Arenas

filters-sort-voted = Najwyżej oceniane
filters-sort-updated = Ostatnio zmienione
arenas-section = Dział
arenas-section-all = Wszystkie
arenas-section-official = Oficjalne
arenas-section-community = Społeczność
arenas-count =
    { $count ->
        [one] { $count } arena
        [few] { $count } areny
        [many] { $count } aren
       *[other] { $count } areny
    }
arenas-empty = Nie opublikowano jeszcze żadnej areny.
arenas-empty-community = Gracze nie opublikowali jeszcze żadnej areny.
arenas-empty-filtered = Żadna arena nie pasuje do tych filtrów.
arena-lineups = Lineupy na tej arenie
arena-lineups-none = Ta arena nie ma lineupów.
arena-sets = Zestawy z tą areną
arena-sets-none = Żaden opublikowany zestaw nie zawiera jeszcze tej areny.
arena-sets-more =
    { $count ->
        [one] { $count } zestaw zawiera tę arenę
        [few] { $count } zestawy zawierają tę arenę
        [many] { $count } zestawów zawiera tę arenę
       *[other] { $count } zestawu zawiera tę arenę
    }

## Votes

vote-group = Twój głos
vote-up = Dobre
vote-down = Słabe
vote-up-hint = Głosuj za: to jest dobre
vote-down-hint = Głosuj przeciw: to wymaga poprawek
vote-withdraw = Twój głos: naciśnij, aby wycofać
vote-changed = Zmieniono od twojego głosu
vote-changed-set = Zmieniono od twojego głosu
vote-none = Brak głosów
vote-result =
    { $count ->
        [one] { $share }% · { $count } głos
        [few] { $share }% · { $count } głosy
        [many] { $share }% · { $count } głosów
       *[other] { $share }% · { $count } głosu
    }
vote-count =
    { $count ->
        [one] { $count } głos
        [few] { $count } głosy
        [many] { $count } głosów
       *[other] { $count } głosu
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } procent ocen pozytywnych, { $count } głos
        [few] { $share } procent ocen pozytywnych, { $count } głosy
        [many] { $share } procent ocen pozytywnych, { $count } głosów
       *[other] { $share } procent ocen pozytywnych, { $count } głosu
    }
vote-off-own-arena = Nie możesz głosować na własną arenę
vote-off-own-set = Nie możesz głosować na własny zestaw
vote-off-not-played = Zagraj na tej arenie, aby zagłosować
vote-off-not-played-set = Zagraj na jednej z jego aren, aby zagłosować
search-sort-relevance = Najlepsze dopasowanie

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Rozgrywka
showcase-still-start = Początek
showcase-still-overview = Z góry
showcase-still-view = Kadr { $n }
showcase-step-stand = Pozycja
showcase-step-aim = Celowanie
showcase-step-landing = Lądowanie
showcase-alt-gameplay = Rozgrywka na arenie
showcase-alt-start = Arena na starcie
showcase-alt-overview = Arena z góry
showcase-alt-stand = Pozycja: gdzie stanąć
showcase-alt-aim = Celowanie: widok gracza w chwili rzutu
showcase-alt-landing = Lądowanie: gdzie ląduje granat
showcase-alt-lineup-gameplay = Rozgrywka z rzutem
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Rozgrywka · { $shot }
showcase-shot-throw = rzut
showcase-shot-flight = lot
showcase-shot-landing = lądowanie
showcase-caption-solution = Nagrane przejście
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds }{ "\u00A0" }s
showcase-caption-first = Pierwsze { $shown }{ "\u00A0" }s z { $seconds }{ "\u00A0" }s
showcase-caption-kills =
    { $count ->
        [one] { $count } zabójstwo
        [few] { $count } zabójstwa
        [many] { $count } zabójstw
       *[other] { $count } zabójstwa
    }
showcase-caption-level = Boty: { $name }
showcase-difficulty-easy = łatwe
showcase-difficulty-normal = normalne
showcase-difficulty-hard = trudne
showcase-difficulty-expert = eksperckie
showcase-difficulty-nightmare = koszmarne
showcase-difficulty-smart = sprytne
showcase-caption-stills = Obrazy areny
showcase-caption-chapter = { $n } z { $count }
showcase-more = +{ $count }
showcase-caption-aim = Wyceluj w zaznaczony punkt i rzuć.
showcase-preparing = Przygotowywanie obrazów…
showcase-paused = Obrazy są wstrzymane, gdy działa CS2.
showcase-rendering = Renderowanie…
showcase-no-install = Obrazy wymagają CS2 na tym komputerze.
showcase-no-map = Tej mapy nie ma w twojej instalacji CS2.
showcase-no-device = Nie udało się użyć żadnej karty graficznej do obrazów.
showcase-failed = Nie udało się wyrenderować obrazu.
showcase-owner-no-solution = Nagraj w edytorze przejście tej areny, aby pokazać tu jej rozgrywkę.
showcase-landing-unchecked = lądowanie jeszcze niesprawdzone
showcase-landing-by-hand = zobacz uwagę do rzutu
showcase-play = Odtwórz rozgrywkę
showcase-pause = Pauza
showcase-fullscreen = Pełny ekran
showcase-time = Czas rozgrywki

## A lineup's own page

lineup-fact-click = Przycisk
lineup-fact-arena = Z areny
lineup-click-left = Lewy
lineup-click-right = Prawy
lineup-click-both = Oba
lineup-open-arena = Otwórz arenę
lineup-others = Inne lineupy na tej arenie
lineup-on-map = Na mapie
