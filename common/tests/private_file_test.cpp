#include "common/private_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

std::filesystem::path fresh_dir(const char* name) {
  auto dir = std::filesystem::temp_directory_path() / ("tovrin-common-" + std::to_string(::getpid())) / name;
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

mode_t mode_of(const std::filesystem::path& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(PrivateFile, replaces_contents_without_leaving_temporaries) {
  auto dir = fresh_dir("replace");
  auto file = dir / "session";
  ASSERT_TRUE(common::write_file_atomic(file, "first\n"));
  ASSERT_TRUE(common::write_file_atomic(file, "second\n"));
  EXPECT_EQ(*common::read_file(file), "second\n");
  EXPECT_EQ(mode_of(file), 0600u);
  int entries = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir)) ++entries;
  EXPECT_EQ(entries, 1);
}

TEST(PrivateFile, reports_a_missing_folder_with_its_path) {
  auto dir = fresh_dir("missing");
  auto result = common::write_file_atomic(dir / "nope" / "file", "x");
  ASSERT_FALSE(result);
  EXPECT_NE(result.error().message.find("nope"), std::string::npos);
}

TEST(PrivateFile, writes_through_the_temporary_name_it_is_given) {
  auto dir = fresh_dir("named");
  // A folder in the temporary name's place makes the write fail there, naming it.
  std::filesystem::create_directories(dir / "state.json.tmp");
  auto blocked = common::write_file_atomic(dir / "state.json", "{}", common::Privacy::Private, "state.json.tmp");
  ASSERT_FALSE(blocked);
  EXPECT_NE(blocked.error().message.find("state.json.tmp"), std::string::npos);
  std::filesystem::remove(dir / "state.json.tmp");
  ASSERT_TRUE(common::write_file_atomic(dir / "state.json", "{}", common::Privacy::Private, "state.json.tmp"));
  EXPECT_EQ(*common::read_file(dir / "state.json"), "{}");
  EXPECT_FALSE(std::filesystem::exists(dir / "state.json.tmp"));
}

TEST(PrivateFile, private_dir_gets_0700) {
  auto dir = fresh_dir("dir") / "a" / "b";
  ASSERT_TRUE(common::make_private_dir(dir));
  EXPECT_EQ(mode_of(dir), 0700u);
}

}  // namespace
