# Tovrin web — match review: the matches list, how a demo gets in, storage settings, overlays, demo downloads.
# Address: "you"; English makes no formal or informal distinction

## The page

matches-lead = Your CS2 matches with a 2D replay of every round. Demos are read on this computer.
matches-open = Open a demo…
matches-scan = Look for new demos
matches-drop-hint = or drop a .dem file onto the window

## What is going on

matches-progress-reading = Reading { $name }…
matches-progress-copying = Copying { $name }…
matches-progress-reading-match = Reading the match on { $map } from { $date }…
matches-progress-copying-match = Copying the match on { $map } from { $date }…
matches-progress-queued =
    { $count ->
        [one] { $count } demo waits to be read
       *[other] { $count } demos wait to be read
    }
matches-progress-picking = Choosing a file…

## Filters and the list's head

matches-filter-source = Source
matches-filter-map = Map
matches-source-all = All sources
matches-source-other = Files
matches-map-all = All maps
matches-list-title = Matches
matches-count =
    { $count ->
        [one] { $count } match
       *[other] { $count } matches
    }
# English needs no plural form here; the selector only keeps the argument the same in every language.
matches-count-ready =
    { $count ->
       *[other] { $count } ready
    }
matches-checked-now = checked just now
matches-checked-minutes =
    { $count ->
        [one] checked { $count } minute ago
       *[other] checked { $count } minutes ago
    }
matches-checked-hours =
    { $count ->
        [one] checked { $count } hour ago
       *[other] checked { $count } hours ago
    }
matches-col-result = Result
matches-col-state = Status
matches-empty-filtered = No match matches these filters.

## A row

matches-unknown = Unknown match
matches-result-won = Won
matches-result-lost = Lost
matches-result-draw = Draw
matches-result-teams = Score by team: you did not play
matches-replay = Replay
matches-state-queued = Waiting
matches-state-reading = Reading
matches-state-copying = Copying
matches-state-ready = Ready
matches-state-not-yours = Not your match
matches-state-gone = Demo gone
matches-state-failed = Cannot be read
matches-note-queued = The demo is read in turn.
matches-note-reading = The demo is being read on this computer.
matches-note-not-yours = You did not play in this match. The replay works, but your stats are not counted.
matches-note-gone = The demo file is no longer on the disk.
matches-rounds =
    { $count ->
        [one] { $count } round
       *[other] { $count } rounds
    }
matches-demo-kept = demo kept ({ $size })
matches-demo-in-place = demo read where it is
matches-failed-unreadable = Made by a newer game version, or damaged. Update the launcher: the demo is kept and read again after the update.
matches-failed-unknown-build = Made by a game version this launcher does not know yet. Update the launcher.
matches-failed-truncated = The demo is incomplete. It may still have been downloading or recording.
matches-failed-not-a-demo = This file is not a CS2 demo.
matches-failed-csgo = This is a CS:GO demo. Only CS2 demos can be read.
matches-failed-no-rounds = The demo holds no played round.
matches-failed-io = The demo file could not be read from the disk.
matches-forget = Remove from the list
matches-forget-note = The match and its notes are removed from this computer. A demo outside the launcher's folder stays where it is.
matches-forget-confirm = Remove this match?

## A match without a demo: how to get it

matches-state-no-demo = No demo
matches-note-no-demo-faceit = Download the demo from the match room on FACEIT.
matches-note-no-demo-faceit-drop = Then drop it onto this window.
matches-note-no-demo-valve = Valve no longer offers this demo. You can still download it in CS2 while it is available there.
matches-found-on = found on { $date }
matches-room = Match room
matches-get = How to get the demo
matches-get-region = Region
matches-get-game = In CS2
matches-get-step-watch = Open Watch in the game's main menu.
matches-get-step-yours = Choose Your matches.
matches-get-step-download = Find this match and press the download button.
matches-get-game-note = The launcher finds the downloaded demo by itself.
matches-get-console = From the console
matches-get-console-note = Paste this command into the CS2 console:
matches-copy = Copy
matches-copied = Copied
matches-copy-failed = Could not copy
matches-reported-unknown = The service could not tell whether all your matches were found.
matches-reported-newest = Only your newest matches were found.

## Sizes

matches-size-mb = { $count } MB
# A size with one decimal: whole part and tenths.
matches-size-gb = { $whole }.{ $tenth } GB
matches-size-gb-whole = { $whole } GB

## The storage line and its settings

matches-storage = Storage
matches-storage-kept = kept
matches-storage-of = of
matches-storage-unlimited = no limit
matches-storage-change = Change
matches-settings-budget = Space for demos
matches-settings-budget-note = When the demos take more, the oldest ones are removed first. Their matches stay in the list.
matches-settings-downloads = Look for demos in the downloads folder
matches-settings-save = Save

## The empty list

matches-empty-eyebrow = // matches
matches-empty-title = No matches yet
matches-way-valve-title = Valve match history
matches-way-valve = Connect your match history and your Premier, Competitive and Wingman matches appear here by themselves.
matches-way-valve-where = Connect in Connected accounts
matches-way-faceit-title = FACEIT
matches-way-faceit = Connect FACEIT and download the demos from the match rooms.
matches-way-faceit-manage = Manage FACEIT
matches-way-file-title = A demo file
matches-way-file = Open a .dem file from this computer. Demos downloaded in CS2 are found by themselves.
matches-drop-title = Drop the demo here
matches-drop-also = You can also drop demo files onto this window at any time.

## The file dialog

matches-dialog-title = Open a CS2 demo
matches-dialog-filter = CS2 demos
matches-dialog-accept = Open

## Messages after an action

flash-matches-scanned = New demos were found. They are being read.
flash-matches-scanned-none = No new demos found.
flash-matches-settings-saved = Settings saved.
flash-error-matches-settings = The settings could not be saved.
flash-matches-forgotten = Match removed.
flash-error-matches-not-a-demo = This file is not a CS2 demo.

## Overlays: the player's places on a map across matches

overlays-title = Overlays
overlays-lead = Where you die, where you get kills and where your grenades land, across every read match on this computer.
overlays-side = Side
overlays-side-both = Both
overlays-layers = Layers
overlays-deaths = Deaths
overlays-kills = Kills
overlays-canvas = The map from above with your places
overlays-loading = Loading…
overlays-load-failed = The overlays could not be loaded.
overlays-none = None of your places on this map on this side.
overlays-no-radar = No radar for this map in your CS2 install. The places are drawn on a grid.
overlays-hint = Click a mark to open the replay 3 s before that moment. The mouse wheel zooms, a drag moves the map.
overlays-empty-title = No read match yet
overlays-empty = Overlays are made of the matches whose demos the launcher has read. Open a demo in Matches.
overlays-skipped =
    { $count ->
        [one] { $count } match you do not play in is left out.
       *[other] { $count } matches you do not play in are left out.
    }
overlays-left-out =
    { $count ->
        [one] The newest 200 matches are shown; { $count } older one is left out.
       *[other] The newest 200 matches are shown; { $count } older ones are left out.
    }
overlays-mark-deaths = Your death · round { $n }
overlays-mark-kills = Your kill · round { $n }
# kind is one of the overlays-kind-* names.
overlays-mark-grenade = { $kind } · round { $n }
overlays-kills-title = Where the players you killed stood
overlays-kind-smoke = Smoke
overlays-kind-flash = Flash
overlays-kind-he = HE grenade
overlays-kind-fire = Molotov
overlays-kind-decoy = Decoy

## Demo downloads

matches-download = Download the demo
matches-download-again = Download again
matches-download-resume = Resume the download
matches-download-cancel = Cancel
matches-state-resolving = Looking for the demo
matches-state-downloading = Downloading { $percent }%
matches-state-downloading-size = Downloading { $size }
matches-state-checking = Checking
matches-state-download-stopped = Download stopped
matches-state-download-damaged = Demo damaged
matches-state-source-gone = Demo no longer offered
matches-note-download-kept = { $received } of { $total } kept; the download resumes from there.
matches-note-resolving-long = Finding the demo is taking longer than usual.
matches-note-valve-keeps = Valve keeps demos for a few weeks only.
matches-note-valve-keeps-until = Valve keeps this demo until about { $date }.
matches-note-source-gone-valve = Valve no longer offers this demo.
matches-note-download-quota = You have downloaded many demos today. Try again tomorrow.
matches-note-download-busy = The service is busy. Try again in a moment.
matches-note-download-unavailable = The demo cannot be downloaded at the moment.
# Why a download stopped, before what is kept of it.
matches-note-stopped-connection = The connection failed or broke off before the whole demo arrived. Try again in a moment.
matches-note-stopped-too-large = The demo is larger than the launcher accepts.
matches-note-stopped-io = The demo could not be saved on this computer.
