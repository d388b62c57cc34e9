// Props: solid objects an arena places on its map, either one of the
// built-in models or a model of the map's own files, with the behaviour of
// their kind. Also the colour and model-path checks the write check uses.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "arena-format/records/shared_values.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::props {

using common::V3;

enum class PropKind { Normal, Bhop, Launch, Break };
std::span<const std::string_view> variant_names(std::type_identity<PropKind>);
std::string_view debug_text(PropKind kind);

struct PropForce {
  double h = 0;
  double v = 0;
  KeptMembers kept;
  friend bool operator==(const PropForce&, const PropForce&) = default;
};
const RecordDesc& record_desc(std::type_identity<PropForce>);

struct Prop {
  std::string id;
  std::optional<std::string> name;
  std::optional<bool> enabled;
  std::string model;
  std::optional<V3> size;
  V3 pos;
  std::optional<double> yaw;
  std::optional<double> scale;
  std::optional<std::string> color;
  std::optional<PropKind> kind;
  std::optional<double> t1;
  std::optional<double> t2;
  std::optional<PropForce> force;
  KeptMembers kept;
  friend bool operator==(const Prop&, const Prop&) = default;
};
const RecordDesc& record_desc(std::type_identity<Prop>);

enum class PropModel {
  Cube,
  Cylinder,
  CrateSmall,
  Crate,
  CrateTall,
  Pallet,
  ConcreteBlock,
  Cinderblock,
  MilkCrate,
  CardboardBox
};

struct Bounds {
  std::array<float, 3> min;
  std::array<float, 3> max;
  friend bool operator==(const Bounds&, const Bounds&) = default;
};

// The built-in model of exactly this name.
std::optional<PropModel> model_by_name(std::string_view name);
std::string_view model_name(PropModel model);
// The model's box about the prop's Pos, before Scale and Yaw.
Bounds model_bounds(PropModel model);

// "#RRGGBB" with hexadecimal digits of either case.
bool is_valid_color(std::string_view text);
// "models/...vmdl" of lower-case letters, digits, "-", ".", "/", "_", with
// no "..".
bool is_map_model_path(std::string_view text);

}  // namespace arena_format::props
