# Tovrin web — the training catalogue: filters, play button, sets, search, lineups, my sets, set builder, reports, staff notices, arenas, votes, showcase, lineup page.
# Category, tag, grenade and throw labels come from the service, not from this file.
# Address: "you"; English makes no formal or informal distinction

## The filter bar

filters-label = List filters
filters-search = Search
filters-map = Map
filters-map-all = All maps
filters-category = Category
filters-unavailable = Filters are unavailable for now: the server did not send them.
filters-more = More filters
filters-tag = Tags
filters-sort = Order
filters-sort-recommended = Recommended
filters-sort-popular = Most saved
filters-sort-newest = Newest
filters-sort-name = Name
filters-apply = Apply
filters-clear = Clear filters

## The Play button

play-soon = Playing from the launcher is coming soon.
play-failed = The game could not be started. Try again.

## Lists of sets

sets-count =
    { $count ->
        [one] { $count } set
       *[other] { $count } sets
    }
sets-empty = There are no sets here yet.
sets-empty-filtered = No set matches these filters.
sets-page = Page { $page } of { $pages }
sets-prev = Previous
sets-next = Next
sets-pager = List pages
community-build = Build your own set
community-tab-sets = Sets
community-tab-arenas = Arenas
community-tab-lineups = Lineups

## A set: its card and its page

set-arenas =
    { $count ->
        [one] { $count } arena
       *[other] { $count } arenas
    }
set-saves =
    { $count ->
        [one] { $count } save
       *[other] { $count } saves
    }
set-by = By { $name }
set-added-by = added by { $name }
set-official = Official
set-yours = Your set
arena-yours = Yours
set-edit = Edit
set-private = Private
set-published = Published
set-changes-required = Needs changes
set-play = Play
set-save = Save
set-saved = Saved
set-unsave = Remove from saved
set-copy = Make a copy
set-copy-name = { $name } (copy)
set-copy-to-team = Copy to the team's library
arena-copy-to-team = Copy to the team's library
arena-copy-to-mine = Copy to my arenas
set-empty-tile = Empty set
set-how-title = How it plays
set-order-random = Arenas in random order
set-order-fixed = Arenas in a fixed order
set-repeat =
    { $count ->
        [one] Each arena has to be cleared { $count } time.
       *[other] Each arena has to be cleared { $count } times.
    }
set-endless = Endless: starts again after the last arena.
set-skip =
    { $count ->
        [one] An arena is skipped after { $count } failed attempt.
       *[other] An arena is skipped after { $count } failed attempts.
    }
set-arenas-title = Arenas
set-arenas-none = This set has no arenas yet.
set-arenas-missing =
    { $count ->
        [one] { $count } arena of this set is no longer available.
       *[other] { $count } arenas of this set are no longer available.
    }
set-arena-cleared = Cleared
set-arena-not-cleared = Not cleared
set-arena-not-played = Not played
set-arena-play = Play
set-arena-add = Add to a set
set-arena-add-new = New set
set-flash-saved = Set saved. You will find it in My sets.
set-flash-unsaved = Set removed from your saved sets.
set-flash-copied = The copy is ready. It is your private set now.
set-flash-created = Set created.
set-flash-arena-added = Arena added to the set.
set-flash-arena-already = The arena is already in this set.

## Search

search-title = Search
search-label = Search the catalogue
search-placeholder = Sets, arenas, lineups…
search-submit = Search
search-ask = Type what you are looking for.
search-heading = Results for “{ $q }”
search-none = Nothing found for “{ $q }”.
search-group-sets = Sets
search-group-arenas = Arenas
search-group-lineups = Lineups
search-show-all = Show all
search-all-results = All results
search-group-failed = This part of the results could not be loaded.

## Lineups

lineups-practise = Practise
lineups-arena = Arena: { $name }
lineups-count =
    { $count ->
        [one] { $count } lineup
       *[other] { $count } lineups
    }
lineups-empty = There are no lineups here yet.
lineups-empty-filtered = No lineup matches these filters.
lineups-grenade = Grenade
lineups-grenade-all = All grenades
lineups-throw = Throw
lineups-throw-all = All throws
lineups-from = From
lineups-from-published = Official and community
lineups-from-official = Official
lineups-from-community = Community
lineups-from-mine = Mine
lineups-from-team = Team
lineups-map-view = Throws on the map
lineups-map-hint = The ring is where you throw from, the dot is where the grenade lands. Click a throw to highlight it in the list.
lineups-level-upper = Upper
lineups-level-lower = Lower

## My sets

my-sets-built = Built by me
my-sets-saved = Saved
my-sets-built-empty = You have not built a set yet.
my-sets-saved-empty = You have not saved a set yet.
my-sets-none-match = None of your sets matches these filters.
my-sets-new = New set
my-sets-new-name = Name of the set
my-sets-create = Create
my-sets-flash-deleted = Set deleted.

## The set builder

builder-view-page = The set's page
builder-find-title = Add arenas
builder-find-none = No arena matches.
builder-find-section = Where from
builder-section-published = Official and community
builder-section-official = Official
builder-section-community = Community
builder-section-mine = My arenas
builder-section-team = Team
builder-category-all = All categories
builder-add = Add
builder-in-set = In the set
builder-items-title = Arenas of the set
builder-items-empty = The set is empty. Add arenas from the list under "Add arenas".
builder-map-changes =
    { $count ->
        [one] This order changes the map { $count } time.
       *[other] This order changes the map { $count } times.
    }
builder-group = Group by map
builder-up = Move up
builder-down = Move down
builder-remove = Remove from the set
builder-drag = Drag to reorder
builder-arena-missing = Arena not available
builder-arena-blocked = Not published
builder-settings-title = Name and how it plays
builder-name = Name
builder-description = Description
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
builder-description-count =
    { $count ->
       *[other] { $count } of { $max } characters
    }
builder-random = Arenas in random order
builder-repeat = Clears per arena
builder-endless = Endless: start again after the last arena
builder-skip = Skip an arena after this many failed attempts (0 = never)
builder-save = Save
builder-publish-title = Publishing
builder-publish = Publish
builder-unpublish = Unpublish
builder-publish-hint = Every player can find a published set. It may list only published arenas.
builder-delete = Delete the set
builder-delete-confirm = Delete this set? This cannot be undone.
builder-delete-yes = Yes, delete
builder-publish-blocked = The set cannot be published: the marked arenas are not published. Publish them in the editor or take them out of the set.
builder-changes-required = Staff unpublished this set. Change it before you publish it again.
builder-flash-saved = Saved.
builder-flash-published = Set published.
builder-flash-unpublished = Set unpublished.
builder-error-name = The name takes 1 to 80 characters.
builder-error-description = The description takes at most 280 characters.
builder-error-repeat = Enter a number from 1 to 99.
builder-error-skip = Enter a number from 0 to 99.

## Reports

report-open = Report
report-title-set = Report this set
report-title-arena = Report this arena
report-reason-impossible = Impossible to finish
report-reason-low_quality = Low quality
report-reason-offensive = Offensive
report-reason-wrong_category = Wrong category
report-note = Note (optional)
report-send = Send the report
report-sent = The report was sent. Thank you.

## Notices from staff

notice-title = Notices from staff
notice-failed = The notices from staff could not be loaded right now.
notice-unpublished-arena = Staff unpublished your arena “{ $name }”.
notice-unpublished-set = Staff unpublished your set “{ $name }”.
notice-deleted-arena = Staff deleted your arena “{ $name }”.
notice-deleted-set = Staff deleted your set “{ $name }”.
notice-reason = Reason: { $reason }
notice-arena-hint = Change the arena in the editor. You can publish it again once it has changed.
notice-dismiss = Dismiss
notice-dismiss-all = Dismiss all
notice-empty = No new notifications
notice-bell =
    { $count ->
        [one] { $count } new notice from staff
       *[other] { $count } new notices from staff
    }

## Arenas

filters-sort-voted = Top voted
filters-sort-updated = Recently changed
arenas-section = Section
arenas-section-all = All
arenas-section-official = Official
arenas-section-community = Community
arenas-count =
    { $count ->
        [one] { $count } arena
       *[other] { $count } arenas
    }
arenas-empty = No arena is published yet.
arenas-empty-community = Players have not published any arena yet.
arenas-empty-filtered = No arena matches these filters.
arena-lineups = Lineups in this arena
arena-lineups-none = This arena has no lineups.
arena-sets = Sets with this arena
arena-sets-none = No published set lists this arena yet.
arena-sets-more =
    { $count ->
        [one] { $count } set lists this arena
       *[other] { $count } sets list this arena
    }

## Votes

vote-group = Your vote
vote-up = Good
vote-down = Bad
vote-up-hint = Vote for: this is good
vote-down-hint = Vote against: this needs work
vote-withdraw = Your vote: press to withdraw
vote-changed = Changed since your vote
vote-changed-set = Changed since your vote
vote-none = No votes yet
vote-result =
    { $count ->
        [one] { $share }% · { $count } vote
       *[other] { $share }% · { $count } votes
    }
vote-count =
    { $count ->
        [one] { $count } vote
       *[other] { $count } votes
    }
# Accessible text of vote-result.
vote-result-label =
    { $count ->
        [one] { $share } per cent positive, { $count } vote
       *[other] { $share } per cent positive, { $count } votes
    }
vote-off-own-arena = You cannot vote on your own arena
vote-off-own-set = You cannot vote on your own set
vote-off-not-played = Play this arena to vote
vote-off-not-played-set = Play one of its arenas to vote
search-sort-relevance = Best match

## The showcase: pictures and gameplay of arenas, sets and lineups

showcase-gameplay = Gameplay
showcase-still-start = Start
showcase-still-overview = From above
showcase-still-view = Still { $n }
showcase-step-stand = Position
showcase-step-aim = Aim
showcase-step-landing = Landing
showcase-alt-gameplay = Gameplay of the arena
showcase-alt-start = The arena at the start
showcase-alt-overview = The arena from above
showcase-alt-stand = Position: where to stand
showcase-alt-aim = Aim: the player's view at the throw
showcase-alt-landing = Landing: where the grenade lands
showcase-alt-lineup-gameplay = Gameplay of the throw
# shot is one of showcase-shot-*.
showcase-gameplay-shot = Gameplay · { $shot }
showcase-shot-throw = throw
showcase-shot-flight = flight
showcase-shot-landing = landing
showcase-caption-solution = A recorded clear
# seconds is ready text with its decimal separator.
showcase-caption-seconds = { $seconds } s
showcase-caption-first = The first { $shown } s of { $seconds } s
showcase-caption-kills =
    { $count ->
        [one] { $count } kill
       *[other] { $count } kills
    }
showcase-caption-level = Bots: { $name }
showcase-difficulty-easy = easy
showcase-difficulty-normal = normal
showcase-difficulty-hard = hard
showcase-difficulty-expert = expert
showcase-difficulty-nightmare = nightmare
showcase-difficulty-smart = smart
showcase-caption-stills = Pictures of the arena
showcase-caption-chapter = { $n } of { $count }
showcase-more = +{ $count }
showcase-caption-aim = Aim at the marked point and throw.
showcase-preparing = Preparing the pictures…
showcase-paused = Pictures are paused while CS2 runs.
showcase-rendering = Rendering…
showcase-no-install = Pictures need CS2 on this computer.
showcase-no-map = This map is not in your CS2 install.
showcase-no-device = No graphics card could be used for the pictures.
showcase-failed = The picture could not be rendered.
showcase-owner-no-solution = Record a clear of this arena in the editor to show its gameplay here.
showcase-landing-unchecked = landing not checked yet
showcase-landing-by-hand = see the note for the throw
showcase-play = Play the gameplay
showcase-pause = Pause
showcase-fullscreen = Full screen
showcase-time = Gameplay time

## A lineup's own page

lineup-fact-click = Button
lineup-fact-arena = Arena
lineup-click-left = Left
lineup-click-right = Right
lineup-click-both = Both
lineup-open-arena = Open the arena
lineup-others = Other lineups in this arena
lineup-on-map = On the map
