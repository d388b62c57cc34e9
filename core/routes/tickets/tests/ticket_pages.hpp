// The signed-in page server against the fake web service (which also
// stands in for the attachment storage), in English, with a
// support-sources port that reads a test folder of log files.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "core/ports/ports.hpp"
#include "core/tests/raw_http.hpp"
#include "core/tests/signed_in_pages.hpp"
#include "tests/fakes/fixtures.hpp"

namespace tovrin::core::routes::tickets::testing {

inline bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
inline std::size_t count(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

inline const std::string kTicket(fakes::samples::kTicketId);
inline const std::string kTicketPath = "/v1/me/support/tickets/" + kTicket;

// Log files and secrets of the test, read when a bundle is built.
class TestSources final : public ports::SupportSources {
 public:
  std::vector<ports::path> files;
  std::optional<ports::LocalServerFacts> facts;
  std::vector<std::string> secrets_;
  std::vector<ports::path> log_files() const override { return files; }
  std::optional<ports::LocalServerFacts> local_server() const override { return facts; }
  std::vector<std::string> secrets() const override { return secrets_; }
};

class TicketPages : public test_pages::SignedInPages {
 protected:
  void SetUp() override {
    english = true;
    SignedInPages::SetUp();
    if (HasFatalFailure()) return;
    *state = std::move(*state).with_support_sources(sources);
  }

  // A slot whose bytes go to the fake at /storage/<name>, which answers `status`.
  void storage(std::string_view name, std::uint16_t status = 200) {
    const std::string path = "/storage/" + std::string(name);
    fake.set("PUT", path, fakes::FakeResponse::empty(status));
    fake.set("POST", "/v1/me/support/attachments",
             fakes::FakeResponse::json(200, R"({"id":")" + std::string(fakes::samples::kSetId) + R"(","upload_url":")" +
                                                fake.base_url() + path.substr(1) +
                                                R"(","expires_at":"2026-12-18T10:00:00Z"})"));
  }

  // A body of bytes posted to the screenshot route with this content type.
  raw_http::Reply screenshot(std::string_view type, std::string body) const {
    return raw_http::send(port, "POST", "/dashboard/tickets/attachments",
                          {{"Host", host}, {"Cookie", cookie}, {"Content-Type", std::string(type)}}, body);
  }

  std::shared_ptr<TestSources> sources = std::make_shared<TestSources>();
};

}  // namespace tovrin::core::routes::tickets::testing
