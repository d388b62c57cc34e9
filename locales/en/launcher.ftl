# Tovrin launcher — status screens, update banners and launcher messages.
# Address: "you"; English makes no formal or informal distinction

## Offline, licences and updates

launcher-offline-title = No server connection
launcher-licences = Open-source licences
launcher-licences-title = Licences
launcher-licences-intro = Velmora uses open-source libraries. The licences of those libraries ask for these notices:
launcher-licences-back = Back to the dashboard
launcher-offline = We cannot connect to qorva servers. Check your internet connection.
launcher-retry = Try again
launcher-update-required-title = Update required
launcher-update-required = Your launcher version is out of date (minimum required is { $min }).
launcher-update-required-plain = Your launcher version is out of date.
launcher-update-now = Update now
launcher-update-available = Version { $version } is available.
launcher-update-downloading = Downloading the update…
launcher-update-downloaded = { $size } downloaded
launcher-update-installing = Installing update…
launcher-update-failed = Failed to install the update. Please download the new version manually.
launcher-update-pkexec-missing = The update could not be installed: it needs pkexec (the Debian package pkexec) and a polkit agent. Install pkexec, or download the new version manually.
launcher-download = Download installer

## Steam sign-in in the browser

launcher-steam-creates-account = No account yet? Signing in with Steam creates one.
launcher-steam-waiting-title = Continue in your browser
launcher-steam-waiting = Sign in with Steam in the browser window we opened. You will return here automatically.
launcher-steam-reopen = Open the browser again
launcher-steam-cancel = Cancel
launcher-steam-expired = The sign-in took too long. Please try again.
launcher-browser-failed = Could not open the system browser.
launcher-creator-continue-in-browser = Finish connecting your account in the browser. Once you confirm, you will return here automatically.
launcher-vault-unavailable = You are signed in, but the session could not be saved on this computer. You will have to sign in again next time.

## Window buttons

launcher-window-minimize = Minimize
launcher-window-maximize = Maximize
launcher-window-restore = Restore
launcher-window-close = Close

## Arena editor

launcher-editor-open = Arena editor
launcher-editor-open-title = Open the arena editor
launcher-editor-edit-arena = Edit in the editor
launcher-editor-edit-arena-title = Open this arena in the arena editor
launcher-editor-missing = The arena editor is not installed, and this launcher cannot install it.
launcher-editor-failed = The arena editor could not be started.
launcher-editor-installing = Installing the arena editor… It starts as soon as it is ready.
launcher-editor-install-failed = The arena editor could not be installed. Please try again.

## First set-up: CS2 folder and server

setup-title = Setup
setup-step = Setup · { $step } / 2
setup-later = Later
setup-cs2-title = Find Counter-Strike 2
setup-cs2-lead = Velmora needs CS2 installed to work properly.
# Followed by the folder.
setup-cs2-found = CS2 was found in:
setup-cs2-several = Several CS2 installs were found. Choose the one you play from.
setup-cs2-updating = Steam is downloading or updating CS2. Wait until it finishes — we check every few seconds.
setup-cs2-none = CS2 was not found on this computer.
setup-cs2-no-steam = Steam was not found. The game is started through Steam, so it is needed.
setup-cs2-install = Install CS2 through Steam
setup-cs2-recheck = Check again
setup-cs2-pick = Choose the folder…
setup-cs2-pick-title = Choose the CS2 folder
setup-cs2-pick-accept = Choose
launcher-dialog-cancel = Cancel
# The chooser of a page's file field (the ticket's screenshots): its title
# for one file and for several, its button, and its filter's name for
# pictures and for other types the field takes.
launcher-files-dialog-title-one = Choose a file
launcher-files-dialog-title-many = Choose files
launcher-files-dialog-accept = Open
launcher-files-dialog-pictures = Pictures
launcher-files-dialog-accepted = Accepted files
setup-cs2-not-cs2 = This is not a CS2 folder. Choose the "Counter-Strike Global Offensive" folder of your Steam library.
setup-cs2-continue = Continue
setup-server-title = Choose a server
setup-server-lead = Arenas are played on a CS2 server of your own. Choose where it runs.
setup-server-local = On this computer
setup-server-local-lead = The launcher installs and runs the server for you. Recommended.
setup-server-remote = I will host it myself
setup-server-remote-lead = Use a CS2 server you run yourself, with the Velmora plugin installed.
setup-server-unavailable-layer = On a Mac the server runs in CrossOver, where the game is. CrossOver, or CS2 in one of its bottles, was not found.
setup-server-unavailable-soon = Not available on this system yet.
setup-server-instructions = How to set up your own server
setup-remote-host = Address
setup-remote-port = Port
setup-remote-rcon = RCON password
setup-remote-rcon-required = Enter the server's RCON password.
setup-remote-join = Server password (optional)
setup-remote-join-invalid = The password may not contain spaces, quotes or semicolons.
setup-remote-network = The launcher talks to the server over RCON. Make sure the port can be reached from this computer.
setup-remote-public = This address is outside your network. The password and the token will be sent unencrypted. I understand.
setup-remote-test = Test the connection
setup-remote-ok = Connected. Plugin version { $version }.
setup-finish = Finish

## Game-server states and errors

server-preparing = Preparing the server…
server-prepare-download = Downloading the server files…
server-prepare-verify = Verifying the files…
server-prepare-folder = Preparing the server folder…
server-starting = Starting the server…
server-ready = The server is running.
server-stopped = The server is stopped.
server-stopping = Stopping the server…
server-waiting-update = Waiting for the CS2 update to finish.
server-not-chosen = No server chosen yet.
pill-not-chosen = No server
pill-unavailable = Unavailable
pill-preparing = Preparing
pill-failed = Error
pill-stopped = Stopped
pill-starting = Starting
pill-ready = Ready
pill-stopping = Stopping
pill-waiting-update = Waiting for update
pill-remote-ok = Connected
pill-remote-problem = No connection
pill-play-working = Sending…
pill-play-connect = Join the server
pill-play-failed = Failed
server-unavailable = The server on this computer is not available.
server-failed = The server could not be started.
server-remote-ok = Your server is connected.
server-remote-problem = Your server cannot be reached.
server-start = Start the server
server-stop = Stop the server
server-retry = Try again
server-error-offline = No network connection. The addons could not be downloaded.
server-error-no-release = The addons for this system are not available yet.
server-error-signature = The downloaded files failed verification. Nothing was installed.
server-error-disk-full = Not enough disk space.
server-error-write-denied = The server's folder cannot be written.
server-error-no-links = This disk cannot make the links the server needs.
server-error-file-missing = A server file is gone. If an antivirus program removes it, add an exception and repair the install.
server-error-cs2-missing = CS2 is no longer in the remembered folder.
server-error-cs2-updating = Steam is updating CS2. The server starts after the update.
server-error-api-unreachable = Velmora cannot be reached.
server-error-steamclient-missing = Steam's steamclient.so is missing (~/.steam/sdk64). Start Steam once and try again.
server-error-layer-no-drive = The CrossOver bottle has no drive that leads to the server's folder. In the bottle's Wine configuration, under Drives, add a drive for "/".
server-error-upgrade-required = This launcher is too old. Update it.
server-error-signed-out = Sign in to start the server.
server-error-port-busy = No free port for the server.
# The page shows the last lines of the server's log under it.
server-error-exited = The server ended while starting. The last lines of its log:
server-error-timeout = The server did not answer in time.
server-error-plugin-missing = The server has no Velmora plugin.
server-error-password-overridden = The server on this computer refused its own RCON password: a file in the game's cfg folder (game/csgo/cfg) sets another one with rcon_password. Remove that line and start the server again.
server-error-newer-program = A newer version of the launcher or the editor runs the server. Update this launcher to use that server.
server-error-token-refused = The server did not accept the player token.
server-error-play-no-session = The server has no valid player token. Try again.
server-error-target-not-found = This set or arena was not found.
server-error-target-no-map = The server does not have this arena's map.
server-error-bad-address = This is not an address or a host name.
server-error-unreachable = The server does not answer at this address and port.
server-error-refused-password = The server refused the RCON password. Correct it before you try again.
server-error-plugin-too-old = The plugin on the server is too old for this launcher. Update it.
server-error-launcher-too-old = The plugin on the server is newer than this launcher. Update the launcher.

## Game settings and showcase setting

game-title = Game
game-cs2-folder = CS2 folder
game-server = Server
game-server-settings = Server settings
game-autostart = Start the server with the launcher
showcase-setting-title = Arena pictures
showcase-setting-hint = The launcher draws pictures and short clips of arenas from your CS2 files. It uses the graphics card for a moment each time.
showcase-setting-on = Render pictures of arenas on this computer
showcase-setting-off = Pictures of arenas are not rendered
showcase-setting-clear = Clear the pictures
showcase-setting-size = Pictures take { $size }
flash-showcase-cleared = The pictures were cleared. They are drawn again when you open their pages.
game-repair = Repair the server
game-reset = Reset the set-up
# Followed by the folder.
game-server-home = Server folder:
game-setup-unfinished = The set-up is not finished. Finish it to play arenas.

## Play and launch questions

play-starting = Starting the server and the game…
play-connect-copy = Join the server from the game console
game-launch = Launch CS2
game-launch-command = Join with a console command
launch-already = You are already on the server.
launch-ask-title = Start CS2?
launch-ask-set = The set is waiting on the server. Start the game to play it.
launch-ask-arena = The arena is waiting on the server. Start the game to play it.
launch-ask-lineup = The lineup is waiting on the server. Start the game to practise it.
launch-ask-command = Copy the command and paste it into the CS2 console.
launch-ask-cancel = Not now
play-sent = Sent to the game.
play-held = Sent. It starts as soon as you are on the server.
play-sending = Sending it to the game…
