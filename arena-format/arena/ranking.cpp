/*
 * Converts the ranking between its document form and the form the program uses. Reading goes
 * through the RankingJson codec and then Ranking::from; writing goes through Ranking::json and
 * then the same codec, for both the raw and the JSON route. The conversion rules therefore live in
 * from and json alone.
 */
#include "arena-format/arena/ranking.hpp"

#include <utility>

#include "common/try.hpp"

namespace arena_format {
namespace arena {
namespace {

constexpr std::string_view kRankedKind[] = {"aim", "awp", "utility", "movement"};

constexpr FieldDesc kRankingJson[] = {
    field<&RankingJson::ranked>("Ranked"),
    field<&RankingJson::difficulty>("Difficulty"),
};

}  // namespace

std::span<const std::string_view> variant_names(std::type_identity<RankedKind>) { return kRankedKind; }

const RecordDesc& record_desc(std::type_identity<RankingJson>) {
  static const RecordDesc desc{"RankingJson", kRankingJson, kept_of<&RankingJson::kept>};
  return desc;
}

// Splits the one difficulty value in two: "Smart" sets the flag and leaves preset empty, "Hard"
// sets preset and leaves the flag false, and an absent value leaves both unset.
Ranking Ranking::from(RankingJson json) {
  Ranking out;
  out.ranked = json.ranked;
  if (json.difficulty == DifficultyChoice::Smart) out.smart = true;
  else if (json.difficulty) out.preset = preset_of(*json.difficulty);
  out.kept = std::move(json.kept);
  return out;
}

// Reverses from. If a caller set both smart and preset, the preset is lost on writing, as the
// document has room for one choice. Kept members are copied because the object is const.
RankingJson Ranking::json() const {
  RankingJson out;
  out.ranked = ranked;
  if (smart) out.difficulty = DifficultyChoice::Smart;
  else if (preset) out.difficulty = choice_of(*preset);
  out.kept = kept;
  return out;
}

}  // namespace arena

DeResult<arena::Ranking> Codec<arena::Ranking>::read(const raw::Raw& node) {
  // Only this read can report an error; the conversion after it has no failure result.
  auto json = TRY(Codec<arena::RankingJson>::read(node));
  return arena::Ranking::from(std::move(json));
}

doc::Result<doc::Out> Codec<arena::Ranking>::to_doc(const arena::Ranking& v) {
  return Codec<arena::RankingJson>::to_doc(v.json());
}

void Codec<arena::Ranking>::to_compact(CompactWriter& out, const arena::Ranking& v) {
  Codec<arena::RankingJson>::to_compact(out, v.json());
}

DeResult<arena::Ranking> JsonCodec<arena::Ranking>::read(const nlohmann::ordered_json& value) {
  auto json = TRY(JsonCodec<arena::RankingJson>::read(value));
  return arena::Ranking::from(std::move(json));
}

void JsonCodec<arena::Ranking>::write(const arena::Ranking& v, nlohmann::ordered_json& out) {
  JsonCodec<arena::RankingJson>::write(v.json(), out);
}

}  // namespace arena_format
