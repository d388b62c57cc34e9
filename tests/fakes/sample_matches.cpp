/*
 * Makes up a match by formula and puts it into a real match library on disk. The library is given
 * a demo reader that returns the prepared match whatever file it is pointed at, so the demo files
 * need only exist with a plausible start. Adding queues a demo, read_next takes it through that
 * reader, and flush writes the index, which is why flush comes last. Failures on the way are
 * thrown as exceptions.
 */
#include "tests/fakes/sample_matches.hpp"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "core/matches/matches.hpp"

namespace tovrin::fakes::sample_matches {
namespace {

namespace file = replay::file;
using core::matches::Player;

// Ignores the path, the player and the stop token and returns a copy of its match, so one reader
// serves any number of demos.
class Gives final : public core::matches::ReadDemo {
 public:
  explicit Gives(replay::MatchFile match) : match_(std::move(match)) {}
  std::expected<replay::MatchFile, replay::ReadError> read(const std::filesystem::path&, Player,
                                                           std::stop_token) const override {
    return match_;
  }

 private:
  replay::MatchFile match_;
};

// In ticks, a round lasts 2560 (40 seconds) and the pause after it 640 (10 seconds), so rounds
// start 3200 apart: 1000, 4200, 7400 and so on.
constexpr std::uint32_t kRate = 64, kStep = 4, kFirst = 1000, kLength = 64 * 40, kGap = 64 * 10;

file::RoundData round_data(std::uint32_t from, std::uint32_t number) {
  file::RoundData data;
  data.t0 = from;
  // The extra sample covers the closing tick: 2560 / 4 + 1 = 641 samples, the last one exactly at
  // from + 2560.
  data.n = kLength / kStep + 1;
  for (std::size_t p = 0; p < 10; ++p) {
    file::PlayerTrack track;
    const double base = static_cast<double>(p) * 0.6 + number;
    for (std::uint32_t i = 0; i < data.n; ++i) {
      const double a = base + i * 0.01;
      const double r = 600.0 + 80.0 * static_cast<double>(p % 5);
      // Players 0 to 4 circle around x = -600 and 5 to 9 around x = 600, with radii from 600 to
      // 920 in steps of 80. The round number shifts the starting angle, so rounds differ.
      track.x.push_back(static_cast<std::int32_t>(std::lround((p < 5 ? -600 : 600) + r * std::cos(a))));
      track.y.push_back(static_cast<std::int32_t>(std::lround(r * std::sin(a))));
      track.z.push_back(0);
      // The sum is unsigned, so a remainder below 180 wraps on the subtraction and the cast to 16
      // bits restores the negative value: player 1 starts at 36 - 180 = -144. The range is -180 to
      // 179.
      track.yaw.push_back(static_cast<std::int16_t>((i * 3 + p * 36) % 360 - 180));
      track.hp.push_back(100);
      track.w.push_back(0);
      track.f.push_back(file::ALIVE);
    }
    file::StateRow state;
    state.tick = from;
    state.money = 800;
    state.armor = 100;
    track.state.push_back(state);
    data.players.push_back(std::move(track));
  }
  file::KillRow kill;
  // The kill falls 20 seconds into the round, at tick 2280 in round 1.
  kill.tick = from + kRate * 20;
  kill.victim = 5;
  kill.attacker = 0;
  kill.weapon = "ak47";
  kill.headshot = true;
  data.kills.push_back(kill);
  return data;
}

}  // namespace

replay::MatchFile eight_rounds() {
  replay::MatchFile m;
  auto& h = m.header;
  h.map = "de_dust2";
  h.server = "Sample server";
  h.source = file::Source::valve;
  h.tick_rate = kRate;
  h.step = kStep;
  h.me = 0;
  const char* names[] = {"ola", "bea", "cid", "dag", "eli", "fin", "gus", "hal", "ivo", "jon"};
  for (std::uint64_t p = 0; p < 10; ++p)
    h.players.push_back({names[p], std::to_string(kPlayer + p), p < 5 ? 0u : 1u, {}});
  h.rosters = {file::Roster{"<b>&\""}, file::Roster{"Rivals"}};
  h.weapons = {"ak47"};
  std::array<std::uint32_t, 2> score{0, 0};
  const file::Reason reasons[] = {file::Reason::elimination, file::Reason::bomb, file::Reason::defuse,
                                  file::Reason::time};
  for (std::uint32_t r = 1; r <= 8; ++r) {
    file::RoundHeader round;
    round.number = r;
    // Round 1 runs from tick 1000 to 3560, is live from 1192 and decided at 3432. The order from,
    // live, decided, to holds in each round.
    round.from = kFirst + (r - 1) * (kLength + kGap);
    round.live = round.from + kRate * 3;
    round.decided = round.from + kLength - kRate * 2;
    round.to = round.from + kLength;
    // The rosters change sides after round 4, and round 5 is therefore a pistol round for roster 0
    // like round 1.
    round.sides = r <= 4 ? std::array{file::Side::ct, file::Side::t} : std::array{file::Side::t, file::Side::ct};
    round.winner = r % 3 == 0 ? 1u : 0u;
    // The score is raised before it is copied into the round, so it includes that round's own
    // result. Roster 1 wins rounds 3 and 6, which ends the match at 6 to 2.
    ++score[*round.winner];
    round.reason = reasons[(r - 1) % 4];
    round.score = score;
    round.time_limit = 115;
    round.buy = {r == 1 || r == 5 ? file::Buy::pistol : file::Buy::full, file::Buy::eco};
    h.rounds.push_back(round);
    // Header and data are pushed together, so the same index finds both.
    m.rounds.push_back(round_data(round.from, r));
  }
  for (std::uint64_t p = 0; p < 10; ++p) h.scoreboard.push_back({p, 8, 4, 2, 900, 3});
  h.points.deaths = {{-400, 300, 0, file::Side::ct, 1, 1160}};
  // The points name rounds from 1 while the vector counts from 0: round 2 is rounds[1], and its
  // tick 4200 + 1280 = 5480 is that of the round's kill row.
  h.points.kills = {{500, -200, 0, file::Side::ct, 2, h.rounds[1].from + kRate * 20}};
  h.points.grenades = {{file::GrenadeKind::smoke, 100, 100, 0, file::Side::ct, 3, h.rounds[2].from + kRate * 10}};
  return m;
}

namespace {

void write_stand_in(const std::filesystem::path& file, const std::string& name) {
  std::ofstream out(file, std::ios::binary);
  out << "PBDEMS2" << '\0' << "stand-in demo " << name;
}

}  // namespace

std::string add_match(const std::filesystem::path& data_folder, const replay::MatchFile& match,
                      const std::string& name, bool read) {
  const auto incoming = data_folder / "incoming";
  std::filesystem::create_directories(incoming);
  write_stand_in(incoming / name, name);
  auto library = core::matches::Matches::open(data_folder / "matches", std::make_shared<Gives>(match),
                                              std::make_shared<core::matches::NoFolders>());
  auto& shared = library->shared();
  auto id = shared.add(incoming / name, kPlayer);
  if (!id) throw std::runtime_error(id.error().text());
  if (read) shared.read_next();
  if (!shared.flush()) throw std::runtime_error("the index could not be written");
  return *id;
}

std::vector<std::string> add_matches(const std::filesystem::path& data_folder, const replay::MatchFile& match,
                                     std::size_t count, std::size_t notes, const std::string& prefix) {
  // Checked before anything is written, because the round of a note is found by a remainder that
  // would otherwise divide by zero.
  if (notes > 0 && match.header.rounds.empty()) throw std::invalid_argument("notes need a round to stand in");
  const auto incoming = data_folder / "incoming";
  std::filesystem::create_directories(incoming);
  auto library = core::matches::Matches::open(data_folder / "matches", std::make_shared<Gives>(match),
                                              std::make_shared<core::matches::NoFolders>());
  auto& shared = library->shared();
  std::vector<std::string> ids;
  for (std::size_t k = 0; k < count; ++k) {
    const std::string name = prefix + std::to_string(k) + ".dem";
    write_stand_in(incoming / name, name);
    auto id = shared.add(incoming / name, kPlayer);
    if (!id) throw std::runtime_error(id.error().text());
    ids.push_back(*id);
  }
  // All demos are queued first, then read until read_next reports that nothing more was read.
  while (shared.read_next()) {
  }
  for (const auto& id : ids)
    for (std::size_t n = 0; n < notes; ++n) {
      core::matches::notes::NewNote note;
      // Notes go round the rounds in turn: with eight rounds, notes 1 and 9 both land on round 1.
      // The tick is where that round goes live, so it lies inside the round.
      note.round = 1 + static_cast<std::uint32_t>(n % match.header.rounds.size());
      note.tick = match.header.rounds[note.round - 1].live;
      note.text = "note " + std::to_string(n + 1) + " on " + id;
      if (auto added = shared.add_note(id, note); !added) throw std::runtime_error("a note could not be added");
    }
  if (!shared.flush()) throw std::runtime_error("the index could not be written");
  return ids;
}

}  // namespace tovrin::fakes::sample_matches
