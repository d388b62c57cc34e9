# Tovrin launcher — status screens, update banners and launcher messages.
# Address: informal ("ty")

## Offline, licences and updates

launcher-offline-title = Brak połączenia z serwerem
launcher-licences = Licencje open source
launcher-licences-title = Licencje
launcher-licences-intro = Velmora korzysta z bibliotek open source. Ich licencje wymagają zamieszczenia poniższych informacji:
launcher-licences-back = Wróć do pulpitu
launcher-offline = Nie możemy połączyć się z serwerami qorva. Sprawdź połączenie z internetem.
launcher-retry = Spróbuj ponownie
launcher-update-required-title = Wymagana aktualizacja
launcher-update-required = Twoja wersja launchera jest nieaktualna (wymagana co najmniej { $min }).
launcher-update-required-plain = Twoja wersja launchera jest nieaktualna.
launcher-update-now = Zaktualizuj teraz
launcher-update-available = Dostępna jest wersja { $version }.
launcher-update-downloading = Pobieranie aktualizacji…
launcher-update-downloaded = Pobrano { $size }
launcher-update-installing = Instalowanie aktualizacji…
launcher-update-failed = Nie udało się zainstalować aktualizacji. Pobierz nową wersję ręcznie.
launcher-update-pkexec-missing = Nie udało się zainstalować aktualizacji: potrzebny jest pkexec (pakiet Debiana pkexec) i agent polkit. Zainstaluj pkexec albo pobierz nową wersję ręcznie.
launcher-download = Pobierz instalator z velmora.gg

## Steam sign-in in the browser

launcher-steam-creates-account = Nie masz konta? Logowanie przez Steam je utworzy.
launcher-steam-waiting-title = Kontynuuj w przeglądarce
launcher-steam-waiting = Zaloguj się przez Steam w otwartym oknie przeglądarki. Wrócisz tu automatycznie.
launcher-steam-reopen = Otwórz przeglądarkę ponownie
launcher-steam-cancel = Anuluj
launcher-steam-expired = Logowanie trwało zbyt długo. Spróbuj ponownie.
launcher-browser-failed = Nie udało się otworzyć przeglądarki systemowej.
launcher-creator-continue-in-browser = Dokończ łączenie konta w przeglądarce. Po potwierdzeniu wrócisz tu automatycznie.
launcher-vault-unavailable = Zalogowano, ale nie udało się zapisać sesji na tym komputerze. Następnym razem trzeba będzie zalogować się ponownie.

## Window buttons

launcher-window-minimize = Minimalizuj
launcher-window-maximize = Maksymalizuj
launcher-window-restore = Przywróć
launcher-window-close = Zamknij

## Arena editor

launcher-editor-open = Edytor aren
launcher-editor-open-title = Otwórz edytor aren
launcher-editor-edit-arena = Edytuj w edytorze
launcher-editor-edit-arena-title = Otwórz tę arenę w edytorze aren
launcher-editor-missing = Edytor aren nie jest zainstalowany, a ten launcher nie może go zainstalować.
launcher-editor-failed = Nie udało się uruchomić edytora aren.
launcher-editor-installing = Instalowanie edytora aren… Uruchomi się, gdy tylko będzie gotowy.
launcher-editor-install-failed = Nie udało się zainstalować edytora aren. Spróbuj ponownie.

## First set-up: CS2 folder and server

setup-title = Konfiguracja
setup-step = Konfiguracja · { $step } / 2
setup-later = Później
setup-cs2-title = Znajdź Counter-Strike 2
setup-cs2-lead = Do prawidłowego działania Velmora potrzebuje zainstalowanego CS2.
# Followed by the folder.
setup-cs2-found = CS2 znaleziono w:
setup-cs2-several = Znaleziono kilka instalacji CS2. Wybierz tę, z której grasz.
setup-cs2-updating = Steam pobiera lub aktualizuje CS2. Poczekaj, aż skończy — sprawdzamy co kilka sekund.
setup-cs2-none = Nie znaleziono CS2 na tym komputerze.
setup-cs2-no-steam = Nie znaleziono Steam. Gra uruchamia się przez Steam, więc jest on potrzebny.
setup-cs2-install = Zainstaluj CS2 przez Steam
setup-cs2-recheck = Sprawdź ponownie
setup-cs2-pick = Wybierz folder…
setup-cs2-pick-title = Wybierz folder CS2
setup-cs2-pick-accept = Wybierz
launcher-dialog-cancel = Anuluj
launcher-files-dialog-title-one = Wybierz plik
launcher-files-dialog-title-many = Wybierz pliki
launcher-files-dialog-accept = Otwórz
launcher-files-dialog-pictures = Obrazy
launcher-files-dialog-accepted = Pasujące pliki
setup-cs2-not-cs2 = To nie jest folder CS2. Wybierz folder „Counter-Strike Global Offensive” ze swojej biblioteki Steam.
setup-cs2-continue = Dalej
setup-server-title = Wybierz serwer
setup-server-lead = Areny rozgrywa się na własnym serwerze CS2. Wybierz, gdzie ma działać.
setup-server-local = Na tym komputerze
setup-server-local-lead = Launcher sam zainstaluje i uruchomi serwer. Zalecane.
setup-server-remote = Użyję własnego serwera
setup-server-remote-lead = Użyj serwera CS2, który prowadzisz sam, z zainstalowanym pluginem Velmora.
setup-server-unavailable-layer = Na Macu serwer działa w CrossOver, tam gdzie gra. Nie znaleziono CrossOver albo CS2 w żadnej z jego butelek.
setup-server-unavailable-soon = Jeszcze niedostępne w tym systemie.
setup-server-instructions = Jak skonfigurować własny serwer
setup-remote-host = Adres
setup-remote-port = Port serwera
setup-remote-rcon = Hasło RCON
setup-remote-rcon-required = Podaj hasło RCON serwera.
setup-remote-join = Hasło serwera (opcjonalnie)
setup-remote-join-invalid = Hasło nie może zawierać spacji, cudzysłowów ani średników.
setup-remote-network = Launcher łączy się z serwerem przez RCON. Upewnij się, że port jest osiągalny z tego komputera.
setup-remote-public = Ten adres leży poza twoją siecią. Hasło i token zostaną wysłane bez szyfrowania. Rozumiem.
setup-remote-test = Sprawdź połączenie
setup-remote-ok = Połączono. Wersja pluginu: { $version }.
setup-finish = Zakończ

## Game-server states and errors

server-preparing = Przygotowywanie serwera…
server-prepare-download = Pobieranie plików serwera…
server-prepare-verify = Sprawdzanie plików…
server-prepare-folder = Przygotowywanie folderu serwera…
server-starting = Uruchamianie serwera…
server-ready = Serwer działa.
server-stopped = Serwer jest zatrzymany.
server-stopping = Zatrzymywanie serwera…
server-waiting-update = Czekamy na zakończenie aktualizacji CS2.
server-not-chosen = Nie wybrano jeszcze serwera.
pill-not-chosen = Brak serwera
pill-unavailable = Niedostępny
pill-preparing = Przygotowanie
pill-failed = Błąd
pill-stopped = Zatrzymany
pill-starting = Uruchamianie
pill-ready = Gotowy
pill-stopping = Zatrzymywanie
pill-waiting-update = Czeka na aktualizację
pill-remote-ok = Połączony
pill-remote-problem = Brak połączenia
pill-play-working = Wysyłanie…
pill-play-connect = Dołącz do serwera
pill-play-failed = Niepowodzenie
server-unavailable = Serwer na tym komputerze jest niedostępny.
server-failed = Nie udało się uruchomić serwera.
server-remote-ok = Twój serwer jest połączony.
server-remote-problem = Nie można połączyć się z twoim serwerem.
server-start = Uruchom serwer
server-stop = Zatrzymaj serwer
server-retry = Spróbuj ponownie
server-error-offline = Brak połączenia z siecią. Nie udało się pobrać dodatków.
server-error-no-release = Dodatki dla tego systemu nie są jeszcze dostępne.
server-error-signature = Pobrane pliki nie przeszły weryfikacji. Niczego nie zainstalowano.
server-error-disk-full = Za mało miejsca na dysku.
server-error-write-denied = Nie można zapisywać w folderze serwera.
server-error-no-links = Na tym dysku nie da się utworzyć dowiązań potrzebnych serwerowi.
server-error-file-missing = Brakuje pliku serwera. Jeśli usuwa go program antywirusowy, dodaj wyjątek i napraw instalację.
server-error-cs2-missing = CS2 nie ma już w zapamiętanym folderze.
server-error-cs2-updating = Steam aktualizuje CS2. Serwer uruchomi się po aktualizacji.
server-error-api-unreachable = Nie można połączyć się z Velmora.
server-error-steamclient-missing = Brakuje pliku steamclient.so ze Steam (~/.steam/sdk64). Uruchom raz Steam i spróbuj ponownie.
server-error-layer-no-drive = Butelka CrossOver nie ma dysku prowadzącego do folderu serwera. W konfiguracji Wine tej butelki, w zakładce Napędy, dodaj dysk dla „/”.
server-error-upgrade-required = Ten launcher jest zbyt stary. Zaktualizuj go.
server-error-signed-out = Zaloguj się, aby uruchomić serwer.
server-error-port-busy = Brak wolnego portu dla serwera.
# The page shows the last lines of the server's log under it.
server-error-exited = Serwer zakończył działanie podczas uruchamiania. Ostatnie wiersze jego dziennika:
server-error-timeout = Serwer nie odpowiedział na czas.
server-error-plugin-missing = Na serwerze nie ma pluginu Velmora.
server-error-password-overridden = Serwer na tym komputerze odrzucił własne hasło RCON: plik w folderze cfg gry (game/csgo/cfg) ustawia inne za pomocą rcon_password. Usuń ten wiersz i uruchom serwer ponownie.
server-error-newer-program = Serwer jest prowadzony przez nowszą wersję launchera lub edytora. Zaktualizuj ten launcher, aby korzystać z tego serwera.
server-error-token-refused = Serwer nie przyjął tokenu gracza.
server-error-play-no-session = Serwer nie ma ważnego tokenu gracza. Spróbuj ponownie.
server-error-target-not-found = Nie znaleziono tego zestawu ani areny.
server-error-target-no-map = Serwer nie ma mapy tej areny.
server-error-bad-address = To nie jest adres ani nazwa hosta.
server-error-unreachable = Serwer nie odpowiada pod tym adresem i portem.
server-error-refused-password = Serwer odrzucił hasło RCON. Popraw je, zanim spróbujesz ponownie.
server-error-plugin-too-old = Plugin na serwerze jest zbyt stary dla tego launchera. Zaktualizuj go.
server-error-launcher-too-old = Plugin na serwerze jest nowszy niż ten launcher. Zaktualizuj launcher.

## Game settings and showcase setting

game-title = Gra
game-cs2-folder = Folder CS2
game-server = Serwer
game-server-settings = Ustawienia serwera
game-autostart = Uruchamiaj serwer razem z launcherem
showcase-setting-title = Obrazy aren
showcase-setting-hint = Launcher rysuje obrazy i krótkie klipy aren z plików CS2. Za każdym razem na chwilę korzysta z karty graficznej.
showcase-setting-on = Renderuj obrazy aren na tym komputerze
showcase-setting-off = Obrazy aren nie są renderowane
showcase-setting-clear = Wyczyść obrazy
showcase-setting-size = Obrazy zajmują { $size }
flash-showcase-cleared = Obrazy zostały wyczyszczone. Zostaną narysowane ponownie, gdy otworzysz ich strony.
game-repair = Napraw serwer
game-reset = Zresetuj konfigurację
# Followed by the folder.
game-server-home = Folder serwera:
game-setup-unfinished = Konfiguracja nie jest ukończona. Dokończ ją, aby grać na arenach.

## Play and launch questions

play-starting = Uruchamianie serwera i gry…
play-connect-copy = Dołącz do serwera z konsoli gry
game-launch = Uruchom CS2
game-launch-command = Dołącz poleceniem w konsoli
launch-already = Jesteś już na serwerze.
launch-ask-title = Uruchomić CS2?
launch-ask-set = Zestaw czeka na serwerze. Uruchom grę, aby w niego zagrać.
launch-ask-arena = Arena czeka na serwerze. Uruchom grę, aby na niej zagrać.
launch-ask-lineup = Lineup czeka na serwerze. Uruchom grę, aby go przećwiczyć.
launch-ask-command = Skopiuj polecenie i wklej je do konsoli CS2.
launch-ask-cancel = Nie teraz
play-sent = Wysłano do gry.
play-held = Wysłano. Wystartuje, gdy tylko znajdziesz się na serwerze.
play-sending = Wysyłanie do gry…
