/*
 * Collects the texture paths that materials ask for, decodes them and packs the successes for
 * upload, and separately works out draw groups and vertex tangents. TextureRequests::add hands out
 * an index per path, load_texture converts one request through prepare_texture, and keep_textures
 * turns request indices into positions in the final texture list. The results given to
 * keep_textures must therefore stand in the same order as the requests.
 */
#include "cs2-render/load/textures.hpp"

#include <algorithm>
#include <cmath>

#include "cs2-render/vec.hpp"

namespace cs2_render::load {

using cs2_assets::Format;
using cs2_assets::SurfaceKind;

std::optional<std::uint32_t> TextureRequests::add(const std::optional<std::string>& path, std::uint32_t limit,
                                                  bool linear) {
  if (!path || path->empty()) return std::nullopt;
  for (std::uint32_t i = 0; i < list.size(); ++i)
    if (list[i].path == *path) return i;
  // The returned index is a position in list, so entries must not be reordered or removed while
  // callers hold one.
  list.push_back({*path, limit, linear});
  return static_cast<std::uint32_t>(list.size() - 1);
}

std::expected<TexData, std::string> load_texture(const cs2_assets::GameFiles& files, const TextureRequest& r, bool bc) {
  auto res = files.resource(r.path);
  if (!res) return std::unexpected(res.error().text());
  // The outer result carries a read error, while an empty inner value means the path was not
  // found.
  if (!*res) return std::unexpected("not in the game files");
  auto image = cs2_assets::texture::read(**res, r.limit);
  if (!image) return std::unexpected(image.error().text());
  auto tex = prepare_texture(std::move(*image), bc);
  if (!tex) return std::unexpected("couldn't decode");
  tex->linear = r.linear;
  return std::move(*tex);
}

std::vector<std::optional<std::uint32_t>> keep_textures(std::vector<std::expected<TexData, std::string>> loaded,
                                                        const TextureRequests& requests, std::vector<TexData>& textures,
                                                        std::vector<std::string>& warnings) {
  // Entries start empty, so a failed request stays none. With five textures already kept and
  // results ok, failed, ok, the mapping is 5, none, 6.
  std::vector<std::optional<std::uint32_t>> mapping(loaded.size());
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (loaded[i]) {
      mapping[i] = static_cast<std::uint32_t>(textures.size());
      textures.push_back(std::move(*loaded[i]));
    } else {
      warnings.push_back("texture " + requests.list[i].path + ": " + loaded[i].error());
    }
  }
  return mapping;
}

Pass map_pass(const cs2_assets::Material& m) {
  switch (m.kind) {
    case SurfaceKind::Opaque: return 0;
    case SurfaceKind::Cutout: return 1;
    case SurfaceKind::UnlitOpaque: return 2;
    // Water is tested first, so a blended water material goes to 6 even when blend_mode_3 is set.
    case SurfaceKind::Blended: return m.water ? 6 : (m.blend_mode_3 ? 4 : 3);
    default: return 5;
  }
}

std::optional<TexData> prepare_texture(cs2_assets::Image image, bool allow) {
  TexData t;
  t.width = image.width;
  t.height = image.height;
  const auto k = image.format.kind;
  const bool bc = k == Format::Dxt1 || k == Format::Dxt5 || k == Format::Bc7 || k == Format::Bc4 ||
                  k == Format::Bc5 || k == Format::Bc6h;
  // 1024 by 512 keeps its blocks, while 1022 by 512 is decoded because 1022 leaves a remainder of
  // 2.
  if (allow && bc && image.width % 4 == 0 && image.height % 4 == 0) {
    t.format = image.format;
    t.compressed = true;
    t.mips = std::move(image.levels);
    return t;
  }
  for (std::uint32_t n = 0; n < image.levels.size(); ++n) {
    auto rgba = image.to_rgba(n);
    if (!rgba) return std::nullopt;
    t.mips.push_back(std::move(*rgba));
  }
  t.format = Format{Format::Rgba8, 0};
  return t;
}

std::vector<std::array<std::int8_t, 4>> tangents(const std::vector<std::array<float, 3>>& positions,
                                                 const std::vector<std::array<float, 3>>& normals,
                                                 const std::vector<std::array<float, 2>>& uvs,
                                                 const std::vector<std::uint32_t>& indices) {
  const std::size_t n = positions.size();
  std::vector<Vec3> tsum(n), bsum(n);
  auto v = [](const std::array<float, 3>& a) { return Vec3{a[0], a[1], a[2]}; };
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    const std::uint32_t i0 = indices[i], i1 = indices[i + 1], i2 = indices[i + 2];
    if (i0 >= n || i1 >= n || i2 >= n || i0 >= uvs.size() || i1 >= uvs.size() || i2 >= uvs.size()) continue;
    const Vec3 e1 = v(positions[i1]) - v(positions[i0]), e2 = v(positions[i2]) - v(positions[i0]);
    const float du1 = uvs[i1][0] - uvs[i0][0], dv1 = uvs[i1][1] - uvs[i0][1];
    const float du2 = uvs[i2][0] - uvs[i0][0], dv2 = uvs[i2][1] - uvs[i0][1];
    // Twice the signed UV area of the triangle. UVs (0,0), (1,0), (0,1) give 1, so t equals e1 and
    // b equals e2; near zero the UVs define no direction and the division below would blow up.
    const float det = du1 * dv2 - dv1 * du2;
    if (std::fabs(det) < 1e-12f) continue;
    const float r = 1.0f / det;
    const Vec3 t = (e1 * dv2 - e2 * dv1) * r;
    const Vec3 b = (e2 * du1 - e1 * du2) * r;
    for (std::uint32_t k : {i0, i1, i2}) {
      tsum[k] = tsum[k] + t;
      bsum[k] = bsum[k] + b;
    }
  }
  auto enc = [](float x) {
    const float c = std::round(std::clamp(x, -1.0f, 1.0f) * 127.0f);
    return static_cast<std::int8_t>(std::clamp(c, -128.0f, 127.0f));
  };
  std::vector<std::array<std::int8_t, 4>> out(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3 nn = i < normals.size() ? v(normals[i]) : Vec3{0, 0, 1};
    // Removes the part of the summed tangent that lies along the normal, so the result is
    // perpendicular to a unit normal.
    Vec3 t = normalize_or_zero(tsum[i] - nn * dot(nn, tsum[i]));
    // No usable triangle touched the vertex, or its sum was parallel to the normal, so a
    // perpendicular is built from the normal alone. Giving s the sign of nn.z keeps the divisor at
    // least 1 in size; normal (0,0,1) yields tangent (0,1,0).
    if (t == Vec3{}) {
      const float s = std::signbit(nn.z) ? -1.0f : 1.0f;
      const float a = -1.0f / (s + nn.z);
      t = {nn.x * nn.y * a, s + nn.y * nn.y * a, -nn.y};
    }
    // Mirrored UVs turn the summed bitangent against cross(nn, t) and give -1; a zero sum counts
    // as +1.
    const float w = dot(cross(nn, t), bsum[i]) < 0 ? -1.0f : 1.0f;
    out[i] = std::array<std::int8_t, 4>{enc(t.x), enc(t.y), enc(t.z), static_cast<std::int8_t>(w < 0 ? -127 : 127)};
  }
  return out;
}

}  // namespace cs2_render::load
