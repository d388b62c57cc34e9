#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/log.hpp"
#include "core/routes/game/data.hpp"
#include "core/routes/game/tests/game_pages.hpp"

namespace tovrin::core::routes::game::testing {
namespace {

constexpr std::string_view kPicture = "6f1c2b9e-3a4d-4e5f-8a9b-0c1d2e3f4a5b";

// The service's link route answers with a redirect to a second listener
// that plays the storage.
class MediaRoutes : public GamePages {
 protected:
  void link_to(std::string_view path) {
    fake.set("GET", "/v1/content/media/" + std::string(kPicture),
             fakes::FakeResponse::empty(302).with_header("Location", storage.base_url() + std::string(path)));
  }
  void store(std::string path, std::string type, std::string body = "\x89PNG-bytes") {
    fakes::FakeResponse answer;
    answer.body = std::move(body);
    answer.delay = std::chrono::milliseconds(150);
    storage.set("GET", std::move(path), answer.with_header("Content-Type", std::move(type)));
  }
  std::size_t downloads(std::string_view path) const {
    std::size_t n = 0;
    for (const auto& r : storage.requests()) n += r.path == path;
    return n;
  }
  fakes::FakeWebService storage;
};

TEST_F(MediaRoutes, ten_requests_for_one_picture_ask_for_its_link_once_and_download_it_once) {
  link_to("pic.png");
  store("/pic.png", "image/png");
  serve();
  std::vector<raw_http::Reply> replies(10);
  std::vector<std::thread> threads;
  for (auto& reply : replies) threads.emplace_back([&] { reply = get("/media/" + std::string(kPicture)); });
  for (auto& t : threads) t.join();
  for (const auto& reply : replies) {
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(reply.header("content-type"), "image/png");
    EXPECT_EQ(reply.header("cache-control"), "private, max-age=2700");
    EXPECT_EQ(reply.body, "\x89PNG-bytes");
  }
  EXPECT_EQ(asked("/v1/content/media/" + std::string(kPicture)), 1u);
  EXPECT_EQ(downloads("/pic.png"), 1u);
  // Later requests are answered from the cache.
  EXPECT_EQ(get("/media/" + std::string(kPicture)).status, 200);
  EXPECT_EQ(downloads("/pic.png"), 1u);
}

TEST_F(MediaRoutes, what_is_not_a_raster_picture_is_refused_and_nothing_is_asked_for_a_bad_id) {
  serve();
  link_to("pic.svg");
  store("/pic.svg", "image/svg+xml");
  auto svg = get("/media/" + std::string(kPicture));
  EXPECT_EQ(svg.status, 502);
  EXPECT_TRUE(svg.body.empty());
  fake.set("GET", "/v1/content/media/" + std::string(kPicture),
           fakes::FakeResponse::empty(302).with_header("Location", "file:///etc/hostname"));
  auto file = get("/media/" + std::string(kPicture));
  EXPECT_EQ(file.status, 502);
  EXPECT_TRUE(file.body.empty());
  fake.clear_requests();
  EXPECT_EQ(get("/media/not-a-uuid").status, 400);
  for (const auto& r : fake.requests()) EXPECT_EQ(r.path.find("/v1/content/media/"), std::string::npos) << r.path;
  fake.set("GET", "/v1/content/media/" + std::string(kPicture), fakes::FakeResponse::problem(404, "not_found"));
  EXPECT_EQ(get("/media/" + std::string(kPicture)).status, 404);
}

TEST_F(MediaRoutes, a_picture_too_large_to_keep_is_served_each_time_and_one_past_64_mib_is_refused) {
  serve();
  const std::string id(kPicture);
  link_to("big.png");
  store("/big.png", "image/png", std::string((9u << 20), 'p'));
  for (int round = 1; round <= 2; ++round) {
    auto big = get("/media/" + id);
    EXPECT_EQ(big.status, 200);
    EXPECT_EQ(big.body.size(), 9u << 20);
    EXPECT_EQ(downloads("/big.png"), std::size_t(round)) << "not kept";
  }

  link_to("huge.png");
  store("/huge.png", "image/png", std::string((64u << 20) + 1, 'p'));
  common::log::Capture log;
  auto huge = get("/media/" + id);
  EXPECT_EQ(huge.status, 502);
  EXPECT_TRUE(huge.body.empty());
  EXPECT_TRUE(log.contains("content image body failed"));
}

TEST_F(GamePages, map_art_answers_only_the_signed_in_and_is_never_gated) {
  serve();
  EXPECT_EQ(get("/game/maps/de_dust2/radar.png").status, 404);  // signed in, no game, set-up not done
  EXPECT_EQ(get("/game/maps/de_dust2/art.png").status, 404);
  EXPECT_EQ(get("/game/maps/de_dust2/radar.json").status, 404);
  EXPECT_EQ(get("/game/maps/de_dust2/radar.png?level=a&level=b").status, 400);
  state->session->clear();
  auto out = get("/game/maps/de_dust2/radar.png");
  EXPECT_EQ(out.status, 401);
  EXPECT_TRUE(out.body.empty());
}

TEST(MediaTypes, raster_pictures_by_their_type) {
  for (std::string_view yes : {"image/png", "image/webp", "image/gif", "IMAGE/JPEG; q=1", " image/PNG ;x=y"})
    EXPECT_TRUE(is_raster_image(yes)) << yes;
  for (std::string_view no : {"image/svg+xml", "image/svg+xml; charset=utf-8", "text/html", "", " ; image/png"})
    EXPECT_FALSE(is_raster_image(no)) << no;
}

}  // namespace
}  // namespace tovrin::core::routes::game::testing
