// The showcase folder on disk: where every still, clip frame, plan and arena
// document lives and how each place is named, the names read back from the
// index, whole-file writes, sizes, deletes that never leave the folder, and
// the start-up pass that drops other game builds and renderer versions.
// Every operation is a blocking file-system call.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/private_file.hpp"

namespace tovrin::core::showcase::cache {

using std::filesystem::path;

// 32 lower-case hexadecimal digits: the first half of the id's SHA-256.
std::string hash_id(std::string_view id);
bool is_hash(std::string_view text);
// 1 to 64 bytes of letters, digits, "-", "." and "_", not only punctuation,
// and none of the folder's own names.
bool is_sound_build(std::string_view build);
// build/rN/hash/revision/(arena|lineup-hash), the revision in canonical form.
bool is_entry_name(std::string_view name);
// "<build>-r<renderer>-<revision>".
std::string key(std::string_view build, std::uint32_t renderer, std::int32_t revision);
// "000042.jpg" is frame 42: at least six digits, then ".jpg".
std::optional<std::uint32_t> frame_number(std::string_view file);
// A signed 32-bit decimal with one optional sign (no canonical check).
std::optional<std::int32_t> read_revision(std::string_view text);

// Writes the file whole through a temporary "<path>.<pid>-<n>.part" beside
// it, renamed over the path; makes the parent folders first.
std::expected<void, common::FileError> write_whole(const path& file, std::string_view bytes);
// The bytes of a file, or of a folder tree's files (links not followed).
std::uint64_t size_of(const path& place);

struct Index;

class Layout {
 public:
  explicit Layout(path root) : root_(std::move(root)) {}
  const path& root() const { return root_; }

  path renderer_dir(std::string_view build, std::uint32_t renderer) const;
  path arena_dir(std::string_view build, std::uint32_t renderer, std::string_view arena) const;
  path entry_dir(std::string_view build, std::uint32_t renderer, std::string_view arena, std::int32_t revision,
                 const std::optional<std::string>& lineup) const;
  path documents_dir(std::string_view arena) const;
  path document(std::string_view arena, std::int32_t revision) const;
  path scratch() const { return root_ / "scratch"; }
  // The place below the folder as "/"-joined text: an entry folder's name.
  std::string relative(const path& place) const;
  // The entry folder of a well-formed entry name.
  std::optional<path> absolute(std::string_view name) const;

  // Best-effort deletes strictly below the folder; a link met on the way is
  // removed itself, never followed.
  void remove_dir(const path& place) const;
  void remove_file(const path& place) const;
  // Deletes the ".part" files that interrupted writes left below the folder.
  void remove_parts(const path& folder) const;

  // The start-up pass for a build and renderer; false (nothing changed) for
  // a build that cannot name a folder.
  bool start(std::string_view build, std::uint32_t renderer) const;
  // Everything but "settings.json" goes.
  void clear() const;
  // The revisions of the arena's stored documents, in listing order.
  std::vector<std::int32_t> document_revisions(std::string_view arena) const;
  // Deletes revision folders and documents older than `kept`; gives the
  // deleted folders' places.
  std::vector<std::string> drop_older_revisions(std::string_view build, std::uint32_t renderer, std::string_view arena,
                                                std::int32_t kept) const;
  // A fresh index of the build and renderer's entry folders (index.cpp).
  Index rebuild_index(std::string_view build, std::uint32_t renderer) const;

 private:
  path root_;
};

}  // namespace tovrin::core::showcase::cache
