/*
 * Keeps the last training filters for each language and asks the service on every get whether they
 * still hold. The held entry is copied out under the lock, its tag goes with the request, and the
 * answer either replaces the entry or leaves it in use. The mutex is not held across the co_await,
 * so a slow read blocks no other page.
 */
#include "core/caches/filters_cache.hpp"

#include "common/log.hpp"
#include "core/api/ask.hpp"

namespace tovrin::core::caches {

std::optional<FiltersCache::Entry> FiltersCache::copy(std::string_view key) const {
  std::lock_guard lock(mutex_);
  auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

Task<Filters> FiltersCache::get(const contract::ApiClient& api, contract::RequestContext ctx) {
  // Taken before ctx is moved into the request below.
  std::string key = ctx.accept_language.value_or("");
  auto entry = copy(key);
  std::optional<std::string> tag;
  if (entry && !entry->tag.empty()) tag = entry->tag;
  auto read = co_await api::ask(api, &contract::ApiClient::training_filters, std::move(ctx), std::move(tag));
  if (!read) {
    static common::log::Limited limited;  // once per request while the cause lasts
    limited.warn("tovrin_launcher_core::training::filters", "the training filters could not be read", {{"error", read.error().display()}});
    co_return entry ? entry->filters : nullptr;
  }
  // Null if nothing is held for this language.
  if (std::holds_alternative<contract::client::FiltersNotModified>(*read)) co_return entry ? entry->filters : nullptr;
  auto& fresh = std::get<contract::client::FiltersRead>(*read);
  Filters filters = std::make_shared<const contract::training::TrainingFilters>(std::move(fresh.filters));
  {
    std::lock_guard lock(mutex_);
    entries_.insert_or_assign(std::move(key), Entry{fresh.tag.value_or(""), filters});
  }
  co_return filters;
}

}  // namespace tovrin::core::caches
