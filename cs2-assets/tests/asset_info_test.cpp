/*
 * Runs the asset info program as a child process on small files written to a temporary directory,
 * then checks its exit code and output. Successful runs print JSON, which is parsed before
 * comparison so that formatting doesn't matter. A failing run must exit with 1 and print only the
 * error message.
 */
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cs2-assets/tests/writers.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace cs2_assets {
namespace {

using namespace test;
namespace fs = std::filesystem;

struct Run {
  int code;
  std::string out;
};

// Standard error is merged into the output so that error text can be checked too. The arguments go
// through the shell unquoted, so paths must not contain spaces or shell characters.
Run run(const std::string& args) {
  std::string cmd = std::string(ASSET_INFO_PATH) + " " + args + " 2>&1";
  FILE* p = ::popen(cmd.c_str(), "r");
  std::string out;
  char buf[4096];
  while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  int status = ::pclose(p);
  return {WEXITSTATUS(status), out};
}

TEST(asset_info, summarises_each_kind_and_reports_errors) {
  const tovrin::fakes::files::TempDir dir;
  auto temp_file = [&](const std::string& name, const Bytes& b) {
    write_file(dir / name, b);
    return dir / name;
  };
  auto vpk = temp_file("pak_dir.vpk", vpk_bytes({{"txt", "a", "b", {1}, {2, 3}, 0x7FFF}, {"vmat_c", "m", "x", {}, {4}, 2}}, 2, nullptr));
  auto r = run(vpk.string());
  ASSERT_EQ(r.code, 0) << r.out;
  auto j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["kind"], "vpk");
  EXPECT_EQ(j["version"], 2);
  // The size joins both parts of the entry: 1 preloaded byte plus 2 stored ones. Archive index
  // 0x7FFF means the directory file itself and prints as "dir".
  EXPECT_EQ(j["entries"][0], (nlohmann::json{{"path", "a/b.txt"}, {"size", 3}, {"archive", "dir"}}));
  EXPECT_EQ(j["entries"][1]["archive"], 2);

  auto kv = temp_file("block.kv3", kv3_bytes(obj({{"n", i(3)}, {"s", s("x")}}), 5, 2));
  r = run(kv.string());
  ASSERT_EQ(r.code, 0) << r.out;
  j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["tree"], (nlohmann::json{{"n", 3}, {"s", "x"}}));

  Out d;
  // A 2 by 1 texture at 4 bytes per pixel needs exactly the 8 bytes appended after the blocks.
  d.u16(1).u16(0).f32(0).f32(0).f32(0).f32(0).u16(2).u16(1).u16(1).u8(4).u8(1).u32(0).u32(8).u32(0);
  auto tex = temp_file("t.vtex_c", resource_bytes({{"DATA", d.b}}, 1, Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
  auto rgba = dir / "t.rgba";
  r = run(tex.string() + " --rgba " + rgba.string());
  ASSERT_EQ(r.code, 0) << r.out;
  j = nlohmann::json::parse(r.out);
  EXPECT_EQ(j["texture"]["format"], "Rgba8");
  EXPECT_EQ(j["texture"]["width"], 2);
  std::ifstream in(rgba, std::ios::binary);
  EXPECT_EQ(Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));

  auto vdf = temp_file("libraryfolders.vdf", Bytes{'"', 'a', '"', ' ', '"', 'b', '"'});
  r = run(vdf.string());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(nlohmann::json::parse(r.out)["tree"], nlohmann::json::parse(R"([["a","b"]])"));

  // The version is the little-endian 32-bit value at byte 4, here 9.
  auto bad = temp_file("bad_dir.vpk", Bytes{0x34, 0x12, 0xAA, 0x55, 9, 0, 0, 0, 0, 0, 0, 0});
  r = run(bad.string());
  EXPECT_EQ(r.code, 1);
  EXPECT_EQ(r.out, "unsupported VPK version 9\n");
}

}  // namespace
}  // namespace cs2_assets
