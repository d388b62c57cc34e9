# Tovrin launcher — status screens, update banners and launcher messages.
# Address: formal ("vy")

## Offline, licences and updates

launcher-offline-title = Bez připojení k serveru
launcher-licences = Licence open source
launcher-licences-title = Licence
launcher-licences-intro = Velmora používá knihovny s otevřeným zdrojovým kódem. Jejich licence vyžadují uvedení těchto upozornění:
launcher-licences-back = Zpět na přehled
launcher-offline = Nemůžeme se připojit k serverům qorva. Zkontrolujte připojení k internetu.
launcher-retry = Zkusit znovu
launcher-update-required-title = Je nutná aktualizace
launcher-update-required = Vaše verze launcheru je zastaralá (minimální požadovaná verze je { $min }).
launcher-update-required-plain = Vaše verze launcheru je zastaralá.
launcher-update-now = Aktualizovat teď
launcher-update-available = Je k dispozici verze { $version }.
launcher-update-downloading = Stahování aktualizace…
launcher-update-downloaded = Staženo { $size }
launcher-update-installing = Instalace aktualizace…
launcher-update-failed = Aktualizaci se nepodařilo nainstalovat. Stáhněte si novou verzi ručně.
launcher-update-pkexec-missing = Aktualizaci se nepodařilo nainstalovat: potřebuje pkexec (balíček Debianu pkexec) a agenta polkit. Nainstalujte pkexec, nebo si stáhněte novou verzi ručně.
launcher-download = Stáhnout instalátor

## Steam sign-in in the browser

launcher-steam-creates-account = Ještě nemáte účet? Přihlášením přes Steam se vytvoří.
launcher-steam-waiting-title = Pokračujte v prohlížeči
launcher-steam-waiting = Přihlaste se přes Steam v okně prohlížeče, které jsme otevřeli. Sem se vrátíte automaticky.
launcher-steam-reopen = Znovu otevřít prohlížeč
launcher-steam-cancel = Zrušit
launcher-steam-expired = Přihlášení trvalo příliš dlouho. Zkuste to znovu.
launcher-browser-failed = Systémový prohlížeč se nepodařilo otevřít.
launcher-creator-continue-in-browser = Dokončete propojení účtu v prohlížeči. Po potvrzení se sem automaticky vrátíte.
launcher-vault-unavailable = Jste přihlášeni, ale relaci se na tomto počítači nepodařilo uložit. Příště se budete muset přihlásit znovu.

## Window buttons

launcher-window-minimize = Minimalizovat
launcher-window-maximize = Maximalizovat
launcher-window-restore = Obnovit
launcher-window-close = Zavřít

## Arena editor

launcher-editor-open = Editor arén
launcher-editor-open-title = Otevřít editor arén
launcher-editor-edit-arena = Upravit v editoru
launcher-editor-edit-arena-title = Otevřít tuto arénu v editoru arén
launcher-editor-missing = Editor arén není nainstalovaný a tento launcher ho nainstalovat nemůže.
launcher-editor-failed = Editor arén se nepodařilo spustit.
launcher-editor-installing = Instalace editoru arén… Spustí se, jakmile bude připraven.
launcher-editor-install-failed = Editor arén se nepodařilo nainstalovat. Zkuste to znovu.

## First set-up: CS2 folder and server

setup-title = Nastavení
setup-step = Nastavení · { $step } / 2
setup-later = Později
setup-cs2-title = Najít Counter-Strike 2
setup-cs2-lead = Aby Velmora správně fungovala, potřebuje nainstalovaný CS2.
# Followed by the folder.
setup-cs2-found = CS2 byl nalezen v:
setup-cs2-several = Bylo nalezeno několik instalací CS2. Vyberte tu, ze které hrajete.
setup-cs2-updating = Steam stahuje nebo aktualizuje CS2. Počkejte, až skončí – kontrolujeme to každých pár sekund.
setup-cs2-none = Na tomto počítači nebyl CS2 nalezen.
setup-cs2-no-steam = Steam nebyl nalezen. Hra se spouští přes Steam, takže je potřeba.
setup-cs2-install = Nainstalovat CS2 přes Steam
setup-cs2-recheck = Zkontrolovat znovu
setup-cs2-pick = Vybrat složku…
setup-cs2-pick-title = Vyberte složku CS2
setup-cs2-pick-accept = Vybrat
launcher-dialog-cancel = Zrušit
launcher-files-dialog-title-one = Vyberte soubor
launcher-files-dialog-title-many = Vyberte soubory
launcher-files-dialog-accept = Otevřít
launcher-files-dialog-pictures = Obrázky
launcher-files-dialog-accepted = Podporované soubory
setup-cs2-not-cs2 = Toto není složka CS2. Vyberte složku „Counter-Strike Global Offensive“ ve své knihovně Steam.
setup-cs2-continue = Pokračovat
setup-server-title = Vyberte server
setup-server-lead = Arény se hrají na vlastním serveru CS2. Vyberte, kde poběží.
setup-server-local = Na tomto počítači
setup-server-local-lead = Launcher server nainstaluje a spustí za vás. Doporučeno.
setup-server-remote = Hostuji si ho u sebe
setup-server-remote-lead = Použijte server CS2, který sami provozujete, s nainstalovaným pluginem Velmora.
setup-server-unavailable-layer = Na Macu server běží v CrossOveru, tam kde hra. CrossOver ani CS2 v žádné z jeho lahví nebyl nalezen.
setup-server-unavailable-soon = V tomto systému zatím není k dispozici.
setup-server-instructions = Jak nastavit vlastní server
setup-remote-host = Adresa
setup-remote-port = Číslo portu
setup-remote-rcon = Heslo RCON
setup-remote-rcon-required = Zadejte heslo RCON serveru.
setup-remote-join = Heslo serveru (nepovinné)
setup-remote-join-invalid = Heslo nesmí obsahovat mezery, uvozovky ani středníky.
setup-remote-network = Launcher se serverem komunikuje přes RCON. Ujistěte se, že je port z tohoto počítače dostupný.
setup-remote-public = Tato adresa je mimo vaši síť. Heslo a token budou odeslány nešifrovaně. Rozumím.
setup-remote-test = Otestovat připojení
setup-remote-ok = Připojeno. Verze pluginu: { $version }.
setup-finish = Dokončit

## Game-server states and errors

server-preparing = Příprava serveru…
server-prepare-download = Stahování souborů serveru…
server-prepare-verify = Kontrola souborů…
server-prepare-folder = Příprava složky serveru…
server-starting = Spouštění serveru…
server-ready = Server běží.
server-stopped = Server je zastavený.
server-stopping = Zastavování serveru…
server-waiting-update = Čeká se na dokončení aktualizace CS2.
server-not-chosen = Zatím není vybrán žádný server.
pill-not-chosen = Bez serveru
pill-unavailable = Nedostupný
pill-preparing = Příprava
pill-failed = Chyba
pill-stopped = Zastaven
pill-starting = Spouštění
pill-ready = Připraven
pill-stopping = Zastavování
pill-waiting-update = Čeká na aktualizaci
pill-remote-ok = Připojen
pill-remote-problem = Bez připojení
pill-play-working = Odesílání…
pill-play-connect = Připojit se k serveru
pill-play-failed = Nezdařilo se
server-unavailable = Server na tomto počítači není k dispozici.
server-failed = Server se nepodařilo spustit.
server-remote-ok = Váš server je připojen.
server-remote-problem = Váš server je nedostupný.
server-start = Spustit server
server-stop = Zastavit server
server-retry = Zkusit znovu
server-error-offline = Bez připojení k síti. Doplňky se nepodařilo stáhnout.
server-error-no-release = Doplňky pro tento systém zatím nejsou k dispozici.
server-error-signature = Stažené soubory neprošly ověřením. Nic nebylo nainstalováno.
server-error-disk-full = Na disku není dost místa.
server-error-write-denied = Do složky serveru nelze zapisovat.
server-error-no-links = Na tomto disku nelze vytvořit odkazy, které server potřebuje.
server-error-file-missing = Chybí soubor serveru. Pokud ho odstraňuje antivirus, přidejte výjimku a opravte instalaci.
server-error-cs2-missing = CS2 už není v zapamatované složce.
server-error-cs2-updating = Steam aktualizuje CS2. Server se spustí po aktualizaci.
server-error-api-unreachable = Velmora není dostupná.
server-error-steamclient-missing = Chybí soubor steamclient.so ze Steamu (~/.steam/sdk64). Jednou spusťte Steam a zkuste to znovu.
server-error-layer-no-drive = Láhev CrossOveru nemá jednotku, která vede do složky serveru. V konfiguraci Wine této láhve na kartě Jednotky přidejte jednotku pro „/“.
server-error-upgrade-required = Tento launcher je příliš starý. Aktualizujte ho.
server-error-signed-out = Pro spuštění serveru se přihlaste.
server-error-port-busy = Pro server není volný žádný port.
# The page shows the last lines of the server's log under it.
server-error-exited = Server se při spouštění ukončil. Poslední řádky jeho protokolu:
server-error-timeout = Server neodpověděl včas.
server-error-plugin-missing = Server nemá plugin Velmora.
server-error-password-overridden = Server na tomto počítači odmítl vlastní heslo RCON: soubor ve složce cfg hry (game/csgo/cfg) nastavuje pomocí rcon_password jiné. Odstraňte tento řádek a spusťte server znovu.
server-error-newer-program = Server spravuje novější verze launcheru nebo editoru. Aktualizujte tento launcher, abyste mohli server používat.
server-error-token-refused = Server nepřijal token hráče.
server-error-play-no-session = Server nemá platný token hráče. Zkuste to znovu.
server-error-target-not-found = Tato sada nebo aréna nebyla nalezena.
server-error-target-no-map = Server nemá mapu této arény.
server-error-bad-address = Toto není adresa ani název hostitele.
server-error-unreachable = Server na této adrese a portu neodpovídá.
server-error-refused-password = Server odmítl heslo RCON. Než to zkusíte znovu, opravte ho.
server-error-plugin-too-old = Plugin na serveru je pro tento launcher příliš starý. Aktualizujte ho.
server-error-launcher-too-old = Plugin na serveru je novější než tento launcher. Aktualizujte launcher.

## Game settings and showcase setting

game-title = Hra
game-cs2-folder = Složka CS2
game-server = Herní server
game-server-settings = Nastavení serveru
game-autostart = Spouštět server spolu s launcherem
showcase-setting-title = Obrázky arén
showcase-setting-hint = Launcher kreslí obrázky a krátké klipy arén z vašich souborů CS2. Pokaždé krátce využije grafickou kartu.
showcase-setting-on = Vykreslovat obrázky arén na tomto počítači
showcase-setting-off = Obrázky arén se nevykreslují
showcase-setting-clear = Smazat obrázky
showcase-setting-size = Obrázky zabírají { $size }
flash-showcase-cleared = Obrázky byly smazány. Znovu se vykreslí, až otevřete jejich stránky.
game-repair = Opravit server
game-reset = Obnovit nastavení
# Followed by the folder.
game-server-home = Složka serveru:
game-setup-unfinished = Nastavení není dokončené. Dokončete ho, abyste mohli hrát arény.

## Play and launch questions

play-starting = Spouštění serveru a hry…
play-connect-copy = Připojte se k serveru z konzole hry
game-launch = Spustit CS2
game-launch-command = Připojit se příkazem v konzoli
launch-already = Už jste na serveru.
launch-ask-title = Spustit CS2?
launch-ask-set = Sada čeká na serveru. Spusťte hru a zahrajte si ji.
launch-ask-arena = Aréna čeká na serveru. Spusťte hru a zahrajte si ji.
launch-ask-lineup = Lineup čeká na serveru. Spusťte hru a natrénujte ho.
launch-ask-command = Zkopírujte příkaz a vložte ho do konzole CS2.
launch-ask-cancel = Teď ne
play-sent = Odesláno do hry.
play-held = Odesláno. Spustí se, jakmile budete na serveru.
play-sending = Odesílání do hry…
