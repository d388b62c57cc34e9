// Pages that start a program (the browser, Steam, the arena editor) start it
// on the blocking pool: while starts are slow (a fork of a large process on
// a busy machine), as many of them as the page server has workers leave it
// answering other pages.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/ports/ports.hpp"
#include "core/tests/signed_in_pages.hpp"

namespace tovrin::core {
namespace {

using namespace std::chrono_literals;

// Holds every start until it is opened.
class Gate {
 public:
  // Counts the caller before it waits, so entered() can see starts that are still held. The wait
  // lets go of the mutex, which lets further starts come in. Once the gate is open a caller is
  // counted and passes straight through.
  void pass() {
    std::unique_lock lock(mutex_);
    ++entered_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  // True as soon as n starts have come in since the last close(), false when 60 seconds pass
  // first, so a start that never begins fails the test rather than hanging it.
  bool entered(int n) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, 60s, [&] { return entered_ >= n; });
  }
  void open() {
    std::lock_guard lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }
  // Also sets the count back to zero. Call it only when no start is waiting: one that has not yet
  // woken would find the gate shut again.
  void close() {
    std::lock_guard lock(mutex_);
    open_ = false;
    entered_ = 0;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int entered_ = 0;
  bool open_ = false;
};

// Stands in for the real opener: each call waits at the gate, then reports success without
// starting anything.
class GatedOpener final : public ports::Opener {
 public:
  explicit GatedOpener(Gate& gate) : gate_(gate) {}
  std::expected<void, std::string> open(const std::string&) override {
    gate_.pass();
    return {};
  }
  std::expected<void, std::string> open_steam_install() override {
    gate_.pass();
    return {};
  }
  std::expected<void, std::string> open_steam_connect(const std::string&, std::uint16_t,
                                                      const std::optional<std::string>&) override {
    gate_.pass();
    return {};
  }

 private:
  // A reference, so the opener and the editor wait at the same gate and one open() lets both go.
  Gate& gate_;
};

class GatedEditor final : public ports::Editor {
 public:
  explicit GatedEditor(Gate& gate) : gate_(gate) {}
  std::expected<void, ports::EditorError> start() override {
    gate_.pass();
    return {};
  }
  std::expected<void, ports::EditorError> open_demo(const std::filesystem::path&, std::uint32_t, std::optional<std::uint64_t>,
                                                    std::optional<std::uint32_t>) override {
    gate_.pass();
    return {};
  }
  std::expected<void, ports::EditorError> open_arena(const std::string&) override {
    gate_.pass();
    return {};
  }
  bool can_install() const override { return false; }
  Task<std::expected<void, std::string>> install() override {
    // Ends at once with the refusal and never touches the gate, in keeping with can_install().
    co_return std::unexpected(std::string(ports::kCannotInstallEditor));
  }

 private:
  Gate& gate_;
};

class ProgramStarts : public test_pages::SignedInPages {};

TEST_F(ProgramStarts, pages_that_start_a_program_hold_no_page_worker) {
  Gate gate;
  state->opener = std::make_shared<GatedOpener>(gate);
  *state = std::move(*state).with_editor(std::make_shared<GatedEditor>(gate));
  serve();
  struct Row {
    const char* what;
    std::string target, body;
  };
  const Row rows[] = {
      {"the arena editor", "/editor/open", "next=%2Fdashboard"},
      {"an arena in the editor", "/editor/open", "arena=mirage-a-site-7&next=%2Fdashboard"},
      {"the browser for a creator's account", "/dashboard/creator/connect/twitch", ""},
      {"Steam's install of the game", "/setup/cs2/install", ""},
      {"the browser for the sign-in", "/login/steam", ""},
  };
  for (const auto& row : rows) {
    // Shuts the gate the previous row left open and clears its count; otherwise entered(2) would
    // be true before this row had started anything.
    gate.close();
    // As many held starts as the page server has workers (two).
    std::vector<int> statuses(2, 0);
    std::vector<std::thread> starts;
    // Each post blocks until its reply, hence a thread for each. Every thread writes its own slot
    // of a vector that is not resized, so the references stay valid and need no lock.
    for (auto& status : statuses)
      starts.emplace_back([&, target = row.target, body = row.body] { status = post(target, body).status; });
    // Kept for later instead of asserted here: returning now would destroy threads that are still
    // joinable, which ends the whole program.
    const bool held = gate.entered(2);
    // A page asked meanwhile is answered.
    const auto other = get("/no/such/page");
    // Must come before the joins, as the held posts get their replies only after the gate opens.
    gate.open();
    for (auto& start : starts) start.join();
    ASSERT_TRUE(held) << row.what << ": the second start never began while the first was held";
    // A 404 is answer enough; a request left waiting would come back with status 0.
    EXPECT_EQ(other.status, 404) << row.what << ": no answer while two starts were held (" << other.ended << ")";
    for (int status : statuses) EXPECT_EQ(status, 303) << row.what;
  }
}

}  // namespace
}  // namespace tovrin::core
