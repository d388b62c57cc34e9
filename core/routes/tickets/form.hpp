// The new-ticket form: the page that shows it with the place it was opened
// from, the reading of the posted form, the checks of subject and
// description, and the form shown again when the service refuses a send.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/uuid.hpp"
#include "contract/records/me.hpp"
#include "contract/records/support.hpp"
#include "core/http/extract.hpp"
#include "core/routes/tickets/refusal.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/extractors.hpp"
#include "core/web/form_errors.hpp"
#include "core/web/page.hpp"
#include "i18n/plural_form.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::tickets {

// The query of the new-ticket page; an absent key is empty, a key given
// twice refuses the query.
struct NewQuery {
  std::string kind, page, arena, set;
};

// Where the form was opened from.
struct Origin {
  contract::support::SupportPage page = contract::support::SupportPage::tickets;
  std::optional<std::string> arena;  // 1 to 64 characters, no control characters
  std::optional<common::Uuid> set;

  static Origin parse(std::string_view page, std::string_view arena, std::string_view set);
};

struct TicketForm {
  std::string kind, title, body, page, arena, set;
  std::vector<common::Uuid> attachment_ids;
  bool logs = false;
  bool diagnostics = false;
};

struct KindOption {
  std::string value;
  std::string label;
  bool selected = false;
};

// The longest subject the service takes, in characters of the trimmed text.
inline constexpr std::size_t kTitleChars = 120;

struct NewPage {
  web::Shell shell;
  contract::me::Me me;
  TicketForm form;
  std::vector<KindOption> kinds;
  std::string title_count;       // "12 of 120 characters", of what a send keeps
  std::vector<i18n::PluralForm> title_count_forms;  // the same by plural category, "{count}" for the number
  web::FormErrors errors;
  std::string_view nav = "tickets";

  static NewPage make(web::PlayerPage page, TicketForm form);
};

// The wire name of a value of the service's support enums.
std::string snake(contract::support::SupportKind kind);
std::string snake(contract::support::SupportPage page);
// The kind a wire name names exactly; "bug" for any other text.
contract::support::SupportKind kind_of(std::string_view wire);

// The posted pairs, in order: the first pair of each text field, the CR LF
// pairs of the body made LF, every "attachment_ids" that reads as a UUID,
// and the two boxes ticked by a value of exactly "1".
TicketForm ticket_form(const http::Pairs& pairs);

// The field messages of a subject or description that does not pass; none
// when the form passes.
std::optional<web::FormErrors> check_form(const TicketForm& form, const i18n::Localizer& l10n);

// The answer to a send the service refused.
web::Page form_refused(const AppState& state, web::PlayerPage page, TicketForm form, Refusal refusal);
// The form page with the messages, and the status.
web::Page form_again(web::PlayerPage page, TicketForm form, web::FormErrors errors, int status);

// GET "/dashboard/tickets/new".
Task<web::Page> new_ticket(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::tickets
