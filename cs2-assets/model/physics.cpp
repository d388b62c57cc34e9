/*
 * Turns physics KV3 data into collision meshes, one for each collision attribute that ends up with
 * triangles. collision_meshes first creates a mesh per attribute with its tags and group, then
 * walks the parts and their shapes and passes each hull or triangle mesh to add_piece. That
 * appends transformed vertices and rebased indices to the mesh the piece's attribute number
 * selects. Tags and groups are stored in lower case, which the player questions rely on because
 * they search for lower-case words.
 */
#include "cs2-assets/model/physics.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "cs2-assets/bytes.hpp"

namespace cs2_assets {
namespace map {

// Accepts twelve numbers either flat or nested in rows, and falls back to the identity when there
// are fewer. Numbers past the twelfth are ignored.
Mat4 mat3x4(const kv3::Value& v) {
  const auto* a = v.array();
  if (!a) return anim::kIdentity;
  std::vector<float> f;
  for (const auto& e : *a) {
    if (const auto* inner = e.array()) {
      for (const auto& x : *inner) f.push_back(x.as_float(0.0f));
    } else {
      f.push_back(e.as_float(0.0f));
    }
    if (f.size() >= 12) break;
  }
  if (f.size() < 12) return anim::kIdentity;
  // The rows are transposed into column order, so the translation f[3], f[7], f[11] lands in slots
  // 12 to 14, where apply reads it.
  return {f[0], f[4], f[8], 0, f[1], f[5], f[9], 0, f[2], f[6], f[10], 0, f[3], f[7], f[11], 1};
}

}  // namespace map

namespace {

bool any_contains(const CollisionMesh& m, std::string_view word) {
  if (m.group.find(word) != std::string::npos) return true;
  for (const auto& t : m.tags)
    if (t.find(word) != std::string::npos) return true;
  return false;
}

// A blob is read as packed triples of little-endian floats, 12 bytes each, and a shorter tail is
// dropped: 30 bytes give two vertices.
std::vector<std::array<float, 3>> vertices(const kv3::Value& v) {
  std::vector<std::array<float, 3>> out;
  if (const Bytes* b = v.blob()) {
    if (b->size() >= 12)
      for (std::size_t p = 0; p + 12 <= b->size(); p += 12) out.push_back({lef32(b->data() + p), lef32(b->data() + p + 4), lef32(b->data() + p + 8)});
  } else if (const auto* a = v.array()) {
    for (const auto& e : *a) out.push_back(e.vec3());
  }
  return out;
}

std::array<float, 3> apply(const Mat4& m, const std::array<float, 3>& p) {
  return {m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12], m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13],
          m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14]};
}

// Casting a float outside the target range is undefined in C++, so the ends are handled first. The
// negated test also sends NaN to 0; 2.7 becomes 2.
std::uint32_t to_u32(float f) {
  if (!(f > 0)) return 0;
  if (f >= 4294967296.0f) return 0xFFFFFFFFu;
  return static_cast<std::uint32_t>(f);
}

void add_piece(CollisionMesh& target, const kv3::Value& piece, bool hull, const Mat4& m) {
  // Piece indices count from the piece's own first vertex, while the target may already hold other
  // pieces. With 8 positions present, local index 2 is stored as 10.
  const std::uint32_t base = static_cast<std::uint32_t>(target.positions.size());
  const kv3::Value& vsrc = hull && piece.has("m_VertexPositions") ? piece.get("m_VertexPositions") : piece.get("m_Vertices");
  const auto verts = vertices(vsrc);
  for (const auto& v : verts) target.positions.push_back(apply(m, v));
  const std::uint64_t count = verts.size();
  if (hull) {
    const Bytes* edges = piece.get("m_Edges").blob();
    const Bytes* faces = piece.get("m_Faces").blob();
    if (!edges || !faces) return;
    // An edge record takes four bytes: byte 0 is the next edge of the same face and byte 2 the
    // vertex it starts at. The test on the record's last byte must come before next or start is
    // called.
    auto has = [&](std::uint64_t e) { return e * 4 + 3 < edges->size(); };
    auto next = [&](std::uint64_t e) { return (*edges)[e * 4]; };
    auto start = [&](std::uint64_t e) { return (*edges)[e * 4 + 2]; };
    // Each face byte names one edge of the face, and the loop is cut into a fan around that edge's
    // start vertex. For edges 0, 1, 2, 3 starting at a, b, c, d, f = 0 gives (a, b, c) and (a, c,
    // d), then stops because edge 3 leads back to 0.
    for (std::uint8_t f : *faces) {
      if (!has(f)) continue;
      const std::uint64_t g = next(f);
      const std::uint64_t a = start(f);
      if (g == f || a >= count) continue;
      std::uint64_t e = g;
      // Broken links may form a ring that never returns to f. Edge numbers are single bytes, so
      // 256 steps cover the longest possible loop.
      for (int step = 0; step < 256; ++step) {
        if (!has(e)) break;
        const std::uint64_t n = next(e);
        if (n == f || !has(n)) break;
        if (start(e) < count && start(n) < count) {
          target.indices.push_back(base + static_cast<std::uint32_t>(a));
          target.indices.push_back(base + start(e));
          target.indices.push_back(base + start(n));
        }
        e = n;
      }
    }
    return;
  }
  const kv3::Value& tris = piece.get("m_Triangles");
  if (const auto* arr = tris.array()) {
    for (const auto& t : *arr) {
      const auto* idx = t.get("m_nIndex").array();
      if (!t.object() || !idx || idx->size() != 3) continue;
      std::uint32_t v[3];
      for (int k = 0; k < 3; ++k) v[k] = to_u32((*idx)[k].as_float(0.0f));
      // Numbers that name no vertex of this piece are dropped, as the blob form does.
      if (v[0] >= count || v[1] >= count || v[2] >= count) continue;
      for (auto x : v) target.indices.push_back(base + x);
    }
  } else if (const Bytes* b = tris.blob()) {
    for (std::size_t p = 0; p + 12 <= b->size(); p += 12) {
      std::int32_t v[3];
      std::memcpy(v, b->data() + p, 12);
      bool ok = true;
      // The negative test has to precede the cast, which would turn -1 into a huge unsigned
      // number.
      for (auto x : v) ok = ok && x >= 0 && static_cast<std::uint64_t>(x) < count;
      if (!ok) continue;
      for (auto x : v) target.indices.push_back(base + static_cast<std::uint32_t>(x));
    }
  }
}

}  // namespace

bool CollisionMesh::is_player_clip() const { return any_contains(*this, "playerclip"); }

// The four excluding words win over everything else. After that, a mesh marked npcclip counts only
// if it also carries playerclip, and one with neither word is solid. Words match as substrings of
// a tag or the group.
bool CollisionMesh::is_solid_for_players() const {
  for (const char* w : {"grenadeclip", "sky", "trigger", "nonplayer"})
    if (any_contains(*this, w)) return false;
  if (!any_contains(*this, "npcclip")) return true;
  return any_contains(*this, "playerclip");
}

namespace physics {

std::vector<CollisionMesh> collision_meshes(const kv3::Value& phys, const Mat4& transform) {
  std::vector<CollisionMesh> meshes;
  if (const auto* attrs = phys.get("m_collisionAttributes").array()) {
    for (const auto& a : *attrs) {
      CollisionMesh m;
      const kv3::Value& tags = a.has("m_InteractAsStrings") ? a.get("m_InteractAsStrings") : a.get("m_PhysicsTagStrings");
      if (const auto* t = tags.array())
        for (const auto& e : *t)
          if (const std::string* s = e.str()) m.tags.push_back(ascii_lower(*s));
      if (const std::string* g = a.get("m_CollisionGroupString").str()) m.group = ascii_lower(*g);
      meshes.push_back(std::move(m));
    }
  }
  // At least one mesh must exist, or the clamp below would have an upper bound of -1 and no valid
  // target.
  if (meshes.empty()) meshes.emplace_back();
  std::vector<Mat4> binds;
  if (const auto* bp = phys.get("m_bindPose").array())
    for (const auto& e : *bp) binds.push_back(map::mat3x4(e));
  if (const auto* parts = phys.get("m_parts").array()) {
    for (std::size_t p = 0; p < parts->size(); ++p) {
      const Mat4 m = anim::multiply(transform, p < binds.size() ? binds[p] : anim::kIdentity);
      const kv3::Value& shape = (*parts)[p].get("m_rnShape");
      // A compound shape keeps its hulls and meshes in child shapes, so those are visited along
      // with the shape itself.
      std::vector<const kv3::Value*> shapes{&shape};
      if (const auto* comps = shape.get("m_compounds").array())
        for (const auto& c : *comps) shapes.push_back(&c.get("m_Compound"));
      for (const kv3::Value* s : shapes) {
        for (bool hull : {true, false}) {
          const auto* list = s->get(hull ? "m_hulls" : "m_meshes").array();
          if (!list) continue;
          for (const auto& entry : *list) {
            std::int64_t target = entry.get("m_nCollisionAttributeIndex").as_int(0);
            // Out-of-range attribute numbers go to the nearest mesh: with three meshes, 7 becomes
            // 2 and -1 becomes 0.
            target = std::clamp<std::int64_t>(target, 0, static_cast<std::int64_t>(meshes.size()) - 1);
            const char* inner = hull ? "m_Hull" : "m_Mesh";
            const kv3::Value& piece = entry.has(inner) ? entry.get(inner) : entry;
            add_piece(meshes[target], piece, hull, m);
          }
        }
      }
    }
  }
  // This must wait until all pieces are placed, since removal shifts positions and the targets
  // above are attribute numbers.
  std::erase_if(meshes, [](const CollisionMesh& m) { return m.indices.empty(); });
  return meshes;
}

}  // namespace physics
}  // namespace cs2_assets
