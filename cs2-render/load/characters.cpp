/*
 * Turns a read character or weapon model into one vertex list, one index list and few draws.
 * load_character gathers the inputs and can fail; build_character does the conversion and reports
 * texture trouble only through warnings. Materials are finished before the geometry, since a
 * material's pass decides whether its primitives are kept and where they are drawn. Material
 * positions stay the same from input to output, while texture numbers go through a mapping because
 * failed textures leave gaps.
 */
#include "cs2-render/load/characters.hpp"

#include <tbb/parallel_for.h>

#include <algorithm>
#include <numeric>

namespace cs2_render::load {

// Pass 5 means not drawn for characters: build_character leaves out primitives whose material has
// it. Kinds without a case of their own land in pass 0.
Pass character_pass(const cs2_assets::Material& m) {
  using cs2_assets::SurfaceKind;
  switch (m.kind) {
    case SurfaceKind::Cutout: return 1;
    case SurfaceKind::UnlitOpaque: return 2;
    case SurfaceKind::BlockLight:
    case SurfaceKind::Skip: return 5;
    default: return 0;
  }
}

std::expected<LoadedCharacter, std::string> load_character(const cs2_assets::GameFiles& files, std::string_view path,
                                                           std::uint32_t max_texture, bool bc) {
  // The model has to be read first, because it may name the skeleton to load next.
  auto model = cs2_assets::Character::load(files, path);
  if (!model) return std::unexpected(model.error().text());
  const std::string skeleton_path = model->skeleton_ref.value_or(std::string(kWorldSkeleton));
  auto skeleton = cs2_assets::character::load_skeleton(files, skeleton_path);
  if (!skeleton) return std::unexpected(skeleton.error().text());
  return build_character(path, *model, std::move(*skeleton), files, max_texture, bc);
}

LoadedCharacter build_character(std::string_view path, const cs2_assets::Character& model,
                                cs2_assets::Skeleton skeleton, const cs2_assets::GameFiles& files,
                                std::uint32_t max_texture, bool bc) {
  LoadedCharacter out;
  out.path = std::string(path);
  // The rig reads the skeleton, so it must be made before the skeleton is moved into the result.
  out.rig = cs2_assets::Rig::make(model.skeleton, skeleton);
  out.skeleton = std::move(skeleton);

  // Four slots per material: colour, normal, tint mask, occlusion.
  TextureRequests requests;
  // Holds request numbers, not positions in out.textures; entry i belongs to material i.
  std::vector<std::array<std::optional<std::uint32_t>, 4>> slots;
  for (const auto& m : model.materials)
    slots.push_back({requests.add(m.color, max_texture, false), requests.add(m.normal, std::min(max_texture, 1024u), true),
                     requests.add(m.tint_mask, 512, true), requests.add(m.ambient_occlusion, 512, true)});
  // Sized up front so that each parallel task writes only its own element and no lock is needed.
  std::vector<std::expected<TexData, std::string>> loaded(requests.list.size(), std::unexpected(std::string()));
  tbb::parallel_for(std::size_t{0}, requests.list.size(),
                    [&](std::size_t i) { loaded[i] = load_texture(files, requests.list[i], bc); });
  const auto mapping = keep_textures(std::move(loaded), requests, out.textures, out.warnings);
  auto mapped = [&](const std::optional<std::uint32_t>& r) { return r ? mapping[*r] : std::nullopt; };

  for (std::size_t i = 0; i < model.materials.size(); ++i) {
    const auto& m = model.materials[i];
    MatInfo info;
    info.colour = mapped(slots[i][0]);
    info.normal = mapped(slots[i][1]);
    info.tint_mask = mapped(slots[i][2]);
    info.occlusion = mapped(slots[i][3]);
    info.tint = m.tint;
    info.alpha_ref = m.alpha_ref;
    info.unlit = m.unlit;
    info.additive = m.additive;
    info.two_sided = m.two_sided;
    info.height_scale = 0;
    info.pass = character_pass(m);
    out.materials.push_back(std::move(info));
  }

  // Primitives with a material number out of range are dropped here, so the lookups below need no
  // check of their own.
  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < model.primitives.size(); ++i)
    if (model.primitives[i].material < out.materials.size() && out.materials[model.primitives[i].material].pass != 5)
      order.push_back(i);
  auto key = [&](std::size_t i) {
    const std::uint32_t mat = model.primitives[i].material;
    return std::pair{out.materials[mat].pass, mat};
  };
  // With material 0 in pass 1 and material 1 in pass 0, primitives using 0, 1, 0 come out as 1, 0,
  // 2. Equal keys keep their model order.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });

  for (std::size_t i : order) {
    const auto& prim = model.primitives[i].primitive;
    const std::uint32_t mat = model.primitives[i].material;
    const auto base = static_cast<std::uint32_t>(out.vertices.size());
    const auto start = static_cast<std::uint32_t>(out.indices.size());
    const auto tangent = tangents(prim.positions, prim.normals, prim.uvs, prim.indices);
    // The positions set the vertex count; a shorter attribute list leaves the remaining vertices
    // at their defaults.
    for (std::size_t v = 0; v < prim.positions.size(); ++v) {
      gpu::Vertex vx;
      vx.pos = prim.positions[v];
      if (v < prim.normals.size()) vx.normal = prim.normals[v];
      if (v < prim.uvs.size()) vx.uv = prim.uvs[v];
      vx.color = {255, 255, 255, 255};
      if (v < tangent.size()) vx.tangent = tangent[v];
      out.vertices.push_back(vx);
      gpu::SkinVertex sv;
      // A vertex without skinning data follows joint 0 with the full weight of 255. An entry is
      // pushed either way, which keeps skin as long as vertices.
      sv.joints = v < prim.joints.size() ? prim.joints[v] : std::array<std::uint16_t, 4>{0, 0, 0, 0};
      sv.weights = v < prim.weights.size() ? prim.weights[v] : std::array<std::uint8_t, 4>{255, 0, 0, 0};
      out.skin.push_back(sv);
    }
    // Primitive indices count from zero: after 100 earlier vertices, index 7 becomes 107.
    for (std::uint32_t idx : prim.indices) out.indices.push_back(idx + base);
    const auto count = static_cast<std::uint32_t>(prim.indices.size());
    // Neighbours of one material join: a draw with first 0 and count 300, followed by 60 indices,
    // becomes one of 360.
    if (!out.draws.empty() && out.draws.back().material == mat && out.draws.back().first + out.draws.back().count == start)
      out.draws.back().count += count;
    else
      out.draws.push_back({mat, start, count, out.materials[mat].pass});
  }
  out.triangle_count = static_cast<std::uint32_t>(out.indices.size() / 3);
  return out;
}

}  // namespace cs2_render::load
