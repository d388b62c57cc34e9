// The replay page's model: one library match in its replay variant (teams,
// score, rounds bar, follow choices, the viewer's texts and addresses) or
// its waiting variant (queued, being read, or failed).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/matches/index.hpp"
#include "replay/file.hpp"

namespace tovrin::i18n {
class Localizer;
}
namespace tovrin::contract::training {
struct TrainingFilters;
}

namespace tovrin::core::routes::matches {

struct TeamView {
  std::string label;
  std::string name;
  std::uint64_t roster = 0;
};

struct RoundCell {
  std::string title;
  std::string result;  // "won", "lost" or empty
  std::string icon;
  std::uint32_t number = 0;
};

struct Half {
  std::vector<RoundCell> rounds;
  std::optional<std::string> ot_label;
  std::string side;  // the left team's: "ct" or "t"
  std::uint32_t overtime = 0;
};

struct FollowOption {
  std::string label;
  std::uint64_t player = 0;
};

struct Frame {
  std::array<TeamView, 2> teams;
  std::string result;
  std::string score;
  std::vector<Half> halves;
  std::array<std::vector<FollowOption>, 2> follow;
  std::string texts;
  std::string match_url, rounds_url, notes_url, practise_url;
  std::optional<std::string> game_path;
  std::optional<std::pair<std::string, std::string>> radar;  // description, picture
  std::string result_class;  // "won", "lost", "draw" or "teams"
};

struct ReplayView {
  std::string id;
  std::string title;
  std::string date;
  std::string source;
  std::string status_url;
  std::string back_url;
  std::optional<std::pair<std::string, std::string>> notice;  // title, note
  std::optional<Frame> frame;
  std::string wait;  // "waiting", "ready" or "failed"
  std::uint64_t revision = 0;

  static ReplayView make(const i18n::Localizer& l10n, const core::matches::index::Entry& entry,
                         const replay::file::MatchHeader* header, const contract::training::TrainingFilters* filters,
                         std::uint64_t revision);
};

// "replay-overtime" for n.
std::string overtime_label(const i18n::Localizer& l10n, std::uint32_t n);
// The viewer's texts as one compact JSON object, placeholders kept as "{name}".
std::string script_texts(const i18n::Localizer& l10n);
// The players of one roster to follow; side 0 takes the keys "12345", side 1 "67890".
std::vector<FollowOption> follow(const std::vector<replay::file::Player>& players, std::size_t side,
                                 std::uint64_t roster, std::optional<std::uint64_t> me, const i18n::Localizer& l10n);
// The failure message of a demo's error code.
std::string_view failure_message(std::string_view code);

}  // namespace tovrin::core::routes::matches
