# Tovrin launcher — status screens, update banners and launcher messages.
# Address: formal ("vy")

## Offline, licences and updates

launcher-offline-title = Bez pripojenia k serveru
launcher-licences = Licencie open source
launcher-licences-title = Licencie
launcher-licences-intro = Velmora používa knižnice s otvoreným zdrojovým kódom. Ich licencie vyžadujú uvedenie týchto upozornení:
launcher-licences-back = Späť na prehľad
launcher-offline = Nemôžeme sa pripojiť k serverom qorva. Skontrolujte pripojenie na internet.
launcher-retry = Skúsiť znova
launcher-update-required-title = Je potrebná aktualizácia
launcher-update-required = Vaša verzia launchera je zastaraná (minimálna požadovaná verzia je { $min }).
launcher-update-required-plain = Vaša verzia launchera je zastaraná.
launcher-update-now = Aktualizovať teraz
launcher-update-available = K dispozícii je verzia { $version }.
launcher-update-downloading = Sťahovanie aktualizácie…
launcher-update-downloaded = Stiahnuté { $size }
launcher-update-installing = Inštalácia aktualizácie…
launcher-update-failed = Aktualizáciu sa nepodarilo nainštalovať. Stiahnite si novú verziu ručne.
launcher-update-pkexec-missing = Aktualizáciu sa nepodarilo nainštalovať: potrebuje pkexec (balík Debianu pkexec) a agenta polkit. Nainštalujte pkexec alebo si stiahnite novú verziu ručne.
launcher-download = Stiahnuť inštalátor

## Steam sign-in in the browser

launcher-steam-creates-account = Ešte nemáte účet? Prihlásením cez Steam sa vytvorí.
launcher-steam-waiting-title = Pokračujte v prehliadači
launcher-steam-waiting = Prihláste sa cez Steam v okne prehliadača, ktoré sme otvorili. Sem sa vrátite automaticky.
launcher-steam-reopen = Znova otvoriť prehliadač
launcher-steam-cancel = Zrušiť
launcher-steam-expired = Prihlásenie trvalo príliš dlho. Skúste to znova.
launcher-browser-failed = Systémový prehliadač sa nepodarilo otvoriť.
launcher-creator-continue-in-browser = Dokončite prepojenie účtu v prehliadači. Po potvrdení sa sem automaticky vrátite.
launcher-vault-unavailable = Ste prihlásení, ale reláciu sa na tomto počítači nepodarilo uložiť. Nabudúce sa budete musieť prihlásiť znova.

## Window buttons

launcher-window-minimize = Minimalizovať
launcher-window-maximize = Maximalizovať
launcher-window-restore = Obnoviť
launcher-window-close = Zavrieť

## Arena editor

launcher-editor-open = Editor arén
launcher-editor-open-title = Otvoriť editor arén
launcher-editor-edit-arena = Upraviť v editore
launcher-editor-edit-arena-title = Otvoriť túto arénu v editore arén
launcher-editor-missing = Editor arén nie je nainštalovaný a tento launcher ho nainštalovať nemôže.
launcher-editor-failed = Editor arén sa nepodarilo spustiť.
launcher-editor-installing = Inštalácia editora arén… Spustí sa, hneď ako bude pripravený.
launcher-editor-install-failed = Editor arén sa nepodarilo nainštalovať. Skúste to znova.

## First set-up: CS2 folder and server

setup-title = Nastavenie
setup-step = Nastavenie · { $step } / 2
setup-later = Neskôr
setup-cs2-title = Nájsť Counter-Strike 2
setup-cs2-lead = Aby Velmora správne fungovala, potrebuje nainštalovaný CS2.
# Followed by the folder.
setup-cs2-found = CS2 sa našiel v:
setup-cs2-several = Našlo sa niekoľko inštalácií CS2. Vyberte tú, z ktorej hráte.
setup-cs2-updating = Steam sťahuje alebo aktualizuje CS2. Počkajte, kým skončí – kontrolujeme to každých pár sekúnd.
setup-cs2-none = Na tomto počítači sa CS2 nenašiel.
setup-cs2-no-steam = Steam sa nenašiel. Hra sa spúšťa cez Steam, preto je potrebný.
setup-cs2-install = Nainštalovať CS2 cez Steam
setup-cs2-recheck = Skontrolovať znova
setup-cs2-pick = Vybrať priečinok…
setup-cs2-pick-title = Vyberte priečinok CS2
setup-cs2-pick-accept = Vybrať
launcher-dialog-cancel = Zrušiť
launcher-files-dialog-title-one = Vyberte súbor
launcher-files-dialog-title-many = Vyberte súbory
launcher-files-dialog-accept = Otvoriť
launcher-files-dialog-pictures = Obrázky
launcher-files-dialog-accepted = Podporované súbory
setup-cs2-not-cs2 = Toto nie je priečinok CS2. Vyberte priečinok „Counter-Strike Global Offensive“ vo svojej knižnici Steam.
setup-cs2-continue = Pokračovať
setup-server-title = Vyberte server
setup-server-lead = Arény sa hrajú na vlastnom serveri CS2. Vyberte, kde bude bežať.
setup-server-local = Na tomto počítači
setup-server-local-lead = Launcher server nainštaluje a spustí za vás. Odporúčané.
setup-server-remote = Hostujem si ho u seba
setup-server-remote-lead = Použite server CS2, ktorý sami prevádzkujete, s nainštalovaným pluginom Velmora.
setup-server-unavailable-layer = Na Macu server beží v CrossOveri, tam kde hra. CrossOver ani CS2 v žiadnej z jeho fliaš sa nenašiel.
setup-server-unavailable-soon = V tomto systéme zatiaľ nie je k dispozícii.
setup-server-instructions = Ako nastaviť vlastný server
setup-remote-host = Adresa
setup-remote-port = Číslo portu
setup-remote-rcon = Heslo RCON
setup-remote-rcon-required = Zadajte heslo RCON servera.
setup-remote-join = Heslo servera (nepovinné)
setup-remote-join-invalid = Heslo nesmie obsahovať medzery, úvodzovky ani bodkočiarky.
setup-remote-network = Launcher komunikuje so serverom cez RCON. Uistite sa, že port je z tohto počítača dostupný.
setup-remote-public = Táto adresa je mimo vašej siete. Heslo a token budú odoslané nešifrovane. Rozumiem.
setup-remote-test = Otestovať pripojenie
setup-remote-ok = Pripojené. Verzia pluginu: { $version }.
setup-finish = Dokončiť

## Game-server states and errors

server-preparing = Príprava servera…
server-prepare-download = Sťahovanie súborov servera…
server-prepare-verify = Kontrola súborov…
server-prepare-folder = Príprava priečinka servera…
server-starting = Spúšťanie servera…
server-ready = Server beží.
server-stopped = Server je zastavený.
server-stopping = Zastavovanie servera…
server-waiting-update = Čaká sa na dokončenie aktualizácie CS2.
server-not-chosen = Zatiaľ nie je vybraný žiadny server.
pill-not-chosen = Bez servera
pill-unavailable = Nedostupný
pill-preparing = Príprava
pill-failed = Chyba
pill-stopped = Zastavený
pill-starting = Spúšťanie
pill-ready = Pripravený
pill-stopping = Zastavovanie
pill-waiting-update = Čaká na aktualizáciu
pill-remote-ok = Pripojený
pill-remote-problem = Bez pripojenia
pill-play-working = Odosielanie…
pill-play-connect = Pripojiť sa k serveru
pill-play-failed = Nepodarilo sa
server-unavailable = Server na tomto počítači nie je k dispozícii.
server-failed = Server sa nepodarilo spustiť.
server-remote-ok = Váš server je pripojený.
server-remote-problem = Váš server je nedostupný.
server-start = Spustiť server
server-stop = Zastaviť server
server-retry = Skúsiť znova
server-error-offline = Bez pripojenia k sieti. Doplnky sa nepodarilo stiahnuť.
server-error-no-release = Doplnky pre tento systém zatiaľ nie sú k dispozícii.
server-error-signature = Stiahnuté súbory neprešli overením. Nič sa nenainštalovalo.
server-error-disk-full = Na disku nie je dosť miesta.
server-error-write-denied = Do priečinka servera nemožno zapisovať.
server-error-no-links = Na tomto disku nemožno vytvoriť odkazy, ktoré server potrebuje.
server-error-file-missing = Chýba súbor servera. Ak ho odstraňuje antivírus, pridajte výnimku a opravte inštaláciu.
server-error-cs2-missing = CS2 už nie je v zapamätanom priečinku.
server-error-cs2-updating = Steam aktualizuje CS2. Server sa spustí po aktualizácii.
server-error-api-unreachable = Velmora nie je dostupná.
server-error-steamclient-missing = Chýba súbor steamclient.so zo Steamu (~/.steam/sdk64). Raz spustite Steam a skúste to znova.
server-error-layer-no-drive = Fľaša CrossOveru nemá jednotku, ktorá vedie do priečinka servera. V konfigurácii Wine tejto fľaše na karte Jednotky pridajte jednotku pre „/“.
server-error-upgrade-required = Tento launcher je príliš starý. Aktualizujte ho.
server-error-signed-out = Ak chcete spustiť server, prihláste sa.
server-error-port-busy = Pre server nie je voľný žiadny port.
# The page shows the last lines of the server's log under it.
server-error-exited = Server sa počas spúšťania ukončil. Posledné riadky jeho protokolu:
server-error-timeout = Server neodpovedal včas.
server-error-plugin-missing = Server nemá plugin Velmora.
server-error-password-overridden = Server na tomto počítači odmietol vlastné heslo RCON: súbor v priečinku cfg hry (game/csgo/cfg) nastavuje pomocou rcon_password iné. Odstráňte tento riadok a spustite server znova.
server-error-newer-program = Server spravuje novšia verzia launchera alebo editora. Aktualizujte tento launcher, aby ste mohli server používať.
server-error-token-refused = Server neprijal token hráča.
server-error-play-no-session = Server nemá platný token hráča. Skúste to znova.
server-error-target-not-found = Táto sada alebo aréna sa nenašla.
server-error-target-no-map = Server nemá mapu tejto arény.
server-error-bad-address = Toto nie je adresa ani názov hostiteľa.
server-error-unreachable = Server na tejto adrese a porte neodpovedá.
server-error-refused-password = Server odmietol heslo RCON. Skôr ako to skúsite znova, opravte ho.
server-error-plugin-too-old = Plugin na serveri je pre tento launcher príliš starý. Aktualizujte ho.
server-error-launcher-too-old = Plugin na serveri je novší ako tento launcher. Aktualizujte launcher.

## Game settings and showcase setting

game-title = Hra
game-cs2-folder = Priečinok CS2
game-server = Herný server
game-server-settings = Nastavenia servera
game-autostart = Spúšťať server spolu s launcherom
showcase-setting-title = Obrázky arén
showcase-setting-hint = Launcher kreslí obrázky a krátke klipy arén z vašich súborov CS2. Zakaždým nakrátko využije grafickú kartu.
showcase-setting-on = Vykresľovať obrázky arén na tomto počítači
showcase-setting-off = Obrázky arén sa nevykresľujú
showcase-setting-clear = Vymazať obrázky
showcase-setting-size = Obrázky zaberajú { $size }
flash-showcase-cleared = Obrázky boli vymazané. Znova sa vykreslia, keď otvoríte ich stránky.
game-repair = Opraviť server
game-reset = Obnoviť nastavenie
# Followed by the folder.
game-server-home = Priečinok servera:
game-setup-unfinished = Nastavenie nie je dokončené. Dokončite ho, aby ste mohli hrať arény.

## Play and launch questions

play-starting = Spúšťanie servera a hry…
play-connect-copy = Pripojte sa k serveru z konzoly hry
game-launch = Spustiť CS2
game-launch-command = Pripojiť sa príkazom v konzole
launch-already = Už ste na serveri.
launch-ask-title = Spustiť CS2?
launch-ask-set = Sada čaká na serveri. Spustite hru a zahrajte si ju.
launch-ask-arena = Aréna čaká na serveri. Spustite hru a zahrajte si ju.
launch-ask-lineup = Lineup čaká na serveri. Spustite hru a natrénujte ho.
launch-ask-command = Skopírujte príkaz a vložte ho do konzoly CS2.
launch-ask-cancel = Teraz nie
play-sent = Odoslané do hry.
play-held = Odoslané. Spustí sa, hneď ako budete na serveri.
play-sending = Odosielanie do hry…
