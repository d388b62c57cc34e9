# Tovrin web — support tickets: the list, a new ticket, the conversation. Every identifier begins "tickets-".
# Address: "you"; English makes no formal or informal distinction

## The list

tickets-title = Tickets
tickets-lead = Report a bug, an idea or a question, and read the team's replies here.
tickets-new = New ticket
tickets-back = All tickets
tickets-empty-title = No tickets yet
tickets-empty = You have no tickets yet. If something is broken or you have an idea, write to us.
tickets-unread = New reply
tickets-fixed-in = Fixed in { $version }
tickets-kind-bug = Bug
tickets-kind-idea = Idea
tickets-kind-account = Account
tickets-kind-question = Question
tickets-status-open = Open
tickets-status-in_progress = In progress
tickets-status-waiting_for_player = Waiting for you
tickets-status-resolved = Resolved
tickets-status-closed = Closed
tickets-status-unknown = Unknown status
tickets-attachment-screenshot = Screenshot
tickets-attachment-logs = Launcher logs
tickets-attachment-diagnostics = Diagnostics
tickets-author-player = You
tickets-author-staff = Velmora team

## A new ticket

tickets-new-lead = Tell us what happened. The more detail you give, the faster we can sort it out.
tickets-kind = Type
tickets-subject = Subject
# The noun goes with { $max } here, whatever the count; the selector only keeps the argument the same in every language.
tickets-subject-count =
    { $count ->
       *[other] { $count } of { $max } characters
    }
tickets-description = Description
tickets-attach = What to attach from this computer
tickets-attach-logs = Attach the launcher's logs
tickets-attach-logs-hint = The last 2 MB. Tokens, passwords, e-mail and IP addresses and your user name in file paths are removed.
tickets-attach-diagnostics = Attach diagnostics
tickets-attach-diagnostics-hint = Launcher version, system, local server state and the last 200 lines of its log. No file paths.
tickets-preview = Show what will be sent
tickets-preview-hint = This exact text goes with the ticket. Nothing is sent until you send the ticket.
tickets-preview-loading = Loading…
tickets-preview-failed = Could not load the preview.
tickets-preview-logs = === Launcher logs ===
tickets-preview-diagnostics = === Diagnostics ===
tickets-preview-none = Nothing from this computer will be sent.
tickets-send = Send ticket
tickets-sending = Sending…
tickets-upload-failed = Could not upload the attachments. Try again.

## The conversation

tickets-attachments = Attachments
tickets-answer = Your reply
tickets-answer-send = Send reply
tickets-locked = This ticket has been closed for more than 14 days, so you can no longer reply. Open a new one.
tickets-off-title = Tickets are switched off
tickets-off = Tickets are switched off at the moment. Try again later.

## Screenshots

tickets-shots = Screenshots
tickets-shots-hint = PNG or JPEG, up to 3 files of 5 MB each. You can also paste an image.
tickets-shots-add = Add screenshots
tickets-shots-type = A screenshot must be a PNG or JPEG file.
tickets-shots-size = A screenshot can be 5 MB at most.
tickets-shots-count = You can add 3 screenshots at most.
tickets-shots-failed = Could not upload the screenshot. Try again.
tickets-shots-uploading = Uploading…
tickets-shots-kept = Screenshot already uploaded
tickets-shots-remove = Remove
tickets-report-problem = Report a problem
