#include "desktop/game/watch.hpp"

#include <algorithm>

#include "common/ascii.hpp"
#include "desktop/processes.hpp"

namespace tovrin::desktop::game::watch {

void SystemProcessList::refresh() {
  entries_.clear();
  arguments_.clear();
  auto all = processes::list();
  if (!all) return;
  for (auto& process : *all) entries_.push_back({process.pid, std::move(process.name)});
}

void SystemProcessList::refresh_arguments(const std::vector<std::uint32_t>& pids) {
  for (std::uint32_t pid : pids) {
    std::erase_if(arguments_, [pid](const auto& kept) { return kept.first == pid; });
    if (auto args = processes::arguments(pid)) arguments_.emplace_back(pid, std::move(*args));
  }
}

std::optional<std::vector<std::string>> SystemProcessList::arguments(std::uint32_t pid) const {
  for (const auto& [id, args] : arguments_)
    if (id == pid) return args;
  return std::nullopt;
}

bool is_game(std::string_view name, const std::vector<std::string>& arguments) {
  if (!common::iequals(name, "cs2")) return false;
  return std::none_of(arguments.begin(), arguments.end(),
                      [](const std::string& argument) { return common::iequals(argument, "-dedicated"); });
}

std::vector<std::uint32_t> game_pids(ProcessList& list) {
  list.refresh();
  std::vector<std::uint32_t> named;
  std::vector<std::string> names;
  for (const auto& entry : list.entries())
    if (common::iequals(entry.name, "cs2")) {
      named.push_back(entry.pid);
      names.push_back(entry.name);
    }
  if (named.empty()) return {};
  list.refresh_arguments(named);
  std::vector<std::uint32_t> out;
  for (std::size_t i = 0; i < named.size(); ++i) {
    auto args = list.arguments(named[i]);
    if (args && is_game(names[i], *args)) out.push_back(named[i]);
  }
  return out;
}

}  // namespace tovrin::desktop::game::watch
