/*
 * Turns the entities of a map's lumps into the sun, sky, fog, lights, post-processing, world
 * entities and model placements of a scene. Each entity is first flattened by entity_values into a
 * map with lower-case keys, whether it was stored as a key-value object or as a packed blob. The
 * key_* readers, parse_vec3 and entity_transform then read typed values from that map and accept
 * both numbers and text. collect_entities drives all this for one lump, chooses by class name, and
 * calls itself for child lumps with the same output parameters, so for settings that hold one
 * value a later entity can replace an earlier one.
 */
#include "cs2-assets/map/entities.hpp"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "common/ascii.hpp"
#include "common/try.hpp"
#include "cs2-assets/bytes.hpp"

namespace cs2_assets {
namespace {

// Removes each leading copy of the prefix, so "[PR#][PR#]door" gives "door". The match is
// case-sensitive, and the prefix must not be empty or the loop would not end.
std::string_view strip_pr(std::string_view s, std::string_view prefix = "[PR#]") {
  while (s.starts_with(prefix)) s.remove_prefix(prefix.size());
  return s;
}

// The whole text as a float; none when any of it is not part of a number.
template <typename F>
std::optional<F> parse_float(std::string_view s) {
  // from_chars rejects a leading '+', so one is dropped here. The '+' of "+-5" is left in place so
  // that the text still fails instead of reading as -5.
  if (s.starts_with('+') && !(s.size() > 1 && s[1] == '-')) s.remove_prefix(1);
  F v;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // Stopping before the end counts as failure, so "12abc" gives none rather than 12. Since
  // from_chars also reads "inf" and "nan", callers can receive values that are not finite.
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// The words are views into `s`, so its text must outlive the result. Runs of white space give no
// empty words.
std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && common::is_ascii_space(s[i])) ++i;
    std::size_t j = i;
    while (j < s.size() && !common::is_ascii_space(s[j])) ++j;
    if (j > i) out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// `key` must be given in lower case, because entity_values lowers the names it stores. The pointer
// refers into the map and is null when the key is absent.
const kv3::Value* find(const EntityValues& m, const std::string& key) {
  auto it = m.find(key);
  return it == m.end() ? nullptr : &it->second;
}

// Writes the shortest fixed-notation text that reads back as the same float, so 1.5 becomes "1.5"
// with no exponent even for very large or small values.
std::string float_text(float f) {
  char buf[64];
  auto [p, ec] = std::to_chars(buf, buf + sizeof buf, f, std::chars_format::fixed);
  if (ec != std::errc()) return "0";
  return std::string(buf, p);
}

// Colour list: split text (no prefix removal), or the array's numbers.
std::vector<float> colour_list(const kv3::Value* v) {
  std::vector<float> out;
  if (!v) return out;
  if (const std::string* s = v->str()) {
    for (auto w : words(*s))
      if (auto f = parse_float<float>(w)) out.push_back(*f);
    return out;
  }
  return v->floats();
}

// Truncates toward zero and clamps at both ends, because casting a NaN or an out-of-range float to
// an integer is undefined. The upper limit as a float is really 2147483648, which no longer fits,
// hence >= and not >.
std::int32_t to_i32(float f) {
  if (std::isnan(f)) return 0;
  if (f >= 2147483647.0f) return std::numeric_limits<std::int32_t>::max();
  if (f <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(f);
}

float first_or(const std::vector<float>& v, float def) { return v.empty() ? def : v[0]; }

Vec3f normalized(Vec3f v) {
  float len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
  // Written as !(len > 0) so that a NaN length is caught as well. A vector with no usable length
  // comes back unchanged instead of being divided by zero.
  if (!(len > 0) || !std::isfinite(len)) return v;
  return {v[0] / len, v[1] / len, v[2] / len};
}
// Matrices are column-major, so axis c starts at element 4 * c. Normalizing removes the entity's
// scale and leaves only the direction.
Vec3f column(const Mat4& m, int c) { return normalized({m[c * 4], m[c * 4 + 1], m[c * 4 + 2]}); }
Vec3f translation(const Mat4& m) { return {m[12], m[13], m[14]}; }

// `s`, `e` and `x` are the keys for start, end and exponent, which fall back to 0, 1 and 1 when
// they hold no number.
std::optional<HeightFog> height_fog(const EntityValues& m, bool on, const char* s, const char* e, const char* x) {
  if (!on) return std::nullopt;
  return HeightFog{first_or(entities::key_floats(m, s), 0), first_or(entities::key_floats(m, e), 1),
                   first_or(entities::key_floats(m, x), 1)};
}

// Reads a 12-byte header (the value 1, then two counts) followed by the entries: four skipped
// bytes, a name in entries of the second count only, a type number and the value. Data that ends
// early stops the walk, and entries already stored are kept.
void decode_packed(const Bytes& b, EntityValues& out) {
  if (b.size() < 12 || le32(b.data()) != 1) return;
  const std::uint64_t h = le32(b.data() + 4);
  // `h` is 64 bits wide, so the sum of the two counts cannot wrap before it is capped. A huge
  // total does no harm to the running time, since an entry takes at least eight bytes and the loop
  // returns once the blob is used up.
  const std::uint64_t total = std::min<std::uint64_t>(h + le32(b.data() + 8), 0xFFFFFFFFu);
  std::uint64_t pos = 12;
  for (std::uint64_t i = 0; i < total; ++i) {
    if (pos + 4 > b.size()) return;
    pos += 4;
    std::string name;
    if (i >= h) {
      const auto* start = b.data() + pos;
      const void* nul = std::memchr(start, 0, b.size() - pos);
      // A name without a closing NUL takes the rest of the blob. `pos` then lands one past the
      // end, and the next check returns.
      std::size_t len = nul ? static_cast<const std::uint8_t*>(nul) - start : b.size() - pos;
      name.assign(reinterpret_cast<const char*>(start), len);
      pos += len + 1;
    }
    // The first test must come before the subtraction, which would wrap to a huge number if `pos`
    // were past the end.
    if (pos > b.size() || b.size() - pos < 4) return;
    const std::uint32_t type = le32(b.data() + pos);
    pos += 4;
    // A value cut short by the end of the blob reads as zero. `pos` still moves on by the full
    // size, so the check at the top of the next round ends the loop.
    auto avail = [&](std::uint64_t n) { return pos <= b.size() && b.size() - pos >= n; };
    kv3::Value v;
    switch (type) {
      case 1: v = kv3::Value(avail(1) && b[pos] != 0); pos += 1; break;
      case 2: v = kv3::Value(double{avail(4) ? lef32(b.data() + pos) : 0.0f}); pos += 4; break;
      case 3: {
        kv3::Array rgba;
        // Four bytes become an array of integers from 0 to 255, the scale that the colour readers
        // divide by 255.
        for (int k = 0; k < 4; ++k) rgba.emplace_back(std::int64_t{avail(4) ? b[pos + k] : 0});
        v = kv3::Value(std::move(rgba));
        pos += 4;
        break;
      }
      case 5: v = kv3::Value(std::int64_t{avail(4) ? static_cast<std::int32_t>(le32(b.data() + pos)) : 0}); pos += 4; break;
      case 6: v = kv3::Value(std::uint64_t{avail(4) ? le32(b.data() + pos) : 0u}); pos += 4; break;
      case 9:
      // Three floats are stored as text such as "1 2.5 0", so parse_vec3 and key_floats handle
      // them just like a vector written as a string.
      case 40: {
        std::string text;
        for (int k = 0; k < 3; ++k) {
          if (k) text += ' ';
          text += float_text(avail(12) ? lef32(b.data() + pos + 4 * k) : 0.0f);
        }
        v = kv3::Value(kv3::make_str(text));
        pos += 12;
        break;
      }
      // These two types are stored as zero, but their eight bytes must still be stepped over to
      // keep the next entry in place.
      case 26: v = kv3::Value(std::int64_t{0}); pos += 8; break;
      case 31: v = kv3::Value(std::uint64_t{0}); pos += 8; break;
      case 30: {
        std::string s;
        // With no bytes left the value is an empty string and `pos` stays where it is.
        if (pos < b.size()) {
          const auto* start = b.data() + pos;
          const void* nul = std::memchr(start, 0, b.size() - pos);
          std::size_t len = nul ? static_cast<const std::uint8_t*>(nul) - start : b.size() - pos;
          s = utf8_lossy(std::string_view(reinterpret_cast<const char*>(start), len));
          pos += len + 1;
        }
        v = kv3::Value(kv3::make_str(std::move(s)));
        break;
      }
      // The size of an unknown type is not known, so the start of the next entry cannot be found
      // and decoding ends here.
      default: return;
    }
    // The first `h` entries carry no name and are decoded only to move past them. Names that
    // differ only in case share one key, and the last one wins.
    if (i >= h) out.insert_or_assign(ascii_lower(name), std::move(v));
  }
}

}  // namespace

namespace entities {

EntityValues entity_values(const kv3::Value& e) {
  EntityValues out;
  const kv3::Value& values = e.get("keyValues3Data").get("values");
  // The object form takes precedence: if it is there, even empty, the packed blob is not looked
  // at.
  if (e.object() && e.get("keyValues3Data").object() && values.object()) {
    for (const auto& [k, v] : *values.object()) out.insert_or_assign(ascii_lower(*k), v);
    return out;
  }
  if (const Bytes* blob = e.get("m_keyValuesData").blob()) decode_packed(*blob, out);
  return out;
}

// Text must be a single number once its prefix is gone: "[PR#]5" gives 5, while "5 6" and " 5"
// give none.
std::optional<float> key_number(const EntityValues& m, const std::string& key) {
  const kv3::Value* v = find(m, key);
  if (!v) return std::nullopt;
  if (v->is_number()) return v->as_float(0.0f);
  if (const std::string* s = v->str()) return parse_float<float>(strip_pr(*s));
  return std::nullopt;
}

// The prefix is removed from each word separately, and words that are not numbers are dropped, so
// later numbers move up: "255 x 10" gives {255, 10}. A lone number becomes a list of one, and a
// missing key an empty list.
std::vector<float> key_floats(const EntityValues& m, const std::string& key) {
  const kv3::Value* v = find(m, key);
  if (!v) return {};
  if (v->is_number()) return {v->as_float(0.0f)};
  if (const std::string* s = v->str()) {
    std::vector<float> out;
    for (auto w : words(*s))
      if (auto f = parse_float<float>(strip_pr(w))) out.push_back(*f);
    return out;
  }
  return v->floats();
}

bool key_flag(const EntityValues& m, const std::string& key) {
  const kv3::Value* v = find(m, key);
  if (!v) return false;
  // Text is compared exactly, case included, so "True" or "yes" counts as false. Other kinds are
  // judged by lighting::truth.
  if (const std::string* s = v->str()) return *s == "true" || *s == "1";
  return lighting::truth(*v);
}

}  // namespace entities

namespace map {

std::optional<Vec3f> parse_vec3(const kv3::Value& v) {
  if (const std::string* s = v.str()) {
    std::vector<float> f;
    for (auto w : words(*s))
      if (auto x = parse_float<float>(w)) f.push_back(*x);
    // Numbers after the third are ignored, while fewer than three give none, so that the caller's
    // default applies to the whole vector rather than to single components.
    if (f.size() >= 3) return Vec3f{f[0], f[1], f[2]};
    return std::nullopt;
  }
  if (v.array()) return v.vec3();
  return std::nullopt;
}

// Builds a column-major matrix that scales, then rotates, then translates. Missing or unreadable
// keys leave the origin at zero, the angles at zero and the scale at one.
Mat4 entity_transform(const EntityValues& m) {
  auto get = [&](const char* k) -> std::optional<Vec3f> {
    const kv3::Value* v = find(m, k);
    return v ? parse_vec3(*v) : std::nullopt;
  };
  const Vec3f origin = get("origin").value_or(Vec3f{0, 0, 0});
  const Vec3f angles = get("angles").value_or(Vec3f{0, 0, 0});
  const Vec3f scales = get("scales").value_or(Vec3f{1, 1, 1});
  // Degrees to radians. The angles come in the order pitch, yaw, roll; "0 90 0" turns the X axis
  // to (0, 1, 0) and the Y axis to (-1, 0, 0).
  const float k = 0.017453292f;
  const float p = angles[0] * k, y = angles[1] * k, r = angles[2] * k;
  const float cp = std::cos(p), sp = std::sin(p), cy = std::cos(y), sy = std::sin(y), cr = std::cos(r), sr = std::sin(r);
  // Columns of Rz(yaw) * Ry(pitch) * Rx(roll).
  const Vec3f x{cp * cy, cp * sy, -sp};
  const Vec3f yy{cy * sp * sr - sy * cr, sy * sp * sr + cy * cr, cp * sr};
  const Vec3f z{cy * sp * cr + sy * sr, sy * sp * cr - cy * sr, cp * cr};
  // Each scale multiplies a whole axis, and the origin fills elements 12 to 14, the layout that
  // column() and translation() rely on.
  return {x[0] * scales[0], x[1] * scales[0], x[2] * scales[0], 0,
          yy[0] * scales[1], yy[1] * scales[1], yy[2] * scales[1], 0,
          z[0] * scales[2], z[1] * scales[2], z[2] * scales[2], 0,
          origin[0], origin[1], origin[2], 1};
}

// Gives none for an entity that is not a breakable, a door, a vent or glass. The position comes
// from `transform`, which the caller has already built from the same values.
std::optional<WorldEntity> world_entity(const EntityValues& m, const Mat4& transform) {
  const kv3::Value* cls = find(m, "classname");
  if (!cls || !cls->str()) return std::nullopt;
  const std::string c = ascii_lower(*cls->str());
  std::optional<WorldEntityKind> kind;
  if (c == "func_breakable" || c == "func_breakable_surf" || c == "prop_door_rotating") {
    kind = WorldEntityKind::BreakableOrDoor;
  } else if (c == "prop_dynamic" || c == "prop_dynamic_override") {
    std::optional<double> health;
    if (const kv3::Value* h = find(m, "health")) {
      if (h->is_number()) {
        // A double is taken as it is, so that a health of 0.5 still counts as above zero.
        health = h->kind() == kv3::Kind::Double ? std::get<double>(h->v) : static_cast<double>(h->as_int());
      } else if (const std::string* s = h->str()) {
        health = parse_float<double>(common::ascii_trim(*s));
      }
    }
    // A readable health decides alone: 100 makes the prop breakable, and 0 rules it out without a
    // look at its names. Only a missing or unreadable health leads to the name test.
    if (health) {
      if (*health > 0) kind = WorldEntityKind::BreakableOrDoor;
    } else {
      const kv3::Value* tn = find(m, "targetname");
      const kv3::Value* md = find(m, "model");
      const std::string lt = tn && tn->str() ? ascii_lower(*tn->str()) : std::string();
      // The text has already been lowered, so the prefix must be given in lower case here too.
      const std::string t(strip_pr(lt, "[pr#]"));
      const std::string mm = md && md->str() ? ascii_lower(*md->str()) : std::string();
      auto has = [](const std::string& s, const char* w) { return s.find(w) != std::string::npos; };
      // A model path needs both "vent" and "break", whereas one matching word is enough in the
      // target name: "[PR#]Window_2" becomes "window_2" and matches.
      if (has(t, "vent") || has(t, "window") || has(t, "glass") || (has(mm, "vent") && has(mm, "break")))
        kind = WorldEntityKind::VentOrGlass;
    }
  }
  if (!kind) return std::nullopt;
  WorldEntity e;
  e.class_name = c;
  const kv3::Value* tn = find(m, "targetname");
  // The stored name keeps its original case; only the matching above works on a lowered copy.
  if (tn && tn->str()) e.name = std::string(strip_pr(*tn->str()));
  e.origin = translation(transform);
  e.kind = *kind;
  return e;
}

Result<void> collect_entities(const GameFiles& files, std::string_view lump, std::vector<Placement>& placements,
                              std::optional<Sun>& sun, SkyInfo& sky, std::vector<LinkedEntity>& ents,
                              std::uint32_t depth) {
  using entities::key_flag;
  using entities::key_floats;
  using entities::key_number;
  // Bounds the recursion, so lumps that list each other as children cannot recurse forever.
  // Reaching the limit is not an error; the deeper lumps are just left out.
  if (depth > 8) return {};
  auto res = TRY(files.resource(lump));
  if (!res) return {};
  kv3::Value data = TRY(res->kv3("DATA"));
  if (const auto* list = data.get("m_entityKeyValues").array()) {
    for (const auto& element : *list) {
      const EntityValues m = entities::entity_values(element);
      const kv3::Value* cv = find(m, "classname");
      const std::string cls = cv && cv->str() ? *cv->str() : std::string();
      const Mat4 t = entity_transform(m);
      // An index rather than a pointer, because `ents` may move its elements when it grows. It is
      // used further down to tie the world entity to its placement.
      std::optional<std::size_t> linked;
      if (auto we = world_entity(m, t)) {
        ents.emplace_back(std::move(*we), std::nullopt);
        linked = ents.size() - 1;
      }
      // Stays false for a class that is handled in full by its branch. Branches that find the
      // entity disabled or not usable set it, so that the entity may still be placed as a plain
      // model.
      bool model_step = false;
      if (cls == "light_environment") {
        const Vec3f fwd = column(t, 0);
        // The direction is the reverse of the entity's X axis: angles "90 0 0" point that axis
        // straight down, so `dir` points straight up.
        Vec3f dir = normalized({-fwd[0], -fwd[1], -fwd[2]});
        Vec3f colour{1, 0.89f, 0.75f};
        if (find(m, "color")) {
          auto cl = colour_list(find(m, "color"));
          // A key that is present replaces the whole default colour, and channels it lacks count
          // as 255: "255 128" gives about {1, 0.5, 1}.
          for (int k = 0; k < 3; ++k) colour[k] = (k < static_cast<int>(cl.size()) ? cl[k] : 255.0f) / 255.0f;
        }
        sun = Sun{dir, colour};
        SunSettings ss;
        ss.direct_light = key_number(m, "directlight") ? to_i32(*key_number(m, "directlight")) : 0;
        ss.brightness = key_number(m, "brightness").value_or(1.0f);
        ss.baked_shadow_index = key_number(m, "bakedshadowindex") ? to_i32(*key_number(m, "bakedshadowindex")) : -1;
        sky.sun_settings = ss;
      } else if (cls == "env_sky") {
        const kv3::Value* sn = find(m, "skyname");
        const std::string name = sn && sn->str() ? ascii_lower(*sn->str()) : std::string();
        // Only a material path is accepted as a sky. Anything else leaves the sky settings as they
        // were and goes on to the model step.
        if (name.size() >= 5 && name.ends_with(".vmat")) {
          SkySettings s;
          s.material = name;
          auto tint = key_floats(m, "tint_color");
          if (tint.size() >= 3) s.tint = {tint[0] / 255, tint[1] / 255, tint[2] / 255};
          auto ang = key_floats(m, "angles");
          // The yaw is the second of the three angles.
          s.yaw = ang.size() >= 2 ? ang[1] : 0;
          s.brightness = first_or(key_floats(m, "brightnessscale"), 1);
          sky.sky_settings = s;
        } else {
          model_step = true;
        }
      } else if (cls == "sky_camera") {
        const float sc = first_or(key_floats(m, "scale"), 0);
        // A missing, zero, negative or NaN scale fails the comparison and becomes 16.
        sky.sky_camera = SkyCamera{translation(t), sc > 0 ? sc : 16.0f};
      } else if (cls == "light_barn" || cls == "light_rect" || cls == "light_omni2") {
        const kv3::Value* en = find(m, "enabled");
        // The light counts as enabled unless the key yields a boolean that is false.
        const bool enabled = en && en->boolean() ? *en->boolean() : true;
        const std::int32_t shadow = key_number(m, "bakedshadowindex") ? to_i32(*key_number(m, "bakedshadowindex")) : -1;
        if (enabled) {
          const std::int32_t direct = key_number(m, "directlight") ? to_i32(*key_number(m, "directlight")) : 2;
          // Modes 2 and 3 are always kept, 0 is always dropped, and other values need a baked
          // shadow index: mode 1 with index 2 stays, mode 1 with -1 goes. A missing mode reads as
          // 2, so such a light is kept.
          if (direct == 2 || direct == 3 || (direct != 0 && shadow >= 0)) {
            RuntimeLight l;
            l.forward = column(t, 0);
            l.up = column(t, 2);
            l.position = translation(t);
            auto mode = key_floats(m, "colormode");
            if (!mode.empty() && mode[0] != 0) {
              l.color = lighting::color_temperature(first_or(key_floats(m, "colortemperature"), 6600));
            } else {
              auto c = key_floats(m, "color");
              l.color = c.size() >= 3 ? Vec3f{c[0] / 255, c[1] / 255, c[2] / 255} : Vec3f{1, 1, 1};
            }
            // Brightness is an exponent of two, so 3 gives 8 and the default of 1 gives 2. The
            // brightness scale then multiplies the result.
            l.intensity = std::exp2(first_or(key_floats(m, "brightness"), 1));
            if (auto bs = key_floats(m, "brightnessscale"); !bs.empty()) l.intensity *= bs[0];
            l.range = first_or(key_floats(m, "range"), 512);
            l.skirt = first_or(key_floats(m, "skirt"), 0.1f);
            auto sz = key_floats(m, "size_params");
            for (int k = 0; k < 3; ++k) l.size[k] = k < static_cast<int>(sz.size()) ? sz[k] : 1.0f;
            l.soft_x = first_or(key_floats(m, "soft_x"), 0.25f);
            l.soft_y = first_or(key_floats(m, "soft_y"), 0.25f);
            l.kind = cls == "light_barn" ? LightKind::Barn : cls == "light_rect" ? LightKind::Rect : LightKind::Omni2;
            l.baked_shadow_index = shadow;
            // An index above 3 is still stored in the light but does not count as a baked shadow.
            l.has_baked_shadow = shadow >= 0 && shadow <= 3;
            sky.lights.push_back(l);
          }
        }
      } else if (cls == "env_cubemap_fog") {
        // A fog that starts disabled leaves a fog found earlier in place.
        if (key_flag(m, "startdisabled")) {
          model_step = true;
        } else {
          Fog f;
          f.kind = Fog::Cubemap;
          f.start = first_or(key_floats(m, "cubemapfogstartdistance"), 0);
          f.end = first_or(key_floats(m, "cubemapfogenddistance"), 10000);
          f.falloff = first_or(key_floats(m, "cubemapfogfalloffexponent"), 1);
          f.opacity = first_or(key_floats(m, "cubemapfogmaxopacity"), 1);
          f.height = height_fog(m, key_flag(m, "cubemapheightfog"), "cubemapfogheightstart", "cubemapfogheightend",
                                "cubemapfogheightexponent");
          sky.cubemap_fog = f;
        }
      } else if (cls == "env_gradient_fog") {
        if (key_flag(m, "startdisabled")) {
          model_step = true;
        } else {
          Fog f;
          f.kind = Fog::Gradient;
          auto c = key_floats(m, "fogcolor");
          f.color = c.size() >= 3 ? Vec3f{c[0] / 255, c[1] / 255, c[2] / 255} : Vec3f{0.6f, 0.7f, 0.8f};
          f.start = first_or(key_floats(m, "fogstart"), 0);
          f.end = first_or(key_floats(m, "fogend"), 10000);
          f.falloff = first_or(key_floats(m, "fogfalloffexponent"), 1);
          f.opacity = first_or(key_floats(m, "fogstrength"), 1);
          // The two opacities multiply: a strength of 0.8 with a maximum of 0.5 gives 0.4.
          if (auto mo = key_floats(m, "fogmaxopacity"); !mo.empty()) f.opacity *= mo[0];
          f.height = height_fog(m, key_flag(m, "heightfog"), "fogstartheight", "fogendheight", "fogverticalexponent");
          sky.gradient_fog = f;
        }
      } else if (cls == "skybox_reference") {
        const kv3::Value* tm = find(m, "targetmapname");
        if (tm && tm->str()) {
          const std::string n = ascii_lower(*tm->str());
          if (n.starts_with("maps/") && n.size() >= 10 && n.ends_with(".vmap")) {
            // Cuts the five characters of "maps/" and the five of ".vmap": "maps/de_x_sky.vmap"
            // has 18, so the 8 from position 5 give "de_x_sky".
            const std::string mid = n.substr(5, n.size() - 10);
            if (mid.find("sky") != std::string::npos) sky.skybox = SkyboxRef{mid, translation(t)};
          }
        }
      } else if (cls == "post_processing_volume") {
        if (key_flag(m, "startdisabled")) {
          model_step = true;
        } else if (key_flag(m, "master") || !sky.post_volume) {
          const kv3::Value* pp = find(m, "postprocessing");
          if (pp && pp->str() && !pp->str()->empty()) {
            PostVolume v;
            v.postprocessing = *pp->str();
            v.min_exposure = first_or(key_floats(m, "minexposure"), 0.25f);
            v.max_exposure = first_or(key_floats(m, "maxexposure"), 8);
            v.exposure_enabled = key_flag(m, "enableexposure");
            sky.post_volume = v;
          }
        }
      } else {
        model_step = true;
      }
      if (!model_step) continue;
      const kv3::Value* model = find(m, "model");
      // From here on, each `continue` leaves the linked world entity in `ents` with no placement
      // index.
      if (!model || !model->str() || model->str()->empty()) continue;
      if (cls == "prop_dynamic_override_nodraw" || cls == "csgo_player_previewmodel" || cls.starts_with("trigger_"))
        continue;
      if (const kv3::Value* rm = find(m, "rendermode")) {
        const auto k = rm->kind();
        // Only numeric kinds are compared, so as_int is not asked to convert text.
        if ((k == kv3::Kind::Int || k == kv3::Kind::UInt || k == kv3::Kind::Double) && rm->as_int() == 10) continue;
      }
      Placement p;
      auto rc = colour_list(find(m, "rendercolor"));
      if (rc.size() >= 3) p.tint = {rc[0] / 255, rc[1] / 255, rc[2] / 255, 1};
      // Must run before the push_back below, while the current size is still the index the new
      // placement will get.
      if (linked) ents[*linked].second = placements.size();
      p.transform = t;
      p.model = ascii_lower(*model->str());
      if (const kv3::Value* sk = find(m, "skin"); sk && sk->str()) p.skin = *sk->str();
      p.lightmapped = false;
      placements.push_back(std::move(p));
    }
  }
  // Children are read after the lump's own entities, so their sun, sky and fog replace those set
  // above. Entries that are not strings are skipped.
  if (const auto* children = data.get("m_childLumps").array())
    for (const auto& c : *children)
      if (const std::string* name = c.str())
        TRY(collect_entities(files, *name, placements, sun, sky, ents, depth + 1));
  return {};
}

}  // namespace map
}  // namespace cs2_assets
