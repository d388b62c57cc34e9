// The showcase pictures service: stills and gameplay clips of arenas and
// lineups, made by the render helper process while the game is not
// running, kept in a cache folder within a byte budget, and handed to the
// training pages and the picture routes. One per program, shared by handle.
#pragma once

#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/runtime/task.hpp"
#include "core/showcase/state.hpp"

namespace tovrin::contract::client {
class ApiClient;
}
namespace tovrin::core {
class Runtime;
}
namespace tovrin::core::ports {
class Clock;
class GameWatch;
class RenderHelper;
class SetupStore;
}  // namespace tovrin::core::ports

namespace tovrin::core::showcase {

namespace documents {
struct ArenaDocument;
enum class DocumentError : std::uint8_t;
}  // namespace documents

struct Account;
struct Inner;

// What a states call learns of the game: its build (as the map art names
// its folders), the installation's root, and whether set-up is complete.
struct GameFacts {
  std::optional<std::string> build;
  std::optional<std::filesystem::path> install;
  bool ready = false;
};

// What the states and document calls use of the application: the service
// client, the clock and the game's facts (read on the blocking pool).
struct Services {
  std::shared_ptr<const contract::client::ApiClient> api;
  std::shared_ptr<ports::Clock> clock;
  std::function<GameFacts()> game;
};

// What a picture address names.
struct Picture {
  enum class Kind : std::uint8_t { Still, Thumbnail, Frame };
  Kind kind = Kind::Still;
  std::string id;          // a still's id
  std::uint32_t frame = 0;  // a clip frame's number
};

class Showcase {
 public:
  // Over the folder "showcase" of the data folder (none: every ask "off");
  // reads "settings.json", starts nothing.
  static std::shared_ptr<Showcase> create(std::shared_ptr<ports::RenderHelper> helper,
                                          std::shared_ptr<ports::GameWatch> watch,
                                          const std::optional<std::filesystem::path>& data_folder);

  // One state per ask, in order. `mark` when the caller has just had these
  // arenas from the service for this player (the pages); the states route
  // passes false. May prepare the cache, start the worker thread, queue
  // jobs and background document fetches.
  Task<std::vector<state::ShowcaseState>> states(Services services, const Account& account,
                                                 std::vector<state::ShowcaseAsk> asks, bool mark) const;

  // Whether pictures are made: on unless "settings.json" says off.
  bool render() const;
  // Off drops the queue and ends the render helper; writes "settings.json"
  // with a folder. The error's text when it could not be written (the
  // setting holds for this run all the same). Blocking.
  std::expected<void, std::string> set_render(bool on) const;
  // Ends the render helper and empties the folder (but its settings), the
  // index and the run's marks.
  Task<void> clear() const;
  // The indexed entries' bytes and the stored documents'; none without a
  // folder or when the count fails.
  Task<std::optional<std::uint64_t>> size() const;
  // Asks the worker to end the render helper; waits for it up to 3 s.
  void end_helper() const;
  // The service refused this player's session on a document fetch.
  bool session_refused(const Account& account) const;
  // The bytes of a picture that this player may see and the current build,
  // renderer and revision name (the key); none otherwise.
  Task<std::optional<std::string>> picture(Account account, std::string arena, std::optional<std::string> lineup,
                                           std::string key, Picture picture) const;

  // The arena's document for a page: fetched within 10 s, else the copy
  // kept for this player.
  Task<std::expected<std::shared_ptr<const documents::ArenaDocument>, documents::DocumentError>> document(
      Services services, const Account& account, std::string arena) const;
  // Only what is held or stored, never fetched.
  Task<std::shared_ptr<const documents::ArenaDocument>> held_document(std::string arena, std::int32_t revision) const;
  // A background fetch of the arena's document for this player, at most one
  // per player and arena at a time, none within 30 s of a failed one.
  void fetch_later(Runtime& runtime, std::shared_ptr<const contract::client::ApiClient> api, const Account& account,
                   std::string arena, std::optional<std::int32_t> revision,
                   std::chrono::steady_clock::time_point now) const;

  // The showcase folder; none without a data folder.
  const std::optional<std::filesystem::path>& folder() const { return folder_; }
  const ports::RenderHelper* helper() const;
  // A folder, a render helper that reports a version, and rendering on.
  bool can_render() const;

  const std::shared_ptr<Inner>& inner() const { return inner_; }

  Showcase(std::shared_ptr<Inner> inner, std::optional<std::filesystem::path> folder)
      : inner_(std::move(inner)), folder_(std::move(folder)) {}

 private:
  Task<void> prepare(std::string build, std::uint32_t renderer, std::shared_ptr<ports::Clock> clock) const;

  std::shared_ptr<Inner> inner_;
  std::optional<std::filesystem::path> folder_;
};

}  // namespace tovrin::core::showcase
