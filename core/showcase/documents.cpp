/*
 * Brings arena documents from the service, checks them, and keeps them in memory and on disk.
 * Showcase::document, for a waiting page, and fetch_later, in the background, both run
 * read_document, which asks the service with the newest local revision as a condition and hands
 * most outcomes to settle. Along the way they update the records behind Inner::access, which the
 * page answers read to choose between waiting, fetching again and giving up. Network, disk and
 * parsing work runs on the blocking pool, and the access lock is held only for short sections
 * between those steps.
 */
#include "core/showcase/documents.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <system_error>

#include "arena-format/records/json_binding.hpp"
#include "arena-format/write/revision.hpp"
#include "common/log.hpp"
#include "contract/client/api_client.hpp"
#include "core/api/ask.hpp"
#include "core/runtime/runtime.hpp"
#include "core/showcase/inner.hpp"
#include "core/showcase/showcase.hpp"

namespace tovrin::core::showcase::documents {
namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::showcase::documents";
// Bounds the HTTP request itself. A page stops waiting much sooner, at kPageLimit, so this is the
// limit that matters for background fetches.
constexpr std::chrono::milliseconds kFetchLimit{120'000};

// The split decides what settle does next: a refused session is recorded against the account, a
// missing arena against the account and arena together, and anything else is logged and sets a
// pause before the next background fetch.
DocumentError classify(const contract::ClientError& error) {
  if (auto status = error.status()) {
    if (*status == 401) return DocumentError::SessionRefused;
    if (*status == 403 || *status == 404 || *status == 410) return DocumentError::NotFound;
  }
  common::log::warn(kTarget, "an arena's document could not be read for the showcase", {{"error", error.display()}});
  return DocumentError::Unavailable;
}

}  // namespace

// W/"7" loses its weak mark and then its quotes, and reads as 7. A tag that holds no whole number
// gives none, which fetch treats as an unusable answer.
std::optional<std::int32_t> tag_revision(std::string_view etag) {
  while (etag.starts_with("W/")) etag.remove_prefix(2);
  while (etag.size() >= 2 && etag.front() == '"' && etag.back() == '"') etag = etag.substr(1, etag.size() - 2);
  return cache::read_revision(etag);
}

std::expected<ArenaDocument, DocumentError> ArenaDocument::parse(std::string_view arena_id, std::int32_t revision,
                                                                 const common::json::Value& value) {
  if (!value.is_object()) return std::unexpected(DocumentError::Unusable);
  nlohmann::ordered_json json;
  try {
    // The value is written out and parsed again because read_json takes the other library's type.
    // That parser throws, so the exception is turned into an error here.
    json = nlohmann::ordered_json::parse(common::json::write(value));
  } catch (const nlohmann::json::exception&) {
    return std::unexpected(DocumentError::Unusable);
  }
  auto arena = arena_format::read_json<arena_format::arena::Arena>(json);
  // The id must match the arena that was asked for, so a document for another arena is never kept
  // under this one's name.
  if (!arena || arena->format != 2 || arena->id != arena_id) return std::unexpected(DocumentError::Unusable);
  auto rules = arena_format::revision::compute(*arena);
  if (!rules) return std::unexpected(DocumentError::Unusable);
  return ArenaDocument{std::move(*arena), std::move(*rules), revision};
}

// A lineup without an enabled flag counts as enabled. The pointer leads into this document, so the
// caller must keep the document alive while using it.
const arena_format::parts::Lineup* ArenaDocument::lineup(std::string_view id) const {
  if (!arena.lineups) return nullptr;
  for (const auto& lineup : *arena.lineups)
    if (lineup.id == id && lineup.enabled.value_or(true)) return &lineup;
  return nullptr;
}

const arena_format::parts::Solution* ArenaDocument::usable_solution() const {
  if (!arena.solutions) return nullptr;
  for (const auto& solution : *arena.solutions)
    if (solution.rules_revision == rules_revision) return &solution;
  return nullptr;
}

Fetched fetch(const contract::ApiClient& api, const contract::RequestContext& context, std::string_view arena,
              std::optional<std::int32_t> known) {
  auto path = contract::client::arenas::arena_read_path("v1/arenas", arena, std::nullopt);
  if (!path) return classify(path.error());
  auto prepared = api.request(contract::http::Method::Get, *path, context);
  if (!prepared) return classify(prepared.error());
  if (known) prepared->header("If-None-Match", contract::client::arenas::revision_tag(*known));
  prepared->time_limit(kFetchLimit);
  auto response = api.send(std::move(*prepared));
  if (!response) return classify(response.error());
  // A 304 only makes sense as the reply to a condition. Without a known revision there is no local
  // copy it could refer to.
  if (response->status == 304) return known ? Fetched{NotModified{}} : Fetched{DocumentError::Unusable};
  std::optional<std::int32_t> revision;
  // The tag is read before decode, which takes the response by move. The revision names the stored
  // file, so a body without a readable one cannot be used.
  if (auto etag = contract::client::arenas::header_text(*response, "etag")) revision = tag_revision(*etag);
  auto value = contract::client::decode<common::json::Value>(std::move(*response));
  if (!value) return classify(value.error());
  if (!revision) return DocumentError::Unusable;
  return Fresh{std::move(*value), *revision};
}

}  // namespace tovrin::core::showcase::documents

namespace tovrin::core::showcase {
namespace {

namespace fs = std::filesystem;
using documents::DocumentError;
using documents::Fetched;
using Read = std::expected<Document, DocumentError>;

constexpr std::size_t kHeldArenas = 16;
constexpr auto kPageLimit = std::chrono::seconds(10);
constexpr auto kRetryAfter = std::chrono::seconds(30);

// The fetch on the blocking pool, its connection closed when the task is
// stopped (the page's limit answered first).
Task<Fetched> fetch_on_pool(std::shared_ptr<const contract::ApiClient> api, contract::RequestContext context,
                            std::string arena, std::optional<std::int32_t> known) {
  context.abort = std::make_shared<contract::http::Abort>();
  auto tied = api::abort_on_stop(co_await current_stop(), context.abort);
  auto job = [&] { return documents::fetch(*api, context, arena, known); };
  const Fetched unavailable{DocumentError::Unavailable};  // named: see blocking_or
  co_return co_await blocking_or(job, unavailable);
}

// Background fetches wait for a permit and hold it until they finish. Page fetches skip the
// permits, so they never queue behind background work, but they give up after kPageLimit.
Task<Fetched> request(std::optional<std::int32_t> known, std::shared_ptr<Inner> inner,
                      std::shared_ptr<const contract::ApiClient> api, contract::RequestContext context,
                      std::string arena, bool background) {
  if (background) {
    auto permit = co_await inner->fetch_permits.acquire();
    co_return co_await fetch_on_pool(api, context, arena, known);
  }
  auto fetched = co_await with_timeout(fetch_on_pool(api, context, arena, known), kPageLimit);
  if (fetched) co_return std::move(*fetched);
  common::log::warn(kTarget, "an arena's document did not come in time for its page");
  co_return Fetched{DocumentError::Unavailable};
}

Task<Read> held_on_pool(std::shared_ptr<Inner> inner, std::string arena, std::int32_t revision) {
  auto job = [inner, arena, revision] { return inner->held(arena, revision); };
  const Read unusable = std::unexpected(DocumentError::Unusable);
  co_return co_await blocking_or(job, unusable);
}

// The answer after the newest local revision was looked up (steps 4 to 9).
Task<Read> settle(std::shared_ptr<Inner> inner, const Account& account, const std::string& arena, Fetched fetched,
                  std::optional<std::int32_t> newest, Instant now) {
  if (auto* fresh = std::get_if<documents::Fresh>(&fetched)) {
    // Recorded before the document is parsed: the service has granted this account the arena, even
    // if store then finds the document unusable.
    inner->mark_shown(account.digest, arena);
    inner->access()->confirmed.insert(arena);
    auto value = std::make_shared<common::json::Value>(std::move(fresh->document));
    const std::int32_t revision = fresh->revision;
    auto job = [inner, arena, revision, value] { return inner->store(arena, revision, *value); };
    const Read unusable = std::unexpected(DocumentError::Unusable);
    co_return co_await blocking_or(job, unusable);
  }
  // read_document deals with a 304 that has a local revision, and fetch turns any other into
  // Unusable. This line keeps the std::get below from meeting the wrong alternative.
  if (std::holds_alternative<documents::NotModified>(fetched)) co_return std::unexpected(DocumentError::Unusable);
  const DocumentError error = std::get<DocumentError>(fetched);
  switch (error) {
    case DocumentError::NotFound: {
      // Both records change under one lock, so answer_one cannot see the arena as missing and
      // still shown to this account.
      auto access = inner->access();
      access->not_found.insert({account.digest, arena});
      if (auto found = access->shown.find(account.digest); found != access->shown.end()) found->second.erase(arena);
      break;
    }
    case DocumentError::SessionRefused:
      inner->access()->refused.insert(account.digest);
      break;
    case DocumentError::Unusable:
      break;
    case DocumentError::Unavailable:
      // This lock ends with the statement, which matters because held takes the same lock again
      // further on.
      inner->access()->not_before[arena] = now + kRetryAfter;
      // The local copy stands in for an unreachable service only if this account has been shown
      // the arena before.
      if (newest && inner->shown(account.digest, arena)) co_return co_await held_on_pool(inner, arena, *newest);
      break;
  }
  co_return std::unexpected(error);
}

Task<Read> read_document(std::shared_ptr<Inner> inner, std::shared_ptr<const contract::ApiClient> api, Account account,
                         std::string arena, Instant now, bool background) {
  auto newest_job = [inner, arena] { return inner->newest(arena); };
  const std::optional<std::int32_t> none;
  const auto newest = co_await blocking_or(newest_job, none);
  auto fetched = co_await request(newest, inner, api, account.context, arena, background);
  if (std::holds_alternative<documents::NotModified>(fetched) && newest) {
    inner->mark_shown(account.digest, arena);
    inner->access()->confirmed.insert(arena);
    // The service says the local copy is current, but the copy may fail to read or parse. It is
    // then forgotten, so that it is not offered as a condition again, and the document is asked
    // for in full.
    auto held = co_await held_on_pool(inner, arena, *newest);
    if (held) co_return held;
    auto forget = [inner, arena, revision = *newest] {
      inner->forget_held(arena, revision);
      return true;
    };
    const bool failed = false;  // ignored: the plain GET follows all the same
    co_await blocking_or(forget, failed);
    fetched = co_await request(std::nullopt, inner, api, account.context, arena, background);
  }
  co_return co_await settle(inner, account, arena, std::move(fetched), newest, now);
}

// The background fetch's task: its result only settles the bookkeeping.
Task<void> fetch_in_background(std::shared_ptr<Inner> inner, std::shared_ptr<const contract::ApiClient> api,
                               Account account, std::string arena, std::optional<std::int32_t> wanted, Instant now) {
  auto result = co_await read_document(inner, api, account, arena, now, true);
  {
    auto access = inner->access();
    // A refused session or an unreachable service says nothing about the revision, so it stays
    // untried and can be fetched for again. After any other outcome answer_one may fall back to an
    // older stored revision.
    const bool settled = result || (result.error() != DocumentError::SessionRefused &&
                                    result.error() != DocumentError::Unavailable);
    if (wanted && settled) access->tried.insert({arena, *wanted});
    // Undoes the mark that fetch_later set; until then every new fetch for this account and arena
    // is turned away. It shares the lock with the tried record, so no page sees the fetch ended
    // without its outcome.
    access->fetching.erase({account.digest, arena});
  }
  inner->wake.notify_all();
}

}  // namespace

// Memory answers only for the exact revision. Otherwise the file is read and parsed outside the
// lock, a missing file giving Unavailable and a broken one Unusable.
std::expected<Document, DocumentError> Inner::held(const std::string& arena, std::int32_t revision) {
  {
    auto held = access();
    if (auto found = held->held.find(arena); found != held->held.end() && found->second->revision == revision)
      return found->second;
  }
  if (!layout) return std::unexpected(DocumentError::Unavailable);
  auto text = common::read_file(layout->document(arena, revision));
  if (!text) return std::unexpected(DocumentError::Unavailable);
  auto value = common::json::parse(*text);
  if (!value) return std::unexpected(DocumentError::Unusable);
  auto parsed = documents::ArenaDocument::parse(arena, revision, *value);
  if (!parsed) return std::unexpected(DocumentError::Unusable);
  auto document = std::make_shared<const documents::ArenaDocument>(std::move(*parsed));
  keep(arena, document);
  return document;
}

void Inner::keep(const std::string& arena, Document document) {
  auto held = access();
  // When 16 arenas are held and another comes, all are let go at once. Callers that still have a
  // document keep it through their shared pointer.
  if (held->held.size() >= kHeldArenas && !held->held.contains(arena)) held->held.clear();
  auto found = held->held.find(arena);
  // With revision 7 held, a slower read that brings 5 is dropped here, so a late arrival cannot
  // replace newer rules.
  if (found != held->held.end() && found->second->revision > document->revision) return;
  held->held[arena] = std::move(document);
}

std::expected<Document, DocumentError> Inner::store(const std::string& arena, std::int32_t revision,
                                                    const common::json::Value& value) {
  const std::string text = common::json::write(value);
  // Parsed before anything is written, so a document that fails never reaches the disk. The
  // unusable record is what lets answer_one report a refusal.
  auto parsed = documents::ArenaDocument::parse(arena, revision, value);
  if (!parsed) {
    access()->unusable.insert({arena, revision});
    return std::unexpected(DocumentError::Unusable);
  }
  if (layout && helper->render_version() && render.load()) {
    auto written = cache::write_whole(layout->document(arena, revision), text);
    if (!written) {
      common::log::warn(kTarget, "an arena's document could not be kept", {{"error", written.error().message}});
    } else {
      // Older files go only after the new one is written. If the write fails they stay, and the
      // new document is still held in memory and returned.
      for (std::int32_t older : layout->document_revisions(arena))
        if (older < revision) layout->remove_file(layout->document(arena, older));
    }
  }
  auto document = std::make_shared<const documents::ArenaDocument>(std::move(*parsed));
  keep(arena, document);
  return document;
}

// Takes the higher of the memory and disk revisions, since store can leave a document in memory
// only.
std::optional<std::int32_t> Inner::newest(const std::string& arena) {
  std::optional<std::int32_t> newest;
  {
    auto held = access();
    if (auto found = held->held.find(arena); found != held->held.end()) newest = found->second->revision;
  }
  if (layout)
    for (std::int32_t revision : layout->document_revisions(arena))
      if (!newest || revision > *newest) newest = revision;
  return newest;
}

void Inner::forget_held(const std::string& arena, std::int32_t revision) {
  {
    auto held = access();
    // The revision is compared first, so a newer document that another task has stored meanwhile
    // stays in memory.
    if (auto found = held->held.find(arena); found != held->held.end() && found->second->revision == revision)
      held->held.erase(found);
  }
  if (layout) layout->remove_file(layout->document(arena, revision));
}

Task<std::expected<Document, DocumentError>> Showcase::document(Services services, const Account& account,
                                                                std::string arena) const {
  const auto now = services.clock->now();
  co_return co_await read_document(inner_, services.api, account, std::move(arena), now, false);
}

Task<Document> Showcase::held_document(std::string arena, std::int32_t revision) const {
  auto held = co_await held_on_pool(inner_, std::move(arena), revision);
  // Any failure becomes a null document, so the caller must test the pointer and cannot learn the
  // cause.
  co_return held ? *held : nullptr;
}

void Showcase::fetch_later(Runtime& runtime, std::shared_ptr<const contract::ApiClient> api, const Account& account,
                           std::string arena, std::optional<std::int32_t> revision, Instant now) const {
  {
    auto access = inner_->access();
    if (auto until = access->not_before.find(arena); until != access->not_before.end() && now < until->second) return;
    // The insert is both test and claim: a second call for the same account and arena finds the
    // mark and starts nothing. fetch_in_background removes it at its end.
    if (!access->fetching.insert({account.digest, arena}).second) return;
  }
  start(runtime, fetch_in_background(inner_, std::move(api), account, std::move(arena), revision, now),
        [](auto&&) {});
}

}  // namespace tovrin::core::showcase
