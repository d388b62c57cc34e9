/*
 * Covers two independent helpers for showing content: a memory cache of pictures and a rewriter
 * for links in HTML. The cache is keyed by UUID and bounded by total size, picture size and age;
 * callers pass in the current time, so expiry is tested without waiting. Its get_or_fetch runs a
 * given coroutine on a miss and lets simultaneous callers share the result. The rewriter is a
 * plain function from text and base address to text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "core/content/external_links.hpp"
#include "core/content/media_cache.hpp"
#include "core/runtime/runtime.hpp"

namespace tovrin::core::content {
namespace {

using namespace std::chrono_literals;
using Clock = MediaCache::Clock;

// Takes a single digit only: eleven zeros and one digit make up the twelve places of the last
// group. With 10 or more the text is no longer a UUID, and the result is dereferenced unchecked.
common::Uuid id(int n) {
  return *common::Uuid::parse("00000000-0000-4000-8000-" + std::string(11, '0') + std::to_string(n));
}

CachedImage picture(std::size_t bytes, std::string type = "image/png") {
  return {std::move(type), std::make_shared<const std::string>(bytes, 'p')};
}

TEST(MediaCache, keeps_pictures_while_fresh_and_within_their_limits) {
  const auto t0 = Clock::now();
  // In order: 64 MiB in total, 8 MiB for one picture and 45 minutes of freshness.
  MediaCache cache(64 << 20, 8 << 20, 2700s);
  cache.store(id(1), picture(8 << 20), t0);
  // One byte over the limit for a single picture, so it is not stored, while the one above with
  // exactly 8 MiB is.
  cache.store(id(2), picture((8 << 20) + 1), t0);
  EXPECT_TRUE(cache.lookup(id(1), t0 + 2699s));
  EXPECT_FALSE(cache.lookup(id(2), t0));
  EXPECT_EQ(cache.total(), 8u << 20);
  // Exactly 2700 s old: stale, and gone.
  EXPECT_FALSE(cache.lookup(id(1), t0 + 2700s));
  EXPECT_EQ(cache.total(), 0u);
  // A second store replaces the first.
  cache.store(id(3), picture(10), t0);
  cache.store(id(3), picture(4, "image/webp"), t0);
  // The ten bytes of the replaced picture are taken off the total, which would otherwise be 14.
  EXPECT_EQ(cache.total(), 4u);
  EXPECT_EQ(cache.lookup(id(3), t0)->content_type, "image/webp");
}

TEST(MediaCache, a_full_cache_evicts_the_least_recently_used_first) {
  const auto t0 = Clock::now();
  MediaCache cache(64 << 20, 8 << 20, 2700s);
  // Eight pictures of 8 MiB fill the 64 MiB exactly, and none is evicted yet.
  for (int i = 1; i <= 8; ++i) cache.store(id(i), picture(8 << 20), t0);
  EXPECT_EQ(cache.total(), 64u << 20);
  ASSERT_TRUE(cache.lookup(id(1), t0));  // the first stored, served just now
  // Room for 1 MiB costs a whole 8 MiB picture. The lookup above made picture 1 the most recent,
  // so picture 2 goes, leaving 56 + 1 MiB. All times are equal, so the order of use decides and
  // not the clock.
  cache.store(id(9), picture(1 << 20), t0);
  EXPECT_TRUE(cache.lookup(id(1), t0));
  EXPECT_FALSE(cache.lookup(id(2), t0));
  EXPECT_TRUE(cache.lookup(id(3), t0));
  EXPECT_EQ(cache.total(), (56u << 20) + (1u << 20));
}

TEST(MediaCache, misses_together_share_one_fetch_and_a_failure_is_forgotten) {
  Runtime runtime{Runtime::Options{.workers = 3, .blocking_threads = 4}};
  MediaCache cache(64 << 20, 8 << 20, 2700s);
  std::atomic<int> fetches{0};
  Fetched answer = picture(3);
  // Captures the answer by reference, so that assigning to it later changes what the next fetch
  // returns.
  std::function<Task<Fetched>()> fetch = [&]() -> Task<Fetched> {
    ++fetches;
    // The pause keeps the first fetch running while the other nine callers arrive; without it they
    // might find the picture already stored.
    co_await sleep_for(100ms);
    co_return answer;
  };
  auto one = [&]() -> Task<Fetched> { co_return co_await cache.get_or_fetch(id(1), Clock::now(), fetch); };
  auto ten = [&]() -> Task<int> {
    auto [a, b, c, d, e, f, g, h, i, j] = co_await when_all(one(), one(), one(), one(), one(), one(), one(), one(),
                                                            one(), one());
    int ok = 0;
    // Compares the body pointers, so all ten must share one buffer and not merely hold equal
    // bytes.
    for (const auto* r : {&a, &b, &c, &d, &e, &f, &g, &h, &i, &j}) ok += r->has_value() && (*r)->body == a->body;
    co_return ok;
  };
  EXPECT_EQ(runtime.run(ten()), 10);
  EXPECT_EQ(fetches.load(), 1);
  EXPECT_TRUE(cache.lookup(id(1), Clock::now()));

  // The failing part uses another id, because picture 1 is stored and would be served without a
  // fetch.
  answer = std::unexpected(FetchError::NotFound);
  auto other = [&]() -> Task<Fetched> { co_return co_await cache.get_or_fetch(id(2), Clock::now(), fetch); };
  for (int round = 0; round < 2; ++round) {
    auto got = runtime.run(other());
    ASSERT_FALSE(got);
    EXPECT_EQ(got.error(), FetchError::NotFound);
  }
  // One fetch from the first part and one for each round: the failure was not kept, so the second
  // round tried again.
  EXPECT_EQ(fetches.load(), 3);
  EXPECT_FALSE(cache.lookup(id(2), Clock::now()));
}

TEST(ExternalLinks, site_relative_links_go_to_the_web_site_in_a_new_window) {
  const std::string out = R"( target="_blank" rel="noopener noreferrer")";
  // The base loses its trailing slashes and is escaped for an attribute, so & becomes &amp; and a
  // quote &quot;. Only the exact form <a href="/ is rewritten: addresses starting with two
  // slashes, single quotes, capitals and an unclosed attribute come out unchanged.
  const struct {
    std::string_view html, base;
    std::string want;
  } cases[] = {
      {R"(<a href="/academy/intro">x</a>)", "https://app.example/", R"(<a href="https://app.example/academy/intro")" + out + ">x</a>"},
      {R"(<a href="/">x</a>)", "https://app.example///", R"(<a href="https://app.example/")" + out + ">x</a>"},
      {R"(<a href="/a">)", R"(https://b.example/?x=1&y="2")", R"(<a href="https://b.example/?x=1&amp;y=&quot;2&quot;/a")" + out + ">"},
      {R"(<a href="//other.example/x">)", "https://app.example", R"(<a href="//other.example/x">)"},
      {R"(<a href="/open)", "https://app.example", R"(<a href="/open)"},
      {R"(<a href='/x'><a HREF="/y"><a href="https://z/"><a href="#top"><a href="mailto:a@b">)", "https://app.example",
       R"(<a href='/x'><a HREF="/y"><a href="https://z/"><a href="#top"><a href="mailto:a@b">)"},
      {R"(<a href="/a">1</a><a href="/b">2</a>)", "B",
       R"(<a href="B/a")" + out + R"(>1</a><a href="B/b")" + out + ">2</a>"},
  };
  for (const auto& c : cases) EXPECT_EQ(external_links(c.html, c.base), c.want) << c.html;
}

}  // namespace
}  // namespace tovrin::core::content
