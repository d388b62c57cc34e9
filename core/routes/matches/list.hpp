// The match list: the service's matches as the list needs them, their join
// with the library's entries, and the page model of the list.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "common/uuid.hpp"
#include "contract/records/matches.hpp"
#include "contract/records/values.hpp"
#include "core/matches/download/downloads.hpp"
#include "core/matches/download/stopped.hpp"
#include "core/matches/index.hpp"
#include "core/matches/matches.hpp"
#include "core/routes/matches/overlay.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::matches {

using core::matches::index::Entry;
using Source = replay::file::Source;

// One match of the service's list; none for a match of unknown source.
struct ApiMatch {
  common::Uuid id;
  Source source = Source::other;  // faceit or valve
  std::string source_match_id;
  contract::Timestamp played_at{};
  bool played_at_exact = false;
  std::optional<std::string> map;
  std::optional<bool> won;
  std::optional<std::array<std::uint32_t, 2>> score;
  std::optional<std::uint32_t> kills, deaths, assists;
  std::optional<std::string> share_code, room_url;
  std::optional<contract::matches::MatchDemoState> demo_state;

  static std::optional<ApiMatch> of(const contract::matches::PlayerMatch& match);
  // A known demo state of a game maker's match: the downloads offer it.
  bool downloadable() const;
};

struct Row {
  std::optional<Entry> local;
  std::optional<ApiMatch> api;
};

enum class Reported { complete, newest, unknown };

namespace join {
// Pairs entries with the service's matches, newest first.
std::vector<Row> join(std::vector<Entry> entries, const std::vector<ApiMatch>& matches);
}

struct ListFilters {
  std::string map;
  std::optional<Source> source;

  static ListFilters from_query(std::optional<std::string_view> query);
  std::string href() const;
  bool admits(const Row& row) const;
};

struct DownloadView {
  std::string match_id;
  std::string label;
  std::string percent_label;
  std::string size_label;
  std::string action;  // "start", "again", "resume" or empty
  bool cancel = false;
  bool gone = false;
  bool live = false;
};

struct RowView {
  std::string id;
  // The row's element id, the same in every state from a download to the
  // replay: a form's place and a reload's anchor (js/keep-place.js).
  std::string place;
  // Where forgetting the demo comes back to: the row itself while the
  // service's match keeps it in the list, else a neighbour; empty for none.
  std::string forget_place;
  std::string source;
  std::optional<std::string> map;
  std::optional<std::string> art;
  std::string map_label;
  std::string when;
  std::string result, score;
  std::optional<std::string> kda;
  std::string state, note;
  std::optional<std::string> replay_href, forget_href, room, console;
  std::optional<DownloadView> download;
  std::string result_code, state_code, icon, tone;
};

struct StorageView {
  std::vector<bool> cells;
  std::string kept;
  std::optional<std::string> budget;
  std::uint64_t budget_gb = 0;
  bool watch_downloads = false;

  static StorageView make(const i18n::Localizer& l10n, const core::matches::Usage& usage, std::uint64_t budget_bytes,
                          bool watch_downloads);
};

struct DownloadFacts {
  std::optional<core::matches::download::Progress> progress;
  std::set<common::Uuid> queued;
  std::map<common::Uuid, core::matches::download::Stopped> outcomes;
  std::map<std::string, core::matches::download::files::KeptPart> kept;
  std::set<std::string> gone;

  static DownloadFacts gather(const core::matches::download::Downloads* downloads, core::matches::Matches& library,
                              const std::vector<ApiMatch>& matches);
};

struct ListContext {
  core::matches::Usage usage;
  const contract::training::TrainingFilters* filters_data = nullptr;
  ListFilters filters;
  core::matches::Status status;
  DownloadFacts downloads;
  std::uint64_t budget_bytes = 0;
  bool watch_downloads = false;
  contract::Timestamp now{};
  Reported reported = Reported::complete;
  bool picking = false;
};

struct ListView {
  std::vector<Chip> source_chips, map_chips;
  std::vector<RowView> rows;
  std::string summary;
  StorageView storage;
  std::optional<std::string> reported;
  std::optional<std::string> progress;
  std::optional<std::string> clear_href;
  std::optional<std::string> download_phase;
  std::uint64_t revision = 0;
  bool empty = true;
  bool busy = false;

  static ListView make(const i18n::Localizer& l10n, const std::vector<Row>& rows, const ListContext& context);
};

std::string source_label(const i18n::Localizer& l10n, Source source);
// When the row's match was played, else when its demo was written.
std::optional<contract::Timestamp> played_at(const Row& row);
std::string when_of(const i18n::Localizer& l10n, const Row& row);
std::optional<std::string> map_of(const Row& row);

}  // namespace tovrin::core::routes::matches
