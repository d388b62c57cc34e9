// The showcase's render switch: kept in "settings.json" of its folder and
// read back by the next showcase made over it.
#include <gtest/gtest.h>

#include "core/showcase/showcase.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace tovrin::core::showcase {
namespace {

class VersionedHelper final : public ports::RenderHelper {
 public:
  std::optional<std::uint32_t> render_version() const override { return 8; }
  std::shared_ptr<ports::HelperProcess> start() override { return nullptr; }
};

std::shared_ptr<Showcase> over(const std::optional<std::filesystem::path>& folder) {
  return Showcase::create(std::make_shared<VersionedHelper>(), std::make_shared<ports::NoGameWatch>(), folder);
}

TEST(ShowcaseRender, the_switch_is_written_and_read_back_and_off_stops_the_pictures) {
  fakes::files::TempDir data;
  const auto folder = data.path() / "showcase";
  auto first = over(folder);
  EXPECT_TRUE(first->render());
  EXPECT_TRUE(first->can_render());
  ASSERT_TRUE(first->set_render(false));
  EXPECT_EQ(fakes::files::read_text(folder / "settings.json"), R"({"render":false})");
  EXPECT_FALSE(first->can_render());
  EXPECT_FALSE(over(folder)->render());
  ASSERT_TRUE(first->set_render(true));
  EXPECT_EQ(fakes::files::read_text(folder / "settings.json"), R"({"render":true})");
  EXPECT_TRUE(over(folder)->can_render());

  // What does not read as the switch leaves it on.
  for (std::string_view text : {"", "{", R"({"render":"false"})", R"([false])", R"({"other":false})"}) {
    fakes::files::write_text(folder / "settings.json", std::string(text));
    EXPECT_TRUE(over(folder)->render()) << text;
  }
  // Without a folder the switch is kept in memory only.
  auto bare = over(std::nullopt);
  ASSERT_TRUE(bare->set_render(false));
  EXPECT_FALSE(bare->render());
}

}  // namespace
}  // namespace tovrin::core::showcase
