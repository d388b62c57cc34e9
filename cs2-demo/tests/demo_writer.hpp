// Test-side writer of CS2 demos in the real container and message format:
// the file header, flattened serializers, class info, the instance
// baselines, entity packets with field paths, and game events.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace cs2_demo::testing {

class BitWriter {
 public:
  void bits(uint64_t v, unsigned n);
  void bit(bool b) { bits(b ? 1 : 0, 1); }
  void varu32(uint32_t v);
  void varu64(uint64_t v);
  void vars32(int32_t v) { varu32((static_cast<uint32_t>(v) << 1) ^ static_cast<uint32_t>(v >> 31)); }
  void ubitvar(uint32_t v);
  void fpv(uint32_t v);
  void cstring(const std::string& s);
  void raw(std::string_view bytes);  // whole bytes, at any bit position
  void f32(float f);
  void code(const char* bits01);  // a prefix code written as "0101"
  void append(const BitWriter& o);
  std::string bytes() const;
  size_t size() const { return n_; }

 private:
  std::vector<uint8_t> buf_;
  size_t n_ = 0;
};

class Proto {
 public:
  Proto& varint(uint32_t field, uint64_t v);
  Proto& f32(uint32_t field, float v);
  Proto& bytes(uint32_t field, const std::string& v);
  const std::string& str() const { return s_; }

 private:
  void raw_varint(uint64_t v);
  std::string s_;
};

using PropValue = std::variant<bool, int64_t, uint64_t, double, std::string, std::array<float, 3>>;
using Props = std::vector<std::pair<std::string, PropValue>>;  // "path" or "path#element"

struct EventKey {
  std::string name;
  int type;  // 1 string, 2 float, 3 long, 4 short, 5 byte, 6 bool, 7 uint64
  PropValue value;
};

// Class ids of the writer's schema.
enum Cls : uint32_t {
  kController, kPawn, kTeam, kRules, kC4, kPlanted, kSmoke, kFlash, kHe, kMolotov, kDecoy, kInferno, kAk47, kWorld,
  kClassCount
};

class DemoWriter {
 public:
  struct Field {
    std::string type, name, node, encoder, ser;
    int bit_count = -1;
    float low = 0, high = 0;
    bool has_range = false;
    std::vector<std::string> poly;
    uint32_t count = 0;  // fixed arrays
  };
  struct Ser {
    std::string name;
    std::vector<Field> fields;
  };
  using EventList = std::vector<std::pair<std::string, std::vector<std::pair<std::string, int>>>>;
  // What the send tables, the class list and the game-event list say.
  struct Schema {
    std::vector<Ser> sers;
    std::vector<std::string> classes;
    EventList events;
    // Equal field records written once and shared by their serializers,
    // as the game writes them.
    bool share_fields = false;
    // Field paths in the short steps the game's encoder takes where they
    // fit, not only in its two general ones.
    bool compact_paths = false;
  };
  // The schema of the classes of Cls.
  static Schema base_schema();

  DemoWriter(std::string map = "de_test", std::string server = "Test Server", int32_t build = 10772,
             int32_t protocol = 14155);
  DemoWriter(Schema schema, std::string map, std::string server, int32_t build, int32_t protocol);

  // Entity changes and events of the current tick (classes by their place
  // in the schema's class list).
  void create(int index, uint32_t cls, uint32_t serial, const Props& props);
  void update(int index, const Props& props);
  void remove(int index);
  void event(const std::string& name, const std::vector<EventKey>& keys);
  // Any packet message, as given.
  void raw_message(uint32_t type, const std::string& body) { messages_.push_back({type, body}); }
  // Writes the current tick's packet.
  void tick(uint32_t t);
  // The whole file: stop command and file information at the end.
  std::vector<uint8_t> finish(float playback_seconds, int32_t playback_ticks);

  // Compresses the packets with snappy.
  bool snappy = false;
  // Baseline fields per class (read before each creation).
  std::map<uint32_t, Props> baselines;

 private:
  struct Path {
    std::vector<int> p;
    const Field* leaf;
    bool element;
    std::vector<size_t> pointers;  // lengths of the prefixes that are pointers
    // The pointers' own paths, each with whether it is polymorphic, and the
    // type the value is written in.
    std::vector<std::pair<std::vector<int>, bool>> heads;
    std::string base;
  };
  const Path& resolve(uint32_t cls, const std::string& name) const;
  void finish_path(const std::string& ser, Path& out) const;
  // `heads`: the presence of the pointers on the properties' way is sent
  // too, as when an entity is made; an update sends only what changed.
  void write_fields(BitWriter& w, uint32_t cls, const Props& props, bool heads) const;
  void command(uint32_t kind, uint32_t tick, const std::string& payload, bool compress);
  std::string signon() const;
  std::string send_tables() const;

  std::vector<Ser> sers_;
  std::vector<std::string> class_names_;
  bool share_fields_ = false, compact_paths_ = false;
  unsigned class_bits_ = 0;
  // Resolved paths by class and property name.
  mutable std::vector<std::unordered_map<std::string, Path>> paths_;
  std::string map_, server_;
  int32_t build_, protocol_;
  std::string out_;
  BitWriter ents_;
  int32_t ent_count_ = 0;
  int last_index_ = -1;
  std::vector<std::pair<uint32_t, std::string>> messages_;
  EventList event_list_;
  std::map<int, uint32_t> live_;
  bool signon_done_ = false;
};

}  // namespace cs2_demo::testing

namespace cs2_demo::testing {

// A short two-round match between Alice (CT, Steam id `alice`, kAlice unless
// told) and the bot Bob (T): a smoke, a kill, a defused-free bomb plant and
// explosion.
inline constexpr uint64_t kAlice = 76561198000000001ull;
std::vector<uint8_t> sample_match(bool snappy = false, int32_t build = 10772, uint64_t alice = kAlice);

// The ticks of one round of the generated match, from one round's start to
// the next.
inline constexpr uint32_t kFullMatchRoundTicks = 6400;
// The map of a generated match and its players' Steam ids: player p (0 to
// 4 on the CT side, 5 to 9 on the T side) has `first_steam_id` + p.
struct MatchCast {
  std::string map = "de_dense";
  uint64_t first_steam_id = 76561198000000100ull;
};
// A match as dense as real play, for benchmarks and the development
// service's sample: a schema of real size, ten players who move and look
// around on every tick with the other entities a server sends beside them,
// rounds of 6,400 ticks (freeze time, play and an aftermath), buys, shots,
// damage, kills, dropped and picked-up weapons, grenades, fires, ragdolls
// and the bomb; `ticks` ticks long.
std::vector<uint8_t> full_match(uint32_t ticks, const MatchCast& cast = {});
// The lighter match of the first benchmarks: fourteen classes, only the
// players and three grenades a round changing.
std::vector<uint8_t> light_match(uint32_t ticks);

}  // namespace cs2_demo::testing
