/*
 * Builds the Content-Security-Policy header value from the addresses of the API and the web site.
 * Each address is first reduced by origin to scheme, host and port; content_security_policy then
 * adds the resulting origins to the image and media sources. An address without a usable origin
 * adds nothing.
 */
#include "core/routes/csp.hpp"

#include <gtest/gtest.h>

namespace {

using tovrin::core::csp::content_security_policy;
using tovrin::core::csp::origin;

TEST(Csp, origin_of_an_address) {
  struct Case {
    std::string_view address;
    std::optional<std::string> expected;
  };
  // User, path, query and fragment are dropped, the host is lowercased, and a port goes when it is
  // the scheme's default: 80 for http, 443 for https. Other schemes give nothing, nor does port
  // 99999, which exceeds 65535.
  const Case cases[] = {
      {"https://svc.example.test", "https://svc.example.test"},
      {"https://svc.example.test/v1/?q=1#top", "https://svc.example.test"},
      {"https://user:pw@Svc.Example.Test/", "https://svc.example.test"},
      {"http://localhost:80/", "http://localhost"},
      {"https://svc.example.test:443", "https://svc.example.test"},
      {"http://localhost:8000", "http://localhost:8000"},
      {"https://[::1]:8443/x", "https://[::1]:8443"},
      {"ftp://files.example.test", std::nullopt},
      {"file:///etc/passwd", std::nullopt},
      {"not a url", std::nullopt},
      {"", std::nullopt},
      {"http://host:99999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(origin(c.address), c.expected) << c.address;
}

constexpr std::string_view kImages = "img-src 'self' data: https://avatars.steamstatic.com https://*.steamstatic.com";

TEST(Csp, policy_lists_each_service_origin_once_api_first) {
  // The addresses differ by a slash but have the same origin, so it appears once in each list.
  EXPECT_EQ(content_security_policy("https://svc.test", "https://svc.test/"),
            "default-src 'self'; script-src 'self'; style-src 'self'; " + std::string(kImages) +
                " https://svc.test; media-src 'self' https://svc.test; connect-src 'self'; "
                "frame-ancestors 'none'; form-action 'self'");
  auto two = content_security_policy("https://api.test", "https://www.test");
  EXPECT_NE(two.find(std::string(kImages) + " https://api.test https://www.test; media-src 'self' https://api.test https://www.test;"),
            std::string::npos);
  // Neither address yields an origin, so both lists end after their fixed sources, with no stray
  // space before the semicolon.
  auto none = content_security_policy("", "ftp://x");
  EXPECT_NE(none.find(std::string(kImages) + "; media-src 'self'; connect-src"), std::string::npos);
}

}  // namespace
