// Demo downloads: the manager that queues the player's matches and runs one
// download at a time, and the download itself: asking the service for the
// demo's address, fetching it from the replay host with resume, checking it
// and handing it to the match library. Held in the application state.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "contract/records/values.hpp"
#include "core/matches/download/address.hpp"
#include "core/matches/download/files.hpp"
#include "core/matches/download/race.hpp"
#include "core/matches/download/stopped.hpp"
#include "core/runtime/async_mutex.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::contract::http {
class Client;
}
namespace tovrin::contract::client {
class ApiClient;
struct RequestContext;
}  // namespace tovrin::contract::client

namespace tovrin::core::matches {
class Matches;
}

namespace tovrin::core::matches::download {

struct Limits {
  std::vector<std::chrono::nanoseconds> retry_waits{std::chrono::seconds(2), std::chrono::seconds(5),
                                                    std::chrono::seconds(15)};
  std::chrono::nanoseconds step_timeout = std::chrono::seconds(30);
  std::chrono::nanoseconds download_deadline = std::chrono::seconds(1800);
  std::chrono::nanoseconds ask_deadline = std::chrono::seconds(120);
  std::chrono::nanoseconds ask_interval = std::chrono::seconds(2);
  std::chrono::seconds part_max_age{604800};
  std::uint64_t max_download_bytes = 536870912;
  std::uint64_t max_unpacked_bytes = 1073741824;
};

enum class Phase { resolving, downloading, checking };
std::string_view name_of(Phase phase);

struct Progress {
  contract::Uuid match_id;
  Phase phase = Phase::resolving;
  std::uint64_t received = 0;
  std::optional<std::uint64_t> total;
  bool operator==(const Progress&) const = default;
};

// {"match":..,"phase":..,"received":..,"total":..}, or null when absent.
std::string to_json(const std::optional<Progress>& progress);

struct Job {
  std::string game_id;  // the game's match id, 1 to 20 digits
  contract::Uuid match_id;
};

class Downloads {
 public:
  // With a folder, tidies it first. limits: the fixed ones unless a test
  // shortens them.
  static std::shared_ptr<Downloads> open(std::optional<std::filesystem::path> folder,
                                         std::shared_ptr<const contract::http::Client> client,
                                         std::shared_ptr<const ResolveHost> resolver, Limits limits = {});

  const Limits& limits() const { return limits_; }
  const std::optional<std::filesystem::path>& folder() const { return folder_; }

  void start(const contract::Uuid& match_id, std::string_view game_id);
  void cancel(const contract::Uuid& match_id, std::string_view game_id);
  Cancel begin(const contract::Uuid& match_id, Phase phase);
  void end(const contract::Uuid& match_id);
  void report(Phase phase, std::uint64_t received, std::optional<std::uint64_t> total);
  std::optional<Progress> progress() const;
  std::size_t queued() const;
  bool is_queued(const contract::Uuid& match_id) const;
  std::optional<Stopped> outcome(const contract::Uuid& match_id) const;
  std::optional<std::string> reported(const contract::Uuid& match_id) const;
  void remember(const std::vector<std::pair<contract::Uuid, std::string>>& pairs);
  std::optional<files::KeptPart> kept(std::string_view game_id) const;

  // The worker cycle: hands over finished files left in the folder, then
  // runs the queued downloads one by one. Every starter goes through here;
  // its lock keeps a second worker waiting until the first is done.
  Task<void> work(const contract::client::ApiClient& api, contract::client::RequestContext context,
                  std::shared_ptr<Matches> library, std::optional<std::uint64_t> player);

  // One download: the finished, checked demo's path or why it stopped.
  Task<std::expected<std::filesystem::path, Stopped>> download(const Job& job, const contract::client::ApiClient& api,
                                                               const contract::client::RequestContext& context,
                                                               Matches& library, Cancel cancel);
  // Gives a finished demo to the library; the library's match id. The
  // download of `downloading`, if given, ends once the library holds the
  // demo, so that its row goes from the download's state to the library's
  // with no moment between in which it offers the demo again.
  Task<std::expected<std::string, Stopped>> hand_over(Matches& library, std::filesystem::path path,
                                                      std::optional<std::uint64_t> player,
                                                      std::optional<contract::Uuid> downloading = std::nullopt);

  // The service's demo address.
  Task<std::expected<std::string, Stopped>> ask(const Job& job, const contract::client::ApiClient& api,
                                                const contract::client::RequestContext& context, Cancel cancel);
  // From the first attempt to the finished file.
  Task<std::expected<std::filesystem::path, Stopped>> fetch_in_hand(const std::filesystem::path& folder, const Job& job,
                                                                   const address::ReplayAddress& address,
                                                                   Cancel cancel);

 private:
  struct Current {
    contract::Uuid match_id;
    Phase phase = Phase::resolving;
    std::uint64_t received = 0;
    std::optional<std::uint64_t> total;
    std::shared_ptr<std::atomic<bool>> cancel;
  };
  struct Inner {
    std::optional<Current> current;
    std::vector<Job> queue;
    std::map<contract::Uuid, Stopped> outcomes;
    std::map<contract::Uuid, std::string> reported;
  };

  Downloads() = default;
  Task<std::expected<void, Stopped>> attempts(const std::filesystem::path& folder, const Job& job,
                                              const address::ReplayAddress& address, Cancel cancel);
  Task<std::expected<void, Stopped>> attempt(const std::filesystem::path& folder, const Job& job,
                                             const address::ReplayAddress& address, Clock::time_point deadline,
                                             Cancel cancel);
  std::optional<Job> take_job();
  void record(const Job& job, const std::expected<std::string, Stopped>& result);

  Limits limits_;
  std::optional<std::filesystem::path> folder_;
  std::shared_ptr<const contract::http::Client> client_;
  std::shared_ptr<const ResolveHost> resolver_;
  mutable std::mutex mutex_;
  Inner inner_;
  AsyncMutex work_lock_;
};

}  // namespace tovrin::core::matches::download
