/*
 * Describes Route as a record, pairing its members with their text names, and lists the names of
 * the ghost modes.
 */
#include "arena-format/parts/route.hpp"

namespace arena_format::parts {
namespace {

// In the same order as the enumerators of RouteGhostMode.
constexpr std::string_view kGhost[] = {"Race", "Loop", "Off"};

constexpr FieldDesc kRoute[] = {
    field<&Route::id>("Id"),
    field<&Route::name>("Name"),
    field<&Route::enabled>("Enabled"),
    field<&Route::recording>("Recording"),
    field<&Route::tolerance>("Tolerance"),
    field<&Route::finish_radius>("FinishRadius"),
    field<&Route::pass_score>("PassScore"),
    field<&Route::ghost>("Ghost"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<RouteGhostMode>) { return kGhost; }

const RecordDesc& record_desc(std::type_identity<Route>) {
  // One descriptor is built on first use and shared; kept goes in beside the field table, not as a
  // named field.
  static const RecordDesc desc{"Route", kRoute, kept_of<&Route::kept>};
  return desc;
}

}  // namespace arena_format::parts
