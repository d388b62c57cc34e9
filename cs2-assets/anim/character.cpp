/*
 * Loads a character model with its materials and computes the matrices that deform its mesh.
 * Character::load gathers primitives and material names first and resolves the names afterwards.
 * Rig::make pairs model bones with animation bones by name; a pose then goes through retarget and
 * skin, which chains the parents and applies the inverse binds.
 */
#include "cs2-assets/anim/character.hpp"

#include <algorithm>

#include "common/try.hpp"

namespace cs2_assets {
namespace {

// A file that isn't there comes back as an empty optional without an error; here it becomes one.
Result<Resource> required(const GameFiles& files, std::string_view path) {
  auto r = TRY(files.resource(path));
  if (!r) return fail(std::string(path) + " isn't in the game files");
  return std::move(*r);
}

}  // namespace

Result<Character> Character::load(const GameFiles& files, std::string_view path) {
  Resource res = TRY(required(files, path));
  auto model = Model::load(files, res);
  if (!model) return std::unexpected(std::move(model).error().context("model " + std::string(path)));
  Character c;
  c.name = std::string(path);
  c.skeleton = model->skeleton();
  std::vector<std::string> names;
  for (const auto& mesh : model->meshes) {
    const auto remap = model->bone_remap(mesh.index);
    for (const auto* dc : mesh.draw_calls()) {
      auto prim = TRY(primitive(mesh.buffers, *dc));
      if (!prim) continue;
      // Rewrites joint numbers through the mesh's remap table, so that the primitives share the
      // model's bone numbering. A number past the table becomes bone 0: with the table {5, 9},
      // joint 1 becomes 9 and joint 2 becomes 0.
      for (auto& j : prim->joints)
        for (auto& b : j) b = b < remap.size() ? remap[b] : 0;
      // The position of a name in the list is its material index: a, b, a gives 0, 1, 0.
      auto it = std::find(names.begin(), names.end(), prim->material);
      if (it == names.end()) it = names.insert(names.end(), prim->material);
      c.primitives.push_back({std::move(*prim), static_cast<std::uint32_t>(it - names.begin())});
    }
  }
  // Adds one material per name in the same order, even when loading fails, or the indices stored
  // in the primitives would shift.
  for (const auto& n : names) {
    auto r = files.resource(n);
    std::optional<kv3::Value> data;
    if (r && *r)
      if (auto d = (*r)->data()) data = std::move(*d);
    c.materials.push_back(data ? Material::from_kv(n, *data) : Material::missing(n));
  }
  std::vector<std::string> refs;
  if (const auto* a = model->data.get("m_vecNmSkeletonRefs").array())
    for (const auto& e : *a)
      if (const std::string* s = e.str()) refs.push_back(*s);
  for (const auto& r : refs)
    if (r.find("worldmodel") != std::string::npos) {
      c.skeleton_ref = r;
      break;
    }
  if (!c.skeleton_ref && !refs.empty()) c.skeleton_ref = refs[0];
  return c;
}

Rig Rig::make(const ModelSkeleton& model, const Skeleton& anim) {
  Rig r;
  for (const auto& b : model.bones) r.map.push_back(anim.bone(b));
  r.parents = model.parents;
  r.pose = model.local;
  r.inverse_binds = model.inverse_bind;
  return r;
}

// With the map {2, none}, out[0] is in[2] and out[1] is the model's own pose[1]. The two vectors
// must be different ones, since out is cleared before in is read.
std::size_t Rig::retarget(const std::vector<Transform>& in, std::vector<Transform>& out) const {
  out.clear();
  const std::size_t n = std::min(map.size(), pose.size());
  for (std::size_t i = 0; i < n; ++i) out.push_back(map[i] && *map[i] < in.size() ? in[*map[i]] : pose[i]);
  return n;
}

void Rig::skin_model_space(const std::vector<Transform>& g, std::vector<Mat4>& out) const {
  out.clear();
  const std::size_t n = std::min(g.size(), inverse_binds.size());
  // The inverse bind stands on the right and so acts first: it takes a vertex into the bone's
  // space, then the bone's current matrix places it.
  for (std::size_t i = 0; i < n; ++i) out.push_back(anim::multiply(g[i].matrix(), inverse_binds[i]));
}

void Rig::skin(const std::vector<Transform>& local, std::vector<Mat4>& out) const {
  std::vector<Transform> ms;
  anim::model_space(local, parents, ms);
  skin_model_space(ms, out);
}

namespace character {

Result<Skeleton> load_skeleton(const GameFiles& files, std::string_view path) {
  Resource r = TRY(required(files, path));
  return Skeleton::load(r);
}

Result<Clip> load_clip(const GameFiles& files, std::string_view path) {
  Resource r = TRY(required(files, path));
  return Clip::load(path, r);
}

std::vector<std::string> world_clips(const GameFiles& files) {
  std::vector<std::string> out;
  for (auto& p : files.list("animation/anims/world/", ".vnmclip_c")) {
    if (p.find('+') != std::string::npos) continue;
    while (p.size() >= 2 && p.ends_with("_c")) p.resize(p.size() - 2);
    out.push_back(std::move(p));
  }
  return out;
}

}  // namespace character
}  // namespace cs2_assets
