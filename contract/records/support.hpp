// Support ticket records and the bodies of the support desk.
#pragma once

#include "contract/records/record.hpp"

namespace tovrin::contract::support {

// There is no catch-all for the kind, so a ticket whose kind is not listed is refused on reading,
// unlike one with an unlisted status.
enum class SupportKind { bug, idea, account, question };
enum class SupportStatus { open, in_progress, waiting_for_player, resolved, closed, unknown };
enum class SupportAuthor { player, staff };
enum class SupportAttachmentKind { screenshot, logs, diagnostics };
enum class SupportPage { tickets, training, arena, set, local_server, matches, other };
enum class SupportChannel { dev, nightly, beta, stable };
// The trailing underscore avoids `linux`, which GNU compilers may define as a macro; the JSON text
// is still "linux".
enum class SupportPlatform { windows, linux_, macos };

constexpr auto describe(Tag<SupportKind>) { return enum_table<SupportKind>({"bug", "idea", "account", "question"}); }
constexpr auto describe(Tag<SupportStatus>) {
  // The 5 is the position of `unknown`, so a status text not listed here reads as `unknown` and
  // the ticket stays readable. A status inserted before it moves that index.
  return enum_table<SupportStatus>({"open", "in_progress", "waiting_for_player", "resolved", "closed", "unknown"}, 5);
}
constexpr auto describe(Tag<SupportAuthor>) { return enum_table<SupportAuthor>({"player", "staff"}); }
constexpr auto describe(Tag<SupportAttachmentKind>) {
  return enum_table<SupportAttachmentKind>({"screenshot", "logs", "diagnostics"});
}
constexpr auto describe(Tag<SupportPage>) {
  return enum_table<SupportPage>({"tickets", "training", "arena", "set", "local_server", "matches", "other"});
}
constexpr auto describe(Tag<SupportChannel>) { return enum_table<SupportChannel>({"dev", "nightly", "beta", "stable"}); }
constexpr auto describe(Tag<SupportPlatform>) { return enum_table<SupportPlatform>({"windows", "linux", "macos"}); }

// The release channel a ticket names: "dev", "staging" and "stable" builds
// write dev, nightly and stable; beta is never written by this program.
inline SupportChannel channel_of_build(std::string_view build_channel) {
  // The comparison is exact. Any text other than "stable" and "staging" gives dev, including an
  // empty one or "Stable" with a capital.
  if (build_channel == "stable") return SupportChannel::stable;
  if (build_channel == "staging") return SupportChannel::nightly;
  return SupportChannel::dev;
}

struct SupportTicketSummary {
  Uuid id;
  SupportKind kind{};
  std::string title;
  // Set by name because `{}` would give `open`, the first enumerator, and an unfilled summary
  // would then look like an open ticket.
  SupportStatus status = SupportStatus::unknown;
  std::optional<std::string> fixed_in;
  bool has_unread = false;
  Timestamp created_at{};
  Timestamp updated_at{};
};
constexpr auto describe(Tag<SupportTicketSummary>) {
  using S = SupportTicketSummary;
  return table("SupportTicketSummary", req("id", &S::id), req("kind", &S::kind), req("title", &S::title),
               req("status", &S::status), opt("fixed_in", &S::fixed_in), req("has_unread", &S::has_unread),
               req("created_at", &S::created_at), req("updated_at", &S::updated_at));
}

struct SupportTicketList {
  // Read as its own number and not checked against the `has_unread` flags of the tickets beside
  // it.
  std::uint32_t unread_count = 0;
  std::vector<SupportTicketSummary> tickets;
};
constexpr auto describe(Tag<SupportTicketList>) {
  return table("SupportTicketList", req("unread_count", &SupportTicketList::unread_count),
               req("tickets", &SupportTicketList::tickets));
}

struct SupportMessage {
  Uuid id;
  // With no catch-all in its table, an author other than "player" or "staff" is an error and never
  // falls back to `player`, the value `{}` gives.
  SupportAuthor author{};
  std::string body;
  Timestamp created_at{};
  Timestamp updated_at{};
};
constexpr auto describe(Tag<SupportMessage>) {
  using M = SupportMessage;
  return table("SupportMessage", req("id", &M::id), req("author", &M::author), req("body", &M::body),
               req("created_at", &M::created_at), req("updated_at", &M::updated_at));
}

struct SupportAttachmentInfo {
  Uuid id;
  SupportAttachmentKind kind{};
  // Unsigned 64 bits: a negative size is refused, and so is one written as 1e6 or 10.0.
  std::uint64_t size_bytes = 0;
};
constexpr auto describe(Tag<SupportAttachmentInfo>) {
  using A = SupportAttachmentInfo;
  return table("SupportAttachmentInfo", req("id", &A::id), req("kind", &A::kind), req("size_bytes", &A::size_bytes));
}

struct SupportUpload {
  Uuid id;
  // Reading takes this as plain text and checks nothing about the address; `is_safe_upload_url` is
  // the separate check to make before sending bytes to it.
  std::string upload_url;
  Timestamp expires_at{};
};
constexpr auto describe(Tag<SupportUpload>) {
  using U = SupportUpload;
  return table("SupportUpload", req("id", &U::id), req("upload_url", &U::upload_url),
               req("expires_at", &U::expires_at));
}

// An attachment's bytes go over TLS only, or in the clear to 127.0.0.1 or
// ::1 while the service itself is on loopback (`loopback`); any other
// address is refused rather than sending a player's logs in the clear or to
// a local address.
bool is_safe_upload_url(std::string_view url, bool loopback = false);
// True when the address's host is 127.0.0.1, ::1 or localhost (the name a
// development build calls its service by).
bool is_loopback_url(std::string_view url);

// The summary's members stand at the top level, beside the ticket's own.
struct SupportTicket {
  // Its members share one JSON object with those below, so a name used in `SupportTicketSummary`
  // must not be used again for a member of the ticket itself.
  SupportTicketSummary summary;
  bool can_answer = false;
  std::vector<SupportMessage> messages;
  std::vector<SupportAttachmentInfo> attachments;
};
constexpr auto describe(Tag<SupportTicket>) {
  using T = SupportTicket;
  // `flatten` takes no JSON name, because no "summary" key exists: the object runs id, kind, title
  // and the other summary members, then can_answer, messages and attachments.
  return table("SupportTicket", flatten(&T::summary), req("can_answer", &T::can_answer),
               req("messages", &T::messages), req("attachments", &T::attachments));
}

struct SupportContext {
  // `{}` makes this `tickets`, and `channel` below likewise starts as `dev`. Both are written as
  // if chosen, so the caller has to set them.
  SupportPage page{};
  std::optional<std::string> arena_id;
  std::optional<Uuid> set_id;
  std::string launcher_version;
  SupportChannel channel{};
  // Starts at `linux_` and not at the first enumerator, so a build for another platform must set
  // it before the ticket is written.
  SupportPlatform platform = SupportPlatform::linux_;
};
constexpr auto describe(Tag<SupportContext>) {
  using C = SupportContext;
  return table("SupportContext", req("page", &C::page), opt("arena_id", &C::arena_id), opt("set_id", &C::set_id),
               req("launcher_version", &C::launcher_version), req("channel", &C::channel),
               req("platform", &C::platform));
}

struct NewSupportTicket {
  SupportKind kind{};
  std::string title;
  std::string body;
  SupportContext context;
  // Required by the table: on reading, an empty array is accepted but a missing member is not.
  std::vector<Uuid> attachment_ids;
};
constexpr auto describe(Tag<NewSupportTicket>) {
  using T = NewSupportTicket;
  return table("NewSupportTicket", req("kind", &T::kind), req("title", &T::title), req("body", &T::body),
               req("context", &T::context), req("attachment_ids", &T::attachment_ids));
}

struct NewSupportMessage {
  std::string body;
};
constexpr auto describe(Tag<NewSupportMessage>) { return table("NewSupportMessage", req("body", &NewSupportMessage::body)); }

struct NewSupportAttachment {
  SupportAttachmentKind kind{};
  // Free text, unlike `kind`: the reader accepts any string and does not compare it with the
  // attachment's kind.
  std::string content_type;
  std::uint64_t size_bytes = 0;
};
constexpr auto describe(Tag<NewSupportAttachment>) {
  using A = NewSupportAttachment;
  return table("NewSupportAttachment", req("kind", &A::kind), req("content_type", &A::content_type),
               req("size_bytes", &A::size_bytes));
}

}  // namespace tovrin::contract::support
