/*
 * Checks how SessionVault moves a token from the system credential store into the session file,
 * using in-memory versions of both. A table covers which source wins and what remains in each
 * place after one load; two further tests cover later loads and an unreachable store. The move is
 * remembered outside the single vault object, so a test must call reset_move_for_tests() before it
 * builds one.
 */
#include "desktop/vault.hpp"

#include <gtest/gtest.h>

#include <map>

#include "common/log.hpp"

namespace tovrin::desktop {
namespace {

class MemoryFile final : public core::ports::TokenVault {
 public:
  std::optional<std::string> token;
  bool writable = true;
  std::optional<std::string> load() override { return token; }
  bool save(const std::string& t) override {
    // A refused save leaves the old token in place, as a failed write to the file should look to
    // the vault.
    if (!writable) return false;
    token = t;
    return true;
  }
  void clear() override { token.reset(); }
};

// A credential store in memory that can also be out of reach.
class MemoryStore final : public CredentialStore {
 public:
  std::map<std::pair<std::string, std::string>, std::string> entries;
  bool reachable = true;
  // Keeps three outcomes apart: a value, no entry, and a store that cannot be asked. An entry
  // holding an empty string counts as a value.
  std::variant<std::string, NoEntry, StoreError> read(const std::string& s, const std::string& u) override {
    if (!reachable) return StoreError{"no store"};
    auto it = entries.find({s, u});
    if (it == entries.end()) return NoEntry{};
    return it->second;
  }
  std::variant<std::monostate, NoEntry, StoreError> remove(const std::string& s, const std::string& u) override {
    if (!reachable) return StoreError{"no store"};
    // erase() gives the number removed, 0 or 1. The variant type is spelled out on one side
    // because the two results have no common type otherwise.
    return entries.erase({s, u}) ? std::variant<std::monostate, NoEntry, StoreError>{std::monostate{}} : NoEntry{};
  }
};

struct Case {
  const char* name;
  std::optional<std::string> file;
  std::optional<std::string> first;   // under "qorva"/"nightly"
  std::optional<std::string> second;  // under "tovrin-launcher"/"staging"
  bool writable;
  std::optional<std::string> result;
  std::optional<std::string> file_after;
  bool first_left;
  bool second_left;
};

// An entry is dropped once the file holds a token, even if the entry lost. An empty entry is
// skipped and left where it is. When the file cannot be written, load() still returns "t1" but
// both entries stay, so the token is not lost.
TEST(SessionVault, moves_an_old_token_once_into_the_session_file) {
  const Case cases[] = {
      {"first entry moves, second dropped", {}, "t1", "t2", true, "t1", "t1", false, false},
      {"file wins over both", "f", "t1", "t2", true, "f", "f", false, false},
      {"empty first, second moves", {}, "", "t2", true, "t2", "t2", true, false},
      {"absent first, second moves", {}, {}, "t2", true, "t2", "t2", false, false},
      {"unwritable file keeps the entry", {}, "t1", "t2", false, "t1", {}, true, true},
      {"nothing anywhere", {}, {}, {}, true, {}, {}, false, false},
  };
  for (const auto& c : cases) {
    // Without this, the first row would use up the single move and the later rows would find
    // nothing moved.
    SessionVault::reset_move_for_tests();
    auto file = std::make_shared<MemoryFile>();
    file->token = c.file;
    file->writable = c.writable;
    auto store = std::make_shared<MemoryStore>();
    if (c.first) store->entries[{"qorva", "nightly"}] = *c.first;
    if (c.second) store->entries[{"tovrin-launcher", "staging"}] = *c.second;
    SessionVault vault(file, store, "nightly", "staging");
    EXPECT_EQ(vault.load(), c.result) << c.name;
    EXPECT_EQ(file->token, c.file_after) << c.name;
    EXPECT_EQ(store->entries.contains({"qorva", "nightly"}), c.first_left) << c.name;
    EXPECT_EQ(store->entries.contains({"tovrin-launcher", "staging"}), c.second_left) << c.name;
  }
}

TEST(SessionVault, later_loads_read_the_file_only_and_clear_leaves_the_store) {
  SessionVault::reset_move_for_tests();
  auto file = std::make_shared<MemoryFile>();
  auto store = std::make_shared<MemoryStore>();
  SessionVault vault(file, store, "dev", "dev");
  EXPECT_EQ(vault.load(), std::nullopt);
  // Added after the first load, so the second load must not pick it up.
  store->entries[{"qorva", "dev"}] = "late";
  EXPECT_EQ(vault.load(), std::nullopt);
  EXPECT_TRUE(vault.save("s"));
  vault.clear();
  EXPECT_EQ(file->token, std::nullopt);
  EXPECT_TRUE(store->entries.contains({"qorva", "dev"}));
}

TEST(SessionVault, an_unreachable_store_warns_per_entry_and_the_file_decides) {
  SessionVault::reset_move_for_tests();
  common::log::Capture log;
  auto file = std::make_shared<MemoryFile>();
  file->token = "f";
  auto store = std::make_shared<MemoryStore>();
  store->reachable = false;
  SessionVault vault(file, store, "dev", "dev");
  EXPECT_EQ(vault.load(), "f");
  int warnings = 0;
  for (const auto& e : log.events()) warnings += e.message == "system credential store unavailable";
  // One warning for each of the two entries looked up. The store is asked even though the file
  // already has a token.
  EXPECT_EQ(warnings, 2);
}

}  // namespace
}  // namespace tovrin::desktop
