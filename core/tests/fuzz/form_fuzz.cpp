// Query strings and form bodies come with every request of the window:
// whatever the bytes, they decode into pairs, bind to a form (each kind of
// field: text with a default and a second name, a required and an optional
// text, a number, a flag, a list) or refuse it, and the set lists' and the
// search page's queries read into filters.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/http/extract.hpp"
#include "core/routes/training/search/search_query.hpp"
#include "core/views/catalog_filters.hpp"

namespace {

using namespace tovrin::core;

struct Form {
  std::string note;
  std::string id;
  std::optional<std::string> next;
  std::int64_t page = 0;
  bool launch = false;
  std::vector<std::string> tags;
};

const http::Fields<Form> kForm{http::text("note", "comment", &Form::note), http::field("id", &Form::id),
                               http::field("next", &Form::next),          http::field("page", &Form::page),
                               http::field("launch", &Form::launch),      http::field("tag", &Form::tags)};

struct Loose {
  std::optional<std::string> next;
  std::optional<std::string> back;
};
const http::Fields<Loose> kLoose{http::field("next", &Loose::next), http::field("back", &Loose::back)};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  if (auto pairs = http::parse_urlencoded(text)) {
    // What is encoded again decodes to the same pairs.
    auto again = http::parse_urlencoded(http::encode_form(*pairs));
    if (!again || *again != *pairs) std::abort();
  }
  http::Request request;
  request.query = text;
  request.body = text;
  request.headers.set("content-type", "application/x-www-form-urlencoded");
  (void)http::read_query(request, kForm);
  (void)http::read_query(request, kLoose);
  (void)http::read_form(request, kForm);
  (void)http::read_form_all(request, kForm);
  (void)views::CatalogFilters::from_query(text);
  (void)views::ArenaFilters::from_query(text);
  (void)routes::training::search::SearchQuery::from_query(text);
  return 0;
}
