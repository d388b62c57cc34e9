# Tovrin launcher — the in-game overlay over CS2.
# Address: informal ("ty")

## The overlay

overlay-title = qorva — nakładka
overlay-in-game = CS2 · w grze
overlay-minimized = Gra zminimalizowana — wróci, gdy coś wybierzesz
overlay-close = Zamknij nakładkę
# Follows the key combination shown as key caps.
overlay-close-hint = aby zamknąć
overlay-greeting = Gramy, { $name }?
overlay-greeting-anonymous = Gramy?
overlay-eyebrow = Twoje subskrypcje
overlay-tab-routines = Rutyny
overlay-tab-bootcamps = Bootcampy
overlay-play = Graj
overlay-by = autor: { $author }
overlay-minutes = { $count }{ "\u00A0" }min
overlay-drills =
    { $count ->
        [one] { $count } ćwiczenie
        [few] { $count } ćwiczenia
        [many] { $count } ćwiczeń
       *[other] { $count } ćwiczenia
    }
overlay-bootcamp-day = Dzień { $day } z { $days }
overlay-bootcamp-today = Dziś
overlay-bootcamp-final = Finał
overlay-empty-routines = Nie subskrybujesz jeszcze żadnej rutyny.
overlay-empty-bootcamps = Nie bierzesz jeszcze udziału w żadnym bootcampie.
overlay-empty-cta = Przeglądaj w launcherze
overlay-connect-eyebrow = Uruchamianie
overlay-connect-kind-routine = Rutyna
overlay-connect-kind-bootcamp = Bootcamp · dzisiejsza rutyna
overlay-step-find = Szukanie serwera
overlay-step-prepare = Przygotowywanie playlisty
overlay-step-join = Łączenie z serwerem
overlay-server = { $region } · { $ping }{ "\u00A0" }ms · { $tick } tick
overlay-connected = Połączono (makieta)
overlay-back-to-game = Powrót do gry…
overlay-cancel = Anuluj
overlay-signed-out-title = Zaloguj się w launcherze
overlay-signed-out = Rutyny i bootcampy pojawią się tutaj po zalogowaniu.
overlay-offline-title = Brak połączenia
overlay-offline = Nie możemy połączyć się z serwerami qorva. Sprawdź połączenie i spróbuj ponownie.
overlay-update-title = Wymagana aktualizacja
overlay-update = Zaktualizuj launcher, aby korzystać z nakładki.
overlay-not-found-title = Nie znaleziono
overlay-not-found = Tego elementu nie ma już w twoich subskrypcjach.
overlay-error-title = Coś poszło nie tak
overlay-error = Nie udało się wczytać nakładki. Spróbuj ponownie lub otwórz launcher.
overlay-open-launcher = Otwórz launcher
overlay-back = Wróć do listy
flash-error-overlay-shortcut = Skrót Ctrl+Shift+CapsLock jest zajęty przez inny program lub nieobsługiwany przez system. Nakładka w grze nie będzie działać.
