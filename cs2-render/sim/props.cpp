/*
 * Reads props from an arena document, turns each into a box of world-space triangles and hangs
 * these on two triangle trees. bounds finds the size in model units, box_of places its corners,
 * and Propped::on collects the faces. The returned Propped holds pointers to both trees, so they
 * must outlive it.
 */
#include "cs2-render/sim/props.hpp"

#include <cmath>

#include "arena-format/events/prop.hpp"
#include "arena-format/movement/geometry.hpp"
#include "arena-format/records/ordered_json.hpp"
#include "cs2-render/sim/doc.hpp"

namespace cs2_render::sim::props {
namespace {

using Json = nlohmann::ordered_json;


// Corner k takes x, y and z from the maximum where bits 0, 1 and 2 are set.
constexpr int kFaces[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

}  // namespace

std::optional<std::pair<Vec3, Vec3>> bounds(const Json& prop) {
  if (!prop.is_object()) return std::nullopt;
  // A model name that isn't known falls through to "Size" instead of failing.
  if (auto model = prop.find("Model"); model != prop.end() && model->is_string())
    if (auto known = arena_format::props::model_by_name(model->get_ref<const std::string&>())) {
      const auto box = arena_format::props::model_bounds(*known);
      return std::pair{Vec3{box.min[0], box.min[1], box.min[2]}, Vec3{box.max[0], box.max[1], box.max[2]}};
    }
  auto size_member = prop.find("Size");
  if (size_member == prop.end()) return std::nullopt;
  auto size = doc::p3(*size_member);
  if (!size) return std::nullopt;
  // The negated test also refuses NaN, and a single bad side rejects the whole prop.
  for (double v : {size->x, size->y, size->z})
    if (!(v > 0 && std::isfinite(v))) return std::nullopt;
  // The box is centred in x and y but stands on z = 0: a size of 32, 32, 64 runs from -16, -16, 0
  // to 16, 16, 64.
  return std::pair{narrow(D3{-size->x / 2, -size->y / 2, 0}), narrow(D3{size->x / 2, size->y / 2, size->z})};
}

std::optional<std::array<Vec3, 8>> box_of(const Json& prop) {
  // bounds refuses anything but an object, which makes the find calls below valid.
  auto box = bounds(prop);
  if (!box) return std::nullopt;
  auto pos_member = prop.find("Pos");
  if (pos_member == prop.end()) return std::nullopt;
  auto pos = doc::p3(*pos_member);
  if (!pos) return std::nullopt;
  double scale = 1;
  if (auto s = prop.find("Scale"); s != prop.end() && s->is_number()) scale = s->get<double>();
  if (!(scale > 0 && scale <= 16)) return std::nullopt;
  double yaw = 0;
  if (auto y = prop.find("Yaw"); y != prop.end() && y->is_number()) yaw = y->get<double>();
  // The turn happens before the move to "Pos": at 90 degrees a scaled corner at x 16, y 0 lands at
  // x 0, y 16.
  const double r = yaw * arena_format::sim::kDegToRad;
  const double c = std::cos(r);
  const double s = std::sin(r);
  std::array<Vec3, 8> corners;
  for (int k = 0; k < 8; ++k) {
    const double x = (k & 1) ? box->second.x : box->first.x;
    const double y = (k & 2) ? box->second.y : box->first.y;
    const double z = (k & 4) ? box->second.z : box->first.z;
    corners[static_cast<std::size_t>(k)] =
        narrow(D3{pos->x + scale * x * c - scale * y * s, pos->y + scale * x * s + scale * y * c, pos->z + scale * z});
  }
  return corners;
}

Propped Propped::on(Bvh& first, Bvh& second, const Json& document) {
  std::vector<Triangle> triangles;
  if (document.is_object())
    if (auto list = document.find("Props"); list != document.end() && list->is_array())
      for (const Json& prop : *list) {
        if (prop.is_object())
          if (auto enabled = prop.find("Enabled"); enabled != prop.end() && enabled->is_boolean() && !enabled->get<bool>())
            continue;
        auto corners = box_of(prop);
        if (!corners) continue;
        // Each face lists its corners in order around the edge, so the diagonal from the first to
        // the third splits it into two triangles, 12 for a box.
        for (const auto& face : kFaces) {
          const auto& q = *corners;
          const auto at = [&](int i) { return q[static_cast<std::size_t>(face[i])]; };
          triangles.push_back({at(0), at(1), at(2)});
          triangles.push_back({at(0), at(2), at(3)});
        }
      }
  if (!triangles.empty()) {
    // The triangles are used twice, so the call that moves them out has to come second.
    second.set_extra(Bvh::build(triangles));
    first.set_extra(Bvh::build(std::move(triangles)));
  }
  return Propped(first, second);
}

Propped::Propped(Propped&& other) noexcept : first_(other.first_), second_(other.second_) {
  // Clearing the source leaves the new object as the only one that detaches the props.
  other.first_ = nullptr;
  other.second_ = nullptr;
}

Propped::~Propped() {
  // Both trees are cleared even if no prop was attached, so a tree should serve one live Propped
  // at a time.
  if (first_) first_->set_extra(std::nullopt);
  if (second_) second_->set_extra(std::nullopt);
}

}  // namespace cs2_render::sim::props
