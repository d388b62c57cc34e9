/*
 * Shows a lesson, lists its video sources as JSON and saves the player's progress in it. lesson()
 * fills the page model from one service record, while sources() asks for the same record but
 * answers only with its video part. progress() takes either a form post or JSON: both are read
 * into one ProgressBody and saved by one request, but a form is answered with a flash message and
 * a redirect, and JSON with a bare status. The readers refuse a malformed body as a whole, so a
 * partly understood one is never saved.
 */
#include "core/routes/academy/lesson.hpp"

#include <limits>

#include "common/json.hpp"
#include "common/log.hpp"
#include "content/render.hpp"
#include "core/content/external_links.hpp"
#include "core/content/launcher_media.hpp"
#include "core/http/extract.hpp"
#include "core/routes/academy/records.hpp"
#include "core/state/flash.hpp"
#include "core/web/extractors.hpp"
#include "core/web/request.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/academy/lesson.hpp"

namespace tovrin::core::routes::academy {

namespace records = tovrin::content;
namespace json = common::json;

namespace {

constexpr std::string_view kFormType = "application/x-www-form-urlencoded";
constexpr std::string_view kAcademy = "/dashboard/academy";
// The trailing slash makes return_path() accept only paths below the academy; the bare academy
// path fails the prefix test but is the fallback anyway.
constexpr std::string_view kLessonsUnder = "/dashboard/academy/";

std::string lesson_path(std::string_view course, std::string_view slug) {
  return std::string(kLessonsUnder) + std::string(course) + "/" + std::string(slug);
}

// A value beyond 32 bits is refused, because the cast would wrap it: 4294967296 would be saved as
// position 0.
std::optional<std::uint32_t> whole_seconds(std::string_view digits) {
  const auto value = json::unsigned_of(digits);
  if (!value || *value > std::numeric_limits<std::uint32_t>::max()) return std::nullopt;
  return static_cast<std::uint32_t>(*value);
}

http::Response json_answer(int status, std::string body) {
  auto response = http::Response::text(status, std::move(body));
  response.headers.set("content-type", "application/json");
  return response;
}

}  // namespace

// A lesson with no neighbour on that side gives no link.
std::optional<LinkView> link(const web::Lang& lang, std::string_view course,
                             const std::optional<records::LessonLink>& neighbour) {
  if (!neighbour) return std::nullopt;
  return LinkView{lang.href(lesson_path(course, neighbour->slug)), neighbour->title};
}

// progress_url comes from the caller so that the player and the page model carry the same address.
PlayerView player(const web::Lang& lang, const records::LessonView& lesson, const records::MediaRef& video,
                  std::string progress_url) {
  PlayerView view;
  view.sources.reserve(video.sources.size());
  for (const auto& source : video.sources) view.sources.emplace_back(source.quality, source.url);
  view.sources_url = lang.href(lesson_path(lesson.course_slug, lesson.slug) + "/sources");
  view.progress_url = std::move(progress_url);
  view.poster = video.url;
  view.duration = video.duration_seconds;
  view.lesson_id = lesson.id;
  view.position = lesson.position_seconds;
  view.completed = lesson.completed;
  return view;
}

// An API error gets its own message only if the current language has a text for its code; other
// failures, and codes without a text, use the general key. The problem pointer is tested before it
// is read, as an error may come without one.
std::string failure_key(const AppState& state, const contract::ClientError& error) {
  constexpr std::string_view kFallback = "flash-error-lesson-progress";
  if (error.kind() != contract::ClientError::Kind::Api || !error.problem()) return std::string(kFallback);
  auto key = i18n::localizer::error_key(error.problem()->code);
  const auto lang = web::Lang::of(state);
  return lang.l10n().has(key) ? key : std::string(kFallback);
}

// A lesson without a video is not an error: it yields no sources and no poster, which to_json()
// writes as {"sources":[],"poster":null}.
Sources sources_of(const std::optional<records::MediaRef>& video) {
  Sources out;
  if (!video) return out;
  out.poster = video->url;
  out.sources.reserve(video->sources.size());
  for (const auto& source : video->sources) out.sources.push_back({source.quality, source.url});
  return out;
}

// Written by hand in a fixed member order. write_string() appends each text as a JSON string, so
// no quotes are added around it here, and a missing poster becomes null instead of being left out.
std::string to_json(const Sources& sources) {
  std::string out = "{\"sources\":[";
  for (std::size_t i = 0; i < sources.sources.size(); ++i) {
    if (i) out += ',';
    out += "{\"quality\":";
    json::write_string(sources.sources[i].quality, out);
    out += ",\"url\":";
    json::write_string(sources.sources[i].url, out);
    out += '}';
  }
  out += "],\"poster\":";
  if (sources.poster) json::write_string(*sources.poster, out);
  else out += "null";
  out += '}';
  return out;
}

// Matches by prefix, so a type followed by "; charset=UTF-8" still counts as a form. The
// comparison is case-sensitive, and a request without a content type is read as JSON.
bool is_form_post(std::optional<std::string_view> content_type) {
  return content_type && http::is_visible_ascii(*content_type) && content_type->starts_with(kFormType);
}

// Members with other names are ignored, and null means the same as leaving a member out. A known
// member of the wrong type refuses the whole body.
std::optional<ProgressBody> read_json_progress(std::string_view body) {
  // Refuses a member given twice and text after the value.
  auto doc = json::parse(body, json::Options{.repeats = json::Repeats::Refuse});
  if (!doc || !doc->is_object()) return std::nullopt;
  ProgressBody out;
  for (const auto& member : doc->members) {
    const auto& value = member.value;
    if (member.name == "position_seconds") {
      if (value.is_null()) continue;
      if (value.kind != json::Kind::Number) return std::nullopt;
      out.position_seconds = whole_seconds(value.text);
      // whole_seconds() also gives nothing for a number it cannot take; without this check such a
      // position would pass for one that was not sent.
      if (!out.position_seconds) return std::nullopt;
    } else if (member.name == "completed") {
      if (value.is_null()) continue;
      if (value.kind != json::Kind::Bool) return std::nullopt;
      out.completed = value.boolean;
    } else if (member.name == "return") {
      if (value.is_null()) continue;
      if (value.kind != json::Kind::String) return std::nullopt;
      out.back = value.text;
    }
  }
  return out;
}

// The form counterpart of read_json_progress(), with the same three names and other names ignored.
// Form values are all text, so numbers and booleans are checked by their spelling.
std::optional<ProgressBody> read_form_progress(std::string_view body) {
  auto pairs = http::parse_urlencoded(body);
  if (!pairs) return std::nullopt;
  ProgressBody out;
  // These record which names were seen. exchange() sets the flag and returns its old value, so the
  // second occurrence of a name refuses the body.
  bool position = false, completed = false, back = false;
  for (const auto& [name, value] : *pairs) {
    if (name == "position_seconds") {
      if (std::exchange(position, true)) return std::nullopt;
      std::string_view digits = value;
      // One leading plus is allowed: "+90" is read as 90, but "++90" still holds a plus and fails
      // the digit check below.
      if (digits.starts_with('+')) digits.remove_prefix(1);
      if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
      out.position_seconds = whole_seconds(digits);
      if (!out.position_seconds) return std::nullopt;
    } else if (name == "completed") {
      if (std::exchange(completed, true)) return std::nullopt;
      // Only these two spellings are accepted; "on" or "1" refuses the body.
      if (value == "true") out.completed = true;
      else if (value == "false") out.completed = false;
      else return std::nullopt;
    } else if (name == "return") {
      if (std::exchange(back, true)) return std::nullopt;
      out.back = value;
    }
  }
  return out;
}

// The path comes from the request, so it is used only if safe_back() accepts it and it lies below
// the academy. "/dashboard/academy/a/b" can be kept, while "/dashboard/guide" turns into the
// academy's front page.
std::string return_path(const std::optional<std::string>& back) {
  if (!back) return std::string(kAcademy);
  const auto safe = web::safe_back(*back);
  if (!safe || !safe->starts_with(kLessonsUnder)) return std::string(kAcademy);
  return std::string(*safe);
}

Task<web::Page> lesson(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto record = CO_TRY(co_await web::ask(state, &contract::ApiClient::lesson<records::LessonView>, page.context,
                                         std::string(request.param("course").value_or("")),
                                         std::string(request.param("lesson").value_or(""))));
  if (!dashboard::nav_item("academy")) co_return web::WebError::internal();
  // Refers into page.shell, which is why the shell is moved into the model only at the end.
  const auto& lang = page.shell.lang;
  LessonPage model;
  model.localizer = lang.localizer;
  // The lesson's own id serves twice: its module is opened and its row is marked as current.
  model.modules = modules(lang, record.course_slug, record.modules, record.id, record.id);
  const content::LauncherMedia media(record.media);
  model.content = web::Html::trusted(
      content::external_links(records::render::render(record.blocks, media), state.config->app_url));
  model.progress_url = lang.href("/dashboard/academy-progress/" + record.id.text());
  // Without a video the model has no player, though progress_url is still set for the rest of the
  // page.
  if (record.video) model.player = player(lang, record, *record.video, model.progress_url);
  model.course_href = lang.href(std::string(kLessonsUnder) + record.course_slug);
  model.lesson_href = lang.href(lesson_path(record.course_slug, record.slug));
  model.prev = link(lang, record.course_slug, record.prev);
  model.next = link(lang, record.course_slug, record.next);
  model.fallback = record.locale != lang.code;
  model.title = std::move(record.title);
  model.course_title = std::move(record.course_title);
  model.completed = record.completed;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  co_return CO_TRY(web::render_page<templates::academy::lesson>(model));
}

// Needs only the session, as the answer is data and no page shell is drawn.
Task<web::Page> sources(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  auto record = co_await web::ask(state, &contract::ApiClient::lesson<records::LessonView>, session.context,
                                  std::string(request.param("course").value_or("")),
                                  std::string(request.param("lesson").value_or("")));
  if (!record) {
    const auto status = record.error().status();
    const auto* problem = record.error().problem();
    // A refused or unknown lesson is answered in JSON with the service's status and problem code,
    // so that the caller can tell the cases apart. Any other failure is passed on as the error
    // itself.
    if (problem && status && (*status == 403 || *status == 404)) {
      std::string body = "{\"code\":";
      json::write_string(problem->code, body);
      body += '}';
      co_return json_answer(*status, std::move(body));
    }
    co_return record.error();
  }
  co_return json_answer(200, to_json(sources_of(record->video)));
}

// The session, the lesson id and the body are checked in that order, and nothing is sent to the
// service until all three hold.
Task<web::Page> progress(AppState& state, http::Request& request) {
  auto session = CO_TRY(co_await web::WebSession::from(state, request));
  const auto id = common::Uuid::parse_any(request.param("lesson_id").value_or(""));
  if (!id) co_return http::Response::empty(400);
  // Decides both how the body is read and how every later outcome but a passed-on error is
  // answered.
  const bool form = is_form_post(request.headers.get("content-type"));
  const auto body = form ? read_form_progress(request.body) : read_json_progress(request.body);
  if (!body) {
    // A form whose body could not be read has no return path either, so it goes to the academy's
    // front page.
    if (!form) co_return http::Response::empty(400);
    state.flash(web::Flash("flash-error-lesson-progress"));
    co_return http::Response::redirect(kAcademy);
  }
  // Worked out before saving because success and failure both send a form back there.
  const auto back = return_path(body->back);
  const records::ProgressRequest save{body->position_seconds, body->completed};
  auto saved = co_await web::ask(state, &contract::ApiClient::save_progress<records::ProgressView, records::ProgressRequest>,
                                 session.context, *id, save);
  if (saved) {
    if (!form) co_return http::Response::empty(204);
    state.flash(web::Flash("flash-lesson-completed"));
    co_return http::Response::redirect(back);
  }
  const auto& error = saved.error();
  // Statuses 401 and 426 leave as errors before the form and JSON paths part. Further down, a JSON
  // save of the position alone would answer them with 204 and hide them from the page.
  if (const auto status = error.status();
      error.kind() == contract::ClientError::Kind::Api && status && (*status == 401 || *status == 426))
    co_return error;
  common::log::debug(kLessonLogTarget, "lesson progress was not saved", {{"error", error.display()}});
  // An unset completed does not equal true, so a failed save of the position alone gets the same
  // 204 as a successful one.
  if (!form) {
    // A completion that did not reach the service is not answered as saved,
    // so that the page keeps the lesson open and tries again.
    co_return http::Response::empty(save.completed == true ? 502 : 204);
  }
  state.flash(web::Flash(failure_key(state, error)));
  co_return http::Response::redirect(back);
}

}  // namespace tovrin::core::routes::academy
