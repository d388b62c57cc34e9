/*
 * Keeps a byte count and a last-shown number for each cache entry, reads and writes them as JSON,
 * and works out what to give up when the total passes a byte budget. Giving up goes in two steps:
 * plan_under measures clip folders and returns an Eviction, and apply later brings the records
 * into line with it. No folder is removed here. Sums stop at the largest 64-bit value and
 * differences at zero, so odd counts read from disk cannot wrap a total.
 */
#include "core/showcase/index.hpp"

#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "common/log.hpp"
#include "core/showcase/record_forms.hpp"

namespace tovrin::core::showcase::cache {

using common::record::Tag;

constexpr auto describe(Tag<IndexEntry>) {
  using namespace common::record;
  return table("IndexEntry", req("bytes", &IndexEntry::bytes), req("shown", &IndexEntry::shown));
}

constexpr auto describe(Tag<Index>) {
  using namespace common::record;
  return table("Index", dflt("entries", &Index::entries), dflt("failed", &Index::failed), dflt("seq", &Index::seq));
}

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTarget = "tovrin_launcher_core::showcase::cache";

std::uint64_t saturating_add(std::uint64_t a, std::uint64_t b) {
  return a > std::numeric_limits<std::uint64_t>::max() - b ? std::numeric_limits<std::uint64_t>::max() : a + b;
}

std::uint64_t saturating_sub(std::uint64_t a, std::uint64_t b) { return a > b ? a - b : 0; }

// The slash test keeps a forget of "a/b" from also taking "a/bc", while "a/b/c" does go.
bool at_or_below(const std::string& name, const std::string& prefix) {
  return name == prefix || (name.size() > prefix.size() && name.starts_with(prefix) && name[prefix.size()] == '/');
}

}  // namespace

std::optional<Index> Index::read(const path& folder) {
  auto text = common::read_file(folder / "index.json");
  if (!text) return std::nullopt;
  auto index = contract::read_body<Index>(*text);
  if (!index) return std::nullopt;
  std::erase_if(index->entries, [](const auto& entry) { return !is_entry_name(entry.first); });
  std::erase_if(index->failed, [](const auto& entry) { return !is_entry_name(entry.first); });
  return std::move(*index);
}

std::string Index::to_json() const {
  std::string out;
  common::record::write_object<contract::detail::Dialect>(*this, out);
  return out;
}

void Index::save(const path& folder) const {
  auto written = write_whole(folder / "index.json", to_json());
  if (!written)
    common::log::warn(kTarget, "the showcase's index could not be written", {{"error", written.error().message}});
}

std::uint64_t Index::total() const {
  std::uint64_t sum = 0;
  for (const auto& [name, entry] : entries) sum = saturating_add(sum, entry.bytes);
  return sum;
}

void Index::touch(const std::string& name) {
  // The clock stops at its largest value, since a wrap to 0 would make the entry just shown look
  // the oldest.
  if (seq < std::numeric_limits<std::uint64_t>::max()) ++seq;
  entries[name].shown = seq;
}

void Index::set_bytes(const std::string& name, std::uint64_t bytes) { entries[name].bytes = bytes; }

void Index::forget(const std::string& prefix) {
  std::erase_if(entries, [&](const auto& entry) { return at_or_below(entry.first, prefix); });
  std::erase_if(failed, [&](const auto& entry) { return at_or_below(entry.first, prefix); });
}

std::optional<Eviction> Index::plan_under(const Layout& layout, std::uint64_t budget,
                                          const std::set<std::string>& protected_names) const {
  std::uint64_t total = this->total();
  if (total <= budget) return std::nullopt;
  std::vector<std::pair<std::uint64_t, std::string>> candidates;
  for (const auto& [name, entry] : entries)
    if (!protected_names.contains(name)) candidates.emplace_back(entry.shown, name);
  // Pairs compare by shown number first and then by name, so entries that share a number, such as
  // 0, go in name order.
  std::stable_sort(candidates.begin(), candidates.end());

  Eviction plan;
  std::map<std::string, std::uint64_t> trimmed;  // name -> kept bytes
  for (const auto& [shown, name] : candidates) {
    if (total <= budget) break;
    auto folder = layout.absolute(name);
    if (!folder) continue;
    const path gameplay = *folder / "gameplay";
    std::error_code ec;
    if (!fs::is_directory(gameplay, ec)) continue;
    const std::uint64_t bytes = entries.at(name).bytes;
    // With 1000 bytes in total, an entry of 500 whose clip takes 300 keeps 200, and the total
    // falls to 700.
    const std::uint64_t kept = saturating_sub(bytes, size_of(gameplay));
    total = saturating_add(saturating_sub(total, bytes), kept);
    plan.trims.push_back({name, kept, gameplay});
    trimmed[name] = kept;
  }
  for (const auto& [shown, name] : candidates) {
    if (total <= budget) break;
    auto kept = trimmed.find(name);
    // An entry trimmed above gives back only its kept bytes, 200 rather than 500 in that example,
    // since the clip's 300 are already off the total.
    total = saturating_sub(total, kept != trimmed.end() ? kept->second : entries.at(name).bytes);
    plan.drops.push_back({name, layout.absolute(name)});
  }
  // The total can still be above the budget here when the protected entries alone exceed it.
  return plan;
}

void Index::apply(const Eviction& eviction) {
  // The smaller count wins, so a record lowered since the plan was made is not raised again, and a
  // name gone meanwhile is not made anew.
  for (const auto& trim : eviction.trims)
    if (auto found = entries.find(trim.name); found != entries.end())
      found->second.bytes = std::min(found->second.bytes, trim.kept);
  for (const auto& drop : eviction.drops) entries.erase(drop.name);
}

}  // namespace tovrin::core::showcase::cache
