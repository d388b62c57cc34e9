#include "desktop/updates/feed.hpp"

#include "common/json.hpp"
#include "common/rfc3339.hpp"
#include "desktop/updates/semver.hpp"

namespace tovrin::desktop::updates {
namespace {

const common::json::Value* string_member(const common::json::Value& object, std::string_view name) {
  const auto* v = object.find(name);
  return v && v->kind == common::json::Kind::String ? v : nullptr;
}

}  // namespace

std::vector<std::string> platform_keys(std::optional<PackageForm> form) {
  std::vector<std::string> keys;
  if (form) keys.push_back(std::string(kPlatformKey) + "-" + std::string(package_form_name(*form)));
  keys.emplace_back(kPlatformKey);
  return keys;
}

std::expected<std::optional<Offer>, std::string> read_feed(std::string_view body, std::string_view current,
                                                           std::optional<PackageForm> form) {
  auto doc = common::json::parse(body);
  if (!doc) return std::unexpected("the release feed is not JSON" + common::json::at_line_column(body, doc.error().pos));
  if (!doc->is_object()) return std::unexpected(std::string("the release feed is not a JSON object"));

  const auto* version_text = string_member(*doc, "version");
  if (!version_text) version_text = string_member(*doc, "name");
  if (!version_text) return std::unexpected(std::string("the `version` field was not set on the updater response"));
  auto version = Version::parse(version_text->text);
  if (!version) return std::unexpected("the release version is not a semantic version: " + version_text->text);
  auto running = Version::parse(current);
  if (!running) return std::unexpected("the running version is not a semantic version: " + std::string(current));

  Offer offer;
  offer.version = version->text();
  offer.current_version = std::string(current);
  if (const auto* notes = string_member(*doc, "notes")) offer.notes = notes->text;
  if (const auto* date = doc->find("pub_date"); date && !date->is_null()) {
    if (date->kind != common::json::Kind::String || !common::parse_rfc3339(date->text))
      return std::unexpected(std::string("the `pub_date` field is not an RFC 3339 time"));
    offer.pub_date = date->text;
  }

  if (const auto* platforms = doc->find("platforms"); platforms && !platforms->is_null()) {
    if (!platforms->is_object()) return std::unexpected(std::string("the `platforms` field is not an object"));
    const auto keys = platform_keys(form);
    const common::json::Value* entry = nullptr;
    for (const auto& key : keys)
      if ((entry = platforms->find(key))) break;
    if (!entry || !entry->is_object()) {
      std::string names;
      for (const auto& key : keys) names += (names.empty() ? "" : " or ") + key;
      return std::unexpected("the release feed has no entry for the platform " + names);
    }
    const auto* url = string_member(*entry, "url");
    const auto* signature = string_member(*entry, "signature");
    if (!url) return std::unexpected(std::string("the platform entry has no `url`"));
    if (!signature) return std::unexpected(std::string("the platform entry has no `signature`"));
    offer.url = url->text;
    offer.signature = signature->text;
  } else {
    const auto* url = string_member(*doc, "url");
    if (!url) return std::unexpected(std::string("the `url` field was not set on the updater response"));
    const auto* signature = string_member(*doc, "signature");
    if (!signature) return std::unexpected(std::string("the `signature` field was not set on the updater response"));
    offer.url = url->text;
    offer.signature = signature->text;
  }

  if (!(*version > *running)) return std::optional<Offer>{};
  offer.feed = std::string(body);
  return std::optional<Offer>{std::move(offer)};
}

}  // namespace tovrin::desktop::updates
