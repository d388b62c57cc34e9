/*
 * Assembles a map into world-space geometry, materials, collision and entities. load first gathers
 * placements from the world nodes and then from the entity lumps, and build turns each into
 * model-space draws on pool threads. A serial pass then bakes those draws in placement order,
 * numbering materials as they first appear, before the materials themselves are read in parallel.
 * Entity boxes come from the baked vertices, so entities are finished last. An unreadable world or
 * node ends the load, while missing nodes, failed lumps, failed models and collision problems
 * become warnings.
 */
#include "cs2-assets/map/map.hpp"

#include <tbb/parallel_for.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "common/try.hpp"
#include "cs2-assets/model/mesh.hpp"
#include "cs2-assets/model/model.hpp"

namespace cs2_assets {
namespace {

// One draw call with its vertices still in model space; load applies transform and tint when it
// bakes.
struct Draw {
  std::string material;
  Primitive prim;
  Mat4 transform;
  Vec4f tint;
};

// Matrices are stored by column: row r of column c is m[c * 4 + r], and the translation sits in
// m[12] to m[14]. This covers the upper 3x3 part.
float det3(const Mat4& m) {
  return m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) + m[8] * (m[1] * m[6] - m[5] * m[2]);
}

float det4(const Mat4& m) {
  // Expansion along the bottom row (0, 0, 0, 1) of affine matrices, kept general.
  auto minor = [&](int skip_col) {
    int cols[3], n = 0;
    for (int c = 0; c < 4; ++c)
      if (c != skip_col) cols[n++] = c;
    auto at = [&](int r, int c) { return m[cols[c] * 4 + r]; };
    return at(0, 0) * (at(1, 1) * at(2, 2) - at(2, 1) * at(1, 2)) - at(0, 1) * (at(1, 0) * at(2, 2) - at(2, 0) * at(1, 2)) +
           at(0, 2) * (at(1, 0) * at(2, 1) - at(2, 0) * at(1, 1));
  };
  float d = 0;
  for (int c = 0; c < 4; ++c) {
    const float a = m[c * 4 + 3];
    // For an affine matrix just c = 3 gets past this, with a = 1 and a positive sign, so the
    // result equals det3.
    if (a == 0) continue;
    d += ((3 + c) % 2 ? -1.0f : 1.0f) * a * minor(c);
  }
  return d;
}

std::int64_t integer(const kv3::Value& v, std::int64_t def) { return v.is_number() ? v.as_int() : def; }

// Produces the draws of one placement. An error from any primitive fails the whole placement,
// whereas a draw call that yields no primitive is skipped. Runs concurrently for different
// placements, so it must not write shared state.
Result<std::vector<Draw>> build(const GameFiles& files, const Placement& pl) {
  auto res = TRY(files.resource(pl.model));
  if (!res) return fail("model not found");
  Model model = TRY(Model::load(files, *res));
  const auto skins = model.skin_table(pl.skin);
  std::vector<Draw> draws;
  if (!pl.aggregate) {
    for (std::size_t k = 0; k < model.meshes.size(); ++k) {
      const auto calls = model.meshes[k].draw_calls();
      for (std::size_t j = 0; j < calls.size(); ++j) {
        auto prim = TRY(primitive(model.meshes[k].buffers, *calls[j]));
        if (!prim) continue;
        std::string material = prim->material;
        bool overridden = false;
        // The first matching override with a material wins, and it also beats the skin. The skin
        // table is looked up by the primitive's own material name.
        for (const auto& o : pl.overrides) {
          if (o.material.empty()) continue;
          if (o.draw_call == 0xFFFFFFFFu || (o.draw_call == j && o.sub_scene_object == k)) {
            material = o.material;
            overridden = true;
            break;
          }
        }
        if (!overridden && skins) {
          auto it = skins->find(prim->material);
          if (it != skins->end()) material = it->second;
        }
        draws.push_back({std::move(material), std::move(*prim), pl.transform, pl.tint});
      }
    }
    return draws;
  }
  // Aggregates draw from the first mesh alone; their entries pick its draw calls by index.
  if (model.meshes.empty()) return draws;
  const ModelMesh& mesh0 = model.meshes[0];
  const auto calls = mesh0.draw_calls();
  const auto* entries = pl.aggregate->get("m_aggregateMeshes").array();
  // The first entry stands for the whole list: if it has no draw call index, nothing is drawn.
  if (!entries || entries->empty() || !(*entries)[0].object() || !(*entries)[0].has("m_nDrawCallIndex")) return draws;
  std::unordered_map<std::int64_t, std::int64_t> masks;
  // A pass of its own, because the filter below needs the combined mask of all entries sharing a
  // LOD setup before it can judge any of them. Entries without a setup index share group -1, and a
  // missing mask counts as 1.
  for (const auto& e : *entries) masks[integer(e.get("m_nLODSetupIndex"), -1)] |= integer(e.get("m_nLODGroupMask"), 1);
  const auto* fragments = pl.aggregate->get("m_fragmentTransforms").array();
  std::size_t k = 0;
  for (const auto& e : *entries) {
    Mat4 t = anim::kIdentity;
    if (lighting::truth(e.get("m_bHasTransform"))) {
      if (fragments && fragments->size() > k) t = map::mat3x4((*fragments)[k]);
      // k counts just the entries flagged as having a transform, so flags true, false, true use
      // fragment 0, identity and fragment 1. It must advance before any continue below, or later
      // entries would take the wrong transform.
      ++k;
    }
    // load divides by the determinant to transform normals, so a collapsed fragment is dropped
    // here.
    if (det4(t) == 0) continue;
    const std::int64_t lod = masks[integer(e.get("m_nLODSetupIndex"), -1)];
    const std::int64_t mask = integer(e.get("m_nLODGroupMask"), 1);
    // lod & -lod isolates the lowest bit used in the setup, which keeps just its first LOD level
    // in use. With masks 1 and 6 the union is 7 and the lowest bit 1, so the entry with 1 stays
    // and the one with 6 goes. A union of zero keeps all entries.
    if (lod != 0 && (mask & (lod & -lod)) == 0) continue;
    const std::int64_t f = integer(e.get("m_nDrawCallIndex"), 0);
    if (f < 0 || static_cast<std::uint64_t>(f) >= calls.size()) continue;
    auto prim = TRY(primitive(mesh0.buffers, *calls[f]));
    if (!prim) continue;
    Vec4f tint{1, 1, 1, 1};
    if (e.has("m_vTintColor")) {
      // Scales 0 to 255 channels to 0 to 1; alpha is fixed at 1.
      auto c = e.get("m_vTintColor").vec3();
      tint = {c[0] / 255, c[1] / 255, c[2] / 255, 1};
    }
    std::string material = prim->material;
    draws.push_back({std::move(material), std::move(*prim), t, tint});
  }
  return draws;
}

// Changes backslashes to forward slashes and keeps letter case; a value that is not a string gives
// an empty name.
std::string lower_prefix_name(const kv3::Value& v) {
  const std::string* s = v.str();
  if (!s) return {};
  std::string out = *s;
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

}  // namespace

// Boxes the baked vertices, leaving out primitives whose material is of kind Skip. An index beyond
// the material table still counts, and the result is empty when no vertex was seen.
std::optional<std::pair<Vec3f, Vec3f>> MapData::bounds() const {
  std::optional<std::pair<Vec3f, Vec3f>> box;
  for (const auto& p : primitives) {
    if (p.positions.empty() || (p.material < materials.size() && materials[p.material].kind == SurfaceKind::Skip)) continue;
    for (const auto& v : p.positions) {
      if (!box) box = std::pair{v, v};
      for (int c = 0; c < 3; ++c) {
        box->first[c] = std::min(box->first[c], v[c]);
        box->second[c] = std::max(box->second[c], v[c]);
      }
    }
  }
  return box;
}

namespace map {

Result<MapData> load(const GameFiles& files, std::string_view name, const Progress& progress) {
  progress("Reading the world", 0.02f);
  const std::string path = "maps/" + std::string(name) + "/world.vwrld";
  auto world = TRY(files.resource(path));
  if (!world) return fail(path + " not found: is " + std::string(name) + " installed?");
  kv3::Value root = TRY(world->kv3("DATA"));

  MapData out;
  out.name = std::string(name);
  std::vector<Placement> placements;
  if (const auto* nodes = root.get("m_worldNodes").array()) {
    for (const auto& n : *nodes) {
      const std::string prefix = lower_prefix_name(n.get("m_worldNodePrefix"));
      auto node_res = TRY(files.resource(prefix + ".vwnod"));
      if (!node_res) {
        out.warnings.push_back("world node " + prefix + " missing");
        continue;
      }
      kv3::Value node = TRY(node_res->kv3("DATA"));
      // Grouped by scene object index. Those indices are positions in this node's own list, so the
      // map must not outlive the node.
      std::unordered_map<std::uint32_t, std::vector<MaterialOverride>> overrides;
      if (const auto* ovs = node.get("m_materialOverrides").array())
        for (const auto& o : *ovs) {
          MaterialOverride mo;
          const auto index = static_cast<std::uint32_t>(integer(o.get("m_nSceneObjectIndex"), 0));
          mo.sub_scene_object = static_cast<std::uint32_t>(integer(o.get("m_nSubSceneObject"), 0));
          // A missing index becomes -1 and wraps to 0xFFFFFFFF, the value build treats as matching
          // any draw call.
          mo.draw_call = static_cast<std::uint32_t>(integer(o.get("m_nDrawCallIndex"), -1));
          if (const std::string* s = o.get("m_pMaterial").str()) mo.material = ascii_lower(*s);
          overrides[index].push_back(std::move(mo));
        }
      if (const auto* objs = node.get("m_sceneObjects").array())
        for (std::size_t i = 0; i < objs->size(); ++i) {
          const kv3::Value& so = (*objs)[i];
          const std::string* model = so.get("m_renderableModel").str();
          if (!so.object() || !model || model->empty()) continue;
          Placement p;
          p.transform = mat3x4(so.get("m_vTransform"));
          p.tint = so.get("m_vTintColor").vec4();
          // The tint multiplies the draw's colour and supplies its alpha, so all zeros would erase
          // the object; it is taken as white.
          if (p.tint == Vec4f{0, 0, 0, 0}) p.tint = {1, 1, 1, 1};
          p.model = ascii_lower(*model);
          if (const std::string* sk = so.get("m_skin").str()) p.skin = *sk;
          if (auto it = overrides.find(static_cast<std::uint32_t>(i)); it != overrides.end()) {
            p.overrides = std::move(it->second);
            overrides.erase(it);
          }
          p.lightmapped = true;
          placements.push_back(std::move(p));
        }
      if (const auto* aggs = node.get("m_aggregateSceneObjects").array())
        for (const auto& a : *aggs) {
          const std::string* model = a.get("m_renderableModel").str();
          if (!a.object() || !model || model->empty()) continue;
          Placement p;
          // Stores the value itself, as node is gone by the time build runs.
          p.aggregate = a;
          p.model = ascii_lower(*model);
          p.lightmapped = true;
          placements.push_back(std::move(p));
        }
    }
  }

  std::array<float, 2> lm_scale{1, 1};
  const kv3::Value& info = root.get("m_worldLightingInfo");
  if (lighting::truth(info.get("m_bHasLightmaps"))) {
    const auto scale = info.get("m_vLightmapUvScale").floats();
    // Both factors must be positive, otherwise the UVs stay unscaled.
    if (scale.size() >= 2 && scale[0] > 0 && scale[1] > 0) lm_scale = {scale[0], scale[1]};
    std::vector<std::string> names;
    if (const auto* lms = info.get("m_lightMaps").array())
      for (const auto& e : *lms)
        if (const std::string* s = e.str()) names.push_back(ascii_lower(*s));
    auto first_ending = [&](const std::string& word) -> std::optional<std::string> {
      // The leading slash matters: without it, "irradiance" would also match a path ending in
      // "/directional_irradiance.vtex".
      const std::string suffix = "/" + word + ".vtex";
      for (const auto& n : names)
        if (n.ends_with(suffix)) return n;
      return std::nullopt;
    };
    // Irradiance is required. Without it the map has no lightmap, even if the other two textures
    // exist, and no lightmap UVs are kept.
    if (auto irr = first_ending("irradiance"))
      out.lightmap = Lightmap{*irr, first_ending("direct_light_shadows"), first_ending("directional_irradiance")};
  }

  progress("Reading entities", 0.06f);
  std::optional<Sun> sun;
  std::vector<LinkedEntity> linked;
  if (const auto* lumps = root.get("m_entityLumps").array())
    for (const auto& l : *lumps)
      if (const std::string* lump = l.str()) {
        auto r = collect_entities(files, *lump, placements, sun, out.sky, linked);
        if (!r) out.warnings.push_back("entities " + *lump + ": " + r.error().text());
      }

  std::unordered_map<std::string, std::uint32_t> model_index;
  for (const auto& p : placements) {
    // Merges neighbouring repeats only: a, a, b, a gives the list a, b, a, and model_index ends up
    // pointing at the last a.
    if (out.models.empty() || out.models.back() != p.model) out.models.push_back(p.model);
    model_index[p.model] = static_cast<std::uint32_t>(out.models.size() - 1);
  }

  // Sized up front so that each task writes its own slot and needs no lock.
  std::vector<Result<std::vector<Draw>>> built(placements.size(), std::vector<Draw>{});
  const std::size_t total = std::max<std::size_t>(placements.size(), 1);
  std::atomic<std::size_t> done{0};
  tbb::parallel_for(std::size_t{0}, placements.size(), [&](std::size_t i) {
    auto r = build(files, placements[i]);
    if (!r) r = std::unexpected(std::move(r).error().context(placements[i].model));
    built[i] = std::move(r);
    // The atomic increment gives each task a different count, so exactly one of them reports the
    // final total. Reports come from pool threads and may arrive out of order; the fraction runs
    // from 0.08 to 0.68, for example 0.38 at 64 of 128.
    const std::size_t d = ++done;
    if (d % 64 == 0 || d == total)
      progress("Building geometry (" + std::to_string(d) + " / " + std::to_string(total) + " models)",
               static_cast<float>(d) * 0.6f / static_cast<float>(total) + 0.08f);
  });

  std::unordered_map<std::size_t, std::pair<Vec3f, Vec3f>> boxes;
  // Boxes are gathered just for placements that an entity links to.
  std::vector<bool> is_linked(placements.size(), false);
  for (const auto& [e, idx] : linked)
    if (idx && *idx < placements.size()) is_linked[*idx] = true;
  std::vector<std::string> material_names;
  std::unordered_map<std::string, std::uint32_t> material_index;
  // Serial and in placement order, so material numbers and primitive order do not depend on thread
  // timing.
  for (std::size_t i = 0; i < placements.size(); ++i) {
    if (!built[i]) {
      out.warnings.push_back(built[i].error().text());
      continue;
    }
    for (auto& d : *built[i]) {
      // A new name gets the next free number and a known one keeps its own. That number is also
      // its position in material_names, and later in out.materials.
      auto [it, fresh] = material_index.try_emplace(d.material, static_cast<std::uint32_t>(material_names.size()));
      if (fresh) material_names.push_back(d.material);
      const Mat4& m = d.transform;
      // Inverse transpose of the upper 3x3: the cofactor matrix over the determinant.
      const float det = det3(m);
      auto a = [&](int r, int c) { return m[c * 4 + r]; };
      float n[3][3];
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
          // Wrapping the indices modulo 3 builds the cofactor signs in, so no separate sign is
          // needed. Scaling x by 2 gives det = 2 and the diagonal 0.5, 1, 1, which keeps normals
          // perpendicular to stretched surfaces.
          const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
          n[r][c] = (a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1)) / det;
        }
      MapPrimitive mp;
      mp.positions.reserve(d.prim.positions.size());
      for (const auto& p : d.prim.positions)
        mp.positions.push_back({a(0, 0) * p[0] + a(0, 1) * p[1] + a(0, 2) * p[2] + a(0, 3),
                                a(1, 0) * p[0] + a(1, 1) * p[1] + a(1, 2) * p[2] + a(1, 3),
                                a(2, 0) * p[0] + a(2, 1) * p[1] + a(2, 2) * p[2] + a(2, 3)});
      if (is_linked[i]) {
        const float big = std::numeric_limits<float>::max();
        // try_emplace leaves an existing box alone, so all draws of a placement grow the same one.
        // It starts inside out so that the first vertex sets both corners.
        auto& box = boxes.try_emplace(i, std::pair{Vec3f{big, big, big}, Vec3f{-big, -big, -big}}).first->second;
        for (const auto& p : mp.positions)
          for (int c = 0; c < 3; ++c) {
            box.first[c] = std::min(box.first[c], p[c]);
            box.second[c] = std::max(box.second[c], p[c]);
          }
      }
      mp.normals.reserve(d.prim.normals.size());
      for (const auto& v : d.prim.normals) {
        Vec3f w{n[0][0] * v[0] + n[0][1] * v[1] + n[0][2] * v[2], n[1][0] * v[0] + n[1][1] * v[1] + n[1][2] * v[2],
                n[2][0] * v[0] + n[2][1] * v[1] + n[2][2] * v[2]};
        const float inv = 1.0f / std::sqrt(w[0] * w[0] + w[1] * w[1] + w[2] * w[2]);
        // A zero or non-finite normal cannot be normalised and becomes straight up.
        mp.normals.push_back(std::isfinite(inv) && inv > 0 ? Vec3f{w[0] * inv, w[1] * inv, w[2] * inv} : Vec3f{0, 0, 1});
      }
      mp.indices = std::move(d.prim.indices);
      // A mirroring transform reverses the winding, so two corners are swapped to keep triangles
      // facing outward: 0, 1, 2 becomes 0, 2, 1. The loop bound ignores an incomplete last
      // triangle.
      if (det4(m) < 0)
        for (std::size_t t = 0; t + 3 <= mp.indices.size(); t += 3) std::swap(mp.indices[t + 1], mp.indices[t + 2]);
      if (placements[i].lightmapped && out.lightmap)
        for (const auto& uv : d.prim.lightmap_uvs) mp.lightmap_uvs.push_back({uv[0] * lm_scale[0], uv[1] * lm_scale[1]});
      // Colours multiply, but alpha comes from the placement or aggregate tint alone.
      mp.tint = {d.prim.tint[0] * d.tint[0], d.prim.tint[1] * d.tint[1], d.prim.tint[2] * d.tint[2], d.tint[3]};
      mp.model = model_index[placements[i].model];
      mp.material = it->second;
      mp.uvs = std::move(d.prim.uvs);
      mp.blend = std::move(d.prim.blend);
      out.primitives.push_back(std::move(mp));
    }
  }

  progress("Reading materials", 0.7f);
  // Same length and order as material_names, so the numbers already stored in the primitives stay
  // valid. Each task fills its own slot.
  out.materials.resize(material_names.size());
  tbb::parallel_for(std::size_t{0}, material_names.size(), [&](std::size_t k) {
    const std::string& n = material_names[k];
    auto r = files.resource(n);
    if (r && *r) {
      if (auto d = (*r)->kv3("DATA")) {
        out.materials[k] = Material::from_kv(n, *d);
        return;
      }
    }
    // Reached when the file is absent, unreadable or has no usable data. The slot still gets a
    // material, and no warning is added.
    out.materials[k] = Material::missing(n);
  });

  progress("Reading collision", 0.75f);
  const std::string phys_path = "maps/" + std::string(name) + "/world_physics.vmdl";
  // The result is tested by hand rather than with TRY, because a map without collision still
  // loads.
  auto phys_res = files.resource(phys_path);
  if (!phys_res) {
    out.warnings.push_back("world_physics: " + phys_res.error().text());
  } else if (!*phys_res) {
    out.warnings.push_back("no world_physics");
  } else {
    auto phys = Model::physics(**phys_res);
    if (!phys) out.warnings.push_back("world_physics: " + phys.error().text());
    else if (!*phys) out.warnings.push_back("world_physics has no physics");
    else out.collision = physics::collision_meshes(**phys, anim::kIdentity);
  }

  // Runs after the bake because boxes is complete only then. An entity with no link, or whose
  // model produced no draws, keeps the bounds it came with.
  for (auto& [e, idx] : linked) {
    if (idx)
      if (auto it = boxes.find(*idx); it != boxes.end()) e.bounds = it->second;
    out.entities.push_back(std::move(e));
  }
  // Without a sun entity both fields stay empty, so callers must check them.
  if (sun) {
    out.sun_direction = sun->direction;
    out.sun_color = sun->color;
  }
  return out;
}

}  // namespace map
}  // namespace cs2_assets
