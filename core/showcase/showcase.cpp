/*
 * Answers which pictures exist for a player's arenas, serves their bytes, and handles the switch,
 * the clearing and the size of the cache. states leads the way: it reads the game's facts, has
 * prepare load the index for that build and start the worker thread, then answers and sets off
 * document fetches. picture serves just the arenas marked as shown to the player and the build
 * last prepared. Callers and worker share one Inner; prepared_lock keeps preparing and clearing
 * apart, and file work runs in blocking jobs.
 */
#include "core/showcase/showcase.hpp"

#include <pthread.h>

#include <algorithm>
#include <limits>
#include <system_error>
#include <thread>

#include "common/log.hpp"
#include "common/sha256.hpp"
#include "core/ports/ports.hpp"
#include "core/showcase/inner.hpp"
#include "core/showcase/record_forms.hpp"
#include "core/showcase/worker.hpp"

namespace tovrin::core::showcase {

struct Settings {
  bool render = true;
};

constexpr auto describe(common::record::Tag<Settings>) {
  using namespace common::record;
  return table("Settings", dflt("render", &Settings::render));
}

namespace {

namespace fs = std::filesystem;
using state::ShowcaseState;
using state::Status;

constexpr auto kEndWait = std::chrono::seconds(3);

// Gives every ask the same status, in the order asked, so the results still line up with the asks.
std::vector<ShowcaseState> all_bare(const std::vector<Ask>& asks, Status status,
                                    std::optional<Reason> reason = std::nullopt) {
  std::vector<ShowcaseState> out;
  out.reserve(asks.size());
  for (const auto& ask : asks) out.push_back(ShowcaseState::bare(ask.arena, ask.lineup, status, reason));
  return out;
}

// Lowers `clearing` again however the clear ends.
struct ClearingGuard {
  Inner& inner;
  // Runs on an exception too. The inner block releases the work lock before the waiters are woken,
  // so they do not wake just to block on it.
  ~ClearingGuard() {
    {
      auto work = inner.work();
      if (work->clearing > 0) --work->clearing;
    }
    inner.wake.notify_all();
  }
};

// With no layout, or when start fails, the shared index is left as it was.
void prepare_now(Inner& inner, const std::string& build, std::uint32_t renderer, bool end_first) {
  if (end_first) end_helper(inner);
  if (!inner.layout || !inner.layout->start(build, renderer)) return;
  // Loaded and saved as a local, so the shared index is held just for the final move and not
  // during the disk work.
  auto loaded = inner.load_index(build, renderer);
  loaded.save(inner.layout->root());
  *inner.index() = std::move(loaded);
}

void clear_now(Inner& inner) {
  {
    // Raised before the guard exists, so that its decrement always has an increment to undo. The
    // block must end before end_helper, which takes the same lock and waits on it.
    auto work = inner.work();
    ++work->clearing;
  }
  ClearingGuard guard{inner};
  end_helper(inner);
  {
    // The index is held from emptying the folder until the empty index is saved, so no one sees
    // old entries for deleted folders in between. The work lock is taken inside it; code that
    // needs both should keep that order.
    auto index = inner.index();
    if (inner.layout) inner.layout->clear();
    *index = cache::Index{};
    if (inner.layout) index->save(inner.layout->root());
    auto work = inner.work();
    work->queue.clear();
    // end_helper has already raised this once if the worker was started, so one clear moves it by
    // one or two. A comparison has to look for a change, not for a step of one.
    ++work->generation;
    work->failed_now.clear();
    work->wanted.clear();
    work->troubled.clear();
    work->trouble_counts.clear();
  }
  // shown and refused are left alone, so a player need not be shown an arena again before asking
  // for its pictures.
  auto access = inner.access();
  access->held.clear();
  access->unusable.clear();
  access->tried.clear();
  access->confirmed.clear();
}

void start_worker(const std::shared_ptr<Inner>& inner, std::shared_ptr<ports::Clock> clock) {
  try {
    // The thread is detached and never joined, so it holds its own shared handle; Inner lives on
    // for it even after the Showcase is gone.
    std::thread thread([inner, clock = std::move(clock)] {
      ::pthread_setname_np(::pthread_self(), "showcase");
      worker::run(inner, clock);
    });
    thread.detach();
  } catch (const std::system_error& e) {
    common::log::error(kTarget, "the showcase's worker could not be started", {{"error", e.what()}});
    // Lowering started makes end_helper return at once instead of waiting for a thread that does
    // not exist, and lets the next prepare try again.
    auto work = inner->work();
    work->started = false;
    work->unavailable = Reason::Failed;
  }
}

// The picture's file in the entry folder, when the plan names it.
std::optional<std::string> picture_bytes(const fs::path& folder, const Picture& picture) {
  auto plan = state::read_plan(folder);
  if (!plan) return std::nullopt;
  fs::path file;
  if (picture.kind == Picture::Kind::Frame) {
    // Frames count from zero: a clip of 90 has 0 to 89, and 90 gives none.
    if (!plan->gameplay || picture.frame >= plan->gameplay->frames) return std::nullopt;
    std::string number = std::to_string(picture.frame);
    // Pads to six digits, so frame 42 is "000042.jpg". The size test also keeps the subtraction
    // from wrapping for longer numbers.
    if (number.size() < 6) number.insert(0, 6 - number.size(), '0');
    file = folder / "gameplay" / (number + ".jpg");
  } else {
    // The caller's id becomes part of a file name only after it equals the id of a planned still.
    const bool planned = std::any_of(plan->stills.begin(), plan->stills.end(),
                                     [&](const protocol::PlanStill& s) { return s.id == picture.id; });
    if (!planned) return std::nullopt;
    file = folder / (picture.id + (picture.kind == Picture::Kind::Thumbnail ? ".thumb.jpg" : ".jpg"));
  }
  auto bytes = common::read_file(file);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

}  // namespace

// The token's SHA-256 digest stands for the player as the key in the shown, refused and not-found
// marks.
Account::Account(contract::RequestContext context, std::string_view token)
    : context(std::move(context)), digest(common::Sha256::of(token)) {}

void end_helper(Inner& inner) {
  auto work = inner.work();
  // Without a worker nobody would lower ending, and the wait below would run its full time.
  if (!work->started) return;
  work->queue.clear();
  work->ending = true;
  ++work->generation;
  inner.wake.notify_all();
  // The wait releases the lock so that the worker can get on. After a timeout the call returns all
  // the same, with ending still set.
  inner.wake.wait_for(work.lock, kEndWait, [&] { return !work->ending; });
}

bool Inner::shown(const Digest& digest, const std::string& arena) {
  auto held = access();
  // find, unlike the subscript, adds no empty set for a player not seen before.
  auto found = held->shown.find(digest);
  return found != held->shown.end() && found->second.contains(arena);
}

void Inner::mark_shown(const Digest& digest, const std::string& arena) {
  auto held = access();
  // A fresh showing lifts the refusal for the player as a whole, but the not-found mark for this
  // arena alone.
  held->refused.erase(digest);
  held->not_found.erase({digest, arena});
  held->shown[digest].insert(arena);
}

// Needs a layout, which prepare_now has checked. Changes the returned index only; saving it is
// left to the caller.
cache::Index Inner::load_index(std::string_view build, std::uint32_t renderer) {
  const fs::path& root = layout->root();
  auto index = cache::Index::read(root);
  if (!index) {
    std::error_code ec;
    // Both cases rebuild; the test just picks between a plain note and a warning.
    if (!fs::exists(root / "index.json", ec)) common::log::info(kTarget, "the showcase has no index yet; built from the folders");
    else common::log::warn(kTarget, "the showcase's index is unreadable; rebuilt");
    index = layout->rebuild_index(build, renderer);
  }
  // For build "1234" and renderer 2 this is "1234/r2/". The closing slash keeps renderer 21 from
  // matching.
  const std::string prefix = std::string(build) + "/r" + std::to_string(renderer) + "/";
  std::erase_if(index->entries, [&](const auto& entry) {
    if (!entry.first.starts_with(prefix)) return true;
    auto folder = layout->absolute(entry.first);
    std::error_code ec;
    // With the error code the test does not throw, and a folder that cannot be examined counts as
    // gone.
    return !folder || !fs::is_directory(*folder, ec);
  });
  // Failed entries are sorted out by prefix alone, with no look at the disk.
  std::erase_if(index->failed, [&](const auto& entry) { return !entry.first.starts_with(prefix); });
  return std::move(*index);
}

std::shared_ptr<Showcase> Showcase::create(std::shared_ptr<ports::RenderHelper> helper,
                                           std::shared_ptr<ports::GameWatch> watch,
                                           const std::optional<fs::path>& data_folder) {
  std::optional<cache::Layout> layout;
  std::optional<fs::path> folder;
  // Stays true with no data folder, no settings file, or a file that does not read.
  bool render = true;
  if (data_folder) {
    folder = *data_folder / "showcase";
    layout.emplace(*folder);
    if (auto text = common::read_file(*folder / "settings.json"))
      if (auto settings = contract::read_body<Settings>(*text)) render = settings->render;
  }
  auto inner = std::make_shared<Inner>(std::move(layout), std::move(helper), std::move(watch), render);
  return std::make_shared<Showcase>(std::move(inner), std::move(folder));
}

const ports::RenderHelper* Showcase::helper() const { return inner_->helper.get(); }

bool Showcase::render() const { return inner_->render.load(); }

bool Showcase::can_render() const {
  return inner_->layout && inner_->helper && inner_->helper->render_version() && render();
}

Task<std::vector<ShowcaseState>> Showcase::states(Services services, const Account& account, std::vector<Ask> asks,
                                                  bool mark) const {
  // The local handle keeps Inner alive while the coroutine is suspended. account is a reference
  // used after suspension, so the caller has to keep it alive until the task ends.
  auto inner = inner_;
  if (!inner->layout || !inner->helper->render_version() || !inner->render.load())
    co_return all_bare(asks, Status::off);
  // Done before the game is looked at, so arenas count as shown even when the answer turns out to
  // be unavailable; while rendering is off nothing is marked.
  if (mark)
    for (const auto& ask : asks) inner->mark_shown(account.digest, ask.arena);
  if (!inner->helper->render_version()) co_return all_bare(asks, Status::unavailable, Reason::NoInstall);

  auto game = services.game;
  auto facts_job = [game] { return std::optional<GameFacts>(game()); };
  const std::optional<GameFacts> no_facts;
  const auto found = co_await blocking_or(facts_job, no_facts);
  // The build goes on to form folder names and picture keys, so its text is checked before
  // anything uses it.
  if (!found || !found->build || !found->ready || !cache::is_sound_build(*found->build) || !found->install)
    co_return all_bare(asks, Status::unavailable, Reason::NoInstall);
  const Context context{*found->build, *found->install, services.clock->now(), *inner->helper->render_version()};

  // Awaited before answering, so that the index has been switched to this build by then.
  if (auto renderer = inner->helper->render_version()) co_await prepare(context.build, *renderer, services.clock);

  using Answered = std::pair<std::vector<ShowcaseState>, std::vector<WantedDocument>>;
  const Digest digest = account.digest;
  // context and asks are captured by reference into this coroutine's frame, so the job has to be
  // awaited here and must not outlive it.
  auto answer_job = [inner, &context, digest, &asks] { return std::optional<Answered>(inner->answer(context, digest, asks)); };
  const std::optional<Answered> panicked;
  auto answered = co_await blocking_or(answer_job, panicked);
  if (!answered) {
    common::log::error(kTarget, "answering the showcase's states panicked");
    co_return all_bare(asks, Status::unavailable, Reason::Failed);
  }
  Runtime* runtime = co_await current_runtime();
  const auto now = services.clock->now();
  for (auto& [arena, revision] : answered->second)
    fetch_later(*runtime, services.api, account, std::move(arena), revision, now);
  co_return std::move(answered->first);
}

Task<void> Showcase::prepare(std::string build, std::uint32_t renderer, std::shared_ptr<ports::Clock> clock) const {
  auto inner = inner_;
  {
    // Held across the whole blocking job: a second call for the same build waits, then finds it
    // prepared and skips the work.
    auto held = co_await inner->prepared_lock.lock();
    if (inner->prepared != build) {
      // The first preparation has no earlier build whose helper would need ending.
      const bool end_first = inner->prepared.has_value();
      // A failure of the preparation is ignored: the build counts as prepared.
      auto job = [inner, build, renderer, end_first] {
        prepare_now(*inner, build, renderer, end_first);
        return true;
      };
      const bool failed = false;
      co_await blocking_or(job, failed);
      inner->prepared = build;
    }
  }
  bool started = false;
  {
    auto work = inner->work();
    // The exchange under the lock lets one of several concurrent callers see false, so a single
    // worker is started.
    started = std::exchange(work->started, true);
  }
  if (!started) start_worker(inner, std::move(clock));
}

std::expected<void, std::string> Showcase::set_render(bool on) const {
  {
    // The flag and the queue change under one lock, so nobody holding it sees rendering off with
    // old jobs still queued. It is released before end_helper takes it again.
    auto work = inner_->work();
    inner_->render.store(on);
    if (!on) work->queue.clear();
  }
  inner_->wake.notify_all();
  if (!on) showcase::end_helper(*inner_);
  if (!inner_->layout) return {};
  std::error_code ec;
  fs::create_directories(inner_->layout->root(), ec);
  // create_directories also returns false for a folder that already exists, so the error code is
  // what tells a failure.
  if (ec) return std::unexpected("could not create " + inner_->layout->root().string() + ": " + ec.message());
  std::string text;
  common::record::write_object<contract::detail::Dialect>(Settings{on}, text);
  auto written = cache::write_whole(inner_->layout->root() / "settings.json", text);
  if (!written) return std::unexpected(written.error().message);
  return {};
}

Task<void> Showcase::clear() const {
  auto inner = inner_;
  auto held = co_await inner->prepared_lock.lock();
  // Makes the next states call load the index anew. It also makes that preparation skip ending the
  // helper, which clear_now does already. The lock is kept to the end, so no preparation runs in
  // the middle of a clear.
  inner->prepared.reset();
  auto job = [inner] {
    clear_now(*inner);
    return true;
  };
  const bool failed = false;  // ignored: the guard has restored `clearing`
  co_await blocking_or(job, failed);
}

Task<std::optional<std::uint64_t>> Showcase::size() const {
  if (!inner_->layout) co_return std::nullopt;
  const fs::path root = inner_->layout->root();
  auto job = [root] {
    // Counts from the saved index rather than the shared one; an index that does not read adds
    // zero.
    auto index = cache::Index::read(root);
    const std::uint64_t indexed = index ? index->total() : 0;
    const std::uint64_t stored = cache::size_of(root / "documents");
    // Compares before adding, as the sum could wrap: with 10 bytes stored and an index total 5
    // below the maximum, the result is the maximum.
    return std::optional(indexed > std::numeric_limits<std::uint64_t>::max() - stored
                             ? std::numeric_limits<std::uint64_t>::max()
                             : indexed + stored);
  };
  const std::optional<std::uint64_t> unknown;
  co_return co_await blocking_or(job, unknown);
}

void Showcase::end_helper() const { showcase::end_helper(*inner_); }

bool Showcase::session_refused(const Account& account) const {
  return inner_->access()->refused.contains(account.digest);
}

Task<std::optional<std::string>> Showcase::picture(Account account, std::string arena,
                                                   std::optional<std::string> lineup, std::string key,
                                                   Picture picture) const {
  auto inner = inner_;
  if (!inner->layout || !inner->helper->render_version() || !inner->render.load()) co_return std::nullopt;
  // An arena not yet marked for this player gives none, the same answer as a missing picture.
  if (!inner->shown(account.digest, arena)) co_return std::nullopt;
  const auto renderer = inner->helper->render_version();
  std::optional<std::string> build;
  {
    // Waits out a running preparation or clear, then copies the build and lets go before any file
    // is read. After a clear there is no build, so no picture until the next preparation.
    auto held = co_await inner->prepared_lock.lock();
    build = inner->prepared;
  }
  if (!renderer || !build) co_return std::nullopt;
  // For build "1234" and renderer 2 the prefix is "1234-r2-", so the key "1234-r2-7" leaves "7" to
  // be read as the revision.
  const std::string prefix = *build + "-r" + std::to_string(*renderer) + "-";
  if (!key.starts_with(prefix)) co_return std::nullopt;
  auto revision = cache::read_revision(std::string_view(key).substr(prefix.size()));
  // Forming the key again and comparing lets just one spelling of each revision through.
  if (!revision || cache::key(*build, *renderer, *revision) != key) co_return std::nullopt;
  const fs::path folder = inner->layout->entry_dir(*build, *renderer, arena, *revision, lineup);
  auto job = [folder, picture] { return picture_bytes(folder, picture); };
  const std::optional<std::string> none;
  co_return co_await blocking_or(job, none);
}

}  // namespace tovrin::core::showcase
