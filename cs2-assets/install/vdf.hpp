// Steam's nested key-value text (libraryfolders.vdf, appmanifest_*.acf).
// A lenient reader: it never fails and bounds the nesting depth. A document
// holds the text of its keys and values in one buffer and its pairs in one
// list, each pair followed by its object's pairs, so it takes about its
// input's size plus 16 bytes a pair.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string_view>

namespace cs2_assets {

namespace vdf_detail {
struct Store;
}

class VdfPairs;

// One value of a document: a string or an object of pairs. A small handle
// that stays valid while its document lives, wherever the document moves.
class VdfValue {
 public:
  bool is_str() const;
  bool is_obj() const { return !is_str(); }
  // The text of a string value; none for an object.
  std::optional<std::string_view> str() const;
  // The pairs of an object in the order written; none for a string.
  VdfPairs pairs() const;
  // The first pair whose key matches, ASCII case ignored; none when none.
  std::optional<VdfValue> find(std::string_view key) const;

 private:
  friend class Vdf;
  friend class VdfPairs;
  VdfValue(const vdf_detail::Store* store, std::uint32_t node) : store_(store), node_(node) {}

  const vdf_detail::Store* store_;
  std::uint32_t node_;
};

// A key and its value, named as the pair it was.
struct VdfPair {
  std::string_view first;
  VdfValue second;
};

class VdfPairs {
 public:
  class iterator {
   public:
    using value_type = VdfPair;
    using difference_type = std::ptrdiff_t;
    iterator() = default;
    VdfPair operator*() const;
    iterator& operator++();
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& o) const { return node_ == o.node_; }

   private:
    friend class VdfPairs;
    iterator(const vdf_detail::Store* store, std::uint32_t node) : store_(store), node_(node) {}
    const vdf_detail::Store* store_ = nullptr;
    std::uint32_t node_ = 0;
  };

  iterator begin() const { return {store_, first_}; }
  iterator end() const { return {store_, end_}; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  VdfPair front() const { return *begin(); }

 private:
  friend class VdfValue;
  VdfPairs(const vdf_detail::Store* store, std::uint32_t first, std::uint32_t end, std::uint32_t count)
      : store_(store), first_(first), end_(end), count_(count) {}

  const vdf_detail::Store* store_;
  std::uint32_t first_;
  std::uint32_t end_;
  std::uint32_t count_;
};

// A parsed document: an object, possibly empty, and the storage its values
// refer to.
class Vdf {
 public:
  Vdf();
  Vdf(Vdf&&) noexcept;
  Vdf& operator=(Vdf&&) noexcept;
  ~Vdf();

  VdfValue root() const { return {store_.get(), 0}; }
  VdfPairs pairs() const { return root().pairs(); }
  std::optional<VdfValue> find(std::string_view key) const { return root().find(key); }

 private:
  friend Vdf parse_vdf(std::string_view text);
  std::unique_ptr<vdf_detail::Store> store_;
};

// Reads token by token into the document's two lists; text past the first
// 2 GiB is not read.
Vdf parse_vdf(std::string_view text);

}  // namespace cs2_assets
