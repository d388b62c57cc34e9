// The signed-in page server over a match library folder holding the sample
// match (ready) of the fake service's player.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

#include "core/app/state.hpp"
#include "core/matches/matches.hpp"
#include "core/tests/signed_in_pages.hpp"
#include "tests/fakes/sample_matches.hpp"

namespace tovrin::core::test_pages {

namespace sample = fakes::sample_matches;

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class MatchPages : public SignedInPages {
 protected:
  void SetUp() override {
    SignedInPages::SetUp();
    data = folder.path() / "data";
    id = sample::add_match(data, sample::eight_rounds());
    open_library();
  }

  // The library over the data folder, as the page server opens it.
  void open_library(std::shared_ptr<const matches::ReadDemo> reader = std::make_shared<matches::NoReader>()) {
    *state = std::move(*state).with_matches(
        app::open_matches(std::move(reader), std::make_shared<matches::NoFolders>(), data));
  }

  raw_http::Reply send_json(std::string_view method, std::string_view target, std::string_view body) const {
    return raw_http::send(port, method, target,
                          {{"Host", host}, {"Cookie", cookie}, {"Content-Type", "application/json"}}, body);
  }

  std::string match(std::string_view rest = {}) const { return "/dashboard/matches/" + id + std::string(rest); }

  std::filesystem::path data;
  std::string id;
};

}  // namespace tovrin::core::test_pages
