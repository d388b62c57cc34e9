/*
 * Drives the practise and notes routes of one match over HTTP, through the page server that
 * MatchPages sets up. Each test calls serve() before its first request, and the test that needs an
 * editor swaps it into the state before that. Most replies are compared as whole strings, so key
 * order and spacing in the JSON are part of what is checked. The last test clears the shared
 * session and sends requests to the same routes signed out.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "core/ports/ports.hpp"
#include "core/routes/matches/tests/match_pages.hpp"
#include "core/web/lang.hpp"
#include "i18n/localizer.hpp"

namespace tovrin::core::test_pages {
namespace {

// The editor port of a desktop whose editor starts: it keeps the arguments
// it would start the editor with.
class RecordingEditor final : public ports::Editor {
 public:
  std::expected<void, ports::EditorError> start() override { return {}; }
  std::expected<void, ports::EditorError> open_demo(const ports::path& demo, std::uint32_t round,
                                                    std::optional<std::uint64_t> player,
                                                    std::optional<std::uint32_t> grenade) override {
    // The call comes in through an HTTP request and may run on a server thread. The test reads
    // calls without the lock, but only once the reply has arrived.
    std::lock_guard lock(mutex);
    calls.push_back(ports::demo_arguments(demo, round, player, grenade));
    return {};
  }
  std::expected<void, ports::EditorError> open_arena(const std::string&) override { return {}; }
  bool can_install() const override { return false; }
  Task<std::expected<void, std::string>> install() override { co_return std::unexpected("no"); }

  std::mutex mutex;
  std::vector<std::vector<std::string>> calls;
};

class NotesAndPractise : public MatchPages {
 protected:
  std::string text(std::string_view key) const { return web::Lang::of(*state).l10n().t(key); }
  // The message is looked up in the state's own language and written by the JSON writer, so a
  // reworded or translated text, or one with quotes in it, still gives the exact body to compare
  // with.
  std::string refusal(std::string_view code, std::string_view key) const {
    std::string body = "{\"started\":false,\"code\":\"" + std::string(code) + "\",\"message\":";
    common::json::write_string(text(key), body);
    return body + "}";
  }
};

TEST_F(NotesAndPractise, practise_refusals_carry_their_code_status_and_text) {
  serve();
  struct Case {
    std::string body;
    int status;
    std::string code, key;
  };
  // The sample has eight rounds, so 99 is well formed but unknown. The second case is a valid
  // request that gets as far as the missing editor. The last two meet the same missing editor and
  // still answer 422, so a wrong player or grenade is reported ahead of it.
  const Case cases[] = {
      {R"({"round":99})", 422, "practise.round", "replay-practise-error-round"},
      {R"({"round":1,"player":null})", 409, "practise.editor_missing", "launcher-editor-missing"},
      {R"({"round":1,"player":10})", 422, "practise.player", "replay-practise-error-player"},
      {R"({"round":1,"grenade":4})", 422, "practise.grenade", "replay-practise-error-grenade"},
  };
  for (const auto& c : cases) {
    const auto answer = send_json("POST", match("/practise"), c.body);
    EXPECT_EQ(answer.status, c.status) << c.body;
    EXPECT_EQ(answer.body, refusal(c.code, c.key)) << c.body;
    EXPECT_EQ(answer.header("cache-control"), "no-store");
  }
  // The array body draws the 404 of the unknown match and not a 400, and the reply still carries a
  // code and a message.
  const auto unknown = send_json("POST", "/dashboard/matches/0123456789abcdef0123456789abcdef/practise", "[1,null,null]");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body, refusal("practise.no_match", "replay-practise-error-match"));
  // Text that is no JSON, a missing round, a repeated key and a negative round are all malformed.
  // They get a bare 400 with an empty body, where round 99 above gets a 422 with a message.
  for (const char* bad : {"not json", "{\"player\":0}", "{\"round\":1,\"round\":2}", "{\"round\":-1}"}) {
    const auto answer = send_json("POST", match("/practise"), bad);
    EXPECT_EQ(answer.status, 400) << bad;
    EXPECT_EQ(answer.body, "") << bad;
  }
}

TEST_F(NotesAndPractise, a_started_practise_hands_the_editor_the_demo_round_and_steam_id) {
  // The test keeps its own pointer to the editor, so the recorded calls can be read after the
  // state has been given it.
  auto editor = std::make_shared<RecordingEditor>();
  *state = std::move(*state).with_editor(editor);
  serve();
  const auto answer = send_json("POST", match("/practise"), R"({"round":1,"player":0})");
  ASSERT_EQ(answer.status, 200) << answer.body;
  EXPECT_EQ(answer.body, R"({"started":true,"code":null,"message":null})");
  ASSERT_EQ(editor->calls.size(), 1u);
  const auto& args = editor->calls[0];
  // Two arguments for the demo, two for the round and two for the player. The request named no
  // grenade, so nothing is added for one. Stopping here on another size keeps the indexing below
  // in range.
  ASSERT_EQ(args.size(), 6u);
  EXPECT_EQ(args[0], "--import-demo");
  EXPECT_TRUE(std::filesystem::exists(args[1])) << args[1];
  // The request gives player 0, a place in the roster, and the editor gets that player's Steam id
  // instead.
  EXPECT_EQ((std::vector<std::string>(args.begin() + 2, args.end())),
            (std::vector<std::string>{"--round", "1", "--as", std::to_string(sample::kPlayer)}));
}

TEST_F(NotesAndPractise, a_saved_note_reaches_the_notes_file_and_can_be_deleted) {
  serve();
  EXPECT_EQ(get(match("/notes")).body, R"({"notes":[]})");
  const auto saved = send_json("POST", match("/notes"), R"({"round":1,"tick":1200,"text":"smoke late","strokes":[]})");
  ASSERT_EQ(saved.status, 200) << saved.body;
  EXPECT_NE(saved.body.find("\"text\":\"smoke late\""), std::string::npos);
  EXPECT_NE(read_file(data / "matches" / id / "notes.json").find("smoke late"), std::string::npos);
  // Saving answers with the whole list in the form the GET gives, so the two bodies must be equal.
  EXPECT_EQ(get(match("/notes")).body, saved.body);

  const auto unknown = send_json("POST", match("/notes/77/delete"), "");
  EXPECT_EQ(unknown.status, 404);
  EXPECT_EQ(unknown.body, R"({"code":"note.not_found"})");
  // An id that is no number, is negative, has trailing letters or is 2^32, one past the 32-bit
  // range, gets the same 404 as the unknown id 77.
  for (const char* bad : {"x", "-1", "4294967296", "1a"}) {
    const auto answer = send_json("POST", match("/notes/") + bad + "/delete", "");
    EXPECT_EQ(answer.status, 404) << bad;
    EXPECT_EQ(answer.body, R"({"code":"note.not_found"})") << bad;
  }
  // A leading plus is accepted, so this names note 1, the one saved above, and the list is empty
  // again.
  const auto deleted = send_json("POST", match("/notes/+1/delete"), "");
  ASSERT_EQ(deleted.status, 200) << deleted.body;
  EXPECT_EQ(deleted.body, R"({"notes":[]})");
}

TEST_F(NotesAndPractise, note_refusals) {
  serve();
  const auto invalid = send_json("POST", match("/notes"), "not json");
  EXPECT_EQ(invalid.status, 400);
  EXPECT_EQ(invalid.body, R"({"code":"note.invalid"})");
  EXPECT_EQ(send_json("POST", match("/notes"), R"({"round":1})").body, R"({"code":"note.invalid"})");
  // Text of blanks only is well formed but counts as empty, so it gets a 422 and its own code,
  // where a body with missing fields is invalid.
  const auto empty = send_json("POST", match("/notes"), R"({"round":1,"tick":1200,"text":"  "})");
  EXPECT_EQ(empty.status, 422);
  EXPECT_EQ(empty.body, R"({"code":"note.empty"})");
  const auto none = get("/dashboard/matches/0123456789abcdef0123456789abcdef/notes");
  EXPECT_EQ(none.status, 404);
  EXPECT_EQ(none.body, R"({"code":"note.no_match"})");
  EXPECT_EQ(none.header("cache-control"), "no-store");

  state->session->clear();
  // Signed in, this body would get a 400 from the save and practise routes. The 401 shows that the
  // session is checked before the body.
  for (const auto& [method, target] : {std::pair{"GET", match("/notes")}, std::pair{"POST", match("/notes")},
                                       std::pair{"POST", match("/notes/1/delete")}, std::pair{"POST", match("/practise")}}) {
    const auto answer = send_json(method, target, "not json");
    EXPECT_EQ(answer.status, 401) << target;
    EXPECT_EQ(answer.body, "") << target;
  }
}

}  // namespace
}  // namespace tovrin::core::test_pages
