# Tovrin web — player dashboard: overview, coach, news, profile, creator programme, connected accounts, team, joining a team.
# Address: "you"; English makes no formal or informal distinction

## Messages after a redirect

flash-creator-connected = Account connected.
flash-creator-disconnected = Account disconnected.
flash-creator-applied = Application sent. We will let you know our decision.
flash-tickets-sent = Ticket sent. You will see the reply here.
flash-tickets-sent-without-files = Ticket sent without files: attachments are switched off at the moment.
flash-tickets-answered = Reply sent.
flash-lesson-completed = Lesson marked as completed.
flash-error-lesson-progress = The progress could not be saved. Please try again.
flash-error-creator-cancelled = Connecting the account was cancelled.
flash-error-creator-state = The connection session has expired or comes from a different browser. Please try again.
flash-error-creator-taken = This account is already connected to another qorva player.
flash-error-creator-scope = You did not grant the access needed to read your channel stats. Please try again and accept all permissions.
flash-error-creator-platform = The platform is not responding at the moment or is not available yet. Please try again later.
flash-faceit-connected = FACEIT account connected. Your first matches will appear within a few minutes.
flash-faceit-disconnected = FACEIT account disconnected. Synced matches have been removed.
flash-error-faceit-not-found = We could not find a FACEIT account linked to your Steam account. In FACEIT, open your connection settings, link this Steam account and try again.
flash-error-faceit-taken = This FACEIT account is already connected to another qorva account.
flash-error-faceit-already-linked = You already have a FACEIT account connected.
flash-error-faceit-upstream = FACEIT is not responding at the moment. Please try again shortly.
flash-error-faceit-unavailable = Connecting to FACEIT is temporarily unavailable.
flash-valve-connected = Valve match history connected. Your first matches will appear within a few minutes.
flash-valve-disconnected = Valve match history disconnected. Both codes were deleted from our servers.
flash-team-link-created = New link ready.
flash-team-link-deleted = Link disabled.
flash-team-member-removed = Team member removed.
flash-team-left = You left the team.
flash-team-joined = You joined the team.
flash-team-renamed = Team name saved.
flash-team-role-changed = Role changed.
flash-team-handed-over = Team handed over.
flash-team-set-copied = Set copied to the team's library.
flash-team-arena-copied = Arena copied to the team's library.
flash-arena-copied-out = Arena copied to your arenas.

## Player dashboard

dashboard-title = Dashboard
dashboard-overview-eyebrow = // overview
dashboard-overview-heading = Ready to practise?
dashboard-steam-id = Steam ID
dashboard-steam-profile = Steam profile
dashboard-soon = coming soon

## Player dashboard: sections under construction

section-soon-title = This section is under construction
section-soon-lead = We are working on it. Check back soon, and we will announce the launch in your notifications.
section-soon-back = Back to the dashboard
lead-matchmaking = Quick 5v5 matches against players of a similar level, on our servers.
lead-coach = The coach compares your stats with your rank's average and suggests what to practise.
lead-matches = Your matches from this computer, Valve match history and FACEIT, with a 2D replay of every round.
lead-sessions = A log of your practice sessions: what you practised, for how long and with what result.
lead-community = Sets, arenas and lineups published by players.
lead-arenas = Every published arena, the team's and the community's, the top voted first.
lead-sets = Official sets of arenas, put in order by the qorva team.
lead-lineups = Grenade lineups for every map, with the throw shown on the radar.
lead-my-sets = The sets you have built and the ones you have saved.
lead-leaderboards = Top scores in practice modes, weekly and for the whole season.
lead-academy = Courses and lessons on mechanics, grenades and team play.
lead-bootcamp = Multi-day training programmes with a plan for every day.
lead-guide = How the launcher works, step by step.
lead-support = Answers to common questions and ways to reach us.
lead-tickets = Your questions and reports to the Velmora team, with their replies.
lead-connections = The accounts connected to your qorva profile.
lead-privacy = Your consent history, marketing consent and account deletion.
lead-team = Invite your team, share lineups and practise together.

## Player dashboard: overview

coach-title = qorva Coach
coach-about = About the Coach
coach-sample = Sample data
coach-strafe = Counter-strafing
coach-spotted = Accuracy after spotting
coach-recoil = Recoil control
# Followed by the player's figure, then coach-better or coach-worse, the difference and coach-tail.
coach-lead = Your average in this category is
coach-better = better by
coach-worse = worse by
coach-tail = than the average for your rank.
coach-keep = To keep or improve this result, play the prepared set of exercises.
coach-practice = Practise now
# A percentage with one decimal: whole part and tenths.
coach-percent = { $whole }.{ $tenth }%
coach-yours = Your average
coach-target = Rank average
coach-chart = Chart of the last ten sessions: your average and the average for your rank
dashboard-sets-title = Official sets
dashboard-sets-all = All sets
news-title = What's new
news-tag-blog = Blog
news-tag-new = New
news-tag-guide = Guide
news-crosshair-art = Pro crosshairs
news-crosshair-title = The best CS2 crosshairs [2026]
news-crosshair-lead = Crosshairs come in all shapes and sizes, but which one is best? We have collected the pros' crosshairs, show you how to import them and help you choose your own.
news-crosshair-action = Read more
news-team-art = Practise with your team
news-team-title = Invite your friends to qorva
news-team-lead = Practise together: a shared lineup library for the whole team and a separate server for every player.
news-team-action = Invite friends
news-changelog-art = Changelog
news-changelog-date = November 2026
news-changelog-title = Changelog — November 2026
news-changelog-lead = A summary of what we have changed and added over the last few weeks. You will find all the details in the blog post.
news-changelog-action = Read
news-lineups-art = Trajectory preview
news-lineups-title = How to practise grenade lineups
news-lineups-lead = A step-by-step video: how to find a lineup in the library, check the grenade's trajectory on your own server and save it to your own collection.
news-lineups-action = Watch

## Profile

profile-title = Profile
profile-email-title = Email address
profile-email-current = Current address
profile-email-none = No email address
profile-email-pending = Awaiting confirmation
profile-email-new = New email address
profile-current-password = Current password
profile-email-submit = Send confirmation link

## Creator programme

creator-title = Creator programme
creator-lead = CS2 creators with a large enough audience get their own referral code. New players who sign up with it are rewarded, and so are you.
# Only the noun after a subscriber figure that the page writes itself.
creator-metric-subscribers =
    { $count ->
        [one] sub
       *[other] subs
    }
# Only the noun after a follower figure that the page writes itself.
creator-metric-followers =
    { $count ->
        [one] follower
       *[other] followers
    }
creator-code-title = Your referral code
creator-code = Code
creator-link = Link to share
creator-link-hint = Select and copy the link. Accounts created through the link or with your code get a discount.
creator-referrals-total = Referred accounts
creator-referrals-30d = Last 30 days
creator-chart-label = Referred accounts in the last 30 days
# Followed by a date.
creator-below-threshold = Your channels have been below the threshold since
creator-below-threshold-hint = After the grace period, an administrator can revoke your creator status.
creator-platforms-title = Your channels
creator-threshold = Threshold
creator-meets = Meets the threshold
creator-below = Below the threshold
creator-reauth = The platform no longer accepts our access. Reconnect to keep the data up to date.
# Followed by the date of the last figure.
creator-refreshed = Refreshed
creator-reconnect = Reconnect
creator-disconnect = Disconnect
creator-not-connected = Not connected.
# Followed by the platform's name.
creator-connect = Connect
creator-unavailable = Coming soon
creator-application-title = Application
# Followed by the proposed code.
creator-pending = Your application is awaiting a decision. Proposed code:
creator-approved = You are in the creator programme. Thank you!
# Followed by the reason.
creator-rejected = Your application was rejected. Reason:
# Followed by the reason.
creator-revoked = Your creator status has been revoked. Reason:
creator-apply-code = Proposed code
creator-apply-code-hint = 3–20 letters or digits, e.g. your channel name. An administrator may change it.
creator-apply-message = Message to the administrator (optional)
creator-apply-submit = Send application
creator-not-eligible = Connect an account that meets the threshold (paid subs on Twitch or Kick, or followers on TikTok) to apply.
# What a creator's players receive: a percentage off a number of payments.
creator-discount =
    { $payments ->
        [one] { $percent }% off the first payment
       *[other] { $percent }% off the first { $payments } payments
    }
creator-referred-discount = What referred players get

## Player dashboard: connected accounts

connections-title = Connected accounts
connections-steam-title = Steam
connections-steam-id = Steam ID
connections-steam-open = Open profile
connections-steam-note = The account you sign in with. It cannot be disconnected.
connections-faceit-title = FACEIT
connections-faceit-lead = We will connect the FACEIT account linked to your Steam account
connections-faceit-lead-after = Your matches and stats will appear in the stats tab.
connections-faceit-connect = Connect FACEIT
connections-faceit-soon = Coming soon
connections-faceit-unavailable = Connecting FACEIT will be available soon.
connections-faceit-error = We could not check your FACEIT connection. Refresh the page in a moment.
connections-faceit-level = Level { $level } · { $elo } ELO
connections-faceit-synced = Synced
# Only the noun after a number that the page writes itself.
connections-faceit-matches =
    { $count ->
        [one] match
       *[other] matches
    }
# Followed by a date.
connections-faceit-last = last synced
connections-faceit-syncing = First sync in progress. Matches will appear within a few minutes.
connections-faceit-disconnect = Disconnect
connections-faceit-disconnect-note = Synced matches will be removed.
connections-faceit-steam-mismatch = Your FACEIT account is no longer linked to your Steam account. Disconnect it and connect again.
connections-faceit-not-found = We can no longer find this account on FACEIT. Disconnect it and connect again.

## Player dashboard: connected accounts, Valve match history

connections-valve-title = Valve match history
connections-valve-pill-none = Not connected
connections-valve-pill-syncing = First check
connections-valve-pill-active = Active
connections-valve-pill-attention = Needs attention
connections-valve-lead = Lets the launcher find your Premier, Competitive and Wingman matches by itself. You give two codes from Steam, once. Your Steam password is never asked for.
connections-valve-auth-code = Game authentication code
connections-valve-share-code = Your most recent match's share code
connections-valve-help = Where do I find these? (opens Steam's help page)
connections-valve-connect = Connect
connections-valve-unavailable = Connecting Valve match history will be available soon.
connections-valve-error = We could not check your Valve match history connection. Refresh the page in a moment.
# Only the words after a number that the page writes itself.
connections-valve-found =
    { $count ->
        [one] match found
       *[other] matches found
    }
connections-valve-syncing = First check in progress. Matches will appear within a few minutes.
connections-valve-checked-now = Last checked just now
connections-valve-checked-minutes =
    { $count ->
        [one] Last checked { $count } minute ago
       *[other] Last checked { $count } minutes ago
    }
connections-valve-checked-hours =
    { $count ->
        [one] Last checked { $count } hour ago
       *[other] Last checked { $count } hours ago
    }
connections-valve-checked-date = Last checked { $date }
connections-valve-disconnect = Disconnect
connections-valve-disconnect-note = Both codes are deleted from our servers. Matches already on this computer stay.
connections-valve-code-rejected = Steam rejected the authentication code. Generate a new one and connect again.
connections-valve-share-code-expired = The share code we hold is older than a month and Steam no longer accepts it. Give the code of your newest match.
connections-valve-kept =
    { $count ->
        [one] The { $count } match found so far stays in your list. New ones show up again once the link works.
       *[other] The { $count } matches found so far stay in your list. New ones show up again once the link works.
    }

## Player dashboard: team

team-title = Team
team-invite-link-label = Invite link
team-member-remove = Remove from the team
team-leave-link = Leave team
team-link-generate-new = New link
team-link-disable = Disable link
team-link-create = Create link
team-full-note = No seats left — this link will not admit anyone new
team-no-team-title = You don't have a team yet
team-no-team-lead = Practise together with your friends and share one lineup library. Ask your team's owner for an invite link.
team-confirm-remove-title = Remove team member
team-confirm-remove-prompt = Are you sure you want to remove player { $name } from the team?
team-confirm-remove-submit = Remove member
team-confirm-leave-title = Leave team
team-confirm-leave-prompt = Are you sure you want to leave the team { $team }? You lose access to its library. What you added to it stays with the team.
team-confirm-leave-submit = Leave team
team-confirm-cancel = Cancel
team-unnamed = Team of { $owner }
team-active-badge = Active
team-paused-badge = Paused
team-state-paused = This team is paused. Its library can be read, but nothing new can be added until it is active again.
team-stat-seats = Seats
team-stat-roster = Roster
team-stat-arenas = Arenas
team-stat-sets = Sets
team-tab-members = Members
team-tab-sets = Sets
team-tab-arenas = Arenas
team-tab-lineups = Lineups
team-choose = Team
team-choose-submit = Show
team-library-empty = The team's library is empty. Copy one of your sets or arenas into it, or create a new set here.
team-set-new = New set
team-seats-label = { $taken } of { $total } seats taken
team-name-label = Team name
team-name-hint = 2 to 32 characters. Leave the field empty to remove the name; the team is then called "{ $fallback }".
team-name-save = Save the name
team-role-player = Player
team-role-coach = Coach
team-col-player = Player
team-col-role = Role
team-col-since = On the team since
team-col-actions = Actions
team-free-seat = Free seat
team-member-owner-badge = Owner
team-member-you = You
team-member-menu = Actions: { $name }
team-member-role-link = Change role
team-member-hand-over = Hand the team over
team-seat-title = Your seat
team-link-hint = Whoever opens this link joins the team while a seat is free. A new link turns the old one off.
team-link-copy = Copy the link
team-role-label = Role
team-role-title = Role of { $name }
team-role-player-hint = Changes and deletes what they added to the team's library.
team-role-coach-hint = The team's staff, an analyst or a manager included. Changes and deletes anything in the team's library.
team-role-hint = Every member takes one seat, whatever the role.
team-role-save = Save the role
team-confirm-hand-over-title = Hand the team over
team-confirm-hand-over-prompt = Are you sure you want to hand the team { $team } over to { $name }? They will manage the roster, the name and the invite link. You stay on the team.
team-confirm-hand-over-submit = Hand over

## Join team

team-join-title = Join team
team-join-owner-label = Owner
team-join-seats-label = Open seats
team-join-submit = Join
team-join-own = This is your team
team-join-already-member = You are already a member of this team
team-join-full = The team is full
team-join-inactive = The link is inactive — ask the owner for a new one
team-join-goto-team = Go to team
team-join-team-label = Team
team-join-notice-title = Before you join
team-join-notice-members = The team's members will see your name, your Steam picture, your role and the day you joined.
team-join-notice-library = What you add to the team's library stays with the team.
team-join-notice-leaving = When you leave the team or its owner removes you, you lose access to its library.
team-join-update-needed = This team needs a newer launcher. Update the launcher and open the link again.
