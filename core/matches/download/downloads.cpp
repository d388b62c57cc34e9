/*
 * Brings match demos from Valve's replay host into the library, one at a time. start() only queues
 * a job; work() takes jobs in order, asks the API for the address, transfers the packed file into
 * a part, has it checked, renames it to its finished name and hands it to the library. The queue,
 * the current entry and the past outcomes are shared with callers under mutex_, while a cancel
 * reaches the running download through an atomic flag. The part and its meta on disk are the state
 * that outlives a run: a stop of kind Http keeps them to be resumed, and other stops of the
 * transfer delete them.
 */
#include "core/matches/download/downloads.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "contract/client/api_client.hpp"
#include "contract/http/http.hpp"
#include "core/api/ask.hpp"
#include "core/matches/download/check.hpp"
#include "core/matches/matches.hpp"
#include "replay/json.hpp"

namespace tovrin::core::matches::download {

namespace {

constexpr std::string_view kTarget = "tovrin_launcher_core::matches::download";

using contract::Uuid;
using std::filesystem::path;

std::string seconds_text(std::chrono::nanoseconds d) {
  return std::to_string(std::chrono::duration<double>(d).count()) + "s";
}

// A part as long as the file its meta names the length of holds the whole
// file: the end came between its last byte and its check.
bool whole_part(const path& folder, std::string_view game_id) {
  // A missing meta, a meta without a total or a missing part all give false, and the host is then
  // asked as usual.
  const auto meta = files::read_meta(folder, game_id);
  const auto size = files::part_size(folder, game_id);
  return meta && meta->total && size && *size == *meta->total;
}

}  // namespace

std::string_view name_of(Phase phase) {
  switch (phase) {
    case Phase::resolving: return "resolving";
    case Phase::downloading: return "downloading";
    case Phase::checking: return "checking";
  }
  // Reached only by a value outside the enum; it keeps the function from running off its end.
  return "resolving";
}

// No progress gives the JSON text null rather than an empty object. An unknown total is written as
// null too, so the four keys are there in every object.
std::string to_json(const std::optional<Progress>& progress) {
  if (!progress) return "null";
  std::string out;
  replay::json::Writer w(out);
  w.ch('{');
  w.key("match", true);
  w.str(progress->match_id.text());
  w.key("phase", false);
  w.str(name_of(progress->phase));
  w.key("received", false);
  w.u64(progress->received);
  w.key("total", false);
  progress->total ? w.u64(*progress->total) : w.null();
  w.ch('}');
  return out;
}

// ---- the table ----

std::shared_ptr<Downloads> Downloads::open(std::optional<path> folder,
                                           std::shared_ptr<const contract::http::Client> client,
                                           std::shared_ptr<const ResolveHost> resolver, Limits limits) {
  std::shared_ptr<Downloads> d(new Downloads());
  // The limits are moved first, so the age below has to be read from d->limits_ and no longer from
  // the parameter. The same goes for folder, which is used by the tidying before it is moved away.
  d->limits_ = std::move(limits);
  if (folder) files::tidy(*folder, d->limits_.part_max_age);
  d->folder_ = std::move(folder);
  d->client_ = std::move(client);
  d->resolver_ = std::move(resolver);
  return d;
}

// Queues a match at most once and starts nothing by itself: the job waits until work() takes it.
// The id is checked first because it later becomes part of file names.
void Downloads::start(const Uuid& match_id, std::string_view game_id) {
  if (!files::is_match_id(game_id)) {
    common::log::warn(kTarget, "a demo download of a match whose id names no file was refused");
    return;
  }
  std::lock_guard lock(mutex_);
  // Asking again forgets the last failure, even when the match turns out to be queued or running
  // already and nothing is added.
  inner_.outcomes.erase(match_id);
  // A running download of the match that is being cancelled still ends as
  // cancelled: the new one waits in the queue.
  if (inner_.current && inner_.current->match_id == match_id && !inner_.current->cancel->load()) return;
  for (const auto& job : inner_.queue)
    if (job.match_id == match_id) return;
  inner_.queue.push_back(Job{std::string(game_id), match_id});
}

// Handles the match wherever it stands: a queued job is dropped, a running one is signalled, and
// otherwise what an earlier run kept on disk is deleted.
void Downloads::cancel(const Uuid& match_id, std::string_view game_id) {
  {
    std::lock_guard lock(mutex_);
    std::erase_if(inner_.queue, [&](const Job& j) { return j.match_id == match_id; });
    inner_.outcomes.erase(match_id);
    if (inner_.current && inner_.current->match_id == match_id) {
      inner_.current->cancel->store(true);
      // The running download may be writing the part, so the files are left to it: fetch_in_hand
      // removes them when the transfer ends as cancelled.
      return;
    }
  }
  // The lock is released by now, so readers of the progress do not wait for the disk.
  if (folder_ && files::is_match_id(game_id)) files::remove_pair(*folder_, game_id);
}

// Makes the job the current one and returns the flag its steps watch. The flag is shared, so a
// download whose entry was replaced or ended still holds a valid one.
Cancel Downloads::begin(const Uuid& match_id, Phase phase) {
  auto signal = std::make_shared<std::atomic<bool>>(false);
  std::lock_guard lock(mutex_);
  // A replaced entry's download sees its signal closed, as a cancel.
  if (inner_.current) inner_.current->cancel->store(true);
  inner_.current = Current{match_id, phase, 0, std::nullopt, signal};
  return signal;
}

void Downloads::end(const Uuid& match_id) {
  std::lock_guard lock(mutex_);
  // The match is compared so that ending one download cannot clear the entry of another that has
  // begun since.
  if (inner_.current && inner_.current->match_id == match_id) inner_.current.reset();
}

void Downloads::report(Phase phase, std::uint64_t received, std::optional<std::uint64_t> total) {
  std::lock_guard lock(mutex_);
  // A report that arrives after the entry ended is dropped and does not bring the entry back.
  if (!inner_.current) return;
  inner_.current->phase = phase;
  inner_.current->received = received;
  inner_.current->total = total;
}

std::optional<Progress> Downloads::progress() const {
  std::lock_guard lock(mutex_);
  if (!inner_.current) return std::nullopt;
  const auto& c = *inner_.current;
  return Progress{c.match_id, c.phase, c.received, c.total};
}

std::size_t Downloads::queued() const {
  std::lock_guard lock(mutex_);
  return inner_.queue.size();
}

bool Downloads::is_queued(const Uuid& match_id) const {
  std::lock_guard lock(mutex_);
  return std::any_of(inner_.queue.begin(), inner_.queue.end(), [&](const Job& j) { return j.match_id == match_id; });
}

// Nothing is returned for a match that succeeded, was cancelled or was never tried; record()
// stores only real failures.
std::optional<Stopped> Downloads::outcome(const Uuid& match_id) const {
  std::lock_guard lock(mutex_);
  auto it = inner_.outcomes.find(match_id);
  if (it == inner_.outcomes.end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> Downloads::reported(const Uuid& match_id) const {
  std::lock_guard lock(mutex_);
  auto it = inner_.reported.find(match_id);
  if (it == inner_.reported.end()) return std::nullopt;
  return it->second;
}

void Downloads::remember(const std::vector<std::pair<Uuid, std::string>>& pairs) {
  std::map<Uuid, std::string> fresh;
  // For an id given twice the last pair wins. The map is built before the lock is taken, so the
  // lock covers only the swap.
  for (const auto& [id, game] : pairs) fresh[id] = game;
  std::lock_guard lock(mutex_);
  // The whole map is replaced: ids absent from the new pairs are forgotten.
  inner_.reported = std::move(fresh);
}

// Answers from the disk and not from the table, so it also finds parts left by an earlier run and
// needs no lock.
std::optional<files::KeptPart> Downloads::kept(std::string_view game_id) const {
  if (!folder_ || !files::is_match_id(game_id)) return std::nullopt;
  return files::kept(*folder_, game_id);
}

std::optional<Job> Downloads::take_job() {
  std::lock_guard lock(mutex_);
  if (inner_.queue.empty()) return std::nullopt;
  Job job = inner_.queue.front();
  inner_.queue.erase(inner_.queue.begin());
  return job;
}

void Downloads::record(const Job& job, const std::expected<std::string, Stopped>& result) {
  std::lock_guard lock(mutex_);
  // A cancel is the user's own wish and not a failure to show, so like a success it clears the
  // outcome.
  if (result || result.error().kind() == Stopped::Kind::Cancelled) {
    inner_.outcomes.erase(job.match_id);
    return;
  }
  common::log::info(kTarget, "a demo download stopped",
                    {{"code", std::string(result.error().code())}, {"id", job.game_id}});
  inner_.outcomes.insert_or_assign(job.match_id, result.error());
}

// ---- the worker ----

Task<void> Downloads::work(const contract::client::ApiClient& api, contract::client::RequestContext context,
                           std::shared_ptr<Matches> library, std::optional<std::uint64_t> player) {
  // Held for the whole run, so that two calls of work() never download at once: the second waits,
  // then takes whatever is still queued.
  auto guard = co_await work_lock_.lock();
  // Finished files still in the folder passed their check in an earlier run that ended before the
  // library took them. They go first, and without a match id, since no current entry belongs to
  // them. One that is refused stays for the next call.
  if (folder_) {
    auto listing = blocking([folder = *folder_] { return files::finished(folder); });
    auto left = co_await listing;
    for (const auto& file : left) {
      auto handed = co_await hand_over(*library, file, player);
      if (!handed)
        common::log::warn(kTarget, "a downloaded demo was not taken by the library",
                          {{"error", handed.error().display()}});
    }
  }
  // The queue is asked anew each round, so jobs added during a download are taken in this same
  // run.
  while (auto job = take_job()) {
    Cancel cancel = begin(job->match_id, Phase::resolving);
    auto fetched = co_await download(*job, api, context, *library, cancel);
    std::expected<std::string, Stopped> result = std::unexpected(Stopped::cancelled());
    if (fetched) {
      // Passing the match id leaves it to hand_over to end the current entry; the other branch has
      // to end it here. Without either the progress would show a finished job.
      result = co_await hand_over(*library, *fetched, player, job->match_id);
    } else {
      end(job->match_id);
      result = std::unexpected(fetched.error());
    }
    record(*job, result);
  }
}

// ---- the flow ----

Task<std::expected<path, Stopped>> Downloads::download(const Job& job, const contract::client::ApiClient& api,
                                                       const contract::client::RequestContext& context,
                                                       Matches& library, Cancel cancel) {
  using Source = replay::file::Source;
  // A demo already marked as gone costs no request at all.
  if (library.source_gone(Source::valve, job.game_id)) co_return std::unexpected(Stopped::gone());

  // The mark is what the test above finds at the next try. The coroutine reads its captures from
  // this lambda object, so it has to be awaited while the lambda is in scope, as both uses do.
  auto mark_if_gone = [&](const Stopped& stop) -> Task<void> {
    if (stop.kind() == Stopped::Kind::Gone) co_await library.mark_source_gone(Source::valve, job.game_id);
  };

  auto url = co_await ask(job, api, context, cancel);
  if (!url) {
    co_await mark_if_gone(url.error());
    co_return std::unexpected(url.error());
  }
  if (!folder_) co_return std::unexpected(Stopped::io("the launcher keeps no data folder"));
  if (!files::is_match_id(job.game_id)) co_return std::unexpected(Stopped::unavailable("download.address_refused"));
  auto address = address::valve_replay_address(*url);
  if (!address) {
    common::log::warn(kTarget, "the API gave a demo address that is not Valve's replay host's; nothing is fetched",
                      {{"id", job.game_id}});
    co_return std::unexpected(Stopped::unavailable("download.address_refused"));
  }
  // A part fetched from another address cannot be continued from this one, as its bytes may belong
  // to a different file, so it is dropped before the transfer looks for something to resume.
  if (auto meta = files::read_meta(*folder_, job.game_id); meta && meta->url != address->url)
    files::remove_pair(*folder_, job.game_id);
  auto fetched = co_await fetch_in_hand(*folder_, job, *address, cancel);
  if (!fetched) co_await mark_if_gone(fetched.error());
  co_return fetched;
}

// Polls the API until it names an address, gives a final answer or the deadline comes. Only
// not_requested and pending lead to another round.
Task<std::expected<std::string, Stopped>> Downloads::ask(const Job& job, const contract::client::ApiClient& api,
                                                         const contract::client::RequestContext& context,
                                                         Cancel cancel) {
  using contract::ClientError;
  using State = contract::matches::MatchDemoState;
  const auto deadline = Clock::now() + limits_.ask_deadline;
  for (;;) {
    contract::client::RequestContext asked_with = context;
    asked_with.abort = std::make_shared<contract::http::Abort>();
    // Ties the end of this task to the request's abort, so the request does not outlive it. The
    // tie must stay in scope until the answer is awaited.
    auto tied = api::abort_on_stop(co_await current_stop(), asked_with.abort);
    auto asking = race([&api, asked_with, id = job.match_id] { return api.match_demo(asked_with, id); }, cancel);
    auto asked = co_await asking;
    // The race is given no deadline, so an end other than Done means the cancel came first.
    if (asked.first != RaceEnd::Done) co_return std::unexpected(Stopped::cancelled());
    auto& answer = asked.second;
    if (!*answer) {
      const ClientError& e = answer->error();
      auto status = e.status().value_or(0);
      if (e.kind() == ClientError::Kind::Api && status == 429)
        co_return std::unexpected(Stopped::throttled("demo.busy"));
      // These answers would be the same at the next try, so they are final: a 403 ends as
      // unavailable. A 401, a 408, a 5xx or no answer at all (status 0) falls through to an http
      // stop, which leaves a kept part in place.
      if (e.kind() == ClientError::Kind::Api && status >= 400 && status <= 499 && status != 401 && status != 408)
        co_return std::unexpected(Stopped::unavailable(e.problem() ? e.problem()->code : std::string()));
      common::log::info(kTarget, "the API could not be asked for a demo's address", {{"error", e.display()}});
      auto held = kept(job.game_id);
      co_return std::unexpected(Stopped::http(held ? held->bytes : 0, held ? held->total : std::nullopt));
    }
    const auto& demo = answer->value();
    auto reason_or = [&](std::string_view fallback) { return demo.reason.value_or(std::string(fallback)); };
    switch (demo.state) {
      case State::available:
        if (demo.url) co_return *demo.url;
        co_return std::unexpected(Stopped::unavailable("download.address_refused"));
      case State::gone: co_return std::unexpected(Stopped::gone());
      case State::unavailable: co_return std::unexpected(Stopped::unavailable(reason_or("demo.lookup_failed")));
      case State::throttled: co_return std::unexpected(Stopped::throttled(reason_or("demo.busy")));
      // The break leaves the switch and not the loop, so control goes on to the wait below.
      case State::not_requested:
      case State::pending: break;
      default: co_return std::unexpected(Stopped::unavailable(reason_or("download.unknown_state")));
    }
    // The longer of the two waits counts: if the API asks for 5 s and the interval is 2 s, the
    // wait is 5 s; if it names none, 2 s.
    std::chrono::nanoseconds wait = std::max<std::chrono::nanoseconds>(
        std::chrono::seconds(demo.retry_after_secs.value_or(0)), limits_.ask_interval);
    // Gives up at once when the next question would come too late: with 10 s left and a wait of 15
    // s there is no use in sleeping first.
    if (Clock::now() + wait > deadline) co_return std::unexpected(Stopped::slow());
    const bool waited = co_await pause(wait, cancel);
    if (!waited) co_return std::unexpected(Stopped::cancelled());
  }
}

// Turns an address into a finished file: transfer, check, rename. The finished name appears only
// after the check has passed, and work() relies on that when it takes over files left by an
// earlier run.
Task<std::expected<path, Stopped>> Downloads::fetch_in_hand(const path& folder, const Job& job,
                                                           const address::ReplayAddress& address, Cancel cancel) {
  auto fetched = co_await attempts(folder, job, address, cancel);
  if (!fetched) {
    if (fetched.error().kind() == Stopped::Kind::Http) {
      // The counts inside the error may be 0 when the last try got no answer, so the stop is built
      // again from what is really on the disk.
      auto held = files::kept(folder, job.game_id);
      co_return std::unexpected(Stopped::http(held ? held->bytes : 0, held ? held->total : std::nullopt));
    }
    files::remove_pair(folder, job.game_id);
    co_return std::unexpected(fetched.error());
  }
  auto held = files::kept(folder, job.game_id);
  report(Phase::checking, held ? held->bytes : 0, held ? held->total : std::nullopt);
  path partial = files::part(folder, job.game_id);
  // Holds a failure until the check has answered, so that no path can take an unset result for a
  // good one.
  std::expected<std::uint64_t, Stopped> checked = std::unexpected(Stopped::io("background task failed"));
  try {
    auto checking = blocking([partial, cap = limits_.max_unpacked_bytes](std::stop_token ending) {
      return check::check(partial, cap, ending);
    });
    checked = co_await checking;
  } catch (const Cancelled&) {
    throw;  // the part stays for the next start
  } catch (const std::exception& e) {
    checked = std::unexpected(Stopped::io(e.what()));
  }
  if (!checked) {
    // Bytes that fail the check would only be resumed and fail again, so the next try has to start
    // from nothing.
    files::remove_pair(folder, job.game_id);
    co_return std::unexpected(checked.error());
  }
  path finished = folder / files::finished_name(job.game_id, address.name);
  std::error_code moved;
  try {
    auto moving = blocking([partial, finished] {
      std::error_code ec;
      std::filesystem::rename(partial, finished, ec);
      return ec;
    });
    moved = co_await moving;
  } catch (const Cancelled&) {
    throw;
  } catch (...) {
    files::remove_pair(folder, job.game_id);
    co_return std::unexpected(Stopped::io("background task failed"));
  }
  // After a good rename this clears the meta left behind; after a failed one it clears the part as
  // well. That is why the rename's error is looked at only afterwards.
  files::remove_pair(folder, job.game_id);
  if (moved) co_return std::unexpected(Stopped::io(moved.message()));
  common::log::info(kTarget, "a demo was downloaded and checked",
                    {{"id", job.game_id}, {"bytes", std::to_string(*checked)}});
  co_return finished;
}

// Adds the file to the library, lets the library work, and then deletes the downloaded file if the
// library holds its own copy elsewhere.
Task<std::expected<std::string, Stopped>> Downloads::hand_over(Matches& library, path file,
                                                               std::optional<std::uint64_t> player,
                                                               std::optional<Uuid> downloading) {
  auto id = co_await library.add(file, player);
  // The entry ends as soon as the add has answered, whether it succeeded or not, so the library's
  // own work below no longer shows as a download.
  if (downloading) end(*downloading);
  if (!id) co_return std::unexpected(Stopped::io(id.error().text()));
  co_await library.work();
  if (auto entry = library.entry(*id); entry && entry->demo.ours) {
    path copy = entry->demo.path;
    // When both paths name the same file the library uses the download itself, and removing it
    // would delete the only copy. The normal form makes a/./b equal to a/b.
    if (copy.lexically_normal() != file.lexically_normal()) {
      std::error_code removed;
      try {
        auto removing = blocking([file] {
          std::error_code ec;
          std::filesystem::remove(file, ec);
          return ec;
        });
        removed = co_await removing;
      } catch (const Cancelled&) {
        throw;
      } catch (...) {
        removed = std::make_error_code(std::errc::io_error);
      }
      // A leftover file is only logged, because the demo is in the library and its id is still
      // returned.
      if (removed)
        common::log::warn(kTarget, "a downloaded demo the library copied could not be removed",
                          {{"error", removed.message()}});
    }
  }
  co_return *id;
}

// ---- the transfer ----

Task<std::expected<void, Stopped>> Downloads::attempts(const path& folder, const Job& job,
                                                       const address::ReplayAddress& address, Cancel cancel) {
  // A part that holds the whole file is a finished download: the host is
  // not asked for what it does not have.
  auto looking = blocking([folder, game_id = job.game_id] { return whole_part(folder, game_id); });
  if (co_await looking) {
    common::log::info(kTarget, "a kept part holds the whole demo", {{"id", job.game_id}});
    co_return std::expected<void, Stopped>{};
  }
  // One deadline covers all tries and the pauses between them; it is not renewed by a resume.
  const auto deadline = Clock::now() + limits_.download_deadline;
  auto next_pause = limits_.retry_waits.begin();
  for (;;) {
    auto result = co_await attempt(folder, job, address, deadline, cancel);
    // Only an http stop is worth another try. Success, a cancel, a full disk or a demo that is
    // gone goes straight back to the caller.
    if (result || result.error().kind() != Stopped::Kind::Http) co_return result;
    // Each pause is used once, so three waits allow at most four tries. The result given back here
    // is an http stop, which keeps the part for a later start.
    if (next_pause == limits_.retry_waits.end() || Clock::now() >= deadline) co_return result;
    auto wait = *next_pause++;
    common::log::debug(kTarget, "a download stopped; resuming it", {{"id", job.game_id}, {"pause", seconds_text(wait)}});
    const bool waited = co_await pause(wait, cancel);
    if (!waited) co_return std::unexpected(Stopped::cancelled());
  }
}

namespace {

// What a resumed request needs: the meta to prove the file is still the same, and the number of
// bytes already held.
struct Resume {
  files::Meta meta;
  std::uint64_t offset = 0;
};

std::optional<Resume> resume_state(const path& folder, std::string_view game_id) {
  auto meta = files::read_meta(folder, game_id);
  // Without an ETag or a Last-Modified the host could not be asked whether the file has changed,
  // and new bytes might be joined to old ones of another file. Such a part is not resumed.
  if (!meta || (!meta->etag && !meta->last_modified)) return std::nullopt;
  auto size = files::part_size(folder, game_id);
  if (!size || *size == 0) return std::nullopt;
  return Resume{std::move(*meta), *size};
}

// Header values are taken only when they are visible ASCII (tab allowed).
std::optional<std::string> visible(const contract::http::Response& r, std::string_view name) {
  const std::string* v = r.header(name);
  if (!v) return std::nullopt;
  // The values are stored and later sent back in If-Range, where a control character would spoil
  // the request. As unsigned char, bytes above 127 compare as large numbers and are refused.
  for (unsigned char c : *v)
    if (c != '\t' && (c < 32 || c > 126)) return std::nullopt;
  return *v;
}

std::optional<std::uint64_t> content_length(const contract::http::Response& r) {
  auto v = visible(r, "content-length");
  if (!v || v->empty()) return std::nullopt;
  std::uint64_t n = 0;
  auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
  // The whole text has to be one number that fits: "5000" is taken, while "5000, 5000", "-1" and a
  // value beyond 64 bits count as no length.
  if (ec != std::errc() || end != v->data() + v->size()) return std::nullopt;
  return n;
}

// How one request ended: Ok means the part is complete, Restart means the kept part is of no use
// and a request without it is due, and Stop carries its reason.
enum class Verdict { Ok, Restart, Stop };

struct RequestEnd {
  Verdict verdict = Verdict::Ok;
  // Set whenever the verdict is Stop, since attempt() reads it then without looking.
  std::optional<Stopped> stop;
};

RequestEnd stopped(Stopped s) { return RequestEnd{Verdict::Stop, std::move(s)}; }

// Closes the part on every way out of the request, including exceptions.
struct Fd {
  int fd = -1;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

// One try: looks up the host, then sends the request on the blocking pool, and sends it a second
// time only when the host rejects the kept part.
Task<std::expected<void, Stopped>> Downloads::attempt(const path& folder, const Job& job,
                                                      const address::ReplayAddress& address,
                                                      Clock::time_point deadline, Cancel cancel) {
  auto held = [&] {
    auto k = files::kept(folder, job.game_id);
    return Stopped::http(k ? k->bytes : 0, k ? k->total : std::nullopt);
  };
  // The resolver and the host are captured by value, so the lookup does not depend on this frame's
  // locals.
  auto resolving = race([resolver = resolver_, host = address.host] { return resolver->resolve(host); }, cancel,
                        Clock::now() + limits_.step_timeout);
  auto looked_up = co_await resolving;
  RaceEnd end = looked_up.first;
  auto& resolved = looked_up.second;
  if (end == RaceEnd::Cancelled) co_return std::unexpected(Stopped::cancelled());
  if (end == RaceEnd::TimedOut) co_return std::unexpected(held());
  if (!*resolved) {
    const ResolveError& e = resolved->error();
    if (e.no_public) {
      common::log::warn(kTarget, "the replay host leads to no public address; nothing is fetched",
                        {{"error", e.text}, {"id", job.game_id}});
      co_return std::unexpected(Stopped::unavailable("download.address_refused"));
    }
    common::log::info(kTarget, "the replay host could not be looked up", {{"error", e.text}, {"id", job.game_id}});
    co_return std::unexpected(held());
  }
  SocketAddress socket = resolved->value();

  // One request: runs on the blocking pool; the client asks keep_going at
  // least once a second, which is where cancel, deadline and stalls are seen.
  // The runtime's end shuts its connection at once and keeps what came, for
  // the next start to resume.
  auto request = [this, folder, job, address, socket, deadline, cancel](std::stop_token ending) -> RequestEnd {
    const Limits& lim = limits_;
    // Read inside the request and not before it, so the second request after a restart finds no
    // part and asks for the whole file.
    auto resume = resume_state(folder, job.game_id);
    contract::http::Request req;
    req.method = contract::http::Method::Get;
    // The URL carries the address that was looked up, and the name goes into the Host header. A
    // second lookup in the client could otherwise lead to an address the resolver has not judged.
    req.url = "http://" + socket.text() + address.path();
    req.headers.push_back({"Host", address.host});
    if (resume) {
      // The offset equals the size of the part because bytes count from 0: with 1000 bytes held,
      // the first missing one is number 1000, asked for as "bytes=1000-".
      req.headers.push_back({"Range", "bytes=" + std::to_string(resume->offset) + "-"});
      // If the file has changed since, the host answers 200 with the whole file instead of 206
      // with the rest, and on_head then starts the part anew.
      req.headers.push_back({"If-Range", resume->meta.etag ? *resume->meta.etag : *resume->meta.last_modified});
    }
    auto left = deadline - Clock::now();
    // Two seconds beyond the deadline let keep_going, asked at least once a second, see it first
    // and note the reason; the client's own timeout would only look like a failed request. A
    // deadline already past counts as 0 left.
    req.timeout = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::max<Clock::duration>(left, Clock::duration::zero()) + std::chrono::seconds(2));

    enum class Why { None, End, Cancel, Deadline, Quiet };
    // Remembers why keep_going ended the request, since the client's error alone does not tell a
    // cancel from a stall.
    Why why = Why::None;
    req.abort = std::make_shared<contract::http::Abort>();
    std::stop_callback cut(ending, [abort = req.abort] { abort->request(); });
    bool head_seen = false;
    // The last sign of life from the host. The head and every piece renew it, so step_timeout
    // limits silence and not the length of the transfer.
    auto last = Clock::now();
    // Set when a callback ends the request by its own decision. It is read before the client's
    // answer, which would show that same end as an error.
    std::optional<RequestEnd> decided;
    Fd file;
    std::uint64_t received = 0;
    std::optional<std::uint64_t> total;

    req.keep_going = [&] {
      auto now = Clock::now();
      if (ending.stop_requested()) why = Why::End;
      else if (cancel->load()) why = Why::Cancel;
      else if (now >= deadline) why = Why::Deadline;
      else if (now - last > lim.step_timeout) why = Why::Quiet;
      return why == Why::None;
    };
    req.on_head = [&](const contract::http::Response& head) {
      head_seen = true;
      last = Clock::now();
      auto etag = visible(head, "etag");
      auto modified = visible(head, "last-modified");
      auto length = content_length(head);
      switch (head.status) {
        // The whole file comes, either because nothing was kept or because the host would not
        // resume, so counting starts at 0.
        case 200: {
          if (length && *length > lim.max_download_bytes) {
            decided = stopped(Stopped::too_large());
            return false;
          }
          // Written before the first byte, so that a part cut off at any point already has the
          // validators and the length that resuming needs.
          auto meta = files::Meta::make(address.url, etag, modified, length);
          if (auto w = files::write_meta(folder, job.game_id, meta); !w) {
            decided = stopped(Stopped::io(w.error()));
            return false;
          }
          // Made anew, never through a link planted at its name.
          auto fresh = common::open_new_private(files::part(folder, job.game_id));
          if (!fresh) {
            decided = stopped(Stopped::io(fresh.error().message));
            return false;
          }
          file.fd = *fresh;
          received = 0;
          total = length;
          break;
        }
        case 206: {
          if (!resume) goto refused;
          auto range = visible(head, "content-range");
          auto parsed = range ? parse_content_range(*range) : std::nullopt;
          // The part is opened for appending, so a range that starts anywhere but at its end would
          // leave a gap or repeated bytes. The http stop lets attempts() try again from nothing.
          if (!parsed || parsed->first != resume->offset) {
            common::log::info(kTarget, "the replay host resumed elsewhere than asked; starting again",
                              {{"id", job.game_id}});
            files::remove_pair(folder, job.game_id);
            decided = stopped(Stopped::http(0, std::nullopt));
            return false;
          }
          // The host's own figure comes first, then the one saved with the part. Content-Length
          // covers only the rest here, so the offset is added: 1000 held and 4000 to come make
          // 5000.
          total = parsed->complete ? parsed->complete
                  : resume->meta.total ? resume->meta.total
                  : length ? std::optional<std::uint64_t>(resume->offset + *length)
                           : std::nullopt;
          if (total && *total > lim.max_download_bytes) {
            decided = stopped(Stopped::too_large());
            return false;
          }
          file.fd = ::open(files::part(folder, job.game_id).c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC);
          if (file.fd < 0) {
            decided = stopped(Stopped::io(std::strerror(errno)));
            return false;
          }
          // Counting goes on from the kept bytes, so the progress, the size cap and the final
          // comparison with total all concern the whole file.
          received = resume->offset;
          break;
        }
        case 404:
        case 410:
          decided = stopped(Stopped::gone());
          return false;
        case 416: {
          // Nothing past the part: when the file is as long as the part, the
          // part is the whole of it (the end came before its check).
          auto range = visible(head, "content-range");
          auto complete = range ? parse_unsatisfied_range(*range) : std::nullopt;
          if (resume && complete && *complete == resume->offset) {
            common::log::info(kTarget, "a kept part holds the whole demo", {{"id", job.game_id}});
            // An empty end has the verdict Ok, so the part goes on to the check without another
            // byte being fetched.
            decided = RequestEnd{};
            return false;
          }
          decided = RequestEnd{Verdict::Restart, std::nullopt};
          return false;
        }
        default:
        refused: {
          common::log::info(kTarget, "the replay host refused the demo",
                            {{"status", std::to_string(head.status)}, {"id", job.game_id}});
          auto k = files::kept(folder, job.game_id);
          // Other statuses, such as 503, keep the part and count as an http stop, so they are
          // tried again after a pause.
          decided = stopped(Stopped::http(k ? k->bytes : 0, k ? k->total : std::nullopt));
          return false;
        }
      }
      report(Phase::downloading, received, total);
      return true;
    };
    req.body_sink = [&](const contract::http::Response&, std::string_view piece) {
      last = Clock::now();
      std::uint64_t n = piece.size();
      // Stops at the largest value instead of wrapping round to a small sum that would pass the
      // cap below. The cap is tested before writing, so the part does not grow past it, even when
      // no length was announced.
      std::uint64_t after = received > UINT64_MAX - n ? UINT64_MAX : received + n;
      if (after > lim.max_download_bytes) {
        decided = stopped(Stopped::too_large());
        return false;
      }
      // A write may take only some of the bytes, so the rest is offered again; one interrupted by
      // a signal is simply repeated.
      while (!piece.empty()) {
        ssize_t w = ::write(file.fd, piece.data(), piece.size());
        if (w < 0) {
          if (errno == EINTR) continue;
          decided = stopped(Stopped::io(std::strerror(errno)));
          return false;
        }
        piece.remove_prefix(static_cast<std::size_t>(w));
      }
      // Moves on only when the whole piece is written, so the count does not run ahead of the
      // file.
      received = after;
      report(Phase::downloading, received, total);
      return true;
    };

    auto answer = client_->perform(req);
    if (ending.stop_requested()) {
      // Its task ends with Cancelled: what is kept must be on the disk (a
      // part that came whole is the next start's finished download).
      if (file.fd >= 0) ::fsync(file.fd);
      return stopped(Stopped::http(received, total));
    }
    if (decided) return *decided;
    // No head came, so this request added nothing to the part. The counts in these stops are not
    // final: fetch_in_hand reads them again from the disk.
    if (!answer || !head_seen) {
      if (why == Why::Cancel) return stopped(Stopped::cancelled());
      if (why == Why::Deadline) return stopped(Stopped::http(resume ? resume->offset : 0, std::nullopt));
      if (why == Why::Quiet) return stopped(Stopped::http(0, std::nullopt));
      common::log::info(kTarget, "the replay host did not answer",
                        {{"error", answer ? std::string("no answer") : answer.error().text}, {"id", job.game_id}});
      return stopped(Stopped::http(0, std::nullopt));
    }
    if (answer->body_error) {
      if (why == Why::Cancel) return stopped(Stopped::cancelled());
      if (why == Why::Deadline)
        common::log::info(kTarget, "a download ran out of time", {{"id", job.game_id}});
      else if (why == Why::Quiet)
        common::log::info(kTarget, "a download stalled", {{"id", job.game_id}});
      else
        common::log::info(kTarget, "a download was cut off",
                          {{"error", answer->body_error->text}, {"id", job.game_id}});
      // The head had come and the body broke off. The bytes written so far stay in the part, and
      // the next try resumes after them.
      return stopped(Stopped::http(received, total));
    }
    // Some write errors show only when the data is forced to the disk; they have to surface before
    // the part is called complete.
    if (::fsync(file.fd) != 0) return stopped(Stopped::io(std::strerror(errno)));
    // A body can end early without an error: 4000 of 5000 bytes is an http stop and is resumed.
    // With no total known, the end of the body is taken as the end of the file and the check has
    // to judge it.
    if (total && received < total) return stopped(Stopped::http(received, total));
    return RequestEnd{};
  };

  bool restarted = false;
  for (;;) {
    RequestEnd result;
    try {
      auto sending = blocking(request);
      result = co_await sending;
    } catch (const Cancelled&) {
      throw;  // the part and its meta stay for the next start
    } catch (const std::exception& e) {
      co_return std::unexpected(Stopped::io(e.what()));
    }
    if (result.verdict == Verdict::Ok) co_return std::expected<void, Stopped>{};
    if (result.verdict == Verdict::Stop) co_return std::unexpected(*result.stop);
    // A second Restart comes from a request that had no part to resume, so asking once more would
    // change nothing. This also keeps the loop to two requests.
    if (restarted) co_return std::unexpected(held());
    restarted = true;
    files::remove_pair(folder, job.game_id);
  }
}

}  // namespace tovrin::core::matches::download
