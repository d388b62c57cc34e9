# Tovrin web — the 2D replay of a match: frame, radar tools, team panels, kills, rounds, timeline, controls, keys, notes, practising.
# Address: "you"; English makes no formal or informal distinction

## The page's frame

replay-your-team = Your team
replay-opponents = Opponents
replay-team-a = Team A
replay-team-b = Team B
replay-score-label = Score
replay-radar = Radar
replay-back-to-matches = Back to matches
replay-loading = Loading the round…
replay-load-failed = The round could not be loaded.
replay-no-radar = No radar for this map in your CS2 install. The replay is drawn on a grid.
replay-canvas-loading = Loading the map…
replay-canvas = Round { $n } from above

## A match that cannot be played yet

replay-queued-title = Waiting to be read…
replay-reading-title = Reading the demo…
replay-reading-note = Read on this computer. Nothing is uploaded.
replay-failed-title = This demo cannot be read

## The radar's tools

replay-show-label = Show
replay-names = Names
replay-names-title = Show player names
replay-view = View cones
replay-view-short = View
replay-view-title = Show where players look
replay-trails = Trails
replay-shots = Shots
replay-tools-label = Tools
replay-draw = Draw
replay-draw-title = Draw on the radar
replay-clear = Clear
replay-clear-title = Clear the drawing
replay-zoom-out = Zoom out
replay-zoom-in = Zoom in
replay-zoom-reset = Whole map
replay-zoom-reset-title = Show the whole map
replay-level-upper = Upper
replay-level-lower = Lower

## The team panels and the header

replay-you = you
replay-alive = { $alive }/{ $total } alive
replay-died-at = died at { $time }
replay-steered-by = controlled by { $name }
replay-away = disconnected
replay-health = Health { $hp }
replay-armor = Armour
replay-armor-helmet = Armour and helmet
replay-kit = Kit
replay-kit-title = Defuse kit
replay-bomb-carried = Carries the bomb
replay-kind-smoke = Smoke
replay-kind-flash = Flash
replay-kind-he = HE grenade
replay-kind-fire = Molotov
replay-kind-decoy = Decoy
replay-round-n = Round { $n }
replay-freeze = Freeze time
replay-bomb-planted = Bomb planted
replay-round-over = Round over
replay-paused = Paused

## The kill feed

replay-kills = Kills
replay-kills-last = Latest kills
replay-headshot = Headshot
replay-wallbang = Through a wall
replay-through-smoke = Through smoke
replay-noscope = No scope
replay-attacker-blind = Attacker blinded

## The rounds bar

replay-rounds = Rounds
replay-sides-swap = The teams swap sides
replay-overtime = Overtime { $n }
# reason is one of the replay-reason-* texts.
replay-cell-won = Round { $n }: won, { $reason }
replay-cell-lost = Round { $n }: lost, { $reason }
replay-cell-team = Round { $n }: { $team } won, { $reason }
replay-cell-unknown = Round { $n }: { $reason }
# Team names with their buy (one of the replay-buy-* texts).
replay-cell-buys = { $left }: { $left_buy } · { $right }: { $right_buy }
replay-reason-elimination = elimination
replay-reason-bomb = bomb exploded
replay-reason-defuse = bomb defused
replay-reason-time = time ran out
replay-reason-other = other
replay-buy-eco = eco
replay-buy-force = force buy
replay-buy-full = full buy
replay-buy-pistol = pistol round

## The timeline

replay-timeline = Timeline
replay-seek = Position in the round
replay-lane-markers = Moments
replay-lane-clock = Round clock
replay-tl-planted = Bomb planted
replay-tl-defuse = Defuse started
replay-tl-defused = Bomb defused
replay-tl-exploded = Bomb exploded
replay-copy = Copy the command
replay-copied = Copied
replay-copy-failed = Could not copy
replay-copy-note = Paste it into the CS2 console to jump to this moment of the demo.
replay-copy-needs = The demo has to be in the game's replay folder.
replay-marker-untraded_death = Died untraded
replay-marker-team_flash = Flashed a teammate
replay-marker-died_with_grenades = Died holding grenades
replay-marker-lost_advantage = Lost a round with more players

## The controls

replay-controls = Replay controls
replay-playback = Playback
replay-play = Play
replay-pause = Pause
replay-prev-round = Previous round
replay-next-round = Next round
replay-prev-kill = Previous kill
replay-next-kill = Next kill
replay-step-back = Step back
replay-step-forward = Step forward
replay-speed = Speed
replay-follow = Follow
replay-follow-none = Nobody
replay-key-play = Play / pause
replay-key-step = Step
replay-key-follow = Follow
replay-key-all = All keys

## The list of keys

replay-keys-title = Keyboard shortcuts
replay-keys-play = Play or pause
replay-keys-step = Step back or forward
replay-keys-sample = Step by one sample
replay-keys-speed = Slower or faster
replay-keys-round = Previous or next round
replay-keys-kill = Previous or next kill
replay-keys-follow = Follow a player
replay-keys-unfollow = Stop following
replay-keys-draw = Draw on the radar
replay-keys-zoom = Zoom in, out or show the whole map
replay-keys-help = Show this list
replay-keys-close = Close

## Markers and notes

replay-side-box = Moments and notes
replay-review = Review
replay-review-title = Moments worth a look
replay-review-none = Nothing to review in this match.
replay-note = Note
replay-moment-at = R{ $n } · { $time }
replay-keys-moment = Open the next moment

## Notes

replay-note-add-title = Add a note at this moment
replay-note-at = Note at round { $n }, { $time }
replay-note-text = Note text
replay-note-drawing = The drawing on the radar is saved with the note.
replay-note-local = Notes stay on this computer.
replay-note-save = Save the note
replay-note-cancel = Cancel
replay-note-close = Close
replay-note-delete = Delete
replay-note-delete-sure = Delete for good?
replay-note-delete-failed = Could not delete
replay-note-error = The note could not be saved. Try again.
replay-note-error-empty = Write something, or draw something on the radar.
replay-note-error-text = A note holds 500 characters at most.
replay-note-error-too_many = This match already has 200 notes. Delete one to add another.
replay-note-error-strokes = Too much drawing for one note. Clear some of it and try again.
replay-keys-note = Add a note

## Team view

replay-team-view = Team view
replay-team-view-short = Team
replay-team-view-title = Show only what your team saw
replay-keys-team = Team view on or off

## From the replay to the arena editor and to the game

replay-practise = Practise this round
replay-practise-short = Practise
replay-practise-title = Open this round in the arena editor
replay-lineup = Make a lineup of it
replay-lineup-title = Open this throw in the arena editor
replay-practise-starting = Starting the arena editor…
replay-practise-started = The arena editor is opening. Reading the demo takes a moment.
replay-practise-error = Could not start the arena editor. Try again.
replay-practise-error-match = This match is no longer in the library.
replay-practise-error-demo-gone = This match's demo is no longer on the disk. Add the demo again to practise from it.
replay-practise-error-demo = The demo could not be prepared for the arena editor.
replay-practise-error-round = The match has no such round.
replay-practise-error-player = This player cannot be played as.
replay-practise-error-grenade = The round has no such grenade.
replay-game = In the game
replay-game-title = Watch this moment in the game
replay-game-heading = Watch in CS2
replay-game-lead = Copy the command and paste it into the CS2 console. The game opens the demo at this moment.
replay-game-copy = Copy the command
