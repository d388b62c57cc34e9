// The plugin feed and the manifest inside the plugin's archive come from
// the network before any file is checked: whatever the bytes, they read as
// a feed (with its entries, versions and file paths) or a manifest, or as
// nothing.
#include <cstdint>
#include <string_view>

#include "cs2-local-server/feed.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace cs2_local_server::feed;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)read_manifest(text);
  (void)path_rule(text);
  (void)SemVer::parse(text);
  (void)AddonsId::parse(text);
  (void)FeedKey::parse(text);
  auto feed = read_feed(text);
  if (!feed) return 0;
  (void)SemVer::parse(feed->version);
  for (const auto& archive : feed->archives.members)
    if (auto entry = read_entry(archive.value)) (void)path_rule(entry->path);
  for (const auto& gamedata : feed->gamedata.members) (void)read_gamedata(gamedata.value);
  for (const auto& release : feed->metamod.members)
    for (const auto& platform : release.value.members) (void)read_entry(platform.value);
  return 0;
}
