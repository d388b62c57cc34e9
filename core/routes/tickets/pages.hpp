// The reading pages of the ticket area and the answer form: the list of the
// player's tickets, one ticket with its thread, and the answer posted from
// it. Both pages keep the ticket badge in step with what they read.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/uuid.hpp"
#include "contract/records/me.hpp"
#include "contract/records/support.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/extractors.hpp"
#include "core/web/form_errors.hpp"
#include "core/web/page.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::tickets {

// One row of the ticket list.
struct TicketRow {
  std::string href;
  std::string title;
  std::string kind;
  std::string status;
  std::optional<std::string> fixed_in;
  std::string date;  // of the last change
  bool unread = false;

  static TicketRow make(contract::support::SupportTicketSummary ticket, const i18n::Localizer& l10n);
};

struct ListPage {
  web::Shell shell;
  contract::me::Me me;
  std::vector<TicketRow> rows;
  std::string_view nav = "tickets";
};

// A piece of a message body: plain text, or an https link (the text is the
// address).
struct Piece {
  bool link = false;
  std::string text;
  friend bool operator==(const Piece&, const Piece&) = default;
};

// The body split into text and the https links in it; joined, the pieces
// give the body back.
std::vector<Piece> linkify(std::string_view body);

struct MessageView {
  std::string author_label;
  std::string date;
  std::vector<Piece> pieces;
  bool staff = false;
};

struct AttachmentView {
  std::string kind_label;
  std::string size;
};

// "1 KB" to "1024 KB" below a mebibyte (rounded up), then "1.5 MB" (cut).
std::string size_text(std::uint64_t bytes);

// The ticket page, or the answer form alone when the ticket could not be
// read back after a failed answer.
struct ShowPage {
  web::Shell shell;
  contract::me::Me me;
  std::string title;
  std::string kind_label;
  std::string status_label;  // empty on the answer-only page, which has no header line
  std::optional<std::string> fixed_in;
  std::vector<MessageView> messages;
  std::vector<AttachmentView> attachments;
  bool can_answer = true;
  std::string action;
  std::string body;  // the answer box's text
  web::FormErrors errors;
  std::string_view nav = "tickets";

  static ShowPage make(web::PlayerPage page, contract::support::SupportTicket ticket);
  static ShowPage answer_only(web::PlayerPage page, const common::Uuid& id);
};

std::string kind_label(contract::support::SupportKind kind, const i18n::Localizer& l10n);
std::string status_label(contract::support::SupportStatus status, const i18n::Localizer& l10n);

// Each CR LF pair becomes one LF; a lone CR stays.
std::string lf(std::string_view text);

// GET "/dashboard/tickets", GET "/dashboard/tickets/{id}" and POST
// "/dashboard/tickets/{id}/messages".
Task<web::Page> list(AppState& state, http::Request& request);
Task<web::Page> show(AppState& state, http::Request& request);
Task<web::Page> answer(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::tickets
