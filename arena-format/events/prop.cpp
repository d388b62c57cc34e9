/*
 * Holds the tables for props and their built-in models, along with text checks for colours and map
 * model paths. A model name is looked up by exact match to get a PropModel, which then indexes the
 * same table for the name or the box. The checks only look at the text and do not test whether a
 * file exists.
 */
#include "arena-format/events/prop.hpp"

namespace arena_format::props {
namespace {

// Same order as PropKind, since debug_text() indexes by the enum value.
constexpr std::string_view kKind[] = {"Normal", "Bhop", "Launch", "Break"};

constexpr FieldDesc kForce[] = {field<&PropForce::h>("H"), field<&PropForce::v>("V")};

constexpr FieldDesc kProp[] = {
    field<&Prop::id>("Id"),       field<&Prop::name>("Name"),   field<&Prop::enabled>("Enabled"),
    field<&Prop::model>("Model"), field<&Prop::size>("Size"),   field<&Prop::pos>("Pos"),
    field<&Prop::yaw>("Yaw"),     field<&Prop::scale>("Scale"), field<&Prop::color>("Color"),
    field<&Prop::kind>("Kind"),   field<&Prop::t1>("T1"),       field<&Prop::t2>("T2"),
    field<&Prop::force>("Force"),
};

struct ModelRow {
  std::string_view name;
  Bounds bounds;
};

// Same order as PropModel: model_by_name casts the row index to the enum, and the two functions
// after it index back. The boxes need not be centred on Pos: Cube reaches from -16 to 16 in
// height, Crate from 0 to 60.5.
constexpr ModelRow kModels[] = {
    {"Cube", {{-16, -16, -16}, {16, 16, 16}}},
    {"Cylinder", {{-16, -16, -24}, {16, 16, 24}}},
    {"CrateSmall", {{-20, -20.1f, -20}, {20.2f, 20.1f, 20}}},
    {"Crate", {{-41.3f, -41.3f, 0}, {41.3f, 43.4f, 60.5f}}},
    {"CrateTall", {{-41.5f, -41.5f, 0.4f}, {41.2f, 41, 124.6f}}},
    {"Pallet", {{-26.3f, -31.2f, 0}, {28.1f, 31.1f, 7.1f}}},
    {"ConcreteBlock", {{-11.1f, -49.6f, 0.1f}, {10.9f, 49.2f, 23.4f}}},
    {"Cinderblock", {{-12, -6, -5}, {12, 6, 5}}},
    {"MilkCrate", {{-9, -13, 0}, {9, 13, 14.8f}}},
    {"CardboardBox", {{-11.2f, -10.3f, 0}, {10.7f, 10.3f, 14.6f}}},
};

bool is_hex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<PropKind>) { return kKind; }
std::string_view debug_text(PropKind kind) { return kKind[static_cast<std::size_t>(kind)]; }

const RecordDesc& record_desc(std::type_identity<PropForce>) {
  static const RecordDesc desc{"PropForce", kForce, kept_of<&PropForce::kept>};
  return desc;
}
const RecordDesc& record_desc(std::type_identity<Prop>) {
  static const RecordDesc desc{"Prop", kProp, kept_of<&Prop::kept>};
  return desc;
}

// Case matters: "Crate" is found, "crate" gives nothing.
std::optional<PropModel> model_by_name(std::string_view name) {
  for (std::size_t i = 0; i < std::size(kModels); ++i)
    if (kModels[i].name == name) return static_cast<PropModel>(i);
  return std::nullopt;
}

std::string_view model_name(PropModel model) { return kModels[static_cast<std::size_t>(model)].name; }
Bounds model_bounds(PropModel model) { return kModels[static_cast<std::size_t>(model)].bounds; }

bool is_valid_color(std::string_view text) {
  // The length test comes first, so that text[0] is not read from an empty text. Short forms such
  // as "#fff" are refused.
  if (text.size() != 7 || text[0] != '#') return false;
  for (std::size_t i = 1; i < 7; ++i)
    if (!is_hex(text[i])) return false;
  return true;
}

bool is_map_model_path(std::string_view text) {
  // The prefix has 7 characters and the suffix 5, so 13 asks for at least one between them;
  // "models/.vmdl" has 12 and fails.
  if (text.size() < 13 || !text.starts_with("models/") || !text.ends_with(".vmdl")) return false;
  // Dots are allowed one by one in the loop below, so a pair of them has to be caught here.
  if (text.find("..") != std::string_view::npos) return false;
  for (char c : text) {
    // Upper-case letters, spaces and backslashes fail, as does any non-ASCII byte.
    const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '/' || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace arena_format::props
