/*
 * Cuts recorded input ticks to a range of frames, and reads and writes a single tick as the array
 * [keys, p, w]. Inputs::slice maps frame numbers to tick indices through the two rates. The tick
 * codecs come in two pairs, one for raw nodes and the compact writer and one for JSON library
 * values, and both readers demand exactly three elements.
 */
#include "arena-format/motion/inputs.hpp"

#include <cmath>
#include <limits>

#include "arena-format/records/ordered_json.hpp"
#include "common/try.hpp"

namespace arena_format {
namespace inputs {
namespace {

constexpr FieldDesc kInputs[] = {
    field<&Inputs::rate>("Rate"),
    field<&Inputs::ticks>("Ticks"),
};

// The tick a frame falls on: nearest whole number, halves away from zero,
// NaN and values not above 0 as 0, saturated at the top.
std::uint64_t tick_of(std::uint64_t frame, double rate, double frame_rate) {
  // Written as a negation so that NaN is caught along with zero and negative rates.
  if (!(frame_rate > 0)) return 0;
  // Frame 10 at 64 ticks and 30 frames per second gives 21.33, so tick 21.
  const double t = std::round(static_cast<double>(frame) * rate / frame_rate);
  if (!(t > 0)) return 0;
  // The bound is 2^64; casting a double that large to the integer type would be undefined.
  if (t >= 18446744073709551616.0) return std::numeric_limits<std::uint64_t>::max();
  return static_cast<std::uint64_t>(t);
}

}  // namespace

const RecordDesc& record_desc(std::type_identity<Inputs>) {
  static const RecordDesc desc{"Inputs", kInputs, kept_of<&Inputs::kept>};
  return desc;
}

// Both frames are inclusive, and to is ignored when to_end is set. With 64 ticks and 32 frames per
// second, frames 2 to 4 give ticks 4 to 8, five in all. An empty result is nullopt, never an
// Inputs without ticks.
std::optional<Inputs> Inputs::slice(std::uint64_t from, std::uint64_t to, bool to_end, double frame_rate) const {
  const std::uint64_t n = ticks.size();
  const std::uint64_t first = std::min(tick_of(from, rate, frame_rate), n);
  std::uint64_t end = n;  // exclusive
  if (!to_end) {
    const std::uint64_t last = tick_of(to, rate, frame_rate);
    if (last < first) return std::nullopt;
    // Comparing with n first avoids adding 1 to a saturated last, which would wrap to 0.
    end = last >= n ? n : last + 1;
  }
  if (first >= end) return std::nullopt;
  Inputs out;
  out.rate = rate;
  out.ticks.assign(ticks.begin() + static_cast<std::ptrdiff_t>(first), ticks.begin() + static_cast<std::ptrdiff_t>(end));
  out.kept = kept;
  return out;
}

}  // namespace inputs

namespace {

constexpr std::string_view kTick = "tuple struct InputTick";
constexpr std::string_view kTickLength = "tuple struct InputTick with 3 elements";

}  // namespace

// Elements are checked from left to right, so a bad keys value is reported before a missing angle,
// and surplus elements only once the first three have read well.
DeResult<inputs::InputTick> Codec<inputs::InputTick>::read(const raw::Raw& node) {
  if (node.kind != raw::Raw::Kind::Array) return std::unexpected(DeError::invalid_type(raw::describe(node), kTick));
  inputs::InputTick tick;
  const auto& items = node.items;
  if (items.empty()) return std::unexpected(DeError::invalid_length(0, kTickLength));
  auto keys = raw::read_u64(items[0]);
  if (!keys) return std::unexpected(std::move(keys).error().at_index(0));
  tick.keys = *keys;
  // Element 1 goes to p and element 2 to w.
  double* angles[2] = {&tick.p, &tick.w};
  for (std::size_t i = 1; i < 3; ++i) {
    if (items.size() == i) return std::unexpected(DeError::invalid_length(i, kTickLength));
    auto v = raw::read_f64(items[i]);
    if (!v) return std::unexpected(std::move(v).error().at_index(i));
    *angles[i - 1] = *v;
  }
  if (items.size() > 3) return std::unexpected(DeError::invalid_length(items.size(), "fewer elements"));
  return tick;
}

doc::Result<doc::Out> Codec<inputs::InputTick>::to_doc(const inputs::InputTick& v) {
  return doc::Out::array({doc::Out::from_unsigned(v.keys), doc::Out::from_number(v.p), doc::Out::from_number(v.w)});
}

void Codec<inputs::InputTick>::to_compact(CompactWriter& out, const inputs::InputTick& v) {
  // When the list cannot be opened, nothing at all is written for this tick.
  if (!out.open_list()) return;
  out.next_element();
  out.write_u64(v.keys);
  out.next_element();
  out.write_f64(v.p);
  out.next_element();
  out.write_f64(v.w);
  out.close_list();
}

// Makes the same checks in the same order as the raw reader, but adds no element index to errors
// and words the surplus case differently.
DeResult<inputs::InputTick> JsonCodec<inputs::InputTick>::read(const Json& value) {
  if (!value.is_array()) return std::unexpected(DeError::invalid_type(json_road::describe(value), kTick));
  inputs::InputTick tick;
  if (value.empty()) return std::unexpected(DeError::invalid_length(0, kTickLength));
  tick.keys = TRY(json_road::read_u64(value[0]));
  double* angles[2] = {&tick.p, &tick.w};
  for (std::size_t i = 1; i < 3; ++i) {
    if (value.size() == i) return std::unexpected(DeError::invalid_length(i, kTickLength));
    auto v = TRY(json_road::read_f64(value[i]));
    *angles[i - 1] = v;
  }
  if (value.size() > 3) return std::unexpected(DeError::invalid_length(value.size(), "fewer elements in array"));
  return tick;
}

// Replaces whatever out held; the push order must stay keys, p, w, since the readers go by
// position.
void JsonCodec<inputs::InputTick>::write(const inputs::InputTick& v, Json& out) {
  out = Json::array();
  json_road::put_u64(json_road::push_element(out), v.keys);
  json_road::put_f64(json_road::push_element(out), v.p);
  json_road::put_f64(json_road::push_element(out), v.w);
}

}  // namespace arena_format
