// Cached answers of the service's media proxy, bounded in total bytes, bytes
// per item and age.
#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>

namespace tovrin::core::content {

class MediaCache {
 public:
  MediaCache(std::size_t total_bytes, std::size_t item_bytes, std::chrono::seconds lifetime)
      : total_bytes_(total_bytes), item_bytes_(item_bytes), lifetime_(lifetime) {}

  std::size_t total_bytes() const { return total_bytes_; }
  std::size_t item_bytes() const { return item_bytes_; }
  std::chrono::seconds lifetime() const { return lifetime_; }

 private:
  std::size_t total_bytes_;
  std::size_t item_bytes_;
  std::chrono::seconds lifetime_;
  std::mutex lock_;
  struct Item {
    std::string content_type;
    std::string bytes;
    std::chrono::steady_clock::time_point stored;
  };
  std::map<std::string, Item, std::less<>> items_;
};

}  // namespace tovrin::core::content
