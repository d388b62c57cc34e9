// The academy's pages served live for the browser tests: the page server,
// signed in, against the fake web service, which holds a help section, a
// course and two lessons whose video is the clip given (its bytes served by
// the fake as the service's video address). Prints one JSON line with the
// page server's address, its boot path and the service's address, then
// takes commands on standard input, one a line:
//   saves          the progress saves the service received, as a JSON array
//   clear          forget them
//   answer <code>  answer later saves with this status (200: saved)
// and stops at the end of its input.
//
//   academy_server <clip.mp4>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "common/json.hpp"
#include "common/program.hpp"
#include "core/app/state.hpp"
#include "core/bridge/local_server.hpp"
#include "core/config/launcher_config.hpp"
#include "core/ports/ports.hpp"
#include "core/routes/routes.hpp"
#include "core/runtime/runtime.hpp"
#include "core/session/session.hpp"
#include "core/session/session_file.hpp"
#include "core/state/app_state.hpp"
#include "core/tests/raw_http.hpp"
#include "i18n/locale.hpp"
#include "i18n/texts.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/fixtures.hpp"
#include "tests/fakes/temp_dir.hpp"

namespace {

using namespace tovrin::core;
namespace fakes = tovrin::fakes;

// The lessons' IDs. They appear both in the lesson data and in the paths that answer_saves sets,
// so the two must stay the same.
const std::string kClip = "00000000-0000-4000-8000-0000000000c1";
const std::string kResume = "00000000-0000-4000-8000-0000000000c2";

// One lesson as it appears in a list. The text is joined without JSON escaping, so the arguments
// must hold no quotes or backslashes.
std::string summary(const std::string& id, const std::string& slug, const std::string& title, int seconds) {
  return R"({"id":")" + id + R"(","slug":")" + slug + R"(","title":")" + title +
         R"(","duration_seconds":)" + std::to_string(seconds) + R"(,"completed":false})";
}

// The one module with both lessons. The course page and the two lesson pages all embed this same
// text, so their lists agree.
std::string programme() {
  return R"([{"title":"Crosshair basics","lessons":[)" + summary(kClip, "clip", "Placing the crosshair", 10) + "," +
         summary(kResume, "resume", "Holding an angle", 10) + "]}]";
}

// A lesson's full answer. The sources are a complete JSON array, while the neighbours are members
// added just before the closing brace, so that text must begin with a comma or be empty.
std::string lesson(const std::string& id, const std::string& slug, const std::string& title, int position,
                   const std::string& sources, const std::string& neighbours) {
  return R"({"id":")" + id + R"(","course_slug":"aim","course_title":"Aim training","slug":")" + slug +
         R"(","title":")" + title +
         R"(","blocks":[{"id":"p","type":"paragraph","text":"Keep the crosshair at head height and move it as little as you can. See the [guide](/guide/aim) for more."}],)"
         R"("video":{"id":"00000000-0000-4000-8000-0000000000d1","kind":"video","alt":"","duration_seconds":10,"sources":)" +
         sources + R"(},"position_seconds":)" + std::to_string(position) + R"(,"completed":false,"modules":)" +
         programme() + R"(,"locale":"en")" + neighbours + "}";
}

// Sets the answer to later progress saves for both lessons. A status of 200 gives a fixed reply
// that does not depend on the position sent; any other gives a problem reply with that status.
void answer_saves(fakes::FakeWebService& fake, int status) {
  fakes::FakeResponse saved =
      status == 200 ? fakes::FakeResponse::json(
                          200, R"({"position_seconds":9,"completed":true,"course":{"completed":1,"total":2}})")
                    : fakes::FakeResponse::problem(static_cast<std::uint16_t>(status), "service.unavailable");
  for (const auto& id : {kClip, kResume}) fake.set("PUT", "/v1/content/lessons/" + id + "/progress", saved);
}

}  // namespace

// Sets up the service's answers first, then the signed-in state, then the page server, and only
// then prints the addresses, so a test that has read the line can load pages at once. Returns 2
// for wrong arguments, 1 when something could not be set up and 0 at the end of input.
int main(int argc, char** argv) {
  common::start_program();
  if (argc != 2) {
    std::fprintf(stderr, "usage: academy_server <clip.mp4>\n");
    return 2;
  }
  std::ifstream clip_file(argv[1], std::ios::binary);
  std::string clip((std::istreambuf_iterator<char>(clip_file)), std::istreambuf_iterator<char>());
  // A missing file and an empty one both end here, since a failed open also reads as no bytes.
  if (clip.empty()) {
    std::fprintf(stderr, "no clip at %s\n", argv[1]);
    return 1;
  }

  fakes::FakeWebService fake;
  // The samples go in first, so that the answers set below take the place of theirs where the path
  // is the same.
  fakes::serve_samples(fake);
  // A player who reads English, so that the start page keeps it.
  auto me = fakes::samples::me();
  me.locale = "en";
  fake.set("GET", "/v1/me", fakes::record_response(me));
  // Paths such as "media/clip-720.mp4" are appended to this without a slash between, so it must
  // end in one.
  const std::string service = fake.base_url();
  // Both qualities serve the same bytes, so switching between them changes the address but not the
  // picture.
  fakes::FakeResponse video{200, {{"Content-Type", "video/mp4"}, {"Accept-Ranges", "bytes"}}, clip};
  fake.set("GET", "/media/clip-720.mp4", video);
  fake.set("GET", "/media/clip-360.mp4", video);

  fake.set_query("GET", "/v1/content/pages", "section=guide",
                 fakes::FakeResponse::json(200, R"({"section":"guide","pages":[{"slug":"start","title":"Getting started",)"
                                                R"("children":[{"slug":"servers","title":"Servers"},{"slug":"modes","title":"Game modes"}]},)"
                                                R"({"slug":"faq","title":"Questions and answers"}]})"));
  fake.set("GET", "/v1/content/pages/guide/start",
           fakes::FakeResponse::json(
               200, R"({"section":"guide","slug":"start","title":"Installing","summary":"From download to the first match.",)"
                    R"("blocks":[{"id":"h","type":"heading","level":2,"text":"Before you start"},)"
                    R"({"id":"p","type":"paragraph","text":"You need CS2 installed through Steam. Plans are on the [pricing page](/pricing)."}],)"
                    R"("locale":"en","locales":["en","pl"],"version":1,"published_at":"2025-06-01T12:00:00Z"})"));
  // A course already begun. The same card appears under continue_learning, in the course list and
  // on the course's own page, and its last lesson is the one that resumes partway.
  const std::string card =
      R"({"slug":"aim","title":"Aim training","subtitle":"Crosshair placement and flicks.","level":"beginner",)"
      R"("instructor":"Ola","lesson_count":2,"duration_seconds":1260,"progress":{"completed":1,"total":2,"last_lesson_slug":"resume"}})";
  // The contrasting card: nothing completed, and no subtitle, instructor or last lesson, so the
  // page is also shown without the optional fields.
  const std::string fresh =
      R"({"slug":"nades","title":"Grenades on Mirage","level":"intermediate","lesson_count":12,"duration_seconds":5400,)"
      R"("progress":{"completed":0,"total":12}})";
  fake.set("GET", "/v1/content/courses",
           fakes::FakeResponse::json(200, R"({"continue_learning":[)" + card + R"(],"courses":[)" + card + "," + fresh + "]}"));
  fake.set("GET", "/v1/content/courses/aim",
           fakes::FakeResponse::json(
               200, R"({"card":)" + card +
                        R"(,"description":[{"id":"d","type":"paragraph","text":"Short lessons you can repeat before every match."}],)"
                        R"("outcomes":["Keep the crosshair at head height","Check angles in order"],"modules":)" +
                        programme() + R"(,"locale":"en"})"));
  // Two sources give the player a choice of quality; the single source below gives none.
  const std::string two = R"([{"quality":"720p","url":")" + service + R"(media/clip-720.mp4"},{"quality":"360p","url":")" +
                          service + R"(media/clip-360.mp4"}])";
  const std::string one = R"([{"quality":"720p","url":")" + service + R"(media/clip-720.mp4"}])";
  // The first lesson starts at 0 and has only a next neighbour.
  fake.set("GET", "/v1/content/courses/aim/lessons/clip",
           fakes::FakeResponse::json(200, lesson(kClip, "clip", "Placing the crosshair", 0, two,
                                                 R"(,"next":{"slug":"resume","title":"Holding an angle"})")));
  // The second starts 3 seconds into its 10 and has only a previous neighbour, so between them the
  // two lessons cover both ends of a course.
  fake.set("GET", "/v1/content/courses/aim/lessons/resume",
           fakes::FakeResponse::json(200, lesson(kResume, "resume", "Holding an angle", 3, one,
                                                 R"(,"prev":{"slug":"clip","title":"Placing the crosshair"})")));
  // Set before the server starts, so a save sent early already has its answer.
  answer_saves(fake, 200);

  // Declared before the vault and the state that use the folder, so it is destroyed after them.
  tovrin::fakes::files::TempDir folder;
  auto config = LauncherConfig::from_values(
      BuildValues{.api_url = service, .app_url = std::string_view("https://site.example"), .version = "0.0.1"});
  auto vault = std::make_shared<session::FileVault>("academy", folder.path());
  auto made =
      app::create_state(config, vault, std::make_shared<ports::NoOpener>(), std::make_shared<ports::NoUpdates>());
  if (!made) {
    std::fprintf(stderr, "no application state: %s\n", made.error().c_str());
    return 1;
  }
  // The state is taken out of the result only after the check above, as a failed result holds
  // none.
  AppState state = std::move(*made);
  // English is the only language offered, so the page texts do not depend on the machine's
  // settings.
  state.texts->set_locales(
      tovrin::i18n::Locales({{"en", "English", "en-GB", tovrin::i18n::LocaleStatus::Public, std::nullopt, 1}}));
  state.set_locale("en");
  state.setup->update([](setup::SetupFile& setup) { setup.later = true; });
  // The token must be stored before the server starts, or the first page could be asked for while
  // signed out.
  if (!state.session->store("token")) return 1;

  // Declared after the state and the fake service, so it is destroyed before them and its work
  // cannot outlive what it uses.
  Runtime runtime{Runtime::Options{.workers = 2, .blocking_threads = 4}};
  auto started = bridge::start(runtime, routes::build_router(state));
  if (!started) {
    std::fprintf(stderr, "the page server did not start\n");
    return 1;
  }
  const std::string boot = started->boot_url.substr(started->boot_url.find("/__boot/"));
  std::string line = "{\"base\":";
  // write_string appends the text with its quotes and escapes, so the pieces around it carry none.
  common::json::write_string(started->base_url, line);
  line += ",\"boot\":";
  common::json::write_string(boot, line);
  line += ",\"service\":";
  common::json::write_string(service, line);
  // The flush by endl matters: when the output is a pipe, the line would otherwise wait in the
  // buffer while the test waits for it.
  std::cout << line << "}" << std::endl;

  std::string command;
  // Each command is answered by exactly one flushed line, so a test can send one and read one. At
  // the end of input the loop ends, and leaving main takes down the server and the fake service.
  while (std::getline(std::cin, command)) {
    if (command == "saves") {
      std::string out = "[";
      for (const auto& r : fake.requests()) {
        // The fake records all its requests, page loads included, so the saves are picked out by
        // method and path.
        if (r.method != "PUT" || !r.path.ends_with("/progress")) continue;
        // A length above 1 means an entry already follows the opening bracket, so a comma is due.
        if (out.size() > 1) out += ',';
        out += "{\"path\":";
        common::json::write_string(r.path, out);
        out += ",\"body\":";
        // The body goes in as a JSON string, exactly as it was received, so the test parses it a
        // second time.
        common::json::write_string(r.body, out);
        out += '}';
      }
      std::cout << out << "]" << std::endl;
    } else if (command == "clear") {
      // This forgets every recorded request and not only the saves.
      fake.clear_requests();
      std::cout << "ok" << std::endl;
    } else if (command.starts_with("answer ")) {
      // "answer " is 7 characters long, so "answer 503" leaves "503". The rest must begin with a
      // number, since stoi throws otherwise.
      answer_saves(fake, std::stoi(command.substr(7)));
      std::cout << "ok" << std::endl;
    } else {
      // An unknown command is answered too, so the sender is not left waiting and the replies stay
      // in step.
      std::cout << "unknown" << std::endl;
    }
  }
  return 0;
}
