/*
 * Builds the binary files the tests read: VPK packs, resource files and KV3 documents in versions
 * 1 to 5 and an older layout. Each writer collects its parts in byte buffers first and then writes
 * a header from their sizes, so fields such as offsets and counts agree with the data. For KV3,
 * one walk over the value tree sorts its content into separate lanes, which are then joined,
 * compressed and framed as the version requires. Small helpers build value trees and print them as
 * text for comparison.
 */
#include "cs2-assets/tests/writers.hpp"

#include <lz4.h>
#include <zstd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>

namespace cs2_assets::test {

// Creates missing parent folders and replaces an existing file. The stream closes on return, so
// the file can be opened right afterwards.
void write_file(const std::filesystem::path& p, const Bytes& b) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
}

// Values wrap at 256, which keeps the pattern going over long data: in seq(300, 31, 1) the byte at
// index 9 is 9 * 31 + 1 = 280, stored as 24. Different start values give different contents.
Bytes seq(std::size_t n, unsigned step, unsigned start) {
  Bytes b(n);
  for (std::size_t k = 0; k < n; ++k) b[k] = static_cast<std::uint8_t>(k * step + start);
  return b;
}

// Returns the directory file and passes the data of separate archives back through the last
// parameter. With a null pointer that data is dropped, although the tree still refers to it.
Bytes vpk_bytes(std::vector<VpkFile> files, std::uint32_t version,
                std::vector<std::pair<std::uint16_t, Bytes>>* archives) {
  // Tree grouped by extension and folder, in first-seen order.
  std::vector<std::string> exts;
  for (const auto& f : files)
    if (std::find(exts.begin(), exts.end(), f.ext) == exts.end()) exts.push_back(f.ext);
  Out tree;
  Bytes dir_data;
  std::map<std::uint16_t, Bytes> arch;
  // The tree is nested three deep: extension, folder, file. The list of files is scanned again for
  // each pair of extension and folder, so entries of one group are written together wherever they
  // stood in the input.
  for (const auto& e : exts) {
    tree.cstr(e);
    std::vector<std::string> dirs;
    for (const auto& f : files)
      if (f.ext == e && std::find(dirs.begin(), dirs.end(), f.dir) == dirs.end()) dirs.push_back(f.dir);
    for (const auto& d : dirs) {
      tree.cstr(d);
      for (const auto& f : files) {
        if (f.ext != e || f.dir != d) continue;
        tree.cstr(f.name);
        // The checksum field is left at zero, so a test cannot rely on it to detect changed data.
        tree.u32(0);
        tree.u16(static_cast<std::uint16_t>(f.preload.size()));
        tree.u16(f.archive);
        // Looking up the archive in the map also creates it, so an entry without data still
        // produces an empty archive.
        Bytes& target = f.archive == 0x7FFF ? dir_data : arch[f.archive];
        // The offset is the target's size before this entry's data is appended, so it must be
        // taken before the insert below. After a first entry of 300 bytes, the next one in the
        // same archive starts at 300. An entry without data gets offset 0.
        tree.u32(static_cast<std::uint32_t>(f.data.empty() ? 0 : target.size()));
        tree.u32(static_cast<std::uint32_t>(f.data.size()));
        tree.u16(f.terminator);
        tree.bytes(f.preload);
        target.insert(target.end(), f.data.begin(), f.data.end());
      }
      // An empty string ends each level: this one the files of a folder, the next the folders of
      // an extension, and the last the whole tree. Leaving one out would make a reader take the
      // next string for the wrong level.
      tree.cstr("");
    }
    tree.cstr("");
  }
  tree.cstr("");
  Out out;
  out.u32(0x55AA1234).u32(version).u32(static_cast<std::uint32_t>(tree.size()));
  // Version 2 adds four more numbers, which grows the header from 12 to 28 bytes. Only the size of
  // the data section is filled in.
  if (version == 2) out.u32(static_cast<std::uint32_t>(dir_data.size())).u32(0).u32(0).u32(0);
  out.bytes(tree.b).bytes(dir_data);
  if (archives)
    for (auto& [k, v] : arch) archives->emplace_back(k, v);
  return out.b;
}

void write_vpk(const std::filesystem::path& dir_file, std::vector<VpkFile> files, std::uint32_t version) {
  std::vector<std::pair<std::uint16_t, Bytes>> archives;
  write_file(dir_file, vpk_bytes(std::move(files), version, &archives));
  std::string p = dir_file.string();
  // The file name must end in "_dir.vpk", because its last eight characters are cut off without a
  // check. "pak01_dir.vpk" leaves "pak01", to which "_000.vpk" is added.
  std::string prefix = p.substr(0, p.size() - std::string("_dir.vpk").size());
  for (auto& [index, data] : archives) {
    char num[16];
    // Three digits is a minimum width, so index 3 gives "_003.vpk" and index 1000 gives
    // "_1000.vpk".
    std::snprintf(num, sizeof num, "_%03u.vpk", unsigned{index});
    write_file(prefix + num, data);
  }
}

Bytes resource_bytes(const std::vector<Block>& blocks, std::uint16_t type_version, const Bytes& tail) {
  Out out;
  // The header is 16 bytes long. The 8 is an offset counted from its own position, byte 8, and so
  // points at byte 16, where the block table starts. The leading zero holds the place of the total
  // size.
  out.u32(0).u16(12).u16(type_version).u32(8).u32(static_cast<std::uint32_t>(blocks.size()));
  const std::size_t table = 16;
  std::size_t data_at = table + 12 * blocks.size();
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    const std::size_t entry = table + 12 * k;
    // The name is cut to four characters, which together with two 32-bit numbers makes up the
    // 12-byte table entry.
    out.str(blocks[k].name.substr(0, 4));
    // The offset counts from this field and not from the start of the file. With a single block
    // the data begins at 16 + 12 = 28 and the field is at 20, so 8 is written.
    out.u32(static_cast<std::uint32_t>(data_at - (entry + 4)));
    out.u32(static_cast<std::uint32_t>(blocks[k].data.size()));
    data_at += blocks[k].data.size();
  }
  // The data must follow in table order with no gaps, because the offsets above were added up that
  // way.
  for (const auto& bl : blocks) out.bytes(bl.data);
  out.bytes(tail);
  // Filled in last, when the length is known. It includes the tail, which no table entry
  // describes.
  out.put32(0, static_cast<std::uint32_t>(out.size()));
  return out.b;
}

// Members keep their order, and repeated keys are not merged.
kv3::Value obj(std::vector<std::pair<std::string, kv3::Value>> members) {
  kv3::Object o;
  for (auto& [k, v] : members) o.emplace_back(kv3::make_str(k), std::move(v));
  return kv3::Value(std::move(o));
}
kv3::Value arr(std::vector<kv3::Value> items) { return kv3::Value(kv3::Array(std::move(items))); }
kv3::Value s(std::string text) { return kv3::Value(kv3::make_str(std::move(text))); }
kv3::Value blob(Bytes bytes) { return kv3::Value(kv3::Blob(std::make_shared<const Bytes>(std::move(bytes)))); }

// Prints a value so that two trees can be compared as text. Unsigned numbers get a "u" so that
// they differ from signed ones, and list items are each followed by a comma. Doubles show six
// decimals, so 1.5 prints as 1.500000 and smaller differences do not show. Strings are not
// escaped.
std::string dump(const kv3::Value& v) {
  switch (v.kind()) {
    case kv3::Kind::Null: return "null";
    case kv3::Kind::Bool: return *v.boolean() ? "true" : "false";
    case kv3::Kind::Int: return std::to_string(std::get<std::int64_t>(v.v));
    case kv3::Kind::UInt: return std::to_string(std::get<std::uint64_t>(v.v)) + "u";
    case kv3::Kind::Double: return std::to_string(std::get<double>(v.v));
    case kv3::Kind::String: return "\"" + *v.str() + "\"";
    case kv3::Kind::Blob: {
      std::string out = "#[";
      for (auto c : *v.blob()) out += std::to_string(c) + " ";
      return out + "]";
    }
    case kv3::Kind::Array: {
      std::string out = "[";
      for (const auto& e : *v.array()) out += dump(e) + ",";
      return out + "]";
    }
    case kv3::Kind::Object: {
      std::string out = "{";
      for (const auto& [k, e] : *v.object()) out += *k + "=" + dump(e) + ",";
      return out + "}";
    }
  }
  return "?";
}

namespace {

// Lanes and tables of one encoded tree.
struct Enc {
  // Must be set before value() is called, because it decides where blobs and object sizes are
  // written.
  int version = 0;
  // Each lane gathers data of one width: single bytes, 32-bit and 64-bit numbers, plus one type
  // byte per node. A reader walks the types and takes the next item from the matching lane, so the
  // order of writing matters.
  Out bytes, ints, doubles, types;
  std::vector<std::string> strings;
  std::map<std::string, int> string_index;
  std::vector<Bytes> blobs;
  // Used from version 5 on, where object sizes leave the int lane and get a list of their own.
  std::vector<std::int32_t> object_counts;

  // Gives equal strings one index, numbered from 0 in the order they are first met. Keys and
  // string values share the table.
  int str_index(const std::string& s) {
    auto it = string_index.find(s);
    if (it != string_index.end()) return it->second;
    string_index[s] = static_cast<int>(strings.size());
    strings.push_back(s);
    return static_cast<int>(strings.size()) - 1;
  }
  void type(std::uint8_t t) { types.u8(t); }
  // Writes the node's type first and then its content, going into children in order. Recursion
  // depth follows the depth of the tree.
  void value(const kv3::Value& v) {
    switch (v.kind()) {
      case kv3::Kind::Null: type(1); break;
      case kv3::Kind::Bool: type(2); bytes.u8(*v.boolean() ? 1 : 0); break;
      case kv3::Kind::Int: type(3); doubles.u64(static_cast<std::uint64_t>(std::get<std::int64_t>(v.v))); break;
      case kv3::Kind::UInt: type(4); doubles.u64(std::get<std::uint64_t>(v.v)); break;
      case kv3::Kind::Double: type(5); doubles.f64(std::get<double>(v.v)); break;
      case kv3::Kind::String: type(6); ints.i32(str_index(*v.str())); break;
      case kv3::Kind::Blob:
        type(7);
        // Version 1 stores the blob among the ordinary lanes. Later versions set it aside, to be
        // written after the main data by kv3_bytes.
        if (version == 1) {
          ints.i32(static_cast<std::int32_t>(v.blob()->size()));
          bytes.bytes(*v.blob());
        } else {
          blobs.push_back(*v.blob());
        }
        break;
      case kv3::Kind::Array:
        type(8);
        ints.i32(static_cast<std::int32_t>(v.array()->size()));
        for (const auto& e : *v.array()) value(e);
        break;
      case kv3::Kind::Object:
        type(9);
        if (version >= 5) object_counts.push_back(static_cast<std::int32_t>(v.object()->size()));
        else ints.i32(static_cast<std::int32_t>(v.object()->size()));
        for (const auto& [k, e] : *v.object()) member(*k, e);
        break;
    }
  }
  void member(const std::string& key, const kv3::Value& e) {
    // A member is its type byte, its key index, then its node: the key
    // goes to the int lane ahead of the node's own ints.
    std::size_t ints_before = ints.size();
    // The value goes first, so its strings get their indices before the key does. For key "k" with
    // the string "v" and an empty table, "v" becomes 0 and "k" becomes 1, and the int lane ends up
    // holding 1, 0.
    value(e);
    // Move the key in front of what the node wrote into the int lane.
    Bytes tail(ints.b.begin() + static_cast<std::ptrdiff_t>(ints_before), ints.b.end());
    // Cuts the int lane back to where it stood, so that the key index and then the saved ints can
    // be appended. The other lanes hold no keys and stay untouched.
    ints.b.resize(ints_before);
    ints.i32(str_index(key));
    ints.bytes(tail);
  }
};

// 0 returns the input unchanged, 1 packs it as a single LZ4 block, and other values use Zstandard
// at level 3. The output buffer starts at the library's worst-case size and is then cut to what
// was written.
Bytes compress(int method, const Bytes& in) {
  if (method == 0) return in;
  if (method == 1) {
    Bytes out(LZ4_compressBound(static_cast<int>(in.size())));
    int n = LZ4_compress_default(reinterpret_cast<const char*>(in.data()), reinterpret_cast<char*>(out.data()),
                                 static_cast<int>(in.size()), static_cast<int>(out.size()));
    out.resize(n);
    return out;
  }
  Bytes out(ZSTD_compressBound(in.size()));
  out.resize(ZSTD_compress(out.data(), out.size(), in.data(), in.size(), 3));
  return out;
}

// LZ4 blob frames of at most 16384 bytes each, later frames referring back
// into earlier output.
std::pair<Bytes, std::vector<std::uint16_t>> lz4_frames(const std::vector<Bytes>& blobs) {
  // The blobs are joined completely before compression starts. The LZ4 stream refers back to
  // earlier input by address, so this buffer must not grow or move while the stream is in use.
  Bytes all;
  std::vector<std::pair<std::size_t, std::size_t>> frames;
  for (const auto& b : blobs) {
    std::size_t start = all.size();
    all.insert(all.end(), b.begin(), b.end());
    // Frames never span two blobs: one of 20000 bytes gives frames of 16384 and 3616. An empty
    // blob gives none.
    for (std::size_t p = 0; p < b.size(); p += 16384) frames.emplace_back(start + p, std::min<std::size_t>(16384, b.size() - p));
  }
  LZ4_stream_t* stream = LZ4_createStream();
  Bytes out;
  std::vector<std::uint16_t> lengths;
  for (auto [at, n] : frames) {
    Bytes buf(LZ4_compressBound(static_cast<int>(n)));
    // Sharing one stream across the frames is what permits the references back, so a reader has to
    // decode them in this order with the earlier output at hand.
    int c = LZ4_compress_fast_continue(stream, reinterpret_cast<const char*>(all.data() + at),
                                       reinterpret_cast<char*>(buf.data()), static_cast<int>(n),
                                       static_cast<int>(buf.size()), 1);
    out.insert(out.end(), buf.begin(), buf.begin() + c);
    // The length fits in 16 bits, since the worst case for 16384 input bytes is 16464.
    lengths.push_back(static_cast<std::uint16_t>(c));
  }
  LZ4_freeStream(stream);
  return {out, lengths};
}

}  // namespace

// Encodes a tree for one version and one compression method. The lanes are filled first, then
// versions up to 4 put everything in one buffer, while version 5 uses two.
Bytes kv3_bytes(const kv3::Value& root, int version, int method) {
  Enc e;
  e.version = version;
  e.ints.i32(0);  // string count, filled below
  e.value(root);
  // The count is known only after the walk, so it replaces the zero put first in the int lane.
  e.ints.put32(0, static_cast<std::uint32_t>(e.strings.size()));
  Out strings;
  for (const auto& s : e.strings) strings.cstr(s);
  std::int64_t blob_total = 0;
  for (const auto& b : e.blobs) blob_total += static_cast<std::int64_t>(b.size());
  const bool has_blobs = !e.blobs.empty() && version >= 2;

  // Padding is written just for lanes that have content, so an empty lane leaves no gap behind.
  // The byte lane comes first and needs no alignment.
  auto lanes = [](Out& buf, const Bytes& bytes, const Bytes& ints, const Bytes& doubles) {
    buf.bytes(bytes);
    if (!ints.empty()) buf.pad_to(4).bytes(ints);
    if (!doubles.empty()) buf.pad_to(8).bytes(doubles);
  };
  // The blob table (sizes, trailer, LZ4 frame lengths) after the types.
  auto blob_table = [&](Out& buf, const std::vector<std::uint16_t>& frames) {
    // The frame list is empty unless LZ4 is in use, so other methods write nothing after the
    // trailer.
    for (const auto& b : e.blobs) buf.i32(static_cast<std::int32_t>(b.size()));
    buf.u32(0xFFEEDD00);
    for (auto f : frames) buf.u16(f);
  };

  Out out;
  out.u8(static_cast<std::uint8_t>(version)).str("3VK");
  for (int k = 0; k < 16; ++k) out.u8(static_cast<std::uint8_t>(k));
  out.u32(static_cast<std::uint32_t>(method));

  Bytes lz4_blob_data;
  std::vector<std::uint16_t> frame_lengths;
  // The blobs are packed before the main buffer is built, because their frame lengths go into a
  // table inside that buffer.
  if (has_blobs && method == 1) std::tie(lz4_blob_data, frame_lengths) = lz4_frames(e.blobs);

  if (version <= 4) {
    Out main;
    lanes(main, e.bytes.b, e.ints.b, e.doubles.b);
    main.pad_to(8);
    main.bytes(strings.b).bytes(e.types.b);
    // Counts the strings and types without the padding in front of them. Version 1 has no such
    // field in its header.
    const std::int32_t strings_and_types = static_cast<std::int32_t>(strings.size() + e.types.size());
    if (has_blobs) blob_table(main, frame_lengths);
    else main.u32(0xFFEEDD00);
    // Taken before blobs are appended below, so the size in the header covers the main data and
    // not the blob bytes.
    const std::int32_t main_size = static_cast<std::int32_t>(main.size());
    Bytes packed_input = main.b;
    // With Zstandard the blobs are packed in the same run as the main data, right behind it.
    if (has_blobs && method == 2)
      for (const auto& b : e.blobs) packed_input.insert(packed_input.end(), b.begin(), b.end());
    Bytes packed = compress(method, packed_input);
    if (version == 1) {
      // The sizes of the int and double lanes are given as numbers of elements, and the int count
      // includes the slot for the string count.
      out.i32(static_cast<std::int32_t>(e.bytes.size())).i32(static_cast<std::int32_t>(e.ints.size() / 4))
          .i32(static_cast<std::int32_t>(e.doubles.size() / 8)).i32(main_size);
    } else {
      out.u16(0).u16(0);
      out.i32(static_cast<std::int32_t>(e.bytes.size())).i32(static_cast<std::int32_t>(e.ints.size() / 4))
          .i32(static_cast<std::int32_t>(e.doubles.size() / 8)).i32(strings_and_types).u16(0).u16(0)
          .i32(main_size).i32(static_cast<std::int32_t>(packed.size()))
          .i32(has_blobs ? static_cast<std::int32_t>(e.blobs.size()) : 0)
          .i32(has_blobs ? static_cast<std::int32_t>(blob_total) : 0);
      if (version == 4) out.i32(0).i32(0);
    }
    out.bytes(packed);
    // Raw or LZ4 blobs follow the packed main data. For Zstandard they are already inside it, so
    // just the closing trailer is added.
    if (has_blobs) {
      if (method == 0) for (const auto& b : e.blobs) out.bytes(b);
      if (method == 1) out.bytes(lz4_blob_data);
      out.u32(0xFFEEDD00);
    }
    return out.b;
  }

  // Version 5: strings and the string count in buffer 1, values in buffer 2.
  Out buf1;
  // The strings serve as the byte lane of buffer 1 and their count as its one int, which is why
  // the header gives 1 int and 0 doubles for it.
  buf1.bytes(strings.b).pad_to(4).i32(static_cast<std::int32_t>(e.strings.size()));
  // Buffer 1 lanes: bytes = the strings, ints = the count.
  Bytes ints2(e.ints.b.begin() + 4, e.ints.b.end());
  Out buf2;
  // The object sizes stand at the very start of buffer 2, ahead of its lanes.
  for (auto c : e.object_counts) buf2.i32(c);
  lanes(buf2, e.bytes.b, ints2, e.doubles.b);
  buf2.bytes(e.types.b);
  if (has_blobs) blob_table(buf2, frame_lengths);
  else buf2.u32(0xFFEEDD00);
  Bytes p1 = compress(method, buf1.b), p2 = compress(method, buf2.b);
  Bytes zblobs;
  if (has_blobs && method == 2) {
    Bytes all;
    for (const auto& b : e.blobs) all.insert(all.end(), b.begin(), b.end());
    // Unlike in the earlier versions, the blobs form a separate Zstandard run here and do not
    // share one with the values.
    zblobs = compress(2, all);
  }
  out.u16(0).u16(16384);
  out.i32(static_cast<std::int32_t>(strings.size())).i32(1).i32(0);
  out.i32(static_cast<std::int32_t>(e.types.size())).u16(0).u16(0);
  // The packed total covers both buffers and the Zstandard blobs. Raw and LZ4 blob data is not
  // counted.
  out.i32(0).i32(static_cast<std::int32_t>(p1.size() + p2.size() + zblobs.size()));
  out.i32(has_blobs ? static_cast<std::int32_t>(e.blobs.size()) : 0).i32(has_blobs ? static_cast<std::int32_t>(blob_total) : 0);
  out.i32(0).i32(0);
  // For each buffer the full size comes before the packed size. Without compression the two are
  // equal.
  out.i32(static_cast<std::int32_t>(buf1.size())).i32(static_cast<std::int32_t>(p1.size()));
  out.i32(static_cast<std::int32_t>(buf2.size())).i32(static_cast<std::int32_t>(p2.size()));
  out.i32(static_cast<std::int32_t>(e.bytes.size())).i32(0).i32(static_cast<std::int32_t>(ints2.size() / 4))
      .i32(static_cast<std::int32_t>(e.doubles.size() / 8));
  out.u32(0).i32(static_cast<std::int32_t>(e.object_counts.size())).u32(0).u32(0);
  out.bytes(p1).bytes(p2);
  if (has_blobs) {
    if (method == 0) for (const auto& b : e.blobs) out.bytes(b);
    if (method == 1) out.bytes(lz4_blob_data);
    if (method == 2) out.bytes(zblobs);
    out.u32(0xFFEEDD00);
  }
  return out.b;
}

namespace {

// Writes a value's content straight into one stream, without lanes. The type byte has to be
// written by the caller beforehand, and null adds nothing after it.
void legacy_value(Out& o, const kv3::Value& v, std::map<std::string, int>& idx, std::vector<std::string>& strs) {
  // Numbers strings in the order they are first met, in tables that the whole recursion shares.
  auto si = [&](const std::string& s) {
    auto it = idx.find(s);
    if (it != idx.end()) return it->second;
    idx[s] = static_cast<int>(strs.size());
    strs.push_back(s);
    return static_cast<int>(strs.size()) - 1;
  };
  switch (v.kind()) {
    case kv3::Kind::Null: break;
    case kv3::Kind::Bool: o.u8(*v.boolean()); break;
    case kv3::Kind::Int: o.u64(static_cast<std::uint64_t>(std::get<std::int64_t>(v.v))); break;
    case kv3::Kind::UInt: o.u64(std::get<std::uint64_t>(v.v)); break;
    case kv3::Kind::Double: o.f64(std::get<double>(v.v)); break;
    case kv3::Kind::String: o.i32(si(*v.str())); break;
    case kv3::Kind::Blob: o.i32(static_cast<std::int32_t>(v.blob()->size())).bytes(*v.blob()); break;
    case kv3::Kind::Array:
      o.i32(static_cast<std::int32_t>(v.array()->size()));
      for (const auto& e : *v.array()) {
        // The type byte is the kind's number plus one.
        o.u8(static_cast<std::uint8_t>(static_cast<int>(e.kind()) + 1));
        legacy_value(o, e, idx, strs);
      }
      break;
    case kv3::Kind::Object:
      o.i32(static_cast<std::int32_t>(v.object()->size()));
      for (const auto& [k, e] : *v.object()) {
        // The key is looked up before its value is written, so here a key gets its index ahead of
        // the strings inside the value, the reverse of Enc.
        o.i32(si(*k));
        o.u8(static_cast<std::uint8_t>(static_cast<int>(e.kind()) + 1));
        legacy_value(o, e, idx, strs);
      }
      break;
  }
}

}  // namespace

Bytes kv3_legacy_bytes(const kv3::Value& root, bool lzss) {
  std::map<std::string, int> idx;
  std::vector<std::string> strs;
  Out body;
  body.u8(static_cast<std::uint8_t>(static_cast<int>(root.kind()) + 1));
  // The body goes into a buffer of its own because the string table comes before it in the file
  // but is complete only after the walk.
  legacy_value(body, root, idx, strs);
  Out payload;
  payload.i32(static_cast<std::int32_t>(strs.size()));
  for (const auto& s : strs) payload.cstr(s);
  payload.bytes(body.b);
  Out out;
  out.str("VKV").u8(3);
  for (int k = 0; k < 32; ++k) out.u8(0xA0);  // identifiers of no known encoding
  out.u32(lzss ? 1 : 0);
  // Plain output ends here; the size field and control words below belong to the packed form.
  if (!lzss) return out.bytes(payload.b).b;
  // Literal-only LZSS: control words of zero bits.
  out.u32(static_cast<std::uint32_t>(payload.size()));
  // Each control word of zeros announces up to 16 plain bytes. A payload of 20 bytes becomes a
  // word, 16 bytes, another word and 4 bytes, 24 in total, so the result is larger than its input.
  for (std::size_t p = 0; p < payload.size(); p += 16) {
    out.u16(0);
    for (std::size_t k = p; k < std::min(payload.size(), p + 16); ++k) out.u8(payload.b[k]);
  }
  return out.b;
}

}  // namespace cs2_assets::test
