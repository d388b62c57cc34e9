// The arena-text program, run as the acceptance checks run it.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/fakes/temp_dir.hpp"

namespace {

// Holds the exit code, or -1 if the command did not exit normally, with the full text of both
// output streams.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Binary mode keeps each byte as the tool wrote it. A file that can't be opened reads as an empty
// string.
std::string slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ToolRun run(const std::string& mode, const std::string& input) {
  const tovrin::fakes::files::TempDir dir;
  // The temporary stream is closed at the end of this statement, so the input is on disk before
  // the tool starts.
  std::ofstream(dir / "in", std::ios::binary) << input;
  const std::string tool = std::string(TOVRIN_BINARY_DIR) + "/arena-format/arena-text";
  const std::string command = "'" + tool + "' " + mode + " < '" + (dir / "in").string() + "' > '" +
                              (dir / "out").string() + "' 2> '" + (dir / "err").string() + "'";
  const int raw = std::system(command.c_str());
  // system() returns a wait status, not an exit code, so it must be decoded first. Both files are
  // read before `dir` goes out of scope.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(dir / "out"), slurp(dir / "err")};
}

constexpr const char* kDocument =
    R"({"Name": "Bob's", "Id": "a1", "Map": "de_mirage", "Format": 2, "Player": {"Team": "CT", "Health": 100},)"
    R"( "Bots": [], "N": 1.50})";

TEST(ArenaTextTool, PrintsEachForm) {
  // Known members come out in the record's order whatever the input's, and N, which is written
  // last, keeps its spelling 1.50.
  EXPECT_EQ(run("rewrite", kDocument).out,
            "{\n  \"Id\": \"a1\",\n  \"Map\": \"de_mirage\",\n  \"Name\": \"Bob\\u0027s\",\n  \"Format\": 2,\n"
            "  \"Player\": {\n    \"Team\": \"CT\",\n    \"Health\": 100\n  },\n"
            "  \"Bots\": [],\n  \"N\": 1.50\n}\n");
  EXPECT_EQ(run("compact", kDocument).out,
            R"({"Id":"a1","Map":"de_mirage","Name":"Bob's","Format":2,"Player":{"Team":"CT","Health":100},)"
            R"("Bots":[],"N":1.5})" "\n");
  // Here Id, Name, Format, the empty Bots and the Health of 100 are left out, and N stands between
  // Map and Player. A change to this text also changes the digest expected below.
  EXPECT_EQ(run("canonical", kDocument).out, R"({"Map":"de_mirage","N":1.5,"Player":{"Team":"CT"}})" "\n");
  // sha256 of the canonical text above.
  EXPECT_EQ(run("revision", kDocument).out, "0ed613e3abbc20cd72f6ac610ab6aa8f92a591804a2f652ac9898f87a47ec099\n");
}

TEST(ArenaTextTool, ReportsReaderErrorsOnStandardError) {
  // The repeated name follows one space on the second line, hence column 2. Nothing may reach
  // standard output when reading fails.
  const ToolRun bad = run("rewrite", "{\"a\": 1,\n \"a\": 2}");
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "the member 'a' is written twice at line 2 column 2\n");
  EXPECT_EQ(run("revision", "").err, "the text is empty: a JSON value is expected\n");
  // A list is valid JSON, so this error comes from reading the record, not from parsing the text.
  const ToolRun list = run("revision", "[]");
  EXPECT_EQ(list.status, 1);
  EXPECT_EQ(list.err, "invalid type: sequence, expected struct Arena\n");
  // The document is read as an arena record: its lists as their elements.
  const ToolRun bot = run("compact", R"({"Id": "a", "Map": "m", "Name": "n", "Format": 2, "Bots": [{"Id": "b"}]})");
  EXPECT_EQ(bot.status, 1);
  EXPECT_EQ(bot.err, "Bots[0]: missing field `Pos`\n");
  EXPECT_EQ(run("canonical", R"({"Map": "m"})").err, "missing field `Id`\n");
  // Status 2 marks an unknown mode, apart from the 1 for a document that can't be read.
  EXPECT_EQ(run("nonsense", "{}").status, 2);
}

}  // namespace
