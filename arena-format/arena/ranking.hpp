// The ranked category of an arena and the difficulty of its ranked runs. The
// document holds `RankingJson`; the program holds `Ranking`, built by
// `Ranking::from` and written back through its document form.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

#include "arena-format/arena/skill.hpp"
#include "arena-format/records/record_table.hpp"

namespace arena_format::arena {

// Written in lower case: "aim", "awp", "utility", "movement".
enum class RankedKind { Aim, Awp, Utility, Movement };
std::span<const std::string_view> variant_names(std::type_identity<RankedKind>);

struct RankingJson {
  std::optional<RankedKind> ranked;
  std::optional<DifficultyChoice> difficulty;
  KeptMembers kept;
  friend bool operator==(const RankingJson&, const RankingJson&) = default;
};
const RecordDesc& record_desc(std::type_identity<RankingJson>);

struct Ranking {
  std::optional<RankedKind> ranked;
  std::optional<DifficultyPreset> preset;
  bool smart = false;  // follows the player's Elo; wins over `preset` when written
  KeptMembers kept;

  static Ranking from(RankingJson json);
  RankingJson json() const;

  friend bool operator==(const Ranking&, const Ranking&) = default;
};

}  // namespace arena_format::arena

namespace arena_format {

template <>
struct Codec<arena::Ranking> : PlainCodec<arena::Ranking> {
  static DeResult<arena::Ranking> read(const raw::Raw& node);
  static doc::Result<doc::Out> to_doc(const arena::Ranking& v);
  static void to_compact(CompactWriter& out, const arena::Ranking& v);
};

template <>
struct JsonCodec<arena::Ranking> {
  static DeResult<arena::Ranking> read(const nlohmann::ordered_json& value);
  static void write(const arena::Ranking& v, nlohmann::ordered_json& out);
};

}  // namespace arena_format
