/*
 * Loads a model resource into its data tree and the meshes selected for drawing, and answers
 * questions about its skeleton, skins, bone remapping and physics. load picks one level of detail
 * and the default mesh groups, then collects meshes embedded in the resource followed by those it
 * refers to by path. The other queries on Model read the stored data tree afresh, so they depend
 * on load having filled it; physics is separate and works straight from a resource.
 */
#include "cs2-assets/model/model.hpp"

#include <cmath>

#include "common/try.hpp"

namespace cs2_assets {
namespace {

constexpr std::uint32_t kCtrl = resource::fourcc("CTRL");

// A non-number gives -1, which has all bits set and so passes a test against any non-zero mask.
// The caller must pass a list that exists and an index within it.
std::int64_t mask_at(const kv3::Array* masks, std::uint64_t k) {
  const kv3::Value& v = (*masks)[k];
  return v.is_number() ? v.as_int() : -1;
}

// The block number a member names, as an index; none when negative or missing.
Result<kv3::Value> block_kv3(const Resource& res, const kv3::Value& member) {
  const std::int64_t n = member.is_number() ? member.as_int() : -1;
  if (n < 0) return res.kv3_at(static_cast<std::size_t>(-1));  // refused there
  return res.kv3_at(static_cast<std::size_t>(n));
}

}  // namespace

// The pointers lead into this mesh's data, so they last only as long as that data stays in place.
std::vector<const kv3::Value*> ModelMesh::draw_calls() const {
  std::vector<const kv3::Value*> out;
  if (const auto* objs = data.get("m_sceneObjects").array())
    for (const auto& so : *objs)
      if (const auto* dcs = so.get("m_drawCalls").array())
        for (const auto& dc : *dcs) out.push_back(&dc);
  return out;
}

Result<Model> Model::load(const GameFiles& files, const Resource& res) {
  auto data = res.data();
  if (!data) return std::unexpected(std::move(data).error().context("model DATA"));
  Model model;
  model.data = std::move(*data);
  const kv3::Value& d = model.data;

  const auto* lods = d.get("m_refLODGroupMasks").array();
  const auto* groups = d.get("m_refMeshGroupMasks").array();
  std::int64_t all = 0;
  if (lods)
    for (std::uint64_t k = 0; k < lods->size(); ++k) all |= mask_at(lods, k);
  // Masks 1, 1, 2 and 4 combine to 7 and select bit 1; masks 6 and 8 combine to 14 and select 2.
  // With no masks the result is 0, which turns the LOD test off.
  const std::int64_t lod = all & -all;  // lowest set bit
  const kv3::Value& dm = d.get("m_nDefaultMeshGroupMask");
  // Without a default mask all group bits are set, so any mesh with a non-zero group mask is kept.
  const std::int64_t default_groups = dm.is_number() ? dm.as_int() : -1;
  // A mesh needs to pass both tests. Indices beyond the end of a mask list pass that list's test,
  // so short lists do not drop meshes.
  auto selected = [&](std::uint64_t k) {
    const bool lod_ok = lod == 0 || !lods || k >= lods->size() || (mask_at(lods, k) & lod) != 0;
    const bool group_ok = !groups || k >= groups->size() || (mask_at(groups, k) & default_groups) != 0;
    return lod_ok && group_ok;
  };

  if (res.block(kCtrl)) {
    kv3::Value ctrl = TRY(res.kv3("CTRL"));
    if (const auto* em = ctrl.get("embedded_meshes").array()) {
      for (const auto& e : *em) {
        ModelMesh mesh;
        // Embedded meshes come in two layouts, told apart by this key. In both, the selection test
        // runs before any block is read, so a bad block in an unselected mesh does not fail the
        // load.
        if (e.has("vbib_block")) {
          const std::int64_t k = e.get("mesh_index").as_int(0);
          if (!selected(static_cast<std::uint64_t>(k))) continue;
          // An absent key becomes -1, which block_kv3 refuses, so a selected mesh without a data
          // block fails the load.
          mesh.data = TRY(block_kv3(res, e.has("data_block") ? e.get("data_block") : kv3::Value(std::int64_t{-1})));
          const kv3::Value& vb = e.get("vbib_block");
          if (!vb.is_number() || vb.as_int() < 0 || static_cast<std::uint64_t>(vb.as_int()) >= res.blocks.size())
            return fail("vbib_block");
          mesh.buffers = TRY(buffers_from_block(res.block_bytes(res.blocks[vb.as_int()])));
          mesh.index = static_cast<std::uint64_t>(k);
        } else {
          const std::int64_t k = e.get("m_nMeshIndex").as_int(0);
          if (!selected(static_cast<std::uint64_t>(k))) continue;
          mesh.data = TRY(block_kv3(res, e.has("m_nDataBlock") ? e.get("m_nDataBlock") : kv3::Value(std::int64_t{-1})));
          mesh.buffers = TRY(buffers_from_kv(res, e));
          mesh.index = static_cast<std::uint64_t>(k);
        }
        model.meshes.push_back(std::move(mesh));
      }
    }
  }

  if (const auto* refs = d.get("m_refMeshes").array()) {
    for (std::uint64_t k = 0; k < refs->size(); ++k) {
      const std::string* path = (*refs)[k].str();
      if (!path || path->empty() || !selected(k)) continue;
      auto found = TRY(files.resource(*path));
      // A path that resolves to nothing is passed over, while an error from the lookup itself ends
      // the load.
      if (!found) continue;
      const Resource& mr = *found;
      auto mdata = mr.data();
      if (!mdata) return std::unexpected(std::move(mdata).error().context("mesh DATA"));
      ModelMesh mesh;
      // The first source present wins: a VBIB block, an MBUF block, buffers listed in CTRL, and
      // last the mesh's own data.
      if (const auto* vbib = mr.block(resource::fourcc("VBIB"))) {
        mesh.buffers = TRY(buffers_from_block(mr.block_bytes(*vbib)));
      } else if (const auto* mbuf = mr.block(resource::fourcc("MBUF"))) {
        mesh.buffers = TRY(buffers_from_block(mr.block_bytes(*mbuf)));
      } else if (mr.block(kCtrl)) {
        kv3::Value ctrl = TRY(mr.kv3("CTRL"));
        mesh.buffers = ctrl.has("m_vertexBuffers") ? TRY(buffers_from_kv(mr, ctrl)) : TRY(buffers_from_kv(mr, *mdata));
      } else {
        mesh.buffers = TRY(buffers_from_kv(mr, *mdata));
      }
      // The move has to follow the buffer reading, which may still use mdata.
      mesh.data = std::move(*mdata);
      // This is the position in m_refMeshes, not in model.meshes, since skipped meshes leave gaps.
      mesh.index = k;
      model.meshes.push_back(std::move(mesh));
    }
  }
  return model;
}

// Builds parallel bone arrays, then chains the local transforms through the parents and inverts
// the results for skinning. A bone lacking a translation, rotation or scale entry keeps the
// Transform default for that part.
ModelSkeleton Model::skeleton() const {
  ModelSkeleton s;
  const kv3::Value& ms = data.get("m_modelSkeleton");
  if (const auto* a = ms.get("m_boneName").array())
    for (const auto& e : *a) s.bones.push_back(anim::as_text(e));
  // A parent that is not a number becomes -1.
  if (const auto* a = ms.get("m_nParent").array())
    for (const auto& e : *a) s.parents.push_back(e.is_number() ? static_cast<std::int32_t>(e.as_int()) : -1);
  const auto* pos = ms.get("m_bonePosParent").array();
  const auto* rot = ms.get("m_boneRotParent").array();
  const auto* scl = ms.get("m_boneScaleParent").array();
  for (std::size_t i = 0; i < s.bones.size(); ++i) {
    Transform t;
    if (pos && i < pos->size()) t.translation = (*pos)[i].vec3();
    if (rot && i < rot->size()) {
      auto q = (*rot)[i].vec4();
      float len = std::sqrt(q[0] * q[0] + q[1] * q[1] + q[2] * q[2] + q[3] * q[3]);
      // A rotation of no length keeps the identity.
      if (len > 0 && std::isfinite(len)) t.rotation = {q[0] / len, q[1] / len, q[2] / len, q[3] / len};
    }
    if (scl && i < scl->size() && (*scl)[i].is_number()) t.scale = (*scl)[i].as_float(1.0f);
    s.local.push_back(t);
  }
  std::vector<Transform> model_space;
  anim::model_space(s.local, s.parents, model_space);
  for (const auto& t : model_space) s.inverse_bind.push_back(anim::inverse(t.matrix()));
  return s;
}

// Maps each base material to its replacement in the chosen skin, or returns nothing when the base
// materials apply as they are.
std::optional<std::unordered_map<std::string, std::string>> Model::skin_table(std::string_view skin) const {
  if (skin == "default" || skin == "0" || skin.empty()) return std::nullopt;
  const auto* groups = data.get("m_materialGroups").array();
  if (!groups) return std::nullopt;
  // The list size serves as the not-found mark. Group 0 is the base itself, so a match there needs
  // no table.
  std::size_t found = groups->size();
  for (std::size_t g = 0; g < groups->size(); ++g) {
    const std::string* n = (*groups)[g].get("m_name").str();
    if (n && *n == skin) {
      found = g;
      break;
    }
  }
  if (found == groups->size() || found == 0) return std::nullopt;
  std::unordered_map<std::string, std::string> out;
  const auto* base = (*groups)[0].get("m_materials").array();
  const auto* alt = (*groups)[found].get("m_materials").array();
  // Materials pair up by position, and extra entries in the longer list are ignored. Both sides
  // are lowercased, like the material names in Primitive.
  if (base && alt)
    for (std::size_t k = 0; k < std::min(base->size(), alt->size()); ++k) {
      const std::string* a = (*base)[k].str();
      const std::string* b = (*alt)[k].str();
      if (a && b) out[ascii_lower(*a)] = ascii_lower(*b);
    }
  return out;
}

// Cuts out one mesh's part of the shared remapping table. With starts 0, 3 and 7, mesh 1 gets
// entries 3 to 6 and mesh 2 the rest of the table. Without a table the end is at most 0, so the
// loop never touches the null pointer.
std::vector<std::uint16_t> Model::bone_remap(std::uint64_t mesh) const {
  std::vector<std::uint16_t> out;
  const auto* starts = data.get("m_remappingTableStarts").array();
  const auto* table = data.get("m_remappingTable").array();
  if (!starts || mesh >= starts->size()) return out;
  const std::int64_t table_len = table ? static_cast<std::int64_t>(table->size()) : 0;
  const std::int64_t start = (*starts)[mesh].as_int();
  std::int64_t end = table_len;
  if (mesh + 1 < starts->size()) end = std::min(end, (*starts)[mesh + 1].as_int());
  for (std::int64_t k = std::max<std::int64_t>(start, 0); k < end; ++k) {
    const std::int64_t v = (*table)[k].as_int();
    // Negative entries map to bone 0, as the output type is unsigned.
    out.push_back(static_cast<std::uint16_t>(v < 0 ? 0 : v));
  }
  return out;
}

// Embedded physics takes priority over a PHYS block. Once it is present there is no fallback: a
// block number that is missing or negative is passed on as -1. A resource with neither gives an
// empty result, not an error.
Result<std::optional<kv3::Value>> Model::physics(const Resource& res) {
  if (res.block(kCtrl)) {
    kv3::Value ctrl = TRY(res.kv3("CTRL"));
    if (ctrl.object() && ctrl.has("embedded_physics") && !ctrl.get("embedded_physics").is_null()) {
      const kv3::Value& ep = ctrl.get("embedded_physics");
      const kv3::Value& n = ep.get("phys_data_block");
      const std::int64_t block = ep.object() && n.is_number() ? n.as_int() : -1;
      return std::optional<kv3::Value>(TRY(res.kv3_at(static_cast<std::size_t>(block < 0 ? -1 : block))));
    }
  }
  if (res.block(resource::fourcc("PHYS"))) return std::optional<kv3::Value>(TRY(res.kv3("PHYS")));
  return std::optional<kv3::Value>{};
}

}  // namespace cs2_assets
