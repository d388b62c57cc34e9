// One render job through the helper: its start and hello when none runs, the
// job line, and the conversation under its time limits.
#include <limits>
#include <system_error>
#include <variant>

#include "common/log.hpp"
#include "core/showcase/worker.hpp"

namespace tovrin::core::showcase::worker {
namespace {

namespace fs = std::filesystem;
using Kind = Outcome::Kind;
using protocol::JobMessage;

constexpr std::string_view kTarget = "tovrin_launcher_core::showcase::worker";
// The longest single wait for a line; between waits the loops look at interruption and at their
// time limits, so a silent helper cannot hold them up.
constexpr auto kWait = std::chrono::milliseconds(100);
constexpr auto kHelloLimit = std::chrono::seconds(30);
constexpr auto kSilenceLimit = std::chrono::seconds(30);
constexpr auto kRiseLimit = std::chrono::seconds(60);
constexpr std::uint32_t kProgressFrames = 15;
constexpr std::uint32_t kAccountEvery = 150;

constexpr std::uint32_t kMaxCount = std::numeric_limits<std::uint32_t>::max();

// A limit of n s is passed when more than n - 1 whole seconds went by.
bool passed(Instant since, Instant now, std::chrono::seconds limit) {
  // The cast drops fractions: with a limit of 30 s, 29.9 s counts as 29 and is not passed, while
  // 30.0 s is.
  return std::chrono::duration_cast<std::chrono::seconds>(now - since) >= limit;
}

std::uint32_t saturating(std::uint64_t n) { return n > kMaxCount ? kMaxCount : static_cast<std::uint32_t>(n); }

std::string code_text(const std::optional<std::int32_t>& code) { return code ? std::to_string(*code) : "none"; }

Outcome outcome(Kind kind) { return Outcome{kind, std::nullopt}; }

// Starts a helper into the slot and waits for its hello; none once it was
// accepted.
std::optional<Outcome> hello(Inner& inner, ports::Clock& clock, Slot& slot) {
  auto process = inner.helper->start();
  if (!process) {
    common::log::warn(kTarget, "a render helper could not be started");
    return outcome(Kind::StartFailed);
  }
  {
    // The inner block gives the work lock back before interrupted takes it again below; the mutex
    // is not recursive, so holding it on would deadlock.
    auto work = inner.work();
    work->helper_running = true;
  }
  slot = std::move(process);
  const Instant start = clock.now();
  if (interrupted(inner)) {
    end(inner, slot);
    return outcome(Kind::Interrupted);
  }
  std::optional<protocol::Hello> said;
  while (!said) {
    // Counted from the start of the helper, not from its last line, so a helper that keeps sending
    // other lines still runs out of time.
    if (passed(start, clock.now(), kHelloLimit)) {
      common::log::warn(kTarget, "the render helper did not say hello within 30 s");
      end(inner, slot);
      return outcome(Kind::StartFailed);
    }
    auto got = slot->receive(kWait);
    if (std::holds_alternative<ports::HelperProcess::TimedOut>(got)) {
      if (interrupted(inner)) {
        end(inner, slot);
        return outcome(Kind::Interrupted);
      }
      continue;
    }
    if (const auto* ended = std::get_if<ports::HelperProcess::Ended>(&got)) {
      common::log::warn(kTarget, "the render helper ended before its hello", {{"code", code_text(ended->code)}});
      end(inner, slot);
      return outcome(Kind::StartFailed);
    }
    auto message = protocol::parse(std::get<std::string>(got));
    if (message)
      if (const auto* greeting = std::get_if<protocol::Hello>(&message->message)) {
        said = *greeting;
        continue;
      }
    common::log::debug(kTarget, "a line from the render helper before its hello");
  }
  const auto version = inner.helper->render_version();
  // A launcher that cannot tell its own render version counts as a mismatch too. This comes before
  // the error check, so a helper of another version is Broken even when it also reports that it
  // cannot draw.
  if (said->protocol != protocol::kProtocol || !version || said->renderer != *version) {
    common::log::error(kTarget, "the render helper is another version than the launcher",
                       {{"protocol", std::to_string(said->protocol)}, {"renderer", std::to_string(said->renderer)}});
    end(inner, slot);
    return outcome(Kind::Broken);
  }
  if (said->error) {
    common::log::warn(kTarget, "the render helper cannot draw",
                      {{"error", *said->error}, {"detail", said->detail.value_or("")}});
    end(inner, slot);
    return outcome(Kind::NoDevice);
  }
  common::log::info(kTarget, "a render helper started",
                    {{"adapter", said->adapter.value_or("")}, {"backend", said->backend.value_or("")}});
  // Reached after every check on the hello has passed, so a helper that starts but is then turned
  // away leaves the count as it was.
  inner.work()->start_failures = 0;
  return std::nullopt;
}

// The plan's clip frame total, when it gives one.
std::uint32_t planned_frames(const common::json::Value& plan) {
  const auto* gameplay = plan.find("gameplay");
  const auto* frames = gameplay ? gameplay->find("frames") : nullptr;
  // Plain digits only: "300" gives 300, while "12.5", "1e3" and "-4" give 0, the same as no number
  // at all. A digit string too large for 32 bits ends at kMaxCount.
  if (!frames || frames->kind != common::json::Kind::Number || frames->text.empty() ||
      frames->text.find_first_not_of("0123456789") != std::string::npos)
    return 0;
  auto n = common::json::unsigned_of(frames->text);
  return n ? saturating(*n) : kMaxCount;
}

// The state of one job's conversation, made anew for each job so that limits and progress never
// carry over. It holds references to run_job's arguments and must not outlive that call.
struct Talk {
  Inner& inner;
  ports::Clock& clock;
  Slot& slot;
  const queue::Job& job;
  std::uint64_t number;
  std::uint64_t generation;
  std::uint32_t mark;  // frame files that count as progress

  std::uint32_t planned = 0;
  std::uint32_t highest = 0;
  std::optional<Instant> rise{};
  bool progress = false;
  bool warned = false;
  std::uint32_t next_account = kAccountEvery;
  // The helper is still at work on this job when the job ends here.
  bool end_helper = false;

  void frames(std::uint32_t said) {
    // The helper's figure is capped by the plan: 500 said of 300 planned counts as 300. Before a
    // plan, or with one that names no frames, the count stays 0.
    const std::uint32_t count = std::min(said, planned);
    // The first report starts the rise clock even at 0 frames; after that only a new highest count
    // restarts it, so repeating a number does not put off kRiseLimit.
    if (count > highest || !rise) {
      rise = clock.now();
      highest = std::max(highest, count);
    }
    // A said count is not enough: the files must be on disk before the job counts as progressing
    // and the died marks are cleared. One failed look sets warned, which ends the checking for the
    // rest of this job.
    if (!progress && !warned && count >= mark) {
      const std::uint32_t present = frames_present(job.folder);
      if (present >= mark) {
        progress = true;
        inner.work()->died.clear();
      } else {
        common::log::warn(kTarget, "the render helper's frames are not there; no progress",
                          {{"said", std::to_string(count)}, {"present", std::to_string(present)}});
        warned = true;
      }
    }
    if (count >= next_account) {
      // The next multiple of 150 above the count: 310 gives (2 + 1) * 150 = 450. A jump over
      // several multiples thus leads to one accounting, and the 64-bit step keeps the product from
      // wrapping.
      next_account = saturating((std::uint64_t{count} / kAccountEvery + 1) * kAccountEvery);
      account(inner, job, clock.now(), generation);
    }
  }

  // The job's outcome, or none while the conversation goes on.
  std::optional<Outcome> on_message(const JobMessage& said) {
    return std::visit(
        [&](const auto& kind) -> std::optional<Outcome> {
          using T = std::decay_t<decltype(kind)>;
          if constexpr (std::is_same_v<T, protocol::message::Plan>) {
            planned = planned_frames(kind.plan);
            auto written = cache::write_whole(job.folder / "plan.json", common::json::write(kind.plan));
            if (!written) {
              common::log::warn(kTarget, "a showcase plan could not be written", {{"error", written.error().message}});
              // Its later lines would reach the next job's conversation.
              end_helper = true;
              return outcome(Kind::LocalFailure);
            }
          } else if constexpr (std::is_same_v<T, protocol::message::Frames>) {
            frames(kind.count);
          } else if constexpr (std::is_same_v<T, protocol::message::Done>) {
            // The helper's word is checked against the folder: Done needs an entry that reads as
            // complete for this part, otherwise the job is Incomplete.
            auto entry = state::entry_state(job.folder, job.part);
            return outcome(entry && entry->complete ? Kind::Done : Kind::Incomplete);
          } else if constexpr (std::is_same_v<T, protocol::message::Cancelled>) {
            return outcome(Kind::Cancelled);
          } else if constexpr (std::is_same_v<T, protocol::message::Failed>) {
            return failed(job.document, kind.code, kind.detail);
          }
          return std::nullopt;
        },
        said.kind);
  }

  Outcome run() {
    Instant heard = clock.now();
    for (;;) {
      // Asked before the time limits, so a job stopped for the game or for shutdown is Interrupted
      // and not taken for a Death.
      if (interrupted(inner)) return outcome(Kind::Interrupted);
      const Instant now = clock.now();
      if (passed(heard, now, kSilenceLimit)) {
        common::log::warn(kTarget, "the render helper said nothing for 30 s");
        return outcome(Kind::Death);
      }
      // Unset until the first frames message, so the time before it is bounded by the silence
      // limit alone.
      if (rise && passed(*rise, now, kRiseLimit)) {
        common::log::warn(kTarget, "the render helper's frames did not rise for 60 s");
        return outcome(Kind::Death);
      }
      auto got = slot->receive(kWait);
      if (std::holds_alternative<ports::HelperProcess::TimedOut>(got)) continue;
      if (const auto* ended = std::get_if<ports::HelperProcess::Ended>(&got)) {
        common::log::warn(kTarget, "the render helper ended during a job", {{"code", code_text(ended->code)}});
        // A missing code equals none of these numbers and falls through to Death.
        if (ended->code == 2 || ended->code == 3) return outcome(Kind::ComputerTrouble);
        if (ended->code == 101) return outcome(Kind::Panic);
        return outcome(Kind::Death);
      }
      auto message = protocol::parse(std::get<std::string>(got));
      // Such a line does not renew heard, so a helper that sends nothing else still passes the
      // silence limit.
      if (!message) {
        common::log::debug(kTarget, "a line from the render helper that is not the protocol's");
        continue;
      }
      const auto said = message->job();
      if (!said || *said != number) {
        common::log::warn(kTarget, "the render helper spoke of another job",
                          {{"said", said ? std::to_string(*said) : "none"}, {"job", std::to_string(number)}});
        return outcome(Kind::Death);
      }
      // From here on the message carries this job's number, which the get below relies on: it
      // throws when the variant holds something other than a JobMessage.
      heard = clock.now();
      if (auto result = on_message(std::get<JobMessage>(message->message))) return *result;
    }
  }
};

}  // namespace

bool interrupted(Inner& inner) {
  if (inner.work()->ending) return true;
  // No answer from the game watch counts as running, so rendering goes on only when the game is
  // known not to run.
  return inner.game->running() != std::optional<bool>(false);
}

std::uint32_t frames_present(const fs::path& folder) { return state::frames_on_disk(folder); }

// Turns the helper's failure into an outcome, the order deciding which cause wins: an unreadable
// job line first, then a document that is no longer a file, and only then the code. A code not
// named here becomes the plain Failed reason.
Outcome failed(const fs::path& document, std::string_view code, const std::optional<std::string>& detail) {
  if (detail && detail->starts_with("unreadable job")) {
    common::log::error(kTarget, "the render helper could not read the launcher's job line", {{"detail", *detail}});
    return outcome(Kind::Unreadable);
  }
  std::error_code ec;
  if (!fs::is_regular_file(document, ec)) return outcome(Kind::DocumentGone);
  if (code == "no_map") return Outcome{Kind::Failed, Reason::NoMap};
  if (code == "refused") return Outcome{Kind::Failed, Reason::Refused};
  return Outcome{Kind::Failed, Reason::Failed};
}

// Runs one job from its document check to its outcome. The document is looked at first so that a
// missing one does not cost a helper start. A helper already in the slot is used without a new
// hello.
Outcome run_job(Inner& inner, ports::Clock& clock, Slot& slot, const queue::Job& job, std::uint64_t number,
                std::uint64_t generation) {
  std::error_code ec;
  if (!fs::is_regular_file(job.document, ec)) return outcome(Kind::DocumentGone);
  if (!slot)
    if (auto refused = hello(inner, clock, slot)) return *refused;

  protocol::JobLine line{number,
                         job.install,
                         job.document,
                         job.id.lineup,
                         std::string(state::word(job.part)),
                         job.folder,
                         inner.layout ? inner.layout->scratch() : fs::path(),
                         protocol::kTexture};
  auto text = line.to_line();
  if (!text) {
    common::log::warn(kTarget, "a render job could not be written as a line");
    // Nothing has been sent yet, so the helper has no part in this failure and stays in the slot;
    // the same holds for the folder below.
    return outcome(Kind::LocalFailure);
  }
  fs::create_directories(job.folder, ec);
  if (ec) {
    common::log::warn(kTarget, "an entry's folder could not be made", {{"error", ec.message()}});
    return outcome(Kind::LocalFailure);
  }
  // Counted before the job is sent, so frames left by an earlier run are not taken for progress:
  // with 40 present the mark is 55.
  const std::uint32_t at_start = frames_present(job.folder);
  const std::uint32_t mark = saturating(std::uint64_t{at_start} + kProgressFrames);
  if (!slot->send(*text)) {
    common::log::warn(kTarget, "the render helper's input is closed");
    end(inner, slot);
    return outcome(Kind::StartFailed);
  }

  Talk talk{inner, clock, slot, job, number, generation, mark};
  Outcome result = talk.run();
  // Only a Death is softened by progress; Panic and ComputerTrouble keep their own kind however
  // many frames were made.
  if (result.kind == Kind::Death && talk.progress) result.kind = Kind::DeathAfterProgress;
  switch (result.kind) {
    case Kind::Death:
    case Kind::DeathAfterProgress:
    case Kind::ComputerTrouble:
    case Kind::Panic:
    case Kind::Interrupted:
      end(inner, slot);
      break;
    // Done, Incomplete, Cancelled and the kinds from failed leave the helper in the slot for the
    // next job. Only a plan that could not be written ends it here, as the helper is then still
    // busy.
    default:
      if (talk.end_helper) end(inner, slot);
  }
  return result;
}

}  // namespace tovrin::core::showcase::worker
