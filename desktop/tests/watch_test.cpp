#include <gtest/gtest.h>

#include "desktop/game/watch.hpp"

namespace tovrin::desktop::game::watch {
namespace {

// A process table the test writes; it counts how often each step ran.
class Table final : public ProcessList {
 public:
  std::vector<std::pair<Entry, std::vector<std::string>>> rows;
  int refreshes = 0;
  std::vector<std::uint32_t> asked;
  void refresh() override { ++refreshes; }
  std::vector<Entry> entries() const override {
    std::vector<Entry> out;
    for (const auto& [entry, args] : rows) out.push_back(entry);
    return out;
  }
  void refresh_arguments(const std::vector<std::uint32_t>& pids) override { asked = pids; }
  std::optional<std::vector<std::string>> arguments(std::uint32_t pid) const override {
    for (const auto& [entry, args] : rows)
      if (entry.pid == pid) return args;
    return std::nullopt;
  }
};

TEST(GameProcess, is_cs2_in_any_letter_case_without_a_dedicated_argument) {
  const std::tuple<std::string, std::vector<std::string>, bool> rows[] = {
      {"cs2", {"/g/cs2", "-steam"}, true},
      {"CS2", {}, true},
      {"cS2", {"-DEDICATED2"}, true},
      {"cs2", {"/g/cs2", "-dedicated"}, false},
      {"cs2", {"-DeDiCaTeD"}, false},
      {"cs2.exe", {}, false},
      {"cs", {}, false},
      {"xcs2", {}, false},
  };
  for (const auto& [name, args, game] : rows) EXPECT_EQ(is_game(name, args), game) << name;
}

TEST(GameProcess, lists_the_game_clients_in_table_order_and_reads_command_lines_only_of_cs2) {
  Table table;
  table.rows = {{{10, "bash"}, {"bash"}},
                {{20, "cs2"}, {"cs2", "-dedicated"}},
                {{30, "Cs2"}, {"cs2"}},
                {{40, "cs2"}, {"cs2", "-steam"}}};
  EXPECT_EQ(game_pids(table), (std::vector<std::uint32_t>{30, 40}));
  EXPECT_EQ(table.asked, (std::vector<std::uint32_t>{20, 30, 40}));

  Table none;
  none.rows = {{{10, "bash"}, {"bash"}}};
  EXPECT_TRUE(game_pids(none).empty());
  EXPECT_EQ(none.refreshes, 1);
  EXPECT_TRUE(none.asked.empty());
}

TEST(GameProcess, the_system_table_does_not_count_this_test_as_the_game) {
  SystemProcessList list;
  auto pids = game_pids(list);
  EXPECT_EQ(std::count(pids.begin(), pids.end(), static_cast<std::uint32_t>(::getpid())), 0);
  bool self = false;
  for (const auto& e : list.entries()) self = self || e.pid == static_cast<std::uint32_t>(::getpid());
  EXPECT_TRUE(self);
}

}  // namespace
}  // namespace tovrin::desktop::game::watch
