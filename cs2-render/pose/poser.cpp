/*
 * Builds the flat matrix list and the draw batches for a set of figures. A caller asks missing
 * what to load, hands each model to add_parts, and then calls bones, which poses every figure
 * whose agent is loaded and hangs weapons on the anchors that come out of it. Agents keep a rig
 * and share one animator, while weapons keep only their rest matrices. Agent and weapon names
 * share the single failed set.
 */
#include "cs2-render/pose/poser.hpp"

#include <algorithm>
#include <cmath>

#include "cs2-render/camera.hpp"
#include "cs2-render/pose/weapons.hpp"

namespace cs2_render::pose {
namespace {

std::string_view category(const Figure& f) {
  if (f.weapon)
    if (const auto* w = weapons::find(*f.weapon)) {
      switch (w->hold) {
        case weapons::Hold::Rifle: return "rifle";
        case weapons::Hold::Pistol: return "pistol";
        case weapons::Hold::Knife: return "knife";
      }
    }
  // Figures without a weapon, or with one that weapons::find does not know, move with the rifle
  // clips.
  return "rifle";
}

std::optional<std::string> weapon_model(const Figure& f) {
  return f.weapon ? weapons::model_for(*f.weapon, f.model) : std::nullopt;
}

Mat4 world_of(const Figure& f) {
  // Half the yaw in radians, as a quaternion needs: 90 degrees gives about 0.785.
  const float half = f.yaw * 3.14159265358979f / 360.0f;
  cs2_assets::Transform turn;
  turn.rotation = {0, 0, std::sin(half), std::cos(half)};
  const Mat4 t{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, f.pos[0], f.pos[1], f.pos[2], 1};
  // The rightmost factor acts first: yaw, then place, then the move to pos.
  return multiply(multiply(t, f.place), turn.matrix());
}

void add_once(std::vector<std::string>& list, const std::string& name) {
  if (std::find(list.begin(), list.end(), name) == list.end()) list.push_back(name);
}

}  // namespace

Poser::Poser(std::shared_ptr<const cs2_assets::GameFiles> files, std::vector<std::string> clips)
    : files_(std::move(files)), clips_(std::move(clips)) {}

std::vector<std::pair<std::string, ModelKind>> Poser::missing(const std::vector<Figure>& figures) const {
  std::vector<std::pair<std::string, ModelKind>> out;
  auto offer = [&](const std::string& name, ModelKind kind) {
    if (kind == ModelKind::Weapon && weapons_.contains(name)) return;
    if (kind == ModelKind::Agent && agents_.contains(name)) return;
    if (failed.contains(name)) return;
    if (std::any_of(out.begin(), out.end(), [&](const auto& o) { return o.first == name; })) return;
    out.emplace_back(name, kind);
  };
  // Two passes over the figures put every agent ahead of the first weapon.
  for (const Figure& f : figures) offer(f.model, ModelKind::Agent);
  for (const Figure& f : figures)
    if (auto w = weapon_model(f)) offer(*w, ModelKind::Weapon);
  return out;
}

void Poser::add_parts(const std::string& name, ModelKind kind, const cs2_assets::Rig& rig,
                      const cs2_assets::Skeleton& skeleton) {
  if (kind == ModelKind::Weapon) {
    // Weapons are never animated here, so their skinning matrices are computed once and reused
    // each frame.
    weapons_.insert_or_assign(name, rest_skin(rig, skeleton));
  } else {
    // The first agent's skeleton drives the animator for all later agents; their own skeletons
    // serve only to find bones for their rigs. forget leaves the animator in place.
    if (!animator_) animator_.emplace(skeleton, files_, clips_);
    agents_.insert_or_assign(name, AgentRig(rig, skeleton));
  }
  failed.erase(name);
}

void Poser::forget(const std::string& name) {
  agents_.erase(name);
  weapons_.erase(name);
  failed.erase(name);
}

std::vector<std::string> Poser::models_of(const std::vector<Figure>& figures) const {
  std::vector<std::string> out;
  for (const Figure& f : figures) {
    add_once(out, f.model);
    if (auto w = weapon_model(f)) add_once(out, *w);
  }
  return out;
}

std::pair<const std::vector<Mat4>&, const std::vector<SkinBatch>&> Poser::bones(const std::vector<Figure>& figures) {
  matrices_.clear();
  batches_.clear();
  // Weapons hang on posed agents, so without any agent there is nothing to draw.
  if (!animator_ || figures.empty() || agents_.empty()) return {matrices_, batches_};
  std::vector<std::pair<std::string, std::vector<Mat4>>> per_model;  // batch order
  std::vector<std::pair<std::string, Mat4>> held;
  std::vector<cs2_assets::Transform> local;
  for (const Figure& f : figures) {
    auto agent = agents_.find(f.model);
    // An agent that is not loaded is skipped together with its weapon.
    if (agent == agents_.end()) continue;
    const MoveState m{f.velocity, f.yaw, f.crouch, f.distance, static_cast<float>(f.time)};
    const auto layers = locomotion(*animator_, category(f), m);
    animator_->pose(layers, agent->second.rig, local);
    agent->second.bend(local, f.pitch);
    const auto [skin, anchor] = agent->second.skin(local);
    const Mat4 world = world_of(f);
    auto slot = std::find_if(per_model.begin(), per_model.end(), [&](const auto& p) { return p.first == f.model; });
    if (slot == per_model.end()) {
      per_model.emplace_back(f.model, std::vector<Mat4>{});
      slot = per_model.end() - 1;
      // batches_ grows in step with per_model, so a slot's position is valid in both. Weapon
      // batches may be added only after this loop, or that match would break.
      batches_.push_back({f.model, 0});
    }
    for (const Mat4& s : skin) slot->second.push_back(multiply(world, s));
    ++batches_[static_cast<std::size_t>(slot - per_model.begin())].count;
    if (auto w = weapon_model(f)) held.emplace_back(*w, multiply(world, anchor));
  }
  // Matrices follow batch order. Figures A, B, A with 60 and 50 bones give 120 matrices for A and
  // then 50 for B, under batches {A, 2} and {B, 1}.
  for (const auto& [model, list] : per_model) matrices_.insert(matrices_.end(), list.begin(), list.end());
  // Brings equal weapons together so that each model becomes one batch, with its instances still
  // in figure order.
  std::stable_sort(held.begin(), held.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (std::size_t i = 0; i < held.size();) {
    std::size_t j = i;
    while (j < held.size() && held[j].first == held[i].first) ++j;
    // A weapon that is not loaded adds neither matrices nor a batch, so the two lists stay in
    // agreement.
    if (auto rest = weapons_.find(held[i].first); rest != weapons_.end()) {
      for (std::size_t k = i; k < j; ++k)
        for (const Mat4& r : rest->second) matrices_.push_back(multiply(held[k].second, r));
      batches_.push_back({held[i].first, static_cast<std::uint32_t>(j - i)});
    }
    i = j;
  }
  return {matrices_, batches_};
}

}  // namespace cs2_render::pose
