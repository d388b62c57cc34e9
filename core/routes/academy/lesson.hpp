// The lesson page with its video player, the player's sources endpoint and
// the progress endpoint that the player's saves and the completion form
// post to.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/uuid.hpp"
#include "content/records.hpp"
#include "contract/client/error.hpp"
#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/routes/academy/academy.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/html.hpp"
#include "core/web/lang.hpp"
#include "core/web/page.hpp"
#include "core/web/shell.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::academy {

inline constexpr std::string_view kLessonLogTarget = "tovrin_launcher_core::routes::academy::lesson";

struct LinkView {
  std::string href;
  std::string title;
};

struct PlayerView {
  std::vector<std::pair<std::string, std::string>> sources;  // quality, address
  std::string sources_url;
  std::string progress_url;
  std::optional<std::string> poster;
  std::optional<std::uint32_t> duration;
  common::Uuid lesson_id;
  std::uint32_t position = 0;
  bool completed = false;
};

struct LessonPage {
  web::Shell shell;
  contract::me::Me me;
  std::shared_ptr<const i18n::Localizer> localizer;
  std::string_view nav = "academy";
  std::string title;
  std::string course_title;
  std::string course_href;
  web::Html content;
  std::vector<ModuleRow> modules;
  std::string lesson_href;
  std::string progress_url;
  std::optional<PlayerView> player;
  std::optional<LinkView> prev;
  std::optional<LinkView> next;
  bool completed = false;
  bool fallback = false;
};

std::optional<LinkView> link(const web::Lang& lang, std::string_view course,
                             const std::optional<tovrin::content::LessonLink>& neighbour);
PlayerView player(const web::Lang& lang, const tovrin::content::LessonView& lesson,
                  const tovrin::content::MediaRef& video, std::string progress_url);
// The flash of a failed save: the problem's "error-" message when the page
// language has it, else "flash-error-lesson-progress".
std::string failure_key(const AppState& state, const contract::ClientError& error);

// The sources answer: {"sources":[{"quality":..,"url":..}],"poster":..|null}.
struct Source {
  std::string quality;
  std::string url;
};
struct Sources {
  std::vector<Source> sources;
  std::optional<std::string> poster;
};
Sources sources_of(const std::optional<tovrin::content::MediaRef>& video);
std::string to_json(const Sources& sources);

// A progress post's body; none when it does not read.
struct ProgressBody {
  std::optional<std::uint32_t> position_seconds;
  std::optional<bool> completed;
  std::optional<std::string> back;  // "return"
};
// Whether the Content-Type makes it a form post (else JSON).
bool is_form_post(std::optional<std::string_view> content_type);
std::optional<ProgressBody> read_json_progress(std::string_view body);
std::optional<ProgressBody> read_form_progress(std::string_view body);
// Where a form post goes back to: a safe path under "/dashboard/academy/",
// else "/dashboard/academy".
std::string return_path(const std::optional<std::string>& back);

// GET "/dashboard/academy/{course}/{lesson}", its ".../sources", and POST
// "/dashboard/academy-progress/{lesson_id}".
Task<web::Page> lesson(AppState& state, http::Request& request);
Task<web::Page> sources(AppState& state, http::Request& request);
Task<web::Page> progress(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::academy
