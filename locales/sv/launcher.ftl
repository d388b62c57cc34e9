# Tovrin launcher — status screens, update banners and launcher messages.
# Address: informal ("du")

## Offline, licences and updates

launcher-offline-title = Ingen anslutning till servern
launcher-licences = Licenser för öppen källkod
launcher-licences-title = Licenser
launcher-licences-intro = Velmora använder bibliotek med öppen källkod. Deras licenser kräver att följande meddelanden visas:
launcher-licences-back = Tillbaka till översikten
launcher-offline = Vi kan inte ansluta till qorvas servrar. Kontrollera din internetanslutning.
launcher-retry = Försök igen
launcher-update-required-title = Uppdatering krävs
launcher-update-required = Din version av launchern är för gammal (lägsta version som krävs är { $min }).
launcher-update-required-plain = Din version av launchern är för gammal.
launcher-update-now = Uppdatera nu
launcher-update-available = Version { $version } finns tillgänglig.
launcher-update-downloading = Uppdateringen laddas ned…
launcher-update-downloaded = { $size } nedladdat
launcher-update-installing = Uppdateringen installeras…
launcher-update-failed = Det gick inte att installera uppdateringen. Ladda ned den nya versionen manuellt.
launcher-update-pkexec-missing = Det gick inte att installera uppdateringen: den behöver pkexec (Debianpaketet pkexec) och en polkit-agent. Installera pkexec eller ladda ned den nya versionen manuellt.
launcher-download = Ladda ned installationsprogrammet

## Steam sign-in in the browser

launcher-steam-creates-account = Inget konto än? Inloggning med Steam skapar ett.
launcher-steam-waiting-title = Fortsätt i webbläsaren
launcher-steam-waiting = Logga in med Steam i webbläsarfönstret som vi öppnade. Du kommer tillbaka hit automatiskt.
launcher-steam-reopen = Öppna webbläsaren igen
launcher-steam-cancel = Avbryt
launcher-steam-expired = Inloggningen tog för lång tid. Försök igen.
launcher-browser-failed = Det gick inte att öppna systemets webbläsare.
launcher-creator-continue-in-browser = Slutför kopplingen av ditt konto i webbläsaren. När du har bekräftat kommer du tillbaka hit automatiskt.
launcher-vault-unavailable = Du är inloggad, men sessionen kunde inte sparas på den här datorn. Nästa gång måste du logga in igen.

## Window buttons

launcher-window-minimize = Minimera
launcher-window-maximize = Maximera
launcher-window-restore = Återställ
launcher-window-close = Stäng

## Arena editor

launcher-editor-open = Arenaredigerare
launcher-editor-open-title = Öppna arenaredigeraren
launcher-editor-edit-arena = Redigera i redigeraren
launcher-editor-edit-arena-title = Öppna den här arenan i arenaredigeraren
launcher-editor-missing = Arenaredigeraren är inte installerad och den här launchern kan inte installera den.
launcher-editor-failed = Det gick inte att starta arenaredigeraren.
launcher-editor-installing = Arenaredigeraren installeras… Den startar så snart den är klar.
launcher-editor-install-failed = Det gick inte att installera arenaredigeraren. Försök igen.

## First set-up: CS2 folder and server

setup-title = Konfiguration
setup-step = Konfiguration · { $step } / 2
setup-later = Senare
setup-cs2-title = Hitta Counter-Strike 2
setup-cs2-lead = Velmora behöver CS2 installerat för att fungera som det ska.
# Followed by the folder.
setup-cs2-found = CS2 hittades i:
setup-cs2-several = Flera installationer av CS2 hittades. Välj den du spelar från.
setup-cs2-updating = Steam laddar ned eller uppdaterar CS2. Vänta tills det är klart – vi kontrollerar med några sekunders mellanrum.
setup-cs2-none = CS2 hittades inte på den här datorn.
setup-cs2-no-steam = Steam hittades inte. Spelet startas via Steam, så det behövs.
setup-cs2-install = Installera CS2 via Steam
setup-cs2-recheck = Kontrollera igen
setup-cs2-pick = Välj mapp…
setup-cs2-pick-title = Välj CS2-mappen
setup-cs2-pick-accept = Välj
launcher-dialog-cancel = Avbryt
launcher-files-dialog-title-one = Välj en fil
launcher-files-dialog-title-many = Välj filer
launcher-files-dialog-accept = Öppna
launcher-files-dialog-pictures = Bilder
launcher-files-dialog-accepted = Tillåtna filer
setup-cs2-not-cs2 = Det här är ingen CS2-mapp. Välj mappen ”Counter-Strike Global Offensive” i ditt Steam-bibliotek.
setup-cs2-continue = Fortsätt
setup-server-title = Välj server
setup-server-lead = Arenor spelas på en egen CS2-server. Välj var den ska köras.
setup-server-local = På den här datorn
setup-server-local-lead = Launchern installerar och kör servern åt dig. Rekommenderas.
setup-server-remote = Jag kör den själv
setup-server-remote-lead = Använd en CS2-server som du själv driver, med Velmoras plugin installerat.
setup-server-unavailable-layer = På en Mac körs servern i CrossOver, där spelet finns. CrossOver, eller CS2 i någon av dess flaskor, hittades inte.
setup-server-unavailable-soon = Inte tillgängligt på det här systemet än.
setup-server-instructions = Så konfigurerar du en egen server
setup-remote-host = Adress
setup-remote-port = Portnummer
setup-remote-rcon = RCON-lösenord
setup-remote-rcon-required = Ange serverns RCON-lösenord.
setup-remote-join = Serverlösenord (valfritt)
setup-remote-join-invalid = Lösenordet får inte innehålla mellanslag, citattecken eller semikolon.
setup-remote-network = Launchern pratar med servern via RCON. Se till att porten går att nå från den här datorn.
setup-remote-public = Den här adressen ligger utanför ditt nätverk. Lösenordet och token skickas okrypterade. Jag förstår.
setup-remote-test = Testa anslutningen
setup-remote-ok = Ansluten. Pluginversion { $version }.
setup-finish = Slutför

## Game-server states and errors

server-preparing = Servern förbereds…
server-prepare-download = Serverfilerna laddas ned…
server-prepare-verify = Filerna kontrolleras…
server-prepare-folder = Servermappen förbereds…
server-starting = Servern startar…
server-ready = Servern körs.
server-stopped = Servern är stoppad.
server-stopping = Servern stoppas…
server-waiting-update = Väntar på att uppdateringen av CS2 ska bli klar.
server-not-chosen = Ingen server har valts än.
pill-not-chosen = Ingen server
pill-unavailable = Inte tillgänglig
pill-preparing = Förbereds
pill-failed = Fel
pill-stopped = Stoppad
pill-starting = Startar
pill-ready = Redo
pill-stopping = Stoppas
pill-waiting-update = Väntar på uppdatering
pill-remote-ok = Ansluten
pill-remote-problem = Ingen anslutning
pill-play-working = Skickar…
pill-play-connect = Anslut till servern
pill-play-failed = Misslyckades
server-unavailable = Servern på den här datorn är inte tillgänglig.
server-failed = Det gick inte att starta servern.
server-remote-ok = Din server är ansluten.
server-remote-problem = Din server går inte att nå.
server-start = Starta servern
server-stop = Stoppa servern
server-retry = Försök igen
server-error-offline = Ingen nätverksanslutning. Tilläggen kunde inte laddas ned.
server-error-no-release = Tilläggen för det här systemet finns inte än.
server-error-signature = De nedladdade filerna klarade inte kontrollen. Inget installerades.
server-error-disk-full = Det finns inte tillräckligt med diskutrymme.
server-error-write-denied = Det går inte att skriva till serverns mapp.
server-error-no-links = På den här disken går det inte att skapa länkarna som servern behöver.
server-error-file-missing = En serverfil saknas. Om ett antivirusprogram tar bort den, lägg till ett undantag och reparera installationen.
server-error-cs2-missing = CS2 finns inte längre i den sparade mappen.
server-error-cs2-updating = Steam uppdaterar CS2. Servern startar efter uppdateringen.
server-error-api-unreachable = Velmora går inte att nå.
server-error-steamclient-missing = Steams steamclient.so saknas (~/.steam/sdk64). Starta Steam en gång och försök igen.
server-error-layer-no-drive = CrossOver-flaskan har ingen enhet som leder till serverns mapp. Lägg till en enhet för ”/” under Enheter i flaskans Wine-konfiguration.
server-error-upgrade-required = Den här launchern är för gammal. Uppdatera den.
server-error-signed-out = Logga in för att starta servern.
server-error-port-busy = Ingen ledig port för servern.
# The page shows the last lines of the server's log under it.
server-error-exited = Servern avslutades under starten. De sista raderna i dess logg:
server-error-timeout = Servern svarade inte i tid.
server-error-plugin-missing = Servern har inget Velmora-plugin.
server-error-password-overridden = Servern på den här datorn avvisade sitt eget RCON-lösenord: en fil i spelets cfg-mapp (game/csgo/cfg) sätter ett annat med rcon_password. Ta bort den raden och starta servern igen.
server-error-newer-program = En nyare version av launchern eller redigeraren kör servern. Uppdatera den här launchern för att använda den servern.
server-error-token-refused = Servern godtog inte spelartoken.
server-error-play-no-session = Servern har ingen giltig spelartoken. Försök igen.
server-error-target-not-found = Samlingen eller arenan hittades inte.
server-error-target-no-map = Servern har inte den här arenans karta.
server-error-bad-address = Det här är ingen adress eller inget värdnamn.
server-error-unreachable = Servern svarar inte på den här adressen och porten.
server-error-refused-password = Servern avvisade RCON-lösenordet. Rätta det innan du försöker igen.
server-error-plugin-too-old = Pluginet på servern är för gammalt för den här launchern. Uppdatera det.
server-error-launcher-too-old = Pluginet på servern är nyare än den här launchern. Uppdatera launchern.

## Game settings and showcase setting

game-title = Spel
game-cs2-folder = CS2-mapp
game-server = Spelserver
game-server-settings = Serverinställningar
game-autostart = Starta servern tillsammans med launchern
showcase-setting-title = Arenabilder
showcase-setting-hint = Launchern ritar bilder och korta klipp av arenor från dina CS2-filer. Den använder grafikkortet en kort stund varje gång.
showcase-setting-on = Rendera arenabilder på den här datorn
showcase-setting-off = Arenabilder renderas inte
showcase-setting-clear = Rensa bilderna
showcase-setting-size = Bilderna tar { $size }
flash-showcase-cleared = Bilderna har rensats. De ritas igen när du öppnar deras sidor.
game-repair = Reparera servern
game-reset = Återställ konfigurationen
# Followed by the folder.
game-server-home = Servermapp:
game-setup-unfinished = Konfigurationen är inte klar. Slutför den för att spela arenor.

## Play and launch questions

play-starting = Servern och spelet startar…
play-connect-copy = Anslut till servern från spelets konsol
game-launch = Starta CS2
game-launch-command = Anslut med ett konsolkommando
launch-already = Du är redan på servern.
launch-ask-title = Starta CS2?
launch-ask-set = Samlingen väntar på servern. Starta spelet för att spela den.
launch-ask-arena = Arenan väntar på servern. Starta spelet för att spela den.
launch-ask-lineup = Lineupen väntar på servern. Starta spelet för att öva på den.
launch-ask-command = Kopiera kommandot och klistra in det i CS2-konsolen.
launch-ask-cancel = Inte nu
play-sent = Skickat till spelet.
play-held = Skickat. Det startar så snart du är på servern.
play-sending = Skickar till spelet…
