// A small in-memory catalogue in the shape of the built-in one.
#pragma once

#include "i18n/catalog.hpp"

#include <memory>
#include <string>
#include <vector>

namespace tovrin::i18n::fixture {

// Each language gets two files, "common" at index 0 and "errors" at index 1, in the order of
// kLanguages. Tests change files by these indexes, so keep the order.
inline std::vector<LanguageSource> small_sources() {
  std::vector<LanguageSource> sources;
  for (std::string_view code : kLanguages) {
    std::string common =
        "# shared texts\n"
        "category = { $n ->\n"
        "    [zero] zero\n    [one] one\n    [two] two\n    [few] few\n    [many] many\n"
        "   *[other] other\n"
        "} { $n }\n"
        "greeting = " + std::string(code) + " hello { $name }\n";
    // English puts the symbol first. The others put a no-break space between amount and symbol,
    // written as a Fluent escape inside a string literal.
    common += code == "en" ? "price = { $symbol }{ $amount }\n" : "price = { $amount }{\"\\u00A0\"}{ $symbol }\n";
    // The languages differ on purpose: "attrs-only" has just an attribute in Polish but a value in
    // English.
    if (code == "pl") common += "only-polish = tylko po polsku\nattrs-only =\n    .title = T\n";
    if (code == "en") common += "attrs-only = value in English\n";
    std::string errors = "error-unknown = unknown " + std::string(code) + "\n";
    // The remaining languages lack this message, so they must fall back to Polish for it.
    if (code == "pl" || code == "en") errors += "error-arena-not_found = no arena " + std::string(code) + "\n";
    sources.push_back(LanguageSource{std::string(code), {{"common", common}, {"errors", errors}}});
  }
  return sources;
}

// The catalogue of small_sources(), made once.
inline std::shared_ptr<const Catalog> small_catalog() {
  static const auto catalog = std::make_shared<const Catalog>(*Catalog::create(small_sources()));
  return catalog;
}

// Codes are inserted without JSON escaping, so they must be plain. For "pl" and "en" the sort
// orders are 0 and 1; no codes give "[]".
inline std::string registry_json(const std::vector<std::string>& codes) {
  std::string body = "[";
  int order = 0;
  for (const std::string& code : codes) {
    if (order > 0) body += ",";
    body += R"({"code":")" + code + R"(","native_name":")" + code + R"(","format_locale":")" + code +
            R"(","status":"public","fallback":null,"sort_order":)" + std::to_string(order++) + "}";
  }
  return body + "]";
}

}  // namespace tovrin::i18n::fixture
