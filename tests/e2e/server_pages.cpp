// Writes the pages a player meets as the page server answers them, against
// the fake web service on loopback: the signed-out pages first, then the
// signed-in ones, in the page language given (English without one), with
// the service's labels in that language. The browser tests open them to
// measure what a player sees and to keep screenshots of them.
//
//   server_pages <folder> [<language>]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "common/program.hpp"
#include "core/app/state.hpp"
#include "core/game_art/game_art.hpp"
#include "core/bridge/local_server.hpp"
#include "core/config/launcher_config.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/showcase/showcase.hpp"
#include "core/state/app_state.hpp"
#include "core/state/pending.hpp"
#include "core/tests/raw_http.hpp"
#include "core/tests/recording_game_server.hpp"
#include "desktop/game_art.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/radar_art.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace {

using namespace tovrin::core;

// The system browser of the sign-in: nothing opens, and the sign-in waits.
class SilentOpener final : public ports::Opener {
 public:
  // Returns success without doing anything, so the sign-in goes on to wait for a browser that
  // never reports back. An error here would end the sign-in, and the steam-waiting page could not
  // be kept.
  std::expected<void, std::string> open(const std::string&) override { return {}; }
  std::expected<void, std::string> open_steam_install() override { return {}; }
  std::expected<void, std::string> open_steam_connect(const std::string&, std::uint16_t,
                                                      const std::optional<std::string>&) override {
    return {};
  }
};

// An update a quarter downloaded, never offered in the header.
class DownloadingUpdate final : public ports::Updates {
 public:
  // Empty, so the pages have no new version to offer, while progress() still gives the update page
  // a download to show.
  std::optional<std::string> available() const override { return std::nullopt; }
  std::expected<void, std::string> install() override { return {}; }
  ports::UpdateProgress progress() const override {
    // 3 MiB of 12 MiB, that is 3145728 of 12582912 bytes, which makes a steady 25 per cent. The
    // figures never move, so the page comes out the same on each run.
    return ports::progress::Downloading{3u << 20, std::uint64_t{12} << 20};
  }
  // Nothing to do: progress() here never reports a failure that could be cleared.
  void clear_failure() override {}
};

// The render helper, installed as it is with the program, on a computer
// without CS2: the showcase draws its stages empty, saying so.
class HelperWithoutGame final : public ports::RenderHelper {
 public:
  // A version number rather than nullopt makes the helper count as installed. The missing game
  // shows only in start(), which has no process to give.
  std::optional<std::uint32_t> render_version() const override { return 1; }
  std::shared_ptr<ports::HelperProcess> start() override { return nullptr; }
};

// A radar level's picture: a dark ground with a grid and the level's own
// blocks, so that the two levels of a map tell apart on a screenshot.
std::string level_picture(std::string_view level, std::uint32_t size) {
  // Four bytes a pixel. Widening to size_t before multiplying keeps the product out of 32-bit
  // arithmetic, where a side of 32768 would already wrap round to 0.
  std::vector<std::uint8_t> rgba(std::size_t{size} * size * 4);
  const bool lower = level == "lower";
  for (std::uint32_t y = 0; y < size; ++y)
    for (std::uint32_t x = 0; x < size; ++x) {
      // The shade is chosen in layers, the later one winning: the ground at 26, grid lines at 44
      // on each 64th pixel, then the blocks, which paint over the grid lines they cover.
      std::uint8_t v = 26;
      if (x % 64 == 0 || y % 64 == 0) v = 44;
      // Number of the 128-pixel cell, counted from 0 to 3 and then again from 0, so the block
      // pattern repeats every 512 pixels.
      const std::uint32_t bx = (x / 128) % 4, by = (y / 128) % 4;
      // The lower level shifts the pattern by one cell. At (20, 20) both cell numbers are 0, so
      // the upper level has a block (0 % 3) and the lower has none (1 % 3). At (276, 20) bx is 2,
      // which gives the lower level its block (3 % 3) and the upper none. The tests against 16
      // leave a margin of 17 pixels on the left and top of each cell.
      if ((bx + by + (lower ? 1 : 0)) % 3 == 0 && x % 128 > 16 && y % 128 > 16) v = lower ? 70 : 90;
      // Rows lie one after another from the top, so pixel (x, y) starts at byte (y * size + x) *
      // 4.
      auto* px = &rgba[(std::size_t{y} * size + x) * 4];
      px[0] = v;
      // A green tint marks the upper level and a blue one the lower. The largest sums are 90 + 8
      // and 70 + 12, so neither cast to a byte can wrap.
      px[1] = static_cast<std::uint8_t>(v + (lower ? 0 : 8));
      px[2] = static_cast<std::uint8_t>(v + (lower ? 12 : 0));
      px[3] = 255;
    }
  // If the picture can't be encoded the result is an empty string, not an error, so a caller sees
  // the failure only as missing picture bytes.
  return tovrin::desktop::game_art::png_of(size, size, rgba).value_or("");
}

// The service's dictionaries of grenades and throws in a page language; the
// keys are those of the lineups.
tovrin::contract::training::TrainingFilters filters_in(std::string_view language) {
  // The rows of kLabels are filled by position, so the order of these members must match the order
  // of the words in each row. A swapped pair would still compile and show the wrong label.
  struct Labels {
    std::string_view language, aim, smoke, flash, molotov, he, decoy, stand, walk, run, jump, run_jump;
  };
  static constexpr Labels kLabels[] = {
      {"en", "Aim", "Smoke", "Flash", "Molotov", "HE grenade", "Decoy", "Standing throw", "Walking throw",
       "Running throw", "Jump throw", "Running jump throw"},
      {"pl", "Celowanie", "Granat dymny", "Granat hukowy", "Mołotow", "Granat odłamkowy", "Wabik", "Rzut z miejsca",
       "Rzut w marszu", "Rzut w biegu", "Rzut z wyskoku", "Rzut z wyskoku w biegu"},
      {"de", "Zielen", "Rauchgranate", "Blendgranate", "Molotowcocktail", "Splittergranate", "Täuschkörper",
       "Wurf im Stand", "Wurf im Gehen", "Wurf im Laufen", "Sprungwurf", "Sprungwurf aus dem Lauf"},
      {"ru", "Стрельба", "Дымовая граната", "Светошумовая граната", "Коктейль Молотова", "Осколочная граната",
       "Ложная граната", "Бросок с места", "Бросок при ходьбе", "Бросок на бегу", "Бросок в прыжке",
       "Бросок в прыжке с разбега"},
      {"uk", "Стрільба", "Димова граната", "Світлошумова граната", "Коктейль Молотова", "Осколкова граната",
       "Граната-приманка", "Кидок з місця", "Кидок під час ходьби", "Кидок на бігу", "Кидок у стрибку",
       "Кидок у стрибку з розбігу"},
  };
  // English is the fallback: a language without a row, such as "fr", leaves the pointer on the
  // first row. The table is static, so the pointer stays good for the whole function.
  const Labels* l = &kLabels[0];
  for (const auto& labels : kLabels)
    if (labels.language == language) l = &labels;
  // Starts from the sample answer, so the parts not replaced below keep the sample's values.
  auto filters = tovrin::fakes::samples::filters();
  // The conversion from string_view to std::string is explicit, so the braced lists below need it
  // spelled out.
  auto s = [](std::string_view text) { return std::string(text); };
  filters.categories = {{"aim", s(l->aim)}};
  filters.grenades = {{"smoke", s(l->smoke)}, {"flash", s(l->flash)}, {"molotov", s(l->molotov)}, {"he", s(l->he)},
                      {"decoy", s(l->decoy)}};
  // The keys are compared as they are written, so their case matters: the lineups in main carry
  // "Jump", "RunJump", "Stand" and "Run".
  filters.techniques = {{"Stand", s(l->stand)}, {"Walk", s(l->walk)}, {"Run", s(l->run)}, {"Jump", s(l->jump)},
                        {"RunJump", s(l->run_jump)}};
  return filters;
}

// One page to fetch and keep. It stays a plain aggregate so that main can list pages as {"name",
// "/address"}, with a status added only where the page is meant to answer something other than
// 200.
struct PageAsk {
  std::string name;    // the file, "<name>.html"
  std::string target;  // the page's address
  int status = 200;
};

}  // namespace

// Sets the fake service's answers, builds the application state, starts the page server and then
// fetches pages over HTTP in a fixed order. The order matters: later blocks replace answers and
// change the session, the set-up and the game server's state, and a page shows whatever stood when
// it was fetched. Returns 2 for wrong arguments, and 1 if the server can't be brought up or some
// page answers with an unexpected status.
int main(int argc, char** argv) {
  common::start_program();
  namespace fakes = tovrin::fakes;
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: server_pages <folder> [<language>]\n");
    return 2;
  }
  const std::filesystem::path out = argv[1];
  // Used twice, for the service's labels through filters_in and for the pages through set_locale,
  // so that both speak the same language.
  const std::string language = argc == 3 ? argv[2] : "en";
  // Does nothing if the folder is already there. Files in it with other names than the pages below
  // are left alone.
  std::filesystem::create_directories(out);

  // Declared before the state and the runtime, so it is destroyed after them and is there to
  // answer for as long as the page server runs.
  fakes::FakeWebService fake;
  fakes::serve_samples(fake);
  fakes::serve_official_sets(fake);
  // Set after the sample answers, so that the labels in the page language are the ones that stand.
  fake.set("GET", "/v1/training/filters", fakes::record_response(filters_in(language)));
  {
    // The sample lineup with a technique the dictionaries name.
    auto lineup = fakes::samples::lineup();
    // One of the technique keys of filters_in, so the page can show a label for it, such as "Jump
    // throw" in English.
    lineup.technique = "Jump";
    fake.set("GET", "/v1/lineups",
             fakes::record_response(tovrin::contract::training::LineupListResponse{{lineup}, 1, 30, 1}));
  }
  // A set page with one arena row beside the missing ones.
  fake.set("GET", "/v1/sets/" + std::string(fakes::samples::kSetId),
           fakes::FakeResponse::json(200, R"({"Name":"Warm-up","ArenaIds":[")" + std::string(fakes::samples::kArenaSlug) +
                                              R"(","gone"]})"));
  // The builders of a four-arena, an empty and a team's set, and My sets.
  const std::string player = fakes::samples::me().steam.steam_id64;
  // Each id is used for the set's document, for its summary and in the address of its builder page
  // further down, so the three stay in step.
  const std::string four = "0b6f1c2d-3e4a-4b5c-8d6e-7f8091a2b3c4", empty = "1c2d3e4f-5a6b-4c7d-8e9f-a0b1c2d3e4f5",
                    team = "2d3e4f5a-6b7c-4d8e-9fa0-b1c2d3e4f5a6";
  // Four arena ids, of which "gone" gets no row in the arenas' answer below, so the builder has to
  // show an arena that can't be found.
  fake.set("GET", "/v1/sets/" + four,
           fakes::FakeResponse::json(200, R"({"Name":"Aim drills","Description":"Flicks first.","ArenaIds":["a1","a2","a3","gone"],)"
                                          R"("Repeat":2,"Revision":9,"Owner":")" + player + "\"}"));
  fake.set("GET", "/v1/sets/" + empty,
           fakes::FakeResponse::json(200, R"({"Name":"New set","ArenaIds":[],"Revision":1,"Owner":")" + player + "\"}"));
  // The owner is not the signed-in player. The right to change the set comes from its summary,
  // which summary_of gives a team and may_change.
  fake.set("GET", "/v1/sets/" + team,
           fakes::FakeResponse::json(200, R"({"Name":"Team drills","ArenaIds":["a1"],"Revision":4,"Owner":"someone"})"));
  // A name of 80 letters without a space, as the name field allows.
  const std::string long_named = "3e4f5a6b-7c8d-4e9f-a0b1-c2d3e4f5a6b7", long_name(80, 'W');
  // The name and description are put into the JSON unescaped, which works because they hold
  // nothing but letters.
  fake.set("GET", "/v1/sets/" + long_named,
           fakes::FakeResponse::json(200, R"({"Name":")" + long_name + R"(","Description":")" + std::string(300, 'd') +
                                              R"(","ArenaIds":["a1"],"Revision":2,"Owner":")" + player + "\"}"));
  // Registers the one-row list that a search for a single set id gets, built from the sample set
  // with the given id and marked as one the player may change.
  auto summary_of = [&](const std::string& id, bool of_team) {
    auto set = fakes::samples::set();
    set.id = fakes::samples::id(id);
    set.may_change = true;
    if (of_team) set.team = tovrin::contract::teams::TeamRef{fakes::samples::id(fakes::samples::kTeamId), "Crew"};
    fake.set_query("GET", "/v1/sets", "ids=" + id + "&per_page=1",
                   fakes::record_response(tovrin::contract::arenas::SetListResponse{{set}, 1, 1, 1}));
    return set;
  };
  // One call for each of the four sets whose builder page is written below. The ids must be the
  // same strings as in those page addresses.
  summary_of(four, false);
  summary_of(empty, false);
  summary_of(team, true);
  summary_of(long_named, false);
  std::vector<tovrin::contract::arenas::ArenaSummary> arenas;
  // Only the first entry names std::tuple. The braced entries after it take the type deduced from
  // that one, three const char pointers.
  for (auto [id, name, map] : {std::tuple{"a1", "Mirage A flicks", "de_mirage"}, {"a2", "Dust2 long peeks", "de_dust2"},
                               {"a3", "Mirage B holds", "de_mirage"}}) {
    auto arena = fakes::samples::arena();
    arena.id = id;
    arena.name = name;
    arena.map = map;
    arenas.push_back(arena);
  }
  // %2C is an encoded comma, so this is the four-arena set's ArenaIds in their own order:
  // a1,a2,a3,gone. Three rows come back for four ids, and the total says 3.
  fake.set_query("GET", "/v1/arenas", "ids=a1%2Ca2%2Ca3%2Cgone&per_page=200",
                 fakes::record_response(tovrin::contract::arenas::ArenaListResponse{arenas, 1, 200, 3}));
  // For the team's set and the long-named set, which both hold a1 alone.
  fake.set_query("GET", "/v1/arenas", "ids=a1&per_page=200",
                 fakes::record_response(tovrin::contract::arenas::ArenaListResponse{{arenas[0]}, 1, 200, 1}));
  // A total of 43 at 20 a page stands for three pages, so the list has further pages to offer
  // although only three rows are sent.
  fake.set_query("GET", "/v1/arenas", "section=published&page=1&per_page=20",
                 fakes::record_response(tovrin::contract::arenas::ArenaListResponse{arenas, 1, 20, 43}));
  {
    // My sets draws on two lists: the sets the player built, answered under section=mine, and
    // other people's sets the player saved, answered under section=saved.
    auto built = fakes::samples::set();
    built.owner = player;
    built.name = "Aim drills";
    auto kept = fakes::samples::set();
    kept.name = "Utility basics";
    kept.saved = true;
    kept.owner_name = "Ola";
    fake.set_query("GET", "/v1/sets", "section=mine&sort=name&page=1&per_page=200",
                   fakes::record_response(tovrin::contract::arenas::SetListResponse{{built}, 1, 200, 1}));
    fake.set_query("GET", "/v1/sets", "section=saved&sort=name&page=1&per_page=200",
                   fakes::record_response(tovrin::contract::arenas::SetListResponse{{kept}, 1, 200, 1}));
  }
  // The arena and lineup pages: a published arena on de_nuke with its
  // lineups, on the radar of a game whose de_nuke has two levels.
  {
    namespace s = fakes::samples;
    namespace contract = tovrin::contract;
    // Starts from the sample arena and changes what the arena page shows. The id must stay the
    // same in the summary, the lineups, the arena's document and the page addresses.
    auto nuke = s::arena();
    nuke.id = "nuke-outside";
    nuke.name = "Nuke outside smokes";
    nuke.map = "de_nuke";
    // Clears the sample's team, so that the arena shows as its owner's and not as a team's.
    nuke.team.reset();
    nuke.official = false;
    nuke.owner = "76561198000000001";
    nuke.owner_name = "Mira";
    nuke.category = "aim";
    nuke.tags = {"aim", "smokes", "outside"};
    nuke.brief = "Smoke off outside from the ramp and the roof, then take the yard.";
    nuke.votes_up = 4;
    nuke.votes_down = 1;
    nuke.can_vote = true;
    // The arena page asks for its arena by id, as a list of one.
    fake.set_query("GET", "/v1/arenas", "ids=nuke-outside&per_page=1",
                   fakes::record_response(contract::arenas::ArenaListResponse{{nuke}, 1, 1, 1}));
    // The same summary comes first in the community list, so the list and the arena page agree on
    // its name and votes.
    std::vector<contract::arenas::ArenaSummary> listed{nuke};
    for (auto [id, name, map] : {std::tuple{"a1", "Mirage A flicks", "de_mirage"}, {"a2", "Dust2 long peeks", "de_dust2"}}) {
      auto arena = s::arena();
      arena.id = id;
      arena.name = name;
      arena.map = map;
      arena.team.reset();
      listed.push_back(arena);
    }
    // 30 results at 24 a page make two pages, so the list has a second page to link to.
    fake.set_query("GET", "/v1/arenas", "section=published&sort=voted&page=1&per_page=24",
                   fakes::record_response(contract::arenas::ArenaListResponse{listed, 1, 24, 30}));
    // One map chosen, one result: an arena the player may change, with a
    // name of three words, in a row beside all its buttons.
    auto mid = s::arena();
    mid.id = "mirage-mid-control";
    mid.name = "Mirage mid control";
    mid.team.reset();
    mid.official = false;
    mid.may_change = true;
    mid.votes_up = 6;
    mid.can_vote = true;
    fake.set_query("GET", "/v1/arenas", "section=published&map=de_mirage&sort=voted&page=1&per_page=24",
                   fakes::record_response(contract::arenas::ArenaListResponse{{mid}, 1, 24, 1}));
    std::vector<contract::training::LineupSummary> throws;
    // As the arena's document below has them.
    const struct {
      const char* id;
      const char* name;
      const char* grenade;
      const char* technique;
      // The first throw lies at Z -600 and the two others at Z 0, so the lineups are not all at
      // one height on a map with two levels.
      contract::Point stand, target;
    } points[] = {
        {"outside-smoke", "Outside smoke from the ramp", "smoke", "RunJump", {-1000, 500, -600}, {-500, 0, -600}},
        {"roof-flash", "Roof flash", "flash", "Stand", {500, -900, 0}, {900, -1200, 0}},
        {"yard-molly", "Yard molotov", "molotov", "Run", {-200, -300, 0}, {300, 200, 0}},
    };
    for (const auto& p : points) {
      // A fresh copy of the sample for each throw, so a field not set here keeps the sample's
      // value and nothing carries over from the throw before.
      auto l = s::lineup();
      // The arena id and the lineup id together name a lineup, as in the page address
      // nuke-outside%3Aroof-flash, where %3A is a colon.
      l.arena_id = "nuke-outside";
      l.lineup_id = p.id;
      l.name = p.name;
      l.grenade = p.grenade;
      l.technique = p.technique;
      l.map = "de_nuke";
      l.arena_name = nuke.name;
      l.official = false;
      l.owner_name = "Mira";
      l.stand = p.stand;
      l.target = p.target;
      throws.push_back(l);
    }
    // Built once and given to both queries, by map and by arena, so the two lists can't differ.
    const auto lineups = fakes::record_response(contract::training::LineupListResponse{throws, 1, 30, 3});
    fake.set_query("GET", "/v1/lineups", "section=published&map=de_nuke&page=1&per_page=30", lineups);
    fake.set_query("GET", "/v1/lineups", "arena=nuke-outside&per_page=50", lineups);
    // Its document, as the lineup page takes its lineup out of it.
    fake.set("GET", "/v1/arenas/nuke-outside",
             fakes::FakeResponse::json(
                 200, R"({"Id":"nuke-outside","Map":"de_nuke","Name":"Nuke outside smokes","Format":2,"Lineups":[)"
                      R"({"Id":"outside-smoke","Name":"Outside smoke from the ramp","Technique":"RunJump","Click":"Left",)"
                      R"("StandPos":{"X":-1000,"Y":500,"Z":-600},"Target":{"X":-500,"Y":0,"Z":-600},)"
                      R"("Note":"Stand in the corner of the ramp.\nAim at the left antenna and jump-throw."},)"
                      R"({"Id":"roof-flash","Name":"Roof flash","Grenade":"weapon_flashbang","Technique":"Stand",)"
                      R"("StandPos":{"X":500,"Y":-900,"Z":0},"Target":{"X":900,"Y":-1200,"Z":0}},)"
                      R"({"Id":"yard-molly","Name":"Yard molotov","Grenade":"weapon_molotov","Technique":"Run",)"
                      R"("StandPos":{"X":-200,"Y":-300,"Z":0},"Target":{"X":300,"Y":200,"Z":0}}]})")
                 .with_header("ETag", "\"3\""));
  }
  // Holds the session vault and the showcase's data. Declared before the objects that use it, so
  // it is destroyed after them.
  fakes::files::TempDir folder;
  // The service address is the fake's own, so what the pages ask of the service stays on loopback.
  auto config = LauncherConfig::from_values(BuildValues{.api_url = fake.base_url(), .version = "0.0.1"});
  auto vault = std::make_shared<session::FileVault>("pages", folder.path());
  auto made = app::create_state(config, vault, std::make_shared<SilentOpener>(), std::make_shared<DownloadingUpdate>());
  if (!made) {
    std::fprintf(stderr, "no application state: %s\n", made.error().c_str());
    return 1;
  }
  auto game_server = std::make_shared<testing::RecordingGameServer>();
  // Moves the state out of made, so made must not be used after this line.
  AppState state = std::move(*made).with_game_server(game_server).with_showcase(showcase::Showcase::create(
      std::make_shared<HelperWithoutGame>(), std::make_shared<ports::NoGameWatch>(), folder / "data"));
  // The service's list of languages, as the registry task would have read it.
  state.texts->set_locales(tovrin::i18n::Locales(fakes::samples::languages()));
  // Takes the language as given on the command line, after the list of languages has been set.
  state.set_locale(language);
  // level_picture is handed over as the function that draws each level, so the radars need no
  // installed game.
  state.game_art = std::make_shared<game_art::GameArt>(std::make_shared<fakes::NukeArt>(level_picture), std::nullopt);
  // Set-up put off: the set-up gate lets the signed-in pages through.
  state.setup->update([](setup::SetupFile& setup) { setup.later = true; });

  // Declared after the state, so it goes first at the end of main. While it runs, main changes the
  // state only between its own requests.
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
  auto started = bridge::start(runtime, routes::build_router(state));
  if (!started) {
    std::fprintf(stderr, "the page server did not start\n");
    return 1;
  }
  const int port = std::stoi(started->base_url.substr(started->base_url.rfind(':') + 1));
  const std::string host = "127.0.0.1:" + std::to_string(port);
  // The token is the last part of the boot address: an address ending in /__boot/abc gives abc.
  const std::string token = started->boot_url.substr(started->boot_url.rfind('/') + 1);
  // Put together from the token instead of being read from a reply. Each request below sends it
  // itself, because raw_http::send is given its headers afresh on each call.
  const std::string cookie = "tovrin_launch=" + token;
  // The boot address must be opened before the other pages and has to answer with a redirect.
  // Otherwise the run ends before a page is written.
  if (raw_http::send(port, "GET", "/__boot/" + token, {{"Host", host}}).status != 303) return 1;

  // Counts wrong answers instead of stopping at the first, so one run reports each page that went
  // wrong.
  int failed = 0;
  // The showcase's pictures off, as the game page's setting turns them,
  // but for the pages named with their stage.
  auto showcase = [&](bool on) {
    // Sent as the browser would send the form: a form content type, the launch cookie and an
    // Origin equal to the server's own address.
    auto reply = raw_http::send(port, "POST", "/dashboard/game/showcase",
                                {{"Host", host}, {"Cookie", cookie}, {"Origin", "http://" + host},
                                 {"Content-Type", "application/x-www-form-urlencoded"}},
                                on ? "render=on" : "render=off");
    // Success is judged by where the reply redirects to, since only a setting that was taken leads
    // back to the game page. The status is printed just to help find the cause.
    if (reply.header("location") != "/dashboard/game") {
      std::fprintf(stderr, "the showcase's setting answered %d\n", reply.status);
      ++failed;
    }
  };
  // A radar level's picture, as the pages link it, beside the pages.
  auto keep_picture = [&](const std::string& target, const std::filesystem::path& file) {
    auto reply = raw_http::send(port, "GET", target, {{"Host", host}, {"Cookie", cookie}});
    if (reply.status != 200) {
      std::fprintf(stderr, "%s answered %d\n", target.c_str(), reply.status);
      ++failed;
      return;
    }
    // The pictures go several folders deep, following the path in their address, and ofstream does
    // not create folders itself.
    std::filesystem::create_directories(file.parent_path());
    // Binary mode keeps newline bytes inside the PNG from being translated on Windows. The
    // temporary stream closes at the end of the statement, so the file is complete when the lambda
    // returns.
    std::ofstream(file, std::ios::binary) << reply.body;
  };
  // Fetches the pages one after another and keeps each body as it came. The answers and state a
  // page needs must be in place before the call that lists it.
  auto write = [&](const std::vector<PageAsk>& pages) {
    for (const auto& page : pages) {
      auto reply = raw_http::send(port, "GET", page.target, {{"Host", host}, {"Cookie", cookie}});
      // Compared with the status the page is meant to have, so an error page can be kept on
      // purpose, such as not-found with 404. With any other status no file is written and the next
      // page follows.
      if (reply.status != page.status) {
        std::fprintf(stderr, "%s answered %d\n", page.target.c_str(), reply.status);
        ++failed;
        continue;
      }
      std::ofstream(out / (page.name + ".html"), std::ios::binary) << reply.body;
    }
  };

  // These come before a session is stored, because /login and its neighbours are wanted as a
  // signed-out player meets them.
  write({
      {"login", "/login"},
      {"offline", "/offline?back=/dashboard/sets"},
      {"licences", "/licences"},
      {"update-required", "/update-required?min=0.3.0"},
      {"updating", "/update?next=/dashboard/sets"},
  });
  // The sign-in started: the page that waits for the browser.
  if (raw_http::send(port, "POST", "/login/steam", {{"Host", host}, {"Cookie", cookie}, {"Origin", "http://" + host}})
          .status != 303) {
    std::fprintf(stderr, "the sign-in did not start\n");
    ++failed;
  }
  // Needs the POST just above: the sign-in is under way, and since SilentOpener opens nothing, it
  // is still waiting when this page is fetched.
  write({{"steam-waiting", "/login/steam"}});

  // From here on the pages are signed in, until the session is cleared near the end. Without a
  // stored session the dashboard pages can't be had, so the run stops.
  if (!state.session->store("token")) return 1;
  showcase(false);
  // The addresses have to lead to queries answered above. Some pages are here for their extremes,
  // such as a search of 500 letters and an 80-letter set name.
  write({
      {"search-ask", "/dashboard/search"},
      {"search", "/dashboard/search?q=mirage"},
      {"search-arenas", "/dashboard/search?q=mirage&group=arenas&sort=voted"},
      {"team-sets", "/dashboard/team/sets"},
      {"team-arenas", "/dashboard/team/arenas"},
      {"arenas", "/dashboard/arenas"},
      {"arenas-mirage", "/dashboard/arenas?map=de_mirage"},
      {"community-arenas", "/dashboard/community/arenas"},
      {"arena", "/dashboard/arenas/nuke-outside"},
      {"lineups-map", "/dashboard/lineups?map=de_nuke"},
      {"lineups-chosen", "/dashboard/lineups?map=de_nuke&lineup=nuke-outside%3Aroof-flash"},
      {"lineup", "/dashboard/lineups/nuke-outside/outside-smoke"},
      {"sets", "/dashboard/sets"},
      {"community", "/dashboard/community?sort=voted"},
      {"set", "/dashboard/sets/" + std::string(fakes::samples::kSetId)},
      {"set-official", "/dashboard/sets/" + std::string(fakes::samples::kOfficialSetId)},
      {"not-found", "/dashboard/nothing-here", 404},
      {"tickets", "/dashboard/tickets"},
      {"ticket", "/dashboard/tickets/" + std::string(fakes::samples::kTicketId)},
      {"tickets-new", "/dashboard/tickets/new"},
      {"my-sets", "/dashboard/my-sets"},
      {"builder", "/dashboard/my-sets/" + four},
      {"builder-empty", "/dashboard/my-sets/" + empty},
      {"builder-team", "/dashboard/my-sets/" + team},
      {"builder-long", "/dashboard/my-sets/" + long_named},
      {"search-long", "/dashboard/search?q=" + std::string(500, 'q')},
      {"game", "/dashboard/game"},
      {"setup-cs2", "/setup/cs2"},
      {"match-list", "/dashboard/matches"},
  });
  // The same list while the demo chooser is open: its line takes no room.
  state.with_pending([](Pending& pending) { pending.picking = true; });
  write({{"match-list-picking", "/dashboard/matches"}});
  // Put back at once, so that the open chooser does not show in the pages that follow.
  state.with_pending([](Pending& pending) { pending.picking = false; });
  // Turned on for these four pages only. HelperWithoutGame has no process to start, so their
  // stages come out empty with the notice that goes with it.
  showcase(true);
  write({
      {"set-stage", "/dashboard/sets/" + std::string(fakes::samples::kSetId)},
      {"arena-stage", "/dashboard/arenas/nuke-outside"},
      {"lineup-stage", "/dashboard/lineups/nuke-outside/outside-smoke"},
      {"set-long-stage", "/dashboard/sets/" + long_named},
  });
  showcase(false);
  // The two levels share one path and differ only in the query, which a file name can't carry, so
  // each gets its own file name.
  keep_picture("/game/maps/de_nuke/radar.png?b=1.40.3.2", out / "game/maps/de_nuke/radar.default.png");
  keep_picture("/game/maps/de_nuke/radar.png?level=lower&b=1.40.3.2", out / "game/maps/de_nuke/radar.lower.png");
  // The server's steps follow a chosen CS2 folder.
  state.setup->update([](setup::SetupFile& setup) { setup.cs2_folder = "/games/Counter-Strike Global Offensive"; });
  write({
      {"setup-server", "/setup/server"},
      {"setup-remote", "/setup/server/remote"},
  });
  // The game page of a self-hosted server that answers, and of a local
  // server whose start failed with its log's last lines.
  const auto before = state.setup->load();
  // The set-up as it stood is held in before, with the chosen CS2 folder and set-up put off. This
  // change and the next one are undone from it.
  state.setup->update([](setup::SetupFile& setup) {
    setup.server = setup::RemoteServer{"cs2.example.net", 27015};
    setup.done = true;
  });
  // The set-up file says which server is chosen, and the game server says how that server is
  // doing. The game page needs both, so they are changed together before each write.
  game_server->stand(server::state::RemoteOk{"1.2.3"});
  write({{"game-remote", "/dashboard/game"}});
  state.setup->update([](setup::SetupFile& setup) { setup.server = setup::LocalServer{true}; });
  // The quoted map name and the apostrophe in the log lines also show how the page escapes text
  // that comes from a log.
  game_server->stand(server::state::Failed{
      {"Loading map \"de_mirage\"", "Host_Error: Couldn't open maps/de_mirage.vpk", "Shutting down"},
      server::ServerError::Exited});
  write({{"game-failed", "/dashboard/game"}});
  // Puts back the whole set-up, so server and done lose what was set above while the CS2 folder
  // stays.
  state.setup->update([&](setup::SetupFile& setup) { setup = before; });
  // Goes with the restored set-up, in which neither of the two servers above is chosen any more.
  game_server->stand(server::state::NotChosen{});

  // The team pages: an owned team with a free seat and an invite link beside
  // a team the player is on, and the join page of another team's invite.
  {
    namespace s = fakes::samples;
    namespace teams = tovrin::contract::teams;
    const auto at = s::instant();
    const std::string vex = "e0000000-0000-4000-8000-000000000005";
    const std::string kai = "e0000000-0000-4000-8000-000000000006";
    // The count of 3 has to match the three members listed. With 5 places, two are still free.
    teams::Team owned{s::id(s::kTeamId), "Night Shift", 3, 5, teams::TeamState::active, teams::TeamRole::coach, true,
                      {{s::id(s::kUserId), "Ola", std::nullopt, teams::TeamRole::coach, true, at},
                       {s::id(vex), "vex", std::nullopt, teams::TeamRole::player, false, at},
                       {s::id(kai), "Kai", std::nullopt, teams::TeamRole::player, false, at}},
                      std::string(s::kInviteCode), {12, 4}};
    // The player is an ordinary member here, and the name and the invite code are left out, so the
    // page has to do without them.
    teams::Team joined{s::id("f0000000-0000-4000-8000-000000000007"), std::nullopt, 2, std::nullopt, std::nullopt,
                       teams::TeamRole::player, false,
                       {{s::id(kai), "Mira", std::nullopt, teams::TeamRole::coach, true, at},
                        {s::id(s::kUserId), "Ola", std::nullopt, teams::TeamRole::player, false, at}},
                       std::nullopt, {3, 1}};
    // Answered again further down with a single long-named team, so the team pages at ordinary
    // length must be written in this block.
    fake.set("GET", "/v1/me/teams", fakes::record_response(teams::MyTeams{{owned, joined}}));
    const std::string code = "ZyXwVuTs-_654321";
    fake.set("GET", "/v1/team-invites/" + code,
             fakes::record_response(teams::TeamInvite{"Mira", 6, 4, std::nullopt, "Dust Devils", 1}));
    // vex is a plain player in the owned team, where the signed-in player is coach, so both the
    // role page and the removal page apply to this member.
    const std::string member = "/dashboard/team/" + std::string(s::kTeamId) + "/members/" + vex;
    write({
        {"team", "/dashboard/team"},
        {"team-role", member + "/role"},
        {"team-remove", member + "/remove"},
        {"team-join", "/team/join/" + code},
    });
  }
  // The dashboard home and the account pages: three official sets (one
  // without maps), the match-history link not yet made, an approved creator
  // with a week of referrals.
  {
    namespace s = fakes::samples;
    namespace creators = tovrin::contract::creators;
    std::vector<tovrin::contract::arenas::SetSummary> three;
    for (auto [id, name] : {std::pair{"30000000-0000-4000-8000-000000000001", "Aim basics"},
                            {"30000000-0000-4000-8000-000000000002", "Mirage utility"},
                            {"30000000-0000-4000-8000-000000000003", "Crosshair placement drills"}}) {
      auto set = s::official_set();
      set.id = s::id(id);
      set.name = name;
      three.push_back(set);
    }
    // A total of 12 beside three rows tells the home page that there are more official sets than
    // it shows.
    fake.set_query("GET", "/v1/sets", "section=official&sort=recommended&page=1&per_page=3",
                   fakes::record_response(tovrin::contract::arenas::SetListResponse{three, 1, 3, 12}));
    fake.set("GET", "/v1/me/valve", fakes::record_response(tovrin::contract::valve::ValveOverview{true, std::nullopt}));
    auto creator = s::creator_overview();
    creator.eligible = true;
    // Twitch has a connection while Kick and TikTok have none, so connected and unconnected
    // platforms stand side by side on the page.
    creator.platforms = {
        {creators::CreatorPlatform::twitch, true, creators::MetricKind::subscribers, 50,
         creators::CreatorConnection{creators::CreatorPlatform::twitch, "ola_tv", "Ola", "https://twitch.example/ola_tv", 64,
                                     true, creators::ConnectionStatus::active, s::instant()}},
        {creators::CreatorPlatform::kick, true, creators::MetricKind::subscribers, 50, std::nullopt},
        {creators::CreatorPlatform::tiktok, false, creators::MetricKind::followers, 10000, std::nullopt}};
    creator.application = creators::CreatorApplication{creators::CreatorStatus::approved, "OLA", "OLA10", std::nullopt,
                                                       s::instant(), std::nullopt, std::nullopt, std::nullopt, std::nullopt};
    creator.referral_url = "https://qorva.example/r/OLA10";
    creator.stats = creators::ReferralStats{42, 17, {}};
    // Since 5 and 7 share no factor, (day * 5) % 7 + 1 gives each value from 1 to 7 once: 6, 4, 2,
    // 7, 5, 3, 1. The bars differ in height without being random, and none is empty. The stats
    // must be assigned before the loop reaches into them.
    for (int day = 1; day <= 7; ++day)
      creator.stats->daily.push_back(
          {std::chrono::year_month_day{std::chrono::year{2026} / 12 / static_cast<unsigned>(day)}, (day * 5) % 7 + 1});
    fake.set("GET", "/v1/me/creator", fakes::record_response(creator));
    write({
        {"overview", "/dashboard"},
        {"section", "/dashboard/coach"},
        {"connections", "/dashboard/connections"},
        {"creator", "/dashboard/creator"},
        {"profile", "/dashboard/profile"},
    });
  }
  // A player's own words at their longest, without a space: a ticket's
  // title and message, a team's and its members' names, a set's name in a list.
  {
    namespace s = fakes::samples;
    namespace teams = tovrin::contract::teams;
    auto ticket = s::ticket();
    // Changed before the summary is copied below, so the list and the ticket's own page carry the
    // same long title.
    ticket.summary.title = std::string(120, 'T');
    ticket.messages.front().body = std::string(400, 'm');
    // Beside it in the list, tickets of short titles and other kinds and states.
    namespace support = tovrin::contract::support;
    auto idea = ticket.summary;
    idea.id = s::id("d0000000-0000-4000-8000-000000000007");
    idea.kind = support::SupportKind::idea;
    idea.title = "Maps";
    idea.status = support::SupportStatus::resolved;
    idea.fixed_in = "0.2.0";
    // Copied from idea, not from the long ticket, so whatever idea set must be replaced or cleared
    // here. That is why fixed_in is reset: a question still waiting for the player has no release
    // that fixed it.
    auto question = idea;
    question.id = s::id("d0000000-0000-4000-8000-000000000008");
    question.kind = support::SupportKind::question;
    question.title = "Where do my demos go?";
    question.status = support::SupportStatus::waiting_for_player;
    question.fixed_in.reset();
    question.has_unread = true;
    fake.set("GET", "/v1/me/support/tickets",
             fakes::record_response(support::SupportTicketList{1, {ticket.summary, idea, question}}));
    fake.set("GET", "/v1/me/support/tickets/" + std::string(s::kTicketId), fakes::record_response(ticket));
    const auto at = s::instant();
    // Names of 32 letters for the team and both its members. The count of 2 again matches the
    // members listed.
    teams::Team owned{s::id(s::kTeamId), std::string(32, 'N'), 2, 5, teams::TeamState::active, teams::TeamRole::coach, true,
                      {{s::id(s::kUserId), std::string(32, 'O'), std::nullopt, teams::TeamRole::coach, true, at},
                       {s::id("e0000000-0000-4000-8000-000000000005"), std::string(32, 'V'), std::nullopt,
                        teams::TeamRole::player, false, at}},
                      std::string(s::kInviteCode), {12, 4}};
    // Takes the place of the two teams answered earlier, whose pages are already written.
    fake.set("GET", "/v1/me/teams", fakes::record_response(teams::MyTeams{{owned}}));
    auto built = s::set();
    built.owner = player;
    built.name = long_name;
    // Takes the place of the earlier answer for the player's own sets. The saved sets keep theirs,
    // so the long name stands beside an ordinary one.
    fake.set_query("GET", "/v1/sets", "section=mine&sort=name&page=1&per_page=200",
                   fakes::record_response(tovrin::contract::arenas::SetListResponse{{built}, 1, 200, 1}));
    write({
        {"tickets-long", "/dashboard/tickets"},
        {"ticket-long", "/dashboard/tickets/" + std::string(s::kTicketId)},
        {"team-long", "/dashboard/team"},
        {"my-sets-long", "/dashboard/my-sets"},
    });
  }
  // The in-game overlay's pages, signed in, then signed out.
  write({
      {"overlay-routines", "/overlay"},
      {"overlay-bootcamps", "/overlay?tab=bootcamps"},
      {"overlay-connect", "/overlay/play/routine/spray-control"},
      {"overlay-not-found", "/overlay/anything/else", 404},
  });
  // Only now, because it replaces the ticket list that the tickets and tickets-long pages were
  // drawn from.
  fake.set("GET", "/v1/me/support/tickets", fakes::FakeResponse::problem(503, "support.disabled"));
  // The page is expected to pass the service's 503 on as its own status, so a 200 here would count
  // as a failure.
  write({{"tickets-off", "/dashboard/tickets", 503}});
  // Left until last, since the pages above need the session. The same /overlay address that gave
  // overlay-routines now gives the signed-out page, hence its own file name.
  state.session->clear();
  write({{"overlay-signed-out", "/overlay"}});
  // A single failed page or picture is enough for 1, although the files of the others have been
  // written by then.
  return failed == 0 ? 0 : 1;
}
