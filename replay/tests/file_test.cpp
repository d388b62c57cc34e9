/*
 * Checks the JSON form of the match file's records in both directions. Rows and headers are
 * written and compared with exact text or read back to equal values, while hand-written lines
 * probe what the readers accept: keyed objects or bare arrays, number ranges, missing, repeated
 * and unknown keys. A round line has two readers, read_round on the text and read_round_value on a
 * parsed JSON tree, and the last test holds them to the same value or the same fault message. Most
 * round cases start from text the writer produced and change one spot in it.
 */
#include "replay/file.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace replay::file {
namespace {

TEST(Records, rows_are_written_in_their_fixed_form) {
  // Fields left unset still appear in a row, as null or false, so its keys are the same whatever
  // happened. This differs from the header, where defaults are dropped.
  KillRow k;
  k.tick = 7;
  k.victim = 2;
  k.weapon = "ak\"47";
  EXPECT_EQ(to_json(k),
            "{\"tick\":7,\"victim\":2,\"attacker\":null,\"assister\":null,\"weapon\":\"ak\\\"47\",\"headshot\":false,"
            "\"wallbang\":false,\"through_smoke\":false,\"noscope\":false,\"flash_assist\":false,\"attacker_blind\":false}");
  BlindRow b{10, 1, 3, 2.0f};
  EXPECT_EQ(to_json(b), "{\"tick\":10,\"victim\":1,\"attacker\":3,\"seconds\":2.0}");
  // The float prints with the few digits that identify it, 1.23, and not with the longer expansion
  // it would have as a double. A whole number keeps its .0, as the 2.0 above shows.
  b.seconds = 1.23f;
  EXPECT_EQ(to_json(b), "{\"tick\":10,\"victim\":1,\"attacker\":3,\"seconds\":1.23}");
  GrenadeRow g;
  g.kind = GrenadeKind::fire;
  g.path = {{1200, -352, 1024, -8}};
  g.from = ThrowFrom{1, 2, 3, -90, 12};
  g.burn = {{-5, 6}};
  EXPECT_EQ(to_json(g),
            "{\"index\":0,\"kind\":\"fire\",\"thrower\":null,\"thrown\":0,\"from\":[1,2,3,-90,12],"
            "\"path\":[[1200,-352,1024,-8]],\"detonated\":null,\"end\":null,\"burn\":[[-5,6]]}");
  EXPECT_EQ(to_json(BombRow{5, BombKind::plant_start, 1, -1, 2, 3}),
            "{\"tick\":5,\"kind\":\"plant_start\",\"player\":1,\"x\":-1,\"y\":2,\"z\":3}");
  EXPECT_EQ(to_json(Marker{MarkerKind::died_with_grenades, 3, 99, 0}),
            "{\"kind\":\"died_with_grenades\",\"round\":3,\"tick\":99,\"player\":0}");
  EXPECT_EQ(to_json(GrenadePoint{GrenadeKind::he, 1, 2, 3, Side::t, 4, 5}), "[\"he\",1,2,3,\"t\",4,5]");
}

TEST(Records, header_keys_with_defaults_are_left_out_and_read_back) {
  MatchHeader h;
  h.players.push_back(Player{"n\x01", "765", 1, {}});
  RoundHeader r;
  r.number = 1;
  h.rounds.push_back(r);
  std::string text = to_json(h);
  EXPECT_EQ(text.find("takeovers"), std::string::npos);
  EXPECT_EQ(text.find("overtime"), std::string::npos);
  EXPECT_EQ(text.find("away"), std::string::npos);
  // The brace right after the roster shows that the player's empty last field was left out. The
  // control character in the name must come out as an escape, since JSON forbids it raw inside a
  // string.
  EXPECT_NE(text.find("{\"name\":\"n\\u0001\",\"steam_id\":\"765\",\"roster\":1}"), std::string::npos);
  auto back = read_header(text);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(*back, h);

  // Now the fields that were dropped get values, so they have to be written and survive the
  // reading too.
  h.takeovers.push_back(Takeover{1, 2, 0, 0});
  h.rounds[0].overtime = 2;
  h.rounds[0].paused.push_back({3, 4});
  h.me = 0;
  h.source_match_id = "12";
  back = read_header(to_json(h));
  ASSERT_TRUE(back);
  EXPECT_EQ(*back, h);
  EXPECT_EQ(h.final_score(), (std::array<uint32_t, 2>{0, 0}));
  EXPECT_EQ(MatchHeader{}.final_score(), (std::array<uint32_t, 2>{0, 0}));
  // The lookup goes by round number and gives a place in rounds: number 1 is at place 0, and a
  // number that no round has gives nullopt.
  EXPECT_EQ(h.round_index(1), 0u);
  EXPECT_EQ(h.round_index(2), std::nullopt);
}

TEST(Records, readers_are_strict_about_form_and_ranges) {
  struct Case {
    const char* text;
    bool ok;
    const char* names;  // part of the fault text
  };
  // The first case leaves out attacker and assister and adds an unknown key with nested content,
  // and it still reads. Ticks must be whole and fit 32 bits, so -1, 4294967296 and even 1.0 are
  // refused. In the last case the victim is the largest 64-bit value and passes; the fault is the
  // 1 given for a boolean.
  const Case kills[] = {
      {"{\"tick\":1,\"victim\":0,\"weapon\":\"\",\"headshot\":false,\"wallbang\":false,\"through_smoke\":false,"
       "\"noscope\":false,\"flash_assist\":false,\"attacker_blind\":false,\"later\":{\"a\":[1]}}",
       true, ""},
      {"{\"tick\":1,\"tick\":2,\"victim\":0}", false, "duplicate field `tick`"},
      {"[-1,0,null,null,\"\",false,false,false,false,false,false]", false, "-1"},
      {"[4294967296,0,null,null,\"\",false,false,false,false,false,false]", false, "4294967296"},
      {"[1.0,0,null,null,\"\",false,false,false,false,false,false]", false, "1.0"},
      {"{\"tick\":1,\"victim\":18446744073709551615,\"weapon\":\"\",\"headshot\":false,\"wallbang\":false,"
       "\"through_smoke\":false,\"noscope\":false,\"flash_assist\":false,\"attacker_blind\":1}",
       false, "boolean"},
  };
  for (const auto& c : kills) {
    auto r = read_text(c.text, read_kill);
    EXPECT_EQ(r.has_value(), c.ok) << c.text;
    if (!r) {
      EXPECT_NE(r.error().message.find(c.names), std::string::npos) << r.error().message;
    }
  }
  EXPECT_TRUE(read_text("[5,1,null,2]", read_blind));
  // The array form has no keys to tell which value is absent, so it must be complete, with null
  // for no attacker. The keyed form below may leave the attacker out.
  auto short_blind = read_text("[5,1,null]", read_blind);
  ASSERT_FALSE(short_blind);
  EXPECT_NE(short_blind.error().message.find("invalid length 3"), std::string::npos);
  // A whole number is accepted for a float field, though the reverse, 1.0 for a tick, is not.
  EXPECT_EQ(read_text("{\"tick\":5,\"victim\":1,\"seconds\":2}", read_blind)->seconds, 2.0f);

  auto no_path = read_text("{\"index\":0,\"kind\":\"smoke\",\"thrown\":0,\"burn\":[]}", read_grenade);
  ASSERT_FALSE(no_path);
  EXPECT_NE(no_path.error().message.find("missing field `path`"), std::string::npos);
  // Kind names are case-sensitive, and the fault lists the names that would have been accepted.
  auto capital = read_text("{\"index\":0,\"kind\":\"Smoke\",\"thrown\":0,\"path\":[],\"burn\":[]}", read_grenade);
  ASSERT_FALSE(capital);
  EXPECT_NE(capital.error().message.find("`smoke`, `flash`, `he`, `fire`, `decoy`"), std::string::npos);
  // A kind may also be an object with the name as its key and null as its value.
  EXPECT_TRUE(read_text("{\"index\":0,\"kind\":{\"smoke\":null},\"thrown\":0,\"path\":[],\"burn\":[]}", read_grenade));

  EXPECT_EQ(read_text("[1,2,3,\"t\",4]", read_point)->tick, 0u);
  EXPECT_EQ(read_text("[\"he\",1,2,3,\"t\",4]", read_grenade_point)->round, 4u);
  // Only the tick at the end may be missing, and it then reads as 0. Four values are one too few
  // and seven are one too many, so neither matches a known row form.
  for (const char* bad : {"[1,2,3,\"t\"]", "[1,2,3,\"t\",4,5,6]"}) {
    auto p = read_text(bad, read_point);
    ASSERT_FALSE(p);
    EXPECT_NE(p.error().message.find("data did not match any variant of untagged enum Row"), std::string::npos);
  }
}

TEST(Records, round_lines_read_back_and_refuse_bad_tracks) {
  RoundData r;
  r.t0 = 10;
  r.n = 1;
  PlayerTrack t{{-1}, {2}, {3}, {-180}, {100}, {1}, {ALIVE | SPOTTED}, {StateRow{10, 800, 100, true, false, false, 1, 2, 0, 0, 0, 650}}};
  // The null keeps the second player's place, so indices used by the other rows still point at the
  // right player.
  r.players = {t, std::nullopt};
  r.shots = {{11, 0}};
  std::string text = to_json(r);
  EXPECT_EQ(text,
            "{\"t0\":10,\"n\":1,\"players\":[{\"x\":[-1],\"y\":[2],\"z\":[3],\"yaw\":[-180],\"hp\":[100],\"w\":[1],"
            "\"f\":[17],\"state\":[[10,800,100,true,false,false,1,2,0,0,0,650]]},null],\"kills\":[],\"blinds\":[],"
            "\"shots\":[[11,0]],\"grenades\":[],\"bomb\":[]}");
  auto back = read_round(text + "\n");
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(*back, r);
  // The array form of a round takes exactly eight values, t0, n and six lists; the next two lines
  // try seven and nine.
  EXPECT_TRUE(read_round("[0,1,[],[],[],[],[],[]]"));
  EXPECT_FALSE(read_round("[0,1,[],[],[],[],[]]"));
  EXPECT_FALSE(read_round("[0,1,[],[],[],[],[],[],[]]"));
  for (const char* bad : {"\"hp\":[256]", "\"yaw\":[40000]", "\"w\":[-1]"}) {
    std::string s = text;
    // The key is the text up to and including the colon. Everything from there to the next closing
    // bracket is replaced, so "hp":[100] becomes "hp":[256], one above what hp can hold, and the
    // rest of the line stays valid.
    std::string key = std::string(bad).substr(0, std::string(bad).find(':') + 1);
    auto at = s.find(key);
    auto close = s.find(']', at);
    s.replace(at, close - at + 1, bad);
    EXPECT_FALSE(read_round(s)) << s;
  }
  std::string bool_as_one = text;
  bool_as_one.replace(bool_as_one.find("true"), 4, "1");
  EXPECT_FALSE(read_round(bool_as_one));
  // Whitespace after the object is fine, as the newline above showed, but other text is not.
  EXPECT_FALSE(read_round(text + " x"));
}


// A round of every kind of row, in the writer's form and in forms that are
// read through the JSON tree: both readings agree, on the value and on the
// fault's message.
TEST(Records, round_lines_read_alike_with_and_without_the_tree) {
  RoundData r;
  r.t0 = 4294967295u;
  r.n = 2;
  // Limits of the number types appear next to plain values. The lowest 32-bit integer is written
  // as a subtraction because 2147483648 does not fit an int before the minus sign applies.
  PlayerTrack t{{-2147483647 - 1, 5}, {2, 0}, {3, -3}, {-180, 32767}, {100, 0}, {65535, 1}, {ALIVE, 0},
                {StateRow{10, 800, 100, true, false, true, 1, 2, 0, 0, 0, 650}}};
  r.players = {std::nullopt, t};
  KillRow k{11, 76561198000000000ull, 3, std::nullopt, "weapon_ak47", true, false, true, false, true, false};
  r.kills = {k};
  r.blinds = {BlindRow{12, 1, std::nullopt, 2.5f}, BlindRow{13, 2, 4, 1.1754944e-38f}};
  r.shots = {{11, 0}, {12, 18446744073709551615ull}};
  GrenadeRow g;
  g.index = 3;
  g.kind = GrenadeKind::smoke;
  g.thrower = 1;
  g.thrown = 20;
  g.from = ThrowFrom{1, 2, 3, -90, 12};
  g.path = {{21, -352, 1024, -8}, {22, 0, 0, 0}};
  g.detonated = PathPoint{30, 1, 2, 3};
  g.end = 99;
  g.burn = {{-5, 6}};
  r.grenades = {g, GrenadeRow{}};
  r.bomb = {BombRow{5, BombKind::plant_start, 1, -1, 2, 3}, BombRow{6, BombKind::exploded, std::nullopt, 0, 0, 0}};
  const std::string text = to_json(r);
  // Replaces the first match and reports a missing one. Without that check, a change in the
  // writer's form would leave the line unedited and the case would pass while testing nothing.
  auto edited = [&](std::string_view from, std::string_view to) {
    std::string s = text;
    auto at = s.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) s.replace(at, from.size(), to);
    return s;
  };
  // No entry says whether it should read; only agreement between the two readers is checked.
  // Entries 2 and 4 are used by index after the loop, so new ones belong after them.
  const std::vector<std::string> texts = {
      text,
      "\n " + text + " \r\n",
      edited("\"t0\":4294967295,\"n\":2", "\"n\":2,\"t0\":4294967295"),  // keys in another order
      edited("\"n\":2", "\"n\" : 2"),
      edited("weapon_ak47", "weapon_\\u0061k47"),
      edited("weapon_ak47", "weapon_\xc3\xa4k47"),
      edited("\"kind\":\"smoke\"", "\"kind\":{\"smoke\":null}"),
      edited("\"seconds\":2.5", "\"seconds\":25e-1"),
      edited("\"seconds\":2.5", "\"seconds\":1e-50"),
      edited("\"seconds\":2.5", "\"seconds\":1e50"),
      edited("\"seconds\":2.5", "\"seconds\":02.5"),
      edited("\"seconds\":2.5", "\"seconds\":null"),
      edited("\"t0\":4294967295", "\"t0\":4294967296"),
      edited("\"t0\":4294967295", "\"t0\":-0"),
      edited("\"t0\":4294967295", "\"t0\":1.0"),
      edited("\"t0\":4294967295", "\"t0\":1e3"),
      edited("\"t0\":4294967295", "\"t0\":01"),
      edited("\"hp\":[100,0]", "\"hp\":[100,-0]"),
      edited("\"hp\":[100,0]", "\"hp\":[100,256]"),
      edited("\"yaw\":[-180,32767]", "\"yaw\":[-180,32768]"),
      edited("\"t0\":4294967295,\"n\":2", "\"t0\":4294967295,\"t0\":1,\"n\":2"),  // a repeated key
      edited("\"n\":2,", ""),
      edited("\"bomb\":[", "\"bomb\":[],\"more\":["),
      edited("\"headshot\":true", "\"headshot\":1"),
      edited("\"headshot\":true", "\"headshot\":truex"),
      edited("\"kind\":\"smoke\"", "\"kind\":\"smoky\""),
      edited("[-5,6]", "[-5,6,7]"),
      edited("\"from\":[1,2,3,-90,12]", "\"from\":[1,2,3,-90]"),
      text.substr(0, text.size() - 1),
      text + ",",
      "",
  };
  for (const auto& line : texts) {
    auto direct = read_round(line);
    auto tree = json::parse(line);
    // A line that fails to parse as JSON hands on the parser's error, so the messages are compared
    // for broken JSON as well as for wrong fields.
    auto by_tree = tree ? read_round_value(*tree) : std::unexpected(tree.error());
    // This has to stop the test, because the branches below take the value or the error from both
    // results according to the first one alone.
    ASSERT_EQ(direct.has_value(), by_tree.has_value()) << line;
    if (direct) {
      EXPECT_EQ(*direct, *by_tree) << line;
    } else {
      EXPECT_EQ(direct.error().message, by_tree.error().message) << line;
    }
  }
  // Agreement alone would also hold if both readers made the same mistake, so the unedited line is
  // checked against the original value and must write back to identical text.
  auto back = read_round(text);
  ASSERT_TRUE(back) << back.error().message;
  EXPECT_EQ(*back, r);
  EXPECT_EQ(to_json(*back), text);
  EXPECT_EQ(*read_round(texts[2]), r);
  EXPECT_EQ(read_round(texts[4])->kills[0].weapon, "weapon_ak47");
}

}  // namespace
}  // namespace replay::file
