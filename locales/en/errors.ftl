# Tovrin web — status pages and the messages of the service's problem codes.
# API error codes have keys error-<code>, with the dots turned into hyphens (e.g. arena.not_found is error-arena-not_found).
# Address: "you"; English makes no formal or informal distinction

## Status pages

# Followed by the request's id.
status-request-id = Request ID:
status-home = Back to the home page
status-not-found-title = Page not found
status-not-found = The page you are looking for does not exist or has been moved.
status-csrf-title = The form has expired
status-csrf = The page was open for too long or came from elsewhere. Go back, refresh the page and try again.
status-unavailable-title = Service unavailable
status-unavailable = We cannot handle your request right now. Please try again in a moment.
status-internal-title = Something went wrong
status-internal = An unexpected error occurred on our side. Please try again in a moment.

## API errors

error-unknown = Something went wrong. Please try again.
error-internal = An unexpected error occurred on our side. Please try again in a moment.
error-rate_limited = Too many attempts. Please try again in a moment.
error-rate_limited-retry =
    { $seconds ->
        [one] Too many attempts. Please try again in { $seconds } second.
       *[other] Too many attempts. Please try again in { $seconds } seconds.
    }
error-client-unknown_key = This launcher is not recognised by the service. Update the launcher.
error-auth-unauthenticated = Please sign in to continue.
error-auth-banned = This account has been blocked.
error-auth-handoff_invalid = The sign-in link is invalid or has expired. Please sign in again.
error-client-upgrade_required = This launcher version is no longer supported. Update the launcher.
error-steam-invalid_assertion = Steam did not confirm the sign-in. Please try again.
error-steam-replayed = This Steam sign-in has already been used. Please sign in again.
error-steam-unavailable = Steam is not responding at the moment. Please try again later.
error-steam-ticket_expired = The Steam sign-in has expired. Please sign in again.
error-steam-already_linked = This Steam account is already linked to another account.
error-token-invalid = The link is invalid.
error-token-expired = The link has expired. Ask for a new one.
error-user-email_taken = This address is already assigned to another account.
error-page-not_found = This page does not exist.
error-validation-failed = Correct the highlighted fields.
error-display_name-length = A display name has 3 to 32 characters.
error-display_name-invalid = The display name contains characters that are not allowed.
error-accept_terms-required = Accept the terms of service to continue.
error-email-invalid = Enter a valid email address.
error-email-unchanged = This is already your current address.
error-current_password-invalid = Your current password is incorrect.
error-body-invalid = The form could not be read. Refresh the page and try again.
error-locale-unavailable = This language is not available.

## Creator programme

error-code-invalid = A code can be 3–20 letters (A–Z, no accents) or digits.
error-code-reserved = This code cannot be used. Choose another one.
error-code-taken = This code is already taken. Choose another one.
error-message-length = Your message can be 500 characters long at most.
error-creator-threshold_not_met = None of your connected channels meets the threshold.
error-creator-already_applied = You have already sent an application or you are in the programme.
error-referral-code_not_found = There is no such referral code.
error-creator-scope_missing = You did not grant the access needed to read your channel stats.

## Content

error-lesson-not_found = This lesson does not exist or is no longer available.
error-course-not_found = This course does not exist or is no longer available.
error-progress-empty = There is no progress to save yet.

## The training catalogue

error-set-not_found = This set does not exist or is no longer available.
error-arena-not_found = This arena does not exist or is no longer available.
error-set-not_owner = This set is not yours.
error-set-invalid = The set has invalid data. Correct it and try again.
error-set-own = This is your own set. It is in My sets without saving it.
error-set-unknown_arenas = The set lists arenas it may not show. Publish them or take them out of the set.
error-arena-revision_moved_on = This arena has changed in the meantime. Refresh the page and try again.
error-set-changes_required = Staff unpublished this set. Change it before you publish it again.
error-arena-not_owner = This is not your arena.
error-arena-format_mismatch = This arena cannot be copied: it is stored in the old format, which is read only.
error-set-too_many_arenas = This set has too many arenas for the team's library. Take some out and try again.
error-arena-in_team_library = This arena is already in the team's library.
error-set-in_team_library = This set is already in the team's library.
error-report-own = You cannot report your own content.
error-report-invalid = The report is not valid. Choose a reason and try again.
error-vote-own = You cannot vote on your own arena or set.
error-vote-not_played = Play it first: only players with a run can vote.
error-vote-invalid = The vote was not understood. Try again.

## Valve match history and FACEIT

error-valve-auth_code_format = An authentication code looks like XXXX-XXXXX-XXXX: capital letters and digits.
error-valve-share_code_format = A share code looks like CSGO-xxxxx-xxxxx-xxxxx-xxxxx-xxxxx. Copy all of it.
error-valve-code_rejected = Steam did not accept this code. Check it or generate a new one.
error-valve-share_code_expired = Steam did not accept this share code. Give the code of your newest match, no older than a month.
error-valve-upstream_failed = Steam is not responding at the moment. Try again in a moment.
error-valve-unavailable = Connecting Valve match history is unavailable at the moment.
error-faceit-account_not_found = We could not find a FACEIT account linked to your Steam account.
error-faceit-account_taken = This FACEIT account is already connected to another qorva account.
error-faceit-already_linked = You already have a FACEIT account connected.

## Support tickets and teams

error-support-disabled = Tickets are switched off at the moment.
error-support-ticket_not_found = We could not find this ticket.
error-support-ticket_locked = This ticket has been closed for more than 14 days. Open a new one.
error-support-too_many_open = You already have three open tickets. Wait for a reply or for one to close before you send another.
error-support-attachment_too_large = This file is too large.
error-support-attachment_type = This file type is not supported. Attach a PNG or JPEG image.
error-support-attachment_invalid = One of the attachments could not be used. Send the ticket again.
error-support-attachments_disabled = Attachments are switched off at the moment. You can still send the ticket without files.
error-title-empty = Enter a subject for the ticket.
error-title-length = The subject can have at most 120 characters.
error-title-line = The subject must be a single line.
error-body-empty = Write what it is about.
error-body-length = The text can have at most 5000 characters.
error-context-launcher_version = The launcher version could not be read. Update the launcher and try again.
error-team-not_found = There is no such team, or you are not on it.
error-team-not_owner = Only the team's owner can do this.
error-team-member_not_found = This player is no longer on the team.
error-team-cannot_remove_owner = The owner cannot leave the team. Hand it over to another member first.
error-team-already_owner = This player already owns the team.
error-team-owner_has_team = This player already owns another team, so they cannot take this one.
error-team-invite_invalid = This invite link is invalid or no longer active.
error-team-full = The team is full.
error-team-already_member = You are already a member of this team.
error-name-invalid = A team's name has 2 to 32 characters.
error-role-invalid = Choose a role: player or coach.
error-notice_version-invalid = The notice for new members has changed. Open the link again.
