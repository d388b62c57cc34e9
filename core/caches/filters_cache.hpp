// The training filter dictionaries, shared by every catalogue page: one
// entry per language, revalidated with the service through the entity tag
// of the answer that produced it. Never fails a page: on a failed read the
// stale copy (or none) is given.
#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "contract/client/api_client.hpp"
#include "core/runtime/task.hpp"

namespace tovrin::core::caches {

using Filters = std::shared_ptr<const contract::training::TrainingFilters>;

class FiltersCache {
 public:
  struct Entry {
    std::string tag;  // empty when the answer had none
    Filters filters;
  };

  // The filters for the context's language (the empty key without one).
  Task<Filters> get(const contract::ApiClient& api, contract::RequestContext ctx);
  std::optional<Entry> copy(std::string_view key) const;

 private:
  mutable std::mutex mutex_;
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace tovrin::core::caches
