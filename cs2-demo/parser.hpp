// Our Source 2 demo-file parser: the command walk, string tables with the
// instance baselines, flattened serializers, field paths and the entity
// state machine, and the game-event list. It calls an Observer while it runs.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cs2-demo/field_path.hpp"

namespace cs2_demo {

// A property value as the wire gives it. Text is a view into the entity's
// state, valid until the entity next changes.
struct Value {
  enum class Kind { Bool, I32, U32, I64, U64, F32, Str, Vec };
  Kind kind = Kind::U32;
  int64_t i = 0;   // Bool, I32, I64
  uint64_t u = 0;  // U32, U64
  float f = 0;     // F32
  std::string_view s;        // Str
  std::array<float, 4> v{};  // Vec
  uint8_t n = 0;             // Vec length
};

// A game event's value; text is a view valid during the callback.
struct EventValue {
  enum class Kind { Text, Float, I32, Bool, Byte, U64 };
  Kind kind = Kind::I32;
  std::string_view text;
  float f = 0;
  int32_t i32 = 0;
  bool b = false;
  uint8_t byte = 0;
  uint64_t u64 = 0;
};

struct GameEvent {
  std::string_view name;
  std::vector<std::pair<std::string_view, EventValue>> keys;
  const EventValue* get(std::string_view key) const {
    for (const auto& [k, v] : keys)
      if (k == key) return &v;
    return nullptr;
  }
};

// A property's value without its text or vector: what numbers and flags
// are read as, cheaply.
struct Scalar {
  Value::Kind kind = Value::Kind::U32;
  int64_t i = 0;   // Bool, I32, I64
  uint64_t u = 0;  // U32, U64
  float f = 0;     // F32
};

class Parser;
struct EntityData;

// Where a property of one class lives: its slot in the flat state, the key
// of its path, and for arrays their form.
struct FieldRef {
  bool ok = false;
  int32_t slot = -1;
  FieldKey key;
  bool fixed_array = false, var_array = false;
  // Beneath a polymorphic pointer, whose other types keep their values by
  // path.
  bool polymorphic = false;
  uint32_t count = 0;  // fixed arrays
};

// A property path, resolved once for each class it is read from. One
// reader owns its properties; they are not shared between runs.
class Prop {
 public:
  explicit Prop(std::string_view path) : path_(path) {}
  std::string_view path() const { return path_; }

 private:
  friend class Entity;
  std::string_view path_;
  mutable uint64_t generation_ = 0;
  mutable std::vector<std::pair<int32_t, FieldRef>> by_class_;
  mutable std::vector<uint32_t> place_;  // by class id: 1 + the place in by_class_, 0 for none yet
  // The class it was read from last, and its place there.
  mutable int32_t last_class_ = -1;
  mutable FieldRef last_;
};

// A class name, compared with an entity's class once for each class it
// meets while the classes stay the same. One reader owns its names, as
// its properties.
class ClassName {
 public:
  explicit ClassName(std::string_view name) : name_(name) {}

 private:
  friend class Entity;
  std::string_view name_;
  mutable uint64_t generation_ = 0;
  mutable int32_t class_ = -1;
  mutable bool match_ = false;
};

class Entity {
 public:
  int32_t index() const;
  uint32_t serial() const;
  std::string_view class_name() const;
  bool is(const ClassName& name) const;  // class_name() == the name
  // Changes whenever a value the observer keeps may have changed (and when
  // the entity is made anew or the schema changes), and is never given to
  // another entity: the same version means the same values.
  uint64_t version() const;
  // The observer's properties that may have changed since `version` of
  // this entity, as bits: bit i for the i-th of its properties() (the last
  // bit for the 64th and later); 0 for none, all bits when not known.
  uint64_t changed_since(uint64_t version) const;
  // A property by its path, e.g. "m_pWeaponServices.m_hActiveWeapon".
  std::optional<Value> get(const Prop& prop) const;
  std::optional<Value> get(std::string_view path) const { return get(Prop(path)); }
  // The same as get, for a number, a flag, or only what kind a value is.
  std::optional<Scalar> scalar(const Prop& prop) const;
  bool scalar(const Prop& prop, Scalar& out) const;  // the same into `out`; false for none
  // A number or a flag as a double into `out`; false for text, a vector
  // or nothing. (Not an optional: returned in a register, it stays cheap.)
  bool number(const Prop& prop, double& out) const;
  // A vector's first three components into `out`; false for anything else
  // or nothing. (As number(): without making the whole value.)
  bool vector(const Prop& prop, float (&out)[3]) const;
  // The number of elements of an array property (fixed or variable), and
  // one element; a missing element is none.
  size_t length(const Prop& prop) const;
  std::optional<Value> element(const Prop& prop, size_t i) const;
  // An element as a number, as number() reads a property.
  bool element_number(const Prop& prop, size_t i, double& out) const;

  Entity(const Parser* p, const EntityData* d) : p_(p), d_(d) {}

 private:
  const FieldRef& ref(const Prop& prop) const;
  [[gnu::noinline]] const FieldRef& resolve_ref(const Prop& prop) const;
  [[gnu::noinline]] bool scalar_apart(const FieldRef& r, Scalar& out) const;
  const Parser* p_;
  const EntityData* d_;
};

class EntityList {
 public:
  explicit EntityList(const Parser* p) : p_(p) {}
  std::optional<Entity> at(int64_t index) const;

 private:
  const Parser* p_;
};

enum class Change { Created, Updated, Deleted };

class Observer {
 public:
  virtual ~Observer() = default;
  virtual void on_command(uint32_t /*kind*/, std::span<const uint8_t> /*payload*/) {}
  virtual void on_entity(Change, const Entity&, uint32_t /*tick*/) {}
  virtual void on_tick_end(uint32_t /*tick*/, const EntityList&) {}
  virtual void on_event(const GameEvent&, uint32_t /*tick*/) {}
  // The property paths the observer reads, asked once before the run; the
  // parser keeps only the values these can reach and decodes the others
  // past. None (the default) keeps every value.
  virtual std::span<const std::string_view> properties() const { return {}; }
};

struct FileInfo {
  std::optional<float> playback_time;
  std::optional<int32_t> playback_ticks;
};

// Demo command kinds.
inline constexpr uint32_t DEM_Stop = 0, DEM_FileHeader = 1, DEM_FileInfo = 2, DEM_SyncTick = 3, DEM_SendTables = 4,
                          DEM_ClassInfo = 5, DEM_StringTables = 6, DEM_Packet = 7, DEM_SignonPacket = 8,
                          DEM_FullPacket = 13;

struct FileHeader {
  std::string map_name, server_name;
  std::optional<int32_t> build_num, network_protocol;
};
// Decodes a file header record; throws Bad when it does not decode.
FileHeader decode_file_header(std::span<const uint8_t> payload);

// Decodes the payload of a file-information command (snappy-compressed
// when `compressed`); nothing of it when it does not decode.
FileInfo decode_file_info(std::span<const uint8_t> payload, bool compressed);

class Parser {
 public:
  // A parser given the file command by command (start, command, end).
  Parser();
  // A parser over a whole file: checks the container and reads the
  // file-information record.
  static std::expected<std::unique_ptr<Parser>, std::string> create(std::span<const uint8_t> bytes);
  ~Parser();
  // Runs through every command of the whole file; the observer's
  // exceptions end the run.
  std::expected<void, std::string> run(Observer& observer);
  const FileInfo& file_info() const { return info_; }

  // Command by command: start() once, then each command in the file's
  // order while command() is true (false after the stop command), then
  // end(). Each throws Bad on what does not decode, and passes the
  // observer's exceptions on.
  void start(Observer& observer);
  bool command(const CommandHead& head, std::span<const uint8_t> payload, Observer& observer);
  void end(Observer& observer);

  struct Impl;
  Impl* impl() const { return impl_.get(); }

 private:
  std::unique_ptr<Impl> impl_;
  FileInfo info_;
  std::span<const uint8_t> bytes_;
  uint32_t last_tick_ = 0;
  bool have_tick_ = false;
};

}  // namespace cs2_demo
