/*
 * Reads one map into a LoadedMap that holds everything in main memory. read drives the stages: it
 * opens the packs, loads the map data, appends the 3D skybox to it, and only then requests
 * textures and builds geometry, so skybox surfaces take the same path as the map's own. Failures
 * in the packs or the map data end the load, while a missing sky, skybox, texture or baked light
 * becomes a note. Textures are first known by request number and get their final positions once
 * loading has shown which ones are kept.
 */
#include "cs2-render/load/map.hpp"

#include <tbb/parallel_for.h>
#include <tbb/parallel_invoke.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>

#include "common/private_file.hpp"
#include "common/try.hpp"
#include "cs2-assets/map/map.hpp"
#include "cs2-render/load/textures.hpp"

namespace cs2_render::load {

using cs2_assets::GameFiles;
using cs2_assets::Result;

// The caller must hold the lock that guards the cache. Roots are compared as text after
// normalising, so "a/./b" matches "a/b" without touching the disk, but a symbolic link to the same
// folder counts as another installation. The key is set only after a successful open, so a failure
// leaves the former packs and key in place. The caller gets its own copy of the list.
Result<std::vector<GameFiles::Pack>> PackCache::shared(const cs2_assets::Install& install) {
  if (key && key->lexically_normal() == install.root.lexically_normal()) return packs;
  auto opened = TRY(GameFiles::shared(install.game_dir()));
  packs = std::move(opened);
  key = install.root;
  return packs;
}

}  // namespace cs2_render::load

namespace cs2_render::load::map {
namespace {

// Request numbers for one material layer, turned into texture positions by mapped in read.
struct Triple {
  std::optional<std::uint32_t> colour, normal, height;
};

// One per material, at the same position; a skipped material keeps an empty one.
struct MaterialRequests {
  std::optional<std::uint32_t> tint_mask, occlusion;
  Triple base;
  std::vector<Triple> layers;
};

// Clamps before rounding, so values outside 0 to 1 can't wrap around in a byte: 0.5 becomes 128
// and 1.7 becomes 255.
std::array<std::uint8_t, 4> tint_bytes(const cs2_assets::Vec4f& t) {
  std::array<std::uint8_t, 4> out{};
  for (int k = 0; k < 4; ++k) out[k] = static_cast<std::uint8_t>(std::lround(std::clamp(t[k], 0.0f, 1.0f) * 255.0f));
  return out;
}

// The same with 16 bits: 0.5 becomes 32768 and 1 becomes 65535.
std::uint16_t unorm16(float x) { return static_cast<std::uint16_t>(std::lround(std::clamp(x, 0.0f, 1.0f) * 65535.0f)); }

// The 3D skybox: its primitives and materials appended to the map data.
void merge_skybox(const LoadRequest& req, GameFiles& files, cs2_assets::MapData& data, LoadedMap& out) {
  // Call only when data.sky.skybox is set.
  const auto& ref = *data.sky.skybox;
  // Each step that can fail comes before the first change to the map data, so an error leaves
  // primitives and materials as they were and costs just one note.
  auto attempt = [&]() -> std::expected<void, std::string> {
    std::filesystem::path pack = GameFiles::prefab_pack(req.install.game_dir(), ref.map).value_or("");
    std::error_code ec;
    // Without a pack on disk, the skybox's vpk is taken out of the game files and written to the
    // scratch folder, because Vpk::open is given a path. If that fails too, pack stays as it was
    // and the open below reports the error.
    if (!std::filesystem::is_regular_file(pack, ec)) {
      auto bytes = files.read("maps/" + ref.map + ".vpk");
      if (bytes && *bytes) {
        std::filesystem::create_directories(req.scratch, ec);
        const auto target = req.scratch / skybox_scratch_name(ref.map);
        // This data hides the map data of the same name until the block ends.
        std::string_view data(reinterpret_cast<const char*>((*bytes)->data()), (*bytes)->size());
        if (common::write_file_atomic(target, data, common::Privacy::Shared)) pack = target;
      }
    }
    auto vpk = cs2_assets::Vpk::open(pack);
    if (!vpk) return std::unexpected(vpk.error().text());
    // The pack must be added before the skybox is loaded from files. It also stays there for the
    // texture loading later in read, where the skybox's materials are requested.
    files.add_pack(*vpk);
    auto sky = cs2_assets::map::load(files, ref.map, [](const std::string&, float) {});
    if (!sky) return std::unexpected(sky.error().text());
    // A skybox without a camera is taken as centred on zero with scale 16.
    const cs2_assets::Vec3f o = sky->sky.sky_camera ? sky->sky.sky_camera->origin : cs2_assets::Vec3f{0, 0, 0};
    const float k = sky->sky.sky_camera ? sky->sky.sky_camera->scale : 16.0f;
    // Taken before the skybox's materials are appended: with 40 map materials, skybox material 3
    // becomes 43.
    const auto base = static_cast<std::uint32_t>(data.materials.size());
    for (auto& p : sky->primitives) {
      for (auto& v : p.positions)
        for (int a = 0; a < 3; ++a) v[a] = (v[a] - o[a]) * k + ref.origin[a];
      p.material += base;
      // The skybox's own lightmap isn't carried over, so these coordinates would point into the
      // wrong one.
      p.lightmap_uvs.clear();
      data.primitives.push_back(std::move(p));
    }
    for (auto& m : sky->materials) data.materials.push_back(std::move(m));
    out.skybox_scale = std::max(k, 1.0f);
    return {};
  };
  if (auto r = attempt(); !r) out.notes.push_back("3D skybox " + ref.map + ": " + r.error());
}

// On failure out.sky stays empty and a note tells why.
void read_sky(const LoadRequest& req, const GameFiles& files, const cs2_assets::SkySettings& s, LoadedMap& out) {
  auto attempt = [&]() -> std::expected<SkyData, std::string> {
    auto res = files.resource(s.material);
    if (!res) return std::unexpected(res.error().text());
    if (!*res) return std::unexpected("not found");
    auto data = (*res)->data();
    if (!data) return std::unexpected(data.error().text());
    std::optional<std::string> path;
    if (const auto* params = data->get("m_textureParams").array())
      for (const auto& p : *params)
        if (const auto* name = p.get("m_name").str(); name && *name == "g_tSkyTexture") {
          const auto* value = p.get("m_pValue").str();
          path = value ? *value : std::string();
          break;
        }
    if (!path) return std::unexpected("no g_tSkyTexture");
    auto cube_res = files.resource(*path);
    if (!cube_res) return std::unexpected(cube_res.error().text());
    if (!*cube_res) return std::unexpected(*path + " not found");
    auto cube = cs2_assets::texture::read_cube(**cube_res, std::min(req.max_texture, 1024u));
    if (!cube) return std::unexpected(cube.error().text());
    using F = cs2_assets::Format;
    const auto k = cube->format.kind;
    // The levels are passed on as they are, so only block formats are accepted. Blocks span 4
    // pixels: a width of 1024 passes, 1022 doesn't.
    if (!(k == F::Dxt1 || k == F::Dxt5 || k == F::Bc7 || k == F::Bc4 || k == F::Bc5 || k == F::Bc6h) ||
        cube->width % 4 != 0)
      return std::unexpected("sky format " + cube->format.name());
    SkyData sky;
    sky.cube.width = cube->width;
    sky.cube.height = cube->height;
    sky.cube.layers = 6;
    sky.cube.format = cube->format;
    sky.cube.compressed = true;
    sky.cube.linear = true;
    sky.cube.mips = std::move(cube->levels);
    sky.yaw = s.yaw;
    // Brightness is folded into the tint without a clamp, so tint 0.5 at brightness 3 gives 1.5.
    sky.tint = {s.tint[0] * s.brightness, s.tint[1] * s.brightness, s.tint[2] * s.brightness};
    return sky;
  };
  auto r = attempt();
  if (r) out.sky = std::move(*r);
  else out.notes.push_back("sky " + s.material + ": " + r.error());
}

// Gives the texture together with its average colour, and accepts only results that are still
// compressed.
std::expected<std::pair<TexData, std::array<float, 4>>, std::string> baked_texture(const GameFiles& files,
                                                                                  const std::string& path,
                                                                                  std::uint32_t limit) {
  auto res = files.resource(path);
  if (!res) return std::unexpected(res.error().text());
  if (!*res) return std::unexpected("not in the game files");
  auto image = cs2_assets::texture::read(**res, limit);
  if (!image) return std::unexpected(image.error().text());
  // Must be read before the image is moved away below.
  const auto average = image->reflectivity;
  auto tex = prepare_texture(std::move(*image), true);
  if (!tex || !tex->compressed) return std::unexpected("unsupported format");
  return std::pair{std::move(*tex), average};
}

// Needs data.lightmap to be set. The irradiance texture is the condition for all the rest: without
// it the function returns early, and lights and post-processing are left out as well. Missing
// shadows cost only a note.
void read_lighting(const LoadRequest& req, const GameFiles& files, const cs2_assets::MapData& data, LoadedMap& out) {
  // Baked textures have a limit of their own, above the general one: max_texture 1024 gives 4096,
  // and 2048 gives 8192.
  const std::uint32_t limit = req.max_texture < 2048 ? 4096 : 8192;
  const auto& lm = *data.lightmap;
  auto irr = baked_texture(files, lm.irradiance, limit);
  if (!irr) {
    out.notes.push_back(lm.irradiance + ": " + irr.error());
    return;
  }
  LightmapData l;
  l.irradiance = std::move(irr->first);
  l.irradiance.linear = false;
  l.average = irr->second;
  if (lm.direct_light_shadows) {
    auto sh = baked_texture(files, *lm.direct_light_shadows, limit);
    if (sh) l.shadows = std::move(sh->first);
    else out.notes.push_back(*lm.direct_light_shadows + ": " + sh.error());
  }
  out.lightmap = std::move(l);
  out.lights = data.sky.lights;
  if (const auto& vol = data.sky.post_volume) {
    auto res = files.resource(vol->postprocessing);
    if (!res) {
      out.notes.push_back(vol->postprocessing + ": " + res.error().text());
    } else if (!*res) {
      out.notes.push_back(vol->postprocessing + ": not in the game files");
    } else if (auto d = (*res)->data(); !d) {
      out.notes.push_back(vol->postprocessing + ": " + d.error().text());
    } else {
      auto pp = cs2_assets::PostProcess::from_vpost(*d);
      // The volume's exposure multiplies that of the file, so 2 and 0.5 give 1.
      const float exposure = vol->exposure() * pp.exposure;
      out.post = std::pair{std::move(pp), exposure};
    }
  }
}

}  // namespace

// Hashing keeps path separators in a map name out of the file name, and the same map always gets
// the same scratch file.
std::string skybox_scratch_name(std::string_view name) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  // Unsigned, so that bytes above 127 aren't sign-extended before they enter the hash.
  for (unsigned char c : name) {
    h ^= c;
    h *= 0x100000001b3ull;
  }
  // Sixteen digits and the closing zero; the padding in the format keeps leading zeros.
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
  return std::string("skybox-") + hex + ".vpk";
}

// Later stages rely on earlier ones, so their order matters. The progress callback must accept
// calls from several threads at once, since the texture tasks report from where they run.
std::expected<LoadedMap, std::string> read(const LoadRequest& req, std::mutex& cache_lock, PackCache& cache,
                                           const Progress& progress) {
  progress("Opening the game files", 0.0f);
  std::vector<GameFiles::Pack> shared;
  {
    std::lock_guard lock(cache_lock);
    auto packs = cache.shared(req.install);
    if (!packs) return std::unexpected(packs.error().text());
    // From here on the load works with its own list, so other loads can use the cache meanwhile.
    shared = std::move(*packs);
  }
  auto pack_path = req.install.map_pack(req.map);
  if (!pack_path) return std::unexpected(req.map + " is not a map's name");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(*pack_path, ec))
    return std::unexpected(req.map + " isn't in your CS2 install (" + pack_path->string() + ")");
  auto own = cs2_assets::Vpk::open(*pack_path);
  if (!own) return std::unexpected(own.error().text());
  auto files_r = GameFiles::for_map(req.install.game_dir(), req.map, *own, shared);
  if (!files_r) return std::unexpected(files_r.error().text());
  GameFiles files = std::move(*files_r);
  // The reader's 0 to 1 is squeezed into the first 0.55 of the whole: half done shows as 0.275.
  auto data_r = cs2_assets::map::load(files, req.map,
                                      [&](const std::string& stage, float f) { progress(stage, f * 0.55f); });
  if (!data_r) return std::unexpected(data_r.error().text());
  cs2_assets::MapData data = std::move(*data_r);

  LoadedMap out;
  // Taken before the skybox is merged, so its enlarged geometry doesn't widen the map's bounds. A
  // map without bounds keeps the default box.
  if (auto b = data.bounds()) out.bounds = *b;
  // Primitives from this position on belong to the skybox, which is appended at the end.
  const std::size_t main_primitives = data.primitives.size();
  if (data.sky.skybox) {
    progress("Reading the 3D skybox", 0.56f);
    merge_skybox(req, files, data, out);
  }
  // The sky cube exists only in block-compressed form, so it is left out when compression is off.
  if (req.block_compression && data.sky.sky_settings && !data.sky.sky_settings->material.empty())
    read_sky(req, files, *data.sky.sky_settings, out);

  // Textures, each path once; the first request fixes limit and colour space.
  progress("Loading textures", 0.62f);
  const std::uint32_t max = req.max_texture;
  TextureRequests requests;
  std::vector<MaterialRequests> mat_requests(data.materials.size());
  for (std::size_t i = 0; i < data.materials.size(); ++i) {
    const auto& m = data.materials[i];
    if (m.kind == cs2_assets::SurfaceKind::Skip) continue;
    auto& r = mat_requests[i];
    r.tint_mask = requests.add(m.tint_mask, std::min(max, 512u), true);
    r.occlusion = requests.add(m.ambient_occlusion, std::min(max, 512u), true);
    r.base.colour = requests.add(m.color, max, false);
    r.base.normal = requests.add(m.normal, std::min(max, 1024u), true);
    // Height is requested for the base only when there are layers to blend with it.
    if (!m.layers.empty()) r.base.height = requests.add(m.height, std::min(max, 512u), true);
    if (m.color)
      for (const auto& l : m.layers)
        r.layers.push_back({requests.add(l.color, max, false), requests.add(l.normal, std::min(max, 1024u), true),
                            requests.add(l.height, std::min(max, 512u), true)});
  }
  std::vector<std::expected<TexData, std::string>> loaded(requests.list.size(), std::unexpected(std::string()));
  std::atomic<std::uint32_t> finished{0};
  const auto total = static_cast<std::uint32_t>(requests.list.size());
  tbb::parallel_for(std::size_t{0}, requests.list.size(), [&](std::size_t i) {
    loaded[i] = load_texture(files, requests.list[i], req.block_compression);
    // The increment gives each task its own number, so each sixteenth completion is reported once.
    // Reports may still arrive out of order. At 64 of 128 the fraction is 0.62 + 0.1 = 0.72.
    const std::uint32_t done = ++finished;
    if (done % 16 == 0)
      progress("Loading textures (" + std::to_string(done) + " / " + std::to_string(total) + ")",
               0.62f + 0.2f * float(done) / float(total));
  });
  const auto mapping = keep_textures(std::move(loaded), requests, out.textures, out.notes);
  auto mapped = [&](const std::optional<std::uint32_t>& r) -> std::optional<std::uint32_t> {
    return r ? mapping[*r] : std::nullopt;
  };

  if (req.block_compression && data.lightmap) {
    progress("Loading baked lighting", 0.83f);
    read_lighting(req, files, data, out);
  }

  progress("Building geometry buffers", 0.84f);
  // Skipped materials get an entry too, so the material numbers in the primitives stay valid.
  for (std::size_t i = 0; i < data.materials.size(); ++i) {
    const auto& m = data.materials[i];
    const auto& r = mat_requests[i];
    MatInfo info;
    info.pass = map_pass(m);
    info.colour = mapped(r.base.colour);
    info.normal = mapped(r.base.normal);
    info.height = mapped(r.base.height);
    info.tint_mask = mapped(r.tint_mask);
    info.occlusion = mapped(r.occlusion);
    for (std::size_t k = 0; k < r.layers.size() && k < m.layers.size(); ++k) {
      const auto colour = mapped(r.layers[k].colour);
      // Layers end at the first one without a colour texture; later ones aren't moved up into its
      // place.
      if (!colour) break;
      const auto& l = m.layers[k];
      info.layers.push_back({mapped(r.layers[k].normal), mapped(r.layers[k].height), *colour, l.uv_scale, l.tint,
                             l.blend_softness, l.height_scale});
    }
    info.water = m.water;
    info.tint = m.tint;
    info.alpha_ref = m.alpha_ref;
    info.height_scale = m.height_scale;
    info.uv_scale = m.uv_scale;
    info.scroll = m.scroll_speed;
    info.animation = m.animation;
    info.wetness = m.wetness;
    info.unlit = m.unlit;
    info.additive = m.additive;
    info.two_sided = m.two_sided;
    info.multiply = m.blend_mode_3;
    out.materials.push_back(std::move(info));
  }

  std::vector<std::size_t> order;
  for (std::size_t i = 0; i < data.primitives.size(); ++i) {
    const auto mat = data.primitives[i].material;
    if (mat < data.materials.size() && data.materials[mat].kind == cs2_assets::SurfaceKind::Skip) continue;
    order.push_back(i);
  }
  auto pass_of = [&](std::size_t p) { return out.materials[data.primitives[p].material].pass; };
  // Sorting by pass and then material puts primitives that can share a draw next to each other.
  // The order list keeps original positions, which the skybox test below depends on.
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return std::pair(pass_of(a), data.primitives[a].material) < std::pair(pass_of(b), data.primitives[b].material);
  });
  // Asks for the lightmap that was really loaded: if its irradiance failed, vertices aren't marked
  // as baked even when they have coordinates.
  const bool baked = out.lightmap.has_value();
  std::vector<Triangle> picking;
  // There is at least one chunk, even for a map without primitives.
  out.chunks.emplace_back();
  for (std::size_t pi : order) {
    const auto& p = data.primitives[pi];
    // A primitive is never split. With 2,900,000 vertices in the chunk, one of 200,000 opens a new
    // chunk, and one larger than the limit still goes into a single chunk.
    if (out.chunks.back().vertices.size() + p.positions.size() > kChunkVertices) out.chunks.emplace_back();
    // Taken after a possible emplace_back, which can move the chunks and would leave an older
    // reference dangling.
    Chunk& c = out.chunks.back();
    const auto tan = tangents(p.positions, p.normals, p.uvs, p.indices);
    const auto base = static_cast<std::uint32_t>(c.vertices.size());
    const bool skybox = pi >= main_primitives;
    const auto color = tint_bytes(p.tint);
    for (std::size_t v = 0; v < p.positions.size(); ++v) {
      gpu::Vertex vx;
      vx.pos = p.positions[v];
      vx.normal = v < p.normals.size() ? p.normals[v] : std::array<float, 3>{0, 0, 1};
      vx.uv = v < p.uvs.size() ? p.uvs[v] : std::array<float, 2>{0, 0};
      vx.color = color;
      vx.blend = v < p.blend.size() ? p.blend[v] : std::array<std::uint8_t, 4>{};
      vx.tangent = tan[v];
      // The second blend byte is used as a marker and replaces the primitive's own value: 128 for
      // skybox, 255 for baked light with valid lm coordinates, 0 for neither.
      if (skybox) {
        vx.blend[1] = 128;
      } else if (baked && v < p.lightmap_uvs.size()) {
        vx.blend[1] = 255;
        vx.lm = {unorm16(p.lightmap_uvs[v][0]), unorm16(p.lightmap_uvs[v][1])};
      } else {
        vx.blend[1] = 0;
      }
      c.vertices.push_back(vx);
    }
    const auto first = static_cast<std::uint32_t>(c.indices.size());
    // Indices count from the start of the chunk, not of the map.
    for (auto i : p.indices) c.indices.push_back(i + base);
    const auto count = static_cast<std::uint32_t>(p.indices.size());
    // Draws join only inside a chunk, so a material spread over two chunks has a draw in each.
    if (!c.draws.empty() && c.draws.back().material == p.material && c.draws.back().first + c.draws.back().count == first)
      c.draws.back().count += count;
    else
      c.draws.push_back({p.material, first, count, pass_of(pi)});
    // Skybox and pass 5 surfaces can't be picked. The loop bound ignores an incomplete last
    // triangle.
    if (!skybox && pass_of(pi) != 5)
      for (std::size_t i = 0; i + 2 < p.indices.size(); i += 3) {
        // Uses the primitive's own indices, without the chunk offset.
        auto at = [&](std::uint32_t k) { return Vec3{p.positions[k][0], p.positions[k][1], p.positions[k][2]}; };
        picking.push_back({at(p.indices[i]), at(p.indices[i + 1]), at(p.indices[i + 2])});
      }
  }

  progress("Building picking structures", 0.90f);
  std::vector<Triangle> collision;
  for (const auto& mesh : data.collision) {
    const bool clip = mesh.is_player_clip();
    const bool solid = mesh.is_solid_for_players();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const auto& a = mesh.positions[mesh.indices[i]];
      const auto& b = mesh.positions[mesh.indices[i + 1]];
      const auto& c = mesh.positions[mesh.indices[i + 2]];
      // Only meshes solid for players enter the collision tree, but the lines below are kept for
      // all of them. An edge shared by two triangles is stored twice.
      if (solid) collision.push_back({Vec3{a[0], a[1], a[2]}, Vec3{b[0], b[1], b[2]}, Vec3{c[0], c[1], c[2]}});
      out.collision_lines.push_back({a, b, clip});
      out.collision_lines.push_back({b, c, clip});
      out.collision_lines.push_back({c, a, clip});
    }
  }
  // Each task uses its own triangle list and fills its own tree, so they need no lock; both are
  // done when the call returns.
  tbb::parallel_invoke([&] { out.pick_tree = Bvh::build(std::move(picking)); },
                       [&] { out.collision_tree = Bvh::build(std::move(collision)); });

  {
    // Without a sun direction a fixed slanted one is used. Neither needs unit length, as it is
    // normalised next: the fixed one becomes about (0.57, -0.30, 0.76).
    Vec3 s = data.sun_direction ? Vec3{(*data.sun_direction)[0], (*data.sun_direction)[1], (*data.sun_direction)[2]}
                                : Vec3{1500, -800, 2000};
    s = normalize_or_zero(s);
    out.sun_direction = {s.x, s.y, s.z};
  }
  if (data.sun_color) out.sun_color = *data.sun_color;
  if (const auto& ss = data.sky.sun_settings) {
    // Modes 2 and 3 count as runtime light in any case, other non-zero modes only with a baked
    // shadow index. Mode 1 with index -1 gives strength 0, with index 0 it gives the brightness,
    // and a negative brightness is raised to 0.
    const bool runtime = ss->direct_light == 2 || ss->direct_light == 3 ||
                         (ss->direct_light != 0 && ss->baked_shadow_index >= 0);
    out.sun_strength = runtime ? std::max(ss->brightness, 0.0f) : 0.0f;
  }
  out.cubemap_fog = data.sky.cubemap_fog;
  out.gradient_fog = data.sky.gradient_fog;
  // The reader's warnings follow the notes gathered above.
  for (auto& note : data.warnings) out.notes.push_back(std::move(note));
  progress("Uploading to the GPU", 0.97f);
  return out;
}

}  // namespace cs2_render::load::map
