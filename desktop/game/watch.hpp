// Which running processes are the CS2 game client: a process named "cs2"
// (any letter case) that is not a dedicated server.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::desktop::game::watch {

struct Entry {
  std::uint32_t pid = 0;
  std::string name;  // the short name the kernel reports
};

// The process table, read in two steps: first ids and names of all
// processes, then the command lines of a few.
class ProcessList {
 public:
  virtual ~ProcessList() = default;
  // Reads the whole table again, without command lines.
  virtual void refresh() = 0;
  virtual std::vector<Entry> entries() const = 0;
  // Reads the command lines of these processes; none for one that is gone.
  virtual void refresh_arguments(const std::vector<std::uint32_t>& pids) = 0;
  virtual std::optional<std::vector<std::string>> arguments(std::uint32_t pid) const = 0;
};

// Over /proc.
class SystemProcessList final : public ProcessList {
 public:
  void refresh() override;
  std::vector<Entry> entries() const override { return entries_; }
  void refresh_arguments(const std::vector<std::uint32_t>& pids) override;
  std::optional<std::vector<std::string>> arguments(std::uint32_t pid) const override;

 private:
  std::vector<Entry> entries_;
  std::vector<std::pair<std::uint32_t, std::vector<std::string>>> arguments_;
};

// Whether a process of this short name and command line is the game.
bool is_game(std::string_view name, const std::vector<std::string>& arguments);

// Refreshes the list and gives the ids of the running game clients, in the
// table's order.
std::vector<std::uint32_t> game_pids(ProcessList& list);

}  // namespace tovrin::desktop::game::watch
