// The answer to a page's asks: each ask's state from the entry's folder,
// the document fetches it needs, and the render jobs it queues. Each step
// takes one lock for a short section; no two are held together here.
#include <algorithm>
#include <system_error>

#include "core/showcase/inner.hpp"

namespace tovrin::core::showcase {
namespace {

namespace fs = std::filesystem;
using state::ShowcaseState;
using state::Status;

// The error_code overload makes a missing or unreadable place count as no file instead of
// throwing.
bool is_file(const fs::path& place) {
  std::error_code ec;
  return fs::is_regular_file(place, ec);
}

// One fetch per arena: the highest revision asked, a fetch without a
// revision only when none was named; arenas in descending order.
void order_fetches(std::vector<WantedDocument>& fetches) {
  // Pairs compare by arena first and then by revision, where an empty optional sorts below any
  // number. For one arena asked with none, 3 and 7, the reversed order is 7, 3, none, so
  // std::unique keeps 7.
  std::sort(fetches.begin(), fetches.end());
  std::reverse(fetches.begin(), fetches.end());
  auto last = std::unique(fetches.begin(), fetches.end(),
                          [](const WantedDocument& a, const WantedDocument& b) { return a.first == b.first; });
  fetches.erase(last, fetches.end());
}

}  // namespace

std::pair<std::vector<ShowcaseState>, std::vector<WantedDocument>> Inner::answer(const Context& context,
                                                                                 const Digest& digest,
                                                                                 const std::vector<Ask>& asks) {
  // An unknown running state is not equal to false either, so it leaves active unset and
  // unfinished entries read as paused.
  const bool active = game->running() == std::optional<bool>(false);
  std::vector<ShowcaseState> states;
  std::vector<WantedDocument> fetches;
  std::vector<std::string> ready;
  states.reserve(asks.size());
  for (const auto& ask : asks) states.push_back(answer_one(context, digest, ask, active, fetches, ready));
  // Entries found ready are touched together after the loop, so the index is saved once per call
  // and not once per ask.
  if (!ready.empty() && layout) {
    auto shared = index();
    for (const auto& name : ready) shared->touch(name);
    shared->save(layout->root());
  }
  order_fetches(fetches);
  return {std::move(states), std::move(fetches)};
}

// Works through the ask in stages, each able to end it: availability, the account's right to the
// arena, the choice of revision, recorded failures, the entry on disk, and last the queue. Fetches
// and ready names are only appended to the caller's lists; answer acts on them afterwards.
ShowcaseState Inner::answer_one(const Context& context, const Digest& digest, const Ask& ask, bool active,
                                std::vector<WantedDocument>& fetches, std::vector<std::string>& ready) {
  auto bare = [&](Status status, std::optional<Reason> reason = std::nullopt) {
    return ShowcaseState::bare(ask.arena, ask.lineup, status, reason);
  };
  if (!layout) return bare(Status::off);
  if (auto reason = work()->unavailable) return bare(Status::unavailable, reason);

  bool not_found = false;
  bool given = false;
  {
    auto held = access();
    not_found = held->not_found.contains({digest, ask.arena});
    auto shown_set = held->shown.find(digest);
    given = shown_set != held->shown.end() && shown_set->second.contains(ask.arena);
  }
  if (not_found) return bare(Status::unavailable, Reason::NotFound);
  // A document on disk may have been fetched for another account, so this account waits for its
  // own fetch even when the files are there.
  if (!given) {
    fetches.emplace_back(ask.arena, ask.revision);
    return bare(Status::preparing);
  }

  std::optional<std::int32_t> stored;
  for (std::int32_t revision : layout->document_revisions(ask.arena))
    if (!stored || revision > *stored) stored = revision;

  std::optional<std::int32_t> chosen;
  {
    auto held = access();
    const bool busy = std::any_of(held->fetching.begin(), held->fetching.end(),
                                  [&](const auto& pair) { return pair.second == ask.arena; });
    // With 5 asked and 7 stored, 7 is used without a fetch. With 5 asked and 3 stored, a fetch is
    // wanted and the ask stays preparing; 3 stands in only once tried records that 5 was fetched
    // for and did not arrive.
    if (ask.revision) {
      const std::int32_t asked = *ask.revision;
      if (is_file(layout->document(ask.arena, asked))) {
        chosen = asked;
      } else if (busy || (stored && *stored > asked)) {
        if (stored && *stored > asked) chosen = stored;
      } else if (held->tried.contains({ask.arena, asked})) {
        chosen = stored;
      } else {
        fetches.emplace_back(ask.arena, asked);
      }
    } else {
      // The stored revision is served at once, and a fetch to confirm it goes along until one has
      // succeeded.
      if (!held->confirmed.contains(ask.arena) && !busy) fetches.emplace_back(ask.arena, std::nullopt);
      chosen = stored;
    }
  }

  if (!chosen) {
    auto held = access();
    // An unusable revision at or above the asked one means waiting will not help, so the page
    // hears of a refusal.
    const bool refused = std::any_of(held->unusable.begin(), held->unusable.end(), [&](const auto& pair) {
      return pair.first == ask.arena && (!ask.revision || pair.second >= *ask.revision);
    });
    return refused ? bare(Status::unavailable, Reason::Refused) : bare(Status::preparing);
  }

  const std::int32_t revision = *chosen;
  const fs::path folder = layout->entry_dir(context.build, context.renderer, ask.arena, revision, ask.lineup);
  const std::string name = layout->relative(folder);
  if (ask.part != Part::poster) work()->wanted[name] = context.now;

  ShowcaseState answer = bare(Status::preparing);
  answer.key = cache::key(context.build, context.renderer, revision);
  {
    auto shared = index();
    if (auto failed = shared->failed.find(name); failed != shared->failed.end()) {
      answer.status = Status::unavailable;
      answer.reason = failed->second;
      return answer;
    }
  }
  {
    auto shared = work();
    if (auto failed = shared->failed_now.find(name); failed != shared->failed_now.end()) {
      answer.status = Status::unavailable;
      answer.reason = failed->second;
      return answer;
    }
  }
  // An incomplete entry still hands over the pictures it has, then falls through to the queue for
  // the rest.
  if (auto entry = state::entry_state(folder, ask.part)) {
    answer.stills = std::move(entry->stills);
    answer.poster = std::move(entry->poster);
    answer.gameplay = std::move(entry->gameplay);
    if (entry->complete) {
      answer.status = Status::ready;
      ready.push_back(name);
      return answer;
    }
  }

  const EntryId id{ask.arena, ask.lineup, revision};
  auto shared = work();
  const bool running = shared->current && shared->current->first == id;
  // Relies on the order of Part's values: a running job for a later part counts as covering the
  // earlier ones.
  const bool covered = running && shared->current->second >= ask.part;
  // The lock from work() is held from this check until the job is queued, so two pages asking at
  // once cannot queue the same job twice.
  if (render.load() && shared->clearing == 0 && !covered && !shared->queue.has(id, ask.part)) {
    queue::Job job;
    job.id = id;
    job.folder = folder;
    job.name = name;
    job.document = layout->document(ask.arena, revision);
    job.install = context.install;
    job.build = context.build;
    job.part = ask.part;
    shared->queue.ask(std::move(job));
    wake.notify_all();
  }
  answer.status = active ? (running ? Status::rendering : Status::preparing) : Status::paused;
  return answer;
}

}  // namespace tovrin::core::showcase
