/*
 * Reads the launcher's lines into a queue and serves the jobs from it one at a time. The function
 * read_lines pushes jobs and unreadable lines as events, while a cancel goes straight to the
 * shared slot and so can overtake jobs still queued. On the other end, serve_jobs pops events,
 * runs each job and writes its final line. The queue's mutex guards its contents and the two flags
 * that tell either end the other has gone. The worker keeps its opened scene between jobs, so jobs
 * on the same map need not open it again.
 */
#include "cs2-render/helper/jobs.hpp"

#include <cstdio>

#include <nlohmann/json.hpp>

#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "cs2-assets/install/install.hpp"
#include "cs2-render/helper/bounds.hpp"

namespace cs2_render::helper {
namespace {

namespace fs = std::filesystem;
using protocol::Failure;

constexpr std::size_t kKeptModels = 16;

struct Final {
  Failure code;
  std::string detail;
};

std::string shown(const std::string& path) { return common::utf8_lossy(path); }

// Runs the steps of one job; a final failure, or the outcome of the drawing.
std::variant<Final, Outcome> run_job(const protocol::Job& job, Worker& worker) {
  // A cancel that arrived while the job was still queued ends it before any file is read.
  if (worker.cancel->take(job.job)) return outcome::Cancelled{};
  auto text = common::read_file(job.document);
  if (!text)
    return Final{Failure::Failed, "reading " + shown(job.document) + ": " +
                                      (text.error().code ? text.error().code.message() : text.error().message)};
  if (!common::is_valid_utf8(*text)) return Final{Failure::Refused, bounds::not_utf8().text};
  // No map is open yet, so this first check runs without the map's box.
  auto arena = bounds::check(*text, std::nullopt);
  if (!arena) return Final{Failure::Refused, arena.error().text};
  if (job.lineup) {
    // This points into the checked arena, which must outlive it.
    const arena_format::parts::Lineup* lineup = nullptr;
    if (arena->lineups)
      for (const auto& l : *arena->lineups)
        if (l.id == *job.lineup) {
          lineup = &l;
          break;
        }
    if (!lineup) return Final{Failure::Failed, "the arena has no lineup " + *job.lineup + " to draw"};
    if (!lineup->stand_pos) return Final{Failure::Failed, "the lineup " + *job.lineup + " has no StandPos"};
  }
  const cs2_assets::Install install{fs::path(job.install)};
  std::error_code ec;
  if (!fs::is_directory(install.game_dir(), ec)) return Final{Failure::Failed, "no CS2 install at " + shown(job.install)};
  const auto pack = install.map_pack(arena->map);
  if (!pack || !fs::is_regular_file(*pack, ec)) return Final{Failure::NoMap, arena->map};
  if (!worker.gpu) return Final{Failure::Failed, "no_device"};

  // The open scene is reused only if install, map and texture all match.
  if (!worker.scene || !worker.scene->is(install.root, arena->map, job.texture)) {
    // The old scene is released before the next one opens, so the two are never held together. If
    // opening fails, the worker is left with no scene and the next job starts afresh.
    worker.scene.reset();
    worker.kept.reset();
    Lines& lines = *worker.lines;
    lines.stage(job.job, "map", 0);
    auto opened = scene::Scene::open(*worker.gpu, install, arena->map, job.texture, fs::path(job.scratch),
                                     [&](const std::string&, float frac) { lines.stage(job.job, "map", frac); });
    if (!opened) {
      // An open error without text is reported as a missing map.
      if (opened.error().text.empty()) return Final{Failure::NoMap, arena->map};
      return Final{Failure::Failed, opened.error().text};
    }
    worker.scene.emplace(std::move(*opened));
  }
  // Now that the map is open, the same text is checked again with its box. Using the text already
  // in memory means a change to the file in between has no effect.
  if (auto again = bounds::check(*text, worker.scene->map_bounds()); !again)
    return Final{Failure::Refused, again.error().text};
  nlohmann::ordered_json document;
  try {
    document = nlohmann::ordered_json::parse(*text);
  } catch (const nlohmann::json::exception& e) {
    return Final{Failure::Failed, "reading " + shown(job.document) + ": " + e.what()};
  }
  const JobContext context{job, *arena, document, *text, *worker.lines, *worker.cancel};
  return render(*worker.scene, context, worker.kept);
}

}  // namespace

bool Events::push(Event event) {
  std::lock_guard lock(mutex_);
  if (receiver_gone_) return false;
  queue_.push_back(std::move(event));
  changed_.notify_all();
  return true;
}

std::optional<Event> Events::pop() {
  std::unique_lock lock(mutex_);
  // The predicate covers spurious wakeups. Events still queued when the sender closes are
  // delivered first; only an empty queue with no sender ends the stream.
  changed_.wait(lock, [&] { return !queue_.empty() || sender_gone_; });
  if (queue_.empty()) return std::nullopt;
  Event e = std::move(queue_.front());
  queue_.pop_front();
  return e;
}

void Events::close_sender() {
  std::lock_guard lock(mutex_);
  sender_gone_ = true;
  changed_.notify_all();
}

void Events::close_receiver() {
  std::lock_guard lock(mutex_);
  // With the flag set, push returns false, which is how read_lines learns to stop.
  receiver_gone_ = true;
  queue_.clear();
}

std::optional<Event> unreadable(std::string_view line, const std::string& message) {
  // A line that still names its job becomes an event, so that job gets a failure as its answer.
  // Any other line is only logged.
  if (auto job = protocol::named_job(line)) return Unreadable{*job, "unreadable job: " + message};
  common::log::warn(kLog, "render helper: a line it cannot read (" + message + "): " + std::string(line));
  return std::nullopt;
}

void read_lines(std::istream& input, Events& events, CancelSlot& cancel) {
  std::string line;
  while (std::getline(input, line)) {
    // getline strips only the newline, so a line ending in CRLF still carries its carriage return.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (common::trim_white_space(line).empty()) continue;
    auto read = protocol::read_input(line);
    std::optional<Event> event;
    if (!read) {
      event = unreadable(line, read.error());
    } else if (const auto* c = std::get_if<protocol::Cancel>(&*read)) {
      cancel.set(c->job);
    } else {
      event = std::get<protocol::Job>(std::move(*read));
    }
    if (event && !events.push(std::move(*event))) break;
  }
  // Without this, pop would wait forever once the input has ended.
  events.close_sender();
}

// Returns 0 when the events run out. A fault in drawing returns 2 at once, with a message on
// stderr and no final line for that job.
int serve_jobs(Events& events, Worker& worker) {
  Lines& lines = *worker.lines;
  while (auto event = events.pop()) {
    if (const auto* u = std::get_if<Unreadable>(&*event)) {
      lines.finish(protocol::Failed{u->job, Failure::Failed, u->detail});
      continue;
    }
    const auto& job = std::get<protocol::Job>(*event);
    auto result = run_job(job, worker);
    protocol::Output final;
    if (const auto* f = std::get_if<Final>(&result)) {
      final = protocol::Failed{job.job, f->code, f->detail};
    } else {
      const auto& done = std::get<Outcome>(result);
      if (const auto* fault = std::get_if<outcome::Fault>(&done)) {
        std::fprintf(stderr, "render helper: job %llu: %s\n", static_cast<unsigned long long>(job.job),
                     fault->text.c_str());
        return 2;
      }
      if (std::holds_alternative<outcome::Done>(done)) final = protocol::Done{job.job};
      else if (std::holds_alternative<outcome::Cancelled>(done)) final = protocol::Cancelled{job.job};
      else final = protocol::Failed{job.job, Failure::Failed, std::get<outcome::Failed>(done).detail};
    }
    if (worker.scene) worker.scene->keep_models(kKeptModels);
    // The result is ignored: a cancel for this job that came too late to stop it is used up here,
    // before the final line goes out.
    worker.cancel->take(job.job);
    lines.finish(final);
  }
  return 0;
}

}  // namespace cs2_render::helper
