// Links of the program's schemes: which texts are links it acts on.
#include <gtest/gtest.h>

#include "core/deeplink/parse.hpp"

namespace tovrin::core::deeplink {
namespace {

using contract::creators::CreatorPlatform;
using std::nullopt;

TEST(DeepLinkParse, accepted_and_refused_links) {
  // The scheme ignores case, the host does not. For auth the first code decides, even when it is
  // empty; names and values are decoded, so %63ode is code and a+b%2Fc is "a b/c". An invite code
  // is taken undecoded: %36 would be the digit 6, yet the link is refused. A creator callback may
  // lack every parameter, and an empty error counts as absent, so whoever handles it must expect
  // neither code nor error.
  const std::pair<std::string_view, std::optional<DeepLink>> cases[] = {
      {"tovrin://auth?code=abc", Auth{"abc"}},
      {"qorva://auth?code=abc", Auth{"abc"}},
      {"TOVRIN://auth?code=abc", Auth{"abc"}},
      {"tovrin://auth/?code=abc", Auth{"abc"}},
      {"tovrin://auth?code=a+b%2Fc", Auth{"a b/c"}},
      {"tovrin://auth?%63ode=x", Auth{"x"}},
      {"tovrin://auth?other=1&code=x&code=y", Auth{"x"}},
      {"tovrin://user:pw@auth:99?code=x#frag", Auth{"x"}},
      {"  tovrin://auth?code=x\n", Auth{"x"}},
      {"tovrin://auth?code=", nullopt},
      {"tovrin://auth", nullopt},
      {"tovrin://auth?code=&code=x", nullopt},
      {"tovrin://auth/x?code=x", nullopt},
      {"tovrin://auth//?code=x", nullopt},
      {"tovrin://Auth?code=x", nullopt},
      {"tovrin:auth?code=x", nullopt},
      {"https://auth?code=x", nullopt},
      {"/home/p/file", nullopt},
      {"", nullopt},
      {"tovrin://team/join/AbCdEfGh-_123456", TeamJoin{"AbCdEfGh-_123456"}},
      {"tovrin://team/join/AbCdEfGh-_12345", nullopt},
      {"tovrin://team/join/AbCdEfGh-_1234567", nullopt},
      {"tovrin://team/join/AbCdEfGh-_1234.6", nullopt},
      {"tovrin://team/join/AbCdEfGh-_1234%36", nullopt},
      {"tovrin://team/join/AbCdEfGh-_12345\xc3\xa9", nullopt},
      {"tovrin://team/join/AbCdEfGh-_123456/", nullopt},
      {"tovrin://team/joins/AbCdEfGh-_123456", nullopt},
      {"tovrin://creator/twitch/callback?code=c&state=s", CreatorCallback{CreatorPlatform::twitch, "c", "s", nullopt}},
      {"qorva://creator/kick/callback?error=denied", CreatorCallback{CreatorPlatform::kick, nullopt, nullopt, "denied"}},
      {"tovrin://creator/tiktok/callback", CreatorCallback{CreatorPlatform::tiktok, nullopt, nullopt, nullopt}},
      {"tovrin://creator/twitch/callback?error=&code=c", CreatorCallback{CreatorPlatform::twitch, "c", nullopt, nullopt}},
      {"tovrin://creator/youtube/callback?code=c", nullopt},
      {"tovrin://creator/Twitch/callback?code=c", nullopt},
      {"tovrin://creator/twitch/done?code=c", nullopt},
      {"tovrin://creator/twitch/callback/x?code=c", nullopt},
      {"tovrin://other/a/b", nullopt},
  };
  // A refused link yields an empty optional, so malformed text from outside needs no error
  // handling of its own.
  for (const auto& [link, expected] : cases) EXPECT_EQ(parse(link), expected) << link;
}

TEST(DeepLinkParse, invite_codes) {
  // Sixteen characters from letters, digits, hyphen and underscore: here eight, two and six.
  EXPECT_TRUE(is_invite_code("AbCdEfGh-_123456"));
  EXPECT_FALSE(is_invite_code("AbCdEfGh-_12345~"));
  // Fourteen characters and a two-byte letter make sixteen bytes, so the length alone would pass;
  // the allowed characters must refuse it.
  EXPECT_FALSE(is_invite_code("AbCdEfGh-_1234\xc3\xa9"));
  EXPECT_FALSE(is_invite_code(""));
}

}  // namespace
}  // namespace tovrin::core::deeplink
