// Fuzz entry for the readers: VPK trees, compiled resources with their KV3
// blocks, textures and mesh buffer tables, bare KV3 blocks and Steam's
// key-value text; then the typed readers over whatever DATA block decodes.
#include <cstddef>
#include <cstdint>

#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/model/vertex_buffers.hpp"
#include "cs2-assets/map/entities.hpp"
#include "cs2-assets/map/lighting.hpp"
#include "cs2-assets/model/material.hpp"
#include "cs2-assets/model/mesh.hpp"
#include "cs2-assets/model/model.hpp"
#include "cs2-assets/model/physics.hpp"
#include "cs2-assets/resource/kv3.hpp"
#include "cs2-assets/resource/resource.hpp"
#include "cs2-assets/texture/texture.hpp"
#include "cs2-assets/install/vdf.hpp"
#include "cs2-assets/packs/vpk.hpp"

using namespace cs2_assets;

// Results are discarded because a reader may refuse any input; only a crash, a hang or a sanitizer
// report counts as a finding. The raw bytes go to the standalone parsers first, since most inputs
// fail Resource::parse and end there.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ByteView in(data, size);
  (void)vpk::parse_tree("fuzz_dir.vpk", in, size);
  (void)kv3::parse(in);
  (void)parse_vdf(std::string_view(reinterpret_cast<const char*>(data), size));
  if (size >= 16) (void)buffers_from_block(in);
  // Resource::parse gets its own copy, as the fuzzer's buffer belongs to the fuzzer and is only
  // lent for this call.
  auto res = Resource::parse(Bytes(in.begin(), in.end()));
  if (!res) return 0;
  // The cap of 16 bounds the time one input with a long block table can take.
  for (std::size_t i = 0; i < res->blocks.size() && i < 16; ++i) (void)res->kv3_at(i);
  // The caller chooses the cube flag, so both settings run on the same bytes, and each level that
  // was read is converted too.
  for (bool cube : {false, true}) {
    auto img = texture::read_faces(*res, 64, cube);
    if (img)
      for (std::uint32_t l = 0; l < img->levels.size(); ++l) (void)img->to_rgba(l);
  }
  (void)texture::embedded_png(*res);
  (void)texture::sheet(*res);
  if (const auto* b = res->block(resource::fourcc("VBIB"))) (void)buffers_from_block(res->block_bytes(*b));
  if (auto d = res->data(); d) {
    (void)buffers_from_kv(*res, *d);
    (void)Material::from_kv("fuzz", *d);
    (void)PostProcess::from_vpost(*d);
    (void)Clip::from_value("fuzz", *d);
    if (const auto* list = d->get("m_entityKeyValues").array())
      for (const auto& e : *list) {
        // The decoded values feed both the transform and the entity built from it, so the two
        // steps run chained.
        auto values = entities::entity_values(e);
        (void)map::world_entity(values, map::entity_transform(values));
      }
    (void)physics::collision_meshes(*d, anim::kIdentity);
  }
  (void)Skeleton::load(*res);
  // Static, so the empty file set is built once and shared by every run; the model has only its
  // own resource to draw on.
  static const GameFiles none;
  if (auto model = Model::load(none, *res)) {
    for (const auto& mesh : model->meshes)
      for (const auto* dc : mesh.draw_calls()) (void)primitive(mesh.buffers, *dc);
    (void)model->skeleton();
  }
  return 0;
}
