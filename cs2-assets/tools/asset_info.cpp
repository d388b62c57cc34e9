// asset-info: prints a JSON summary of what the readers make of one file
// (VPK directory, raw KV3 block, compiled resource, Steam key-value text).
//
//   asset-info PATH [--rgba OUT]
#include <cstdio>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "common/hex.hpp"
#include "common/private_file.hpp"
#include "common/program.hpp"
#include "cs2-assets/anim/clips.hpp"
#include "cs2-assets/model/vertex_buffers.hpp"
#include "cs2-assets/map/entities.hpp"
#include "cs2-assets/map/lighting.hpp"
#include "cs2-assets/model/material.hpp"
#include "cs2-assets/model/model.hpp"
#include "cs2-assets/bytes.hpp"
#include "cs2-assets/resource/kv3.hpp"
#include "cs2-assets/packs/file_sources.hpp"
#include "cs2-assets/model/mesh.hpp"
#include "cs2-assets/resource/resource.hpp"
#include "cs2-assets/texture/texture.hpp"
#include "cs2-assets/install/vdf.hpp"
#include "cs2-assets/packs/vpk.hpp"

using nlohmann::ordered_json;
using namespace cs2_assets;

namespace {

// Converts a tree by recursion into JSON held in memory. TreePrinter falls back on it for plain
// values and resource_json uses it for a few entity fields; whole trees are printed by TreePrinter
// instead. A kind outside the switch comes out as null.
ordered_json kv3_json(const kv3::Value& v) {
  switch (v.kind()) {
    case kv3::Kind::Null: return nullptr;
    case kv3::Kind::Bool: return *v.boolean();
    case kv3::Kind::Int: return std::get<std::int64_t>(v.v);
    case kv3::Kind::UInt: return std::get<std::uint64_t>(v.v);
    case kv3::Kind::Double: {
      double d = std::get<double>(v.v);
      // JSON has no infinity or NaN, and nlohmann dumps them as null, so they become strings such
      // as "inf" that keep the difference visible.
      if (!std::isfinite(d)) return std::to_string(d);
      return d;
    }
    case kv3::Kind::String: return *v.str();
    case kv3::Kind::Blob: return ordered_json{{"blob", common::hex_lower(*v.blob())}};
    case kv3::Kind::Array: {
      ordered_json a = ordered_json::array();
      for (const auto& e : *v.array()) a.push_back(kv3_json(e));
      return a;
    }
    case kv3::Kind::Object: {
      // A JSON object holds each key once: of repeated keys the last wins, as lookups read them.
      ordered_json o = ordered_json::object();
      // Assigning through operator[] replaces the value but leaves the key where it was first
      // inserted; TreePrinter::kv3 has to reproduce both effects.
      for (const auto& [k, e] : *v.object()) o[*k] = kv3_json(e);
      return o;
    }
  }
  return nullptr;
}

// Prints a tree as `ordered_json::dump(2)` prints its JSON, without building
// that JSON: it takes many times the memory of the file the tree came from.
class TreePrinter {
 public:
  explicit TreePrinter(std::ostream& os) : os_(os) {}

  // `indent` belongs to the line on which the value starts. The caller has already written that
  // line's padding and any key, so an opening bracket goes out at once, children start at indent +
  // 2 and the closing bracket returns to indent.
  void kv3(const kv3::Value& v, int indent) {
    switch (v.kind()) {
      case kv3::Kind::Array: {
        const auto& items = *v.array();
        // dump(2) writes an empty array as [] on one line; without this case close() would put a
        // newline between the brackets.
        if (items.empty()) {
          os_ << "[]";
          return;
        }
        os_ << '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
          os_ << (i ? ",\n" : "\n");
          pad(indent + 2);
          kv3(items[i], indent + 2);
        }
        close(']', indent);
        return;
      }
      case kv3::Kind::Object: {
        const auto& members = *v.object();
        if (members.empty()) {
          os_ << "{}";
          return;
        }
        // Each key once, where it first stands, with the value it last has.
        std::vector<std::size_t> last(members.size());
        {
          // `seen` maps a key to its first index. At that index `last` holds the latest index of
          // the key, while members.size() marks a repeat to skip. Keys a, b, a give last = [2, 1,
          // 3]: `a` prints first with the value of member 2, then `b`, and member 2 itself is
          // passed over. The views point into the tree's own keys, so they stay valid while the
          // map lives.
          std::unordered_map<std::string_view, std::size_t> seen;
          for (std::size_t i = 0; i < members.size(); ++i) {
            auto [it, fresh] = seen.try_emplace(*members[i].first, i);
            last[it->second] = i;
            last[i] = fresh ? i : members.size();
          }
        }
        os_ << '{';
        bool first = true;
        for (std::size_t i = 0; i < members.size(); ++i) {
          if (last[i] == members.size()) continue;
          os_ << (first ? "\n" : ",\n");
          first = false;
          pad(indent + 2);
          os_ << ordered_json(*members[i].first).dump() << ": ";
          kv3(members[last[i]].second, indent + 2);
        }
        close('}', indent);
        return;
      }
      case kv3::Kind::Blob: {
        os_ << "{\n";
        pad(indent + 2);
        os_ << "\"blob\": " << ordered_json(common::hex_lower(*v.blob())).dump();
        close('}', indent);
        return;
      }
      default:
        os_ << kv3_json(v).dump();
    }
  }

  // An object as a list of [key, value] lists: keys repeat.
  void vdf(VdfValue v, int indent) {
    // Text ends the recursion. Anything else is printed through its pairs, and a node without
    // pairs comes out as [].
    if (auto s = v.str()) {
      os_ << ordered_json(*s).dump();
      return;
    }
    auto pairs = v.pairs();
    if (pairs.empty()) {
      os_ << "[]";
      return;
    }
    os_ << '[';
    bool first = true;
    for (const auto& [k, e] : pairs) {
      os_ << (first ? "\n" : ",\n");
      first = false;
      pad(indent + 2);
      // A pair is a list of its own: its bracket stands at indent + 2, key and value at indent +
      // 4, so the value must be given indent + 4 to close in line.
      os_ << "[\n";
      pad(indent + 4);
      os_ << ordered_json(k).dump() << ",\n";
      pad(indent + 4);
      vdf(e, indent + 4);
      close(']', indent + 2);
    }
    close(']', indent);
  }

 private:
  void pad(int n) {
    for (int i = 0; i < n; ++i) os_.put(' ');
  }
  void close(char c, int indent) {
    os_.put('\n');
    pad(indent);
    os_.put(c);
  }

  // Held by reference: the stream must outlive the printer.
  std::ostream& os_;
};

// Prints `head` as `dump(2)` does, with one more member after its own whose
// value `tail` prints at the first level of indentation.
template <typename Tail>
void print_with(std::ostream& os, const ordered_json& head, const char* key, Tail&& tail) {
  std::string text = head.dump(2);  // whole before any output: a failure prints nothing
  // A non-empty object dumps with "\n}" at its end, and cutting those two characters leaves it
  // open for one more member after a comma. An empty one dumps as "{}" with no newline to cut,
  // hence its own case.
  if (head.empty()) os << '{';
  else os << std::string_view(text).substr(0, text.size() - 2) << ',';  // without its "\n}"
  os << "\n  " << ordered_json(key).dump() << ": ";
  TreePrinter printer(os);
  // The tail begins right after the key, on a line indented by 2, so it must pass 2 as its own
  // indent for the closing bracket to line up.
  tail(printer);
  os << "\n}\n";
}

// Returns the exit status as well as printing, so main can return it directly while resource_json
// stores it in `rc` and carries on with the summary.
int error_exit(const Error& e) {
  std::cerr << e.text() << "\n";
  return 1;
}

// All but the DATA block's tree, which `data` is left holding.
ordered_json resource_json(const Resource& res, const std::string& path, const char* rgba_out, int& rc,
                           Result<kv3::Value>& data) {
  // `rc` changes just when --rgba was given and its output fails; other read errors are recorded
  // as members of the JSON and leave the exit status alone.
  ordered_json out;
  out["kind"] = "resource";
  out["version"] = res.version;
  ordered_json blocks = ordered_json::array();
  for (const auto& b : res.blocks) {
    ordered_json jb{{"name", b.name_text()}, {"offset", b.offset}, {"size", b.size}};
    auto bytes = res.block_bytes(b);
    if (auto v = kv3::sniff(bytes)) jb["kv3_version"] = *v;
    blocks.push_back(jb);
  }
  out["blocks"] = blocks;

  auto ends_with = [&](const char* s) {
    std::string suf = s;
    // The length is tested first because the unsigned subtraction would wrap for a path shorter
    // than the suffix.
    return path.size() >= suf.size() && path.compare(path.size() - suf.size(), suf.size(), suf) == 0;
  };
  // Textures return from inside this branch, before `data` is assigned: their DATA block starts
  // with a binary header, not a KV3 tree. The caller's initial error stays in `data` and tells
  // main to print the summary alone.
  if (ends_with(".vtex_c")) {
    ordered_json t;
    auto png = texture::embedded_png(res);
    if (png && *png) t["embedded_png_bytes"] = (*png)->size();
    bool cube = false;
    // The size test keeps the 16-bit read at offset 2 inside the block. Bit 0x10 of that value
    // decides whether read_faces is asked for a cube; a shorter or absent block counts as not a
    // cube.
    if (const auto* d = res.block(resource::fourcc("DATA")); d && d->size >= 40)
      cube = le16(res.bytes.data() + d->offset + 2) & 0x10;
    auto img = texture::read_faces(res, 1u << 16, cube);
    if (!img) {
      t["error"] = img.error().text();
      // Without --rgba an undecodable texture is still a valid summary with an "error" member;
      // with it, the requested pixels cannot be delivered, so the exit status must say so.
      if (rgba_out) {
        rc = error_exit(img.error());
      }
    } else {
      t["format"] = img->format.name();
      t["width"] = img->width;
      t["height"] = img->height;
      t["levels"] = img->levels.size();
      t["faces"] = img->faces;
      if (rgba_out) {
        auto rgba = img->to_rgba(0);
        if (!rgba) {
          rc = error_exit(rgba.error());
        } else {
          // A view over the decoded bytes, not a copy; `rgba` has to stay alive until the write is
          // done.
          const std::string_view pixels(reinterpret_cast<const char*>(rgba->data()), rgba->size());
          if (!common::write_file_atomic(rgba_out, pixels, common::Privacy::Shared)) {
            std::cerr << "writing " << rgba_out << " failed\n";
            rc = 1;
          }
        }
      }
    }
    auto sh = texture::sheet(res);
    // A sheet that fails to read and one without sequences look the same in the output: the member
    // is left out.
    if (sh && !sh->empty()) t["sheet_sequences"] = sh->size();
    out["texture"] = t;
    return out;
  }

  // The presence test separates a missing block from one that fails to parse. Both leave an error
  // here, but the end of this function reports "data_error" just for the second.
  data = res.block(resource::fourcc("DATA")) ? res.data() : Result<kv3::Value>(std::unexpected(Error("no DATA block")));
  auto primitives_json = [](const std::vector<const kv3::Value*>& calls, const Buffers& bufs) {
    ordered_json prims = ordered_json::array();
    for (const auto* dc : calls) {
      // Three outcomes: an error becomes an entry with its text, a success that holds nothing adds
      // no entry, and a real primitive adds its counts. The list can therefore be shorter than the
      // list of draw calls.
      auto p = primitive(bufs, *dc);
      if (!p) prims.push_back({{"error", p.error().text()}});
      else if (*p)
        prims.push_back({{"material", (*p)->material},
                         {"vertices", (*p)->positions.size()},
                         {"indices", (*p)->indices.size()}});
    }
    return prims;
  };

  if (ends_with(".vmdl_c")) {
    GameFiles none;  // a lone file: referenced meshes are not looked for
    auto model = Model::load(none, res);
    if (!model) {
      out["model_error"] = model.error().text();
    } else {
      ordered_json m;
      m["meshes"] = ordered_json::array();
      for (const auto& mesh : model->meshes)
        m["meshes"].push_back({{"index", mesh.index}, {"primitives", primitives_json(mesh.draw_calls(), mesh.buffers)}});
      auto sk = model->skeleton();
      m["bones"] = sk.bones.size();
      if (const auto* groups = model->data.get("m_materialGroups").array()) {
        ordered_json skins = ordered_json::array();
        // Groups without a text name are skipped, so positions in "skins" need not match positions
        // in the model's group list.
        for (const auto& g : *groups)
          if (const std::string* n = g.get("m_name").str()) skins.push_back(*n);
        m["skins"] = skins;
      }
      auto phys = Model::physics(res);
      // False covers a failed read too; no separate error is reported for physics.
      m["physics"] = phys && *phys;
      out["model"] = m;
    }
  } else if (ends_with(".vmesh_c")) {
    Buffers bufs;
    Result<Buffers> got = std::unexpected(Error("no buffers"));
    // The first source present wins: VBIB, then MBUF, then buffers described in the DATA tree. A
    // block that is present but fails to parse gives "mesh_error" and does not fall through to the
    // next source.
    if (const auto* b = res.block(resource::fourcc("VBIB"))) got = buffers_from_block(res.block_bytes(*b));
    else if (const auto* mb = res.block(resource::fourcc("MBUF"))) got = buffers_from_block(res.block_bytes(*mb));
    else if (data) got = buffers_from_kv(res, *data);
    if (!got) {
      out["mesh_error"] = got.error().text();
    } else if (data) {
      // The buffers are moved, but `data` is not: main still prints the tree after this function
      // returns.
      ModelMesh mesh{std::move(*got), *data, 0};
      out["mesh"] = {{"vertex_buffers", mesh.buffers.vertex_buffers.size()},
                     {"index_buffers", mesh.buffers.index_buffers.size()},
                     {"primitives", primitives_json(mesh.draw_calls(), mesh.buffers)}};
    }
  } else if (ends_with(".vmat_c") && data) {
    // Without a slash find_last_of gives npos, and adding 1 wraps to 0, which keeps the whole
    // path. The suffix test guarantees the two characters cut next: "materials/wall.vmat_c"
    // becomes "wall.vmat".
    std::string name = path.substr(path.find_last_of('/') + 1);
    Material m = Material::from_kv(name.substr(0, name.size() - 2), *data);
    out["material"] = {{"shader", m.shader}, {"kind", static_cast<int>(m.kind)}, {"color", m.color.value_or("")},
                       {"normal", m.normal.value_or("")}, {"layers", m.layers.size()}};
  } else if (ends_with(".vnmskel_c")) {
    auto sk = Skeleton::load(res);
    if (sk) out["skeleton"] = {{"id", sk->id}, {"bones", sk->bones}};
    else out["skeleton_error"] = sk.error().text();
  } else if (ends_with(".vnmclip_c")) {
    auto clip = Clip::load(path, res);
    if (clip) {
      out["clip"] = {{"skeleton", clip->skeleton}, {"frames", clip->frames.size()}, {"tracks", clip->bone_count()},
                     {"duration", clip->duration}, {"additive", clip->additive}};
      if (auto ev = Clip::events(res)) out["clip"]["events"] = ev->size();
    } else {
      out["clip_error"] = clip.error().text();
    }
  } else if (ends_with(".vents_c") && data) {
    ordered_json ents = ordered_json::array();
    if (const auto* list = data->get("m_entityKeyValues").array())
      for (const auto& e : *list) {
        auto values = entities::entity_values(e);
        ordered_json j = ordered_json::object();
        // The fixed list sets the member order. Absent keys are left out, and an entity with none
        // of them still adds an empty object, so the list keeps one entry per entity.
        for (const char* k : {"classname", "targetname", "origin", "model"})
          if (auto it = values.find(k); it != values.end()) j[k] = kv3_json(it->second);
        ents.push_back(j);
      }
    out["entities"] = ents;
  } else if (ends_with(".vpost_c") && data) {
    PostProcess pp = PostProcess::from_vpost(*data);
    out["post_processing"] = {{"exposure", pp.exposure}, {"curve", pp.curve}, {"lut_size", pp.lut ? pp.lut_size : 0}};
  }
  // Reached by all files except textures. VBIB is preferred and the loop stops at the first block
  // found, parsed or not, so at most one of "mesh_buffers" and "mesh_buffers_error" is written.
  for (const char* tag : {"VBIB", "MBUF"}) {
    if (const auto* b = res.block(resource::fourcc(std::string(tag) == "VBIB" ? "VBIB" : "MBUF"))) {
      auto bufs = buffers_from_block(res.block_bytes(*b));
      if (bufs) {
        ordered_json m;
        m["vertex_buffers"] = ordered_json::array();
        for (const auto& vb : bufs->vertex_buffers) m["vertex_buffers"].push_back({{"count", vb.count}, {"stride", vb.stride}});
        m["index_buffers"] = ordered_json::array();
        for (const auto& ib : bufs->index_buffers) m["index_buffers"].push_back({{"count", ib.count}, {"stride", ib.stride}});
        out["mesh_buffers"] = m;
      } else {
        out["mesh_buffers_error"] = bufs.error().text();
      }
      break;
    }
  }
  if (res.block(resource::fourcc("DATA")) && !data) out["data_error"] = data.error().text();
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  common::start_program();
  std::string path;
  const char* rgba_out = nullptr;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // --rgba counts as an option only with an argument after it, and the last one given wins. At
    // the end of the line it is taken as a path like other words.
    if (a == "--rgba" && i + 1 < argc) rgba_out = argv[++i];
    else if (path.empty()) path = a;
    else {
      std::cerr << "usage: asset-info PATH [--rgba OUT]\n";
      return 2;
    }
  }
  if (path.empty()) {
    std::cerr << "usage: asset-info PATH [--rgba OUT]\n";
    return 2;
  }
  std::ios::sync_with_stdio(false);
  try {
    auto file = common::read_file(path);  // close-on-exec, like every read
    if (!file) {
      std::cerr << "opening " << path << ": cannot read the file\n";
      return 1;
    }
    std::string text = std::move(*file);
    // This view does not own the bytes: once a branch below empties `text`, `bytes` must not be
    // used again.
    ByteView bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    ordered_json out;
    int rc = 0;
    // The tests run from the most specific mark to the least: the VPK magic number, a KV3
    // signature, a resource header, and finally plain text. The size checks come first so that
    // short files are not read past their end.
    if (bytes.size() >= 4 && le32(bytes.data()) == vpk::kMagic) {
      auto pack = Vpk::open(path);
      if (!pack) return error_exit(pack.error());
      out["kind"] = "vpk";
      out["version"] = (*pack)->version();
      std::vector<std::string> names;
      for (const auto& [name, _] : (*pack)->entries()) names.push_back(name);
      // Sorting makes the listing independent of the order in which the pack's table is iterated.
      std::sort(names.begin(), names.end());
      ordered_json entries = ordered_json::array();
      for (const auto& name : names) {
        const auto& e = (*pack)->entries().at(name);
        // An entry can be split between preloaded bytes and an archive, so its size is the sum;
        // widening before adding keeps it from wrapping at 32 bits.
        entries.push_back({{"path", name},
                           {"size", std::uint64_t{e.preload_len} + e.length},
                           {"archive", e.archive == vpk::kInDirectory ? ordered_json("dir") : ordered_json(e.archive)}});
      }
      out["entries"] = entries;
    } else if (kv3::sniff(bytes)) {
      auto v = kv3::parse(bytes);
      if (!v) return error_exit(v.error());
      out["kind"] = "kv3";
      out["kv3_version"] = *kv3::sniff(bytes);
      // Swapping with an empty string releases the file's buffer before the long print, which
      // clear() need not do. The sniff above had to come first, since it reads that buffer.
      std::string().swap(text);
      print_with(std::cout, out, "tree", [&](TreePrinter& p) { p.kv3(*v, 2); });
      return rc;
    } else if (bytes.size() >= 16 && le16(bytes.data() + 4) == 12) {
      Bytes own(bytes.begin(), bytes.end());
      std::string().swap(text);  // the resource holds its own copy
      auto res = Resource::parse(std::move(own));
      if (!res) return error_exit(res.error());
      // This placeholder survives when resource_json returns early for a texture. An error here,
      // from whatever cause, sends control past the "data" member to the plain dump at the end.
      Result<kv3::Value> data = std::unexpected(Error("no DATA block"));
      out = resource_json(*res, path, rgba_out, rc, data);
      if (data) {
        print_with(std::cout, out, "data", [&](TreePrinter& p) { p.kv3(*data, 2); });
        return rc;
      }
    } else {
      // The UTF-8 check is the one way to reject a file here, because parse_vdf returns a tree for
      // whatever text it gets.
      if (!valid_utf8(text)) {
        std::cerr << path << ": not a VPK, KV3 block, compiled resource or key-value text\n";
        return 1;
      }
      out["kind"] = "vdf";
      Vdf tree = parse_vdf(text);
      std::string().swap(text);  // the tree holds its own copy of the words
      print_with(std::cout, out, "tree", [&](TreePrinter& p) { p.vdf(tree.root(), 2); });
      return rc;
    }
    std::cout << out.dump(2) << "\n";
    return rc;
  } catch (const std::exception& e) {
    // Catches what is thrown rather than returned, such as nlohmann refusing to dump text that is
    // not UTF-8. Part of a tree may already be on stdout by then, so callers should go by the exit
    // status.
    std::cerr << e.what() << "\n";
    return 1;
  }
}
