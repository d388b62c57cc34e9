// Set cards take their map pictures from the map-art cache.
#include <gtest/gtest.h>

#include <atomic>

#include "core/game_art/game_art.hpp"
#include "core/runtime/runtime.hpp"
#include "core/views/map_art.hpp"

namespace tovrin::core::views {
namespace {

// A game with a picture for de_dust2 and de_nuke only; the maps it was asked for, in order.
class Game final : public ports::GameArtSource {
 public:
  std::optional<std::string> build() const override { return version; }
  std::optional<std::string> map_art(const std::string& map) const override {
    asked.push_back(map);
    if (map == "de_dust2" || map == "de_nuke") return "png of " + map;
    return std::nullopt;
  }
  std::optional<ports::RadarImage> radar(const std::string&) const override { return std::nullopt; }
  std::optional<std::string> radar_level(const std::string&, const std::string&) const override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> install_root() const override { return std::nullopt; }

  std::optional<std::string> version = "1.40 \u00e9";
  mutable std::vector<std::string> asked;
};

SetCard card_on(std::optional<std::string> map, std::optional<std::string> art = std::nullopt) {
  SetCard card;
  card.map = std::move(map);
  card.map_art = std::move(art);
  return card;
}

TEST(SetCardArt, a_card_with_a_map_gets_the_picture_address_only_when_the_game_has_that_picture) {
  Runtime runtime{Runtime::Options{.workers = 1, .blocking_threads = 1}};
  auto game = std::make_shared<Game>();
  game_art::GameArt art(game, std::nullopt);
  struct Row {
    std::optional<std::string> map, before;
    std::optional<std::string> after;
  };
  const std::vector<Row> rows{
      {std::nullopt, "/kept", "/kept"},                                  // no map: left as it was
      {"de_dust2", std::nullopt, "/game/maps/de_dust2/art.png?b=1.40__"},  // the build in its folder form
      {"de_mirage", "/old", std::nullopt},                               // no picture: none, also over an old one
      {"De-Nuke", std::nullopt, std::nullopt},                           // not a sound name: nothing read
      {"de_nuke", std::nullopt, "/game/maps/de_nuke/art.png?b=1.40__"},
  };
  std::vector<SetCard> cards;
  for (const auto& row : rows) cards.push_back(card_on(row.map, row.before));
  runtime.run(with_art(art, cards));
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(cards[i].map_art, rows[i].after) << i;
  EXPECT_EQ(game->asked, (std::vector<std::string>{"de_dust2", "de_mirage", "de_nuke"}));

  // Read once per build; without a build no card has a picture.
  runtime.run(with_art(art, cards));
  EXPECT_EQ(game->asked.size(), 3u);
  game->version.reset();
  runtime.run(with_art(art, cards));
  for (const auto& card : cards) EXPECT_EQ(card.map_art == std::optional<std::string>("/kept"), !card.map.has_value());
}

}  // namespace
}  // namespace tovrin::core::views
