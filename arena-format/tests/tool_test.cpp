// The arena-text program, run as the acceptance checks run it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ToolRun run(const std::string& mode, const std::string& input) {
  const auto dir = std::filesystem::temp_directory_path() / ("arena-text-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "in", std::ios::binary) << input;
  const std::string tool = std::string(TOVRIN_BINARY_DIR) + "/arena-format/arena-text";
  const std::string command = "'" + tool + "' " + mode + " < '" + (dir / "in").string() + "' > '" +
                              (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  ToolRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
  std::filesystem::remove_all(dir);
  return result;
}

constexpr const char* kDocument = R"({"Name": "Bob's", "Player": {"Team": "CT", "Health": 100.0}, "Bots": [], "N": 1.50})";

TEST(ArenaTextTool, PrintsEachForm) {
  EXPECT_EQ(run("rewrite", kDocument).out,
            "{\n  \"Name\": \"Bob\\u0027s\",\n  \"Player\": {\n    \"Team\": \"CT\",\n    \"Health\": 100.0\n  },\n"
            "  \"Bots\": [],\n  \"N\": 1.50\n}\n");
  EXPECT_EQ(run("compact", kDocument).out, R"({"Name":"Bob's","Player":{"Team":"CT","Health":100},"Bots":[],"N":1.5})" "\n");
  EXPECT_EQ(run("canonical", kDocument).out, R"({"N":1.5,"Player":{"Team":"CT"}})" "\n");
  // sha256 of the canonical text above.
  EXPECT_EQ(run("revision", kDocument).out, "0f754557e3c34e8d71b5f58026d9fe7f5f089b551216478d78f9aa8132d0275d\n");
}

TEST(ArenaTextTool, ReportsReaderErrorsOnStandardError) {
  const ToolRun bad = run("rewrite", "{\"a\": 1,\n \"a\": 2}");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "the member 'a' is written twice at line 2 column 2\n");
  EXPECT_EQ(run("revision", "").err, "the text is empty: a JSON value is expected\n");
  EXPECT_EQ(run("revision", "[]").status, 1);
  EXPECT_EQ(run("nonsense", "{}").status, 2);
}

}  // namespace
