/*
 * Builds the course catalogue and the single-course page from the service's records, with the
 * card, button and programme helpers behind them. Both handlers take the player's page, ask the
 * service, fill a page model and render it. For a course, next_lesson() picks a lesson, action()
 * turns it into the main button and modules() opens the module that holds it. The picked lesson is
 * a pointer into the course record, so that record has to stay in place until both have used it.
 */
#include "core/routes/academy/academy.hpp"

#include "content/render.hpp"
#include "core/content/external_links.hpp"
#include "core/content/launcher_media.hpp"
#include "core/routes/academy/records.hpp"
#include "core/web/extractors.hpp"
#include "core/web/service.hpp"
#include "i18n/localizer.hpp"
#include "templates/academy/catalog.hpp"
#include "templates/academy/course.hpp"

namespace tovrin::core::routes::academy {

namespace records = tovrin::content;

std::string course_duration(const i18n::Localizer& l10n, std::uint32_t seconds) {
  // Widened to 64 bits so that adding 59 cannot wrap near the top of the 32-bit range. 3601
  // seconds become 61 minutes, shown as 1 hour and 1 minute; 0 seconds become 1 minute.
  const std::uint64_t minutes = std::max<std::uint64_t>(1, (std::uint64_t{seconds} + 59) / 60);
  if (minutes < 60) return l10n.tn("academy-duration-minutes", {{"minutes", minutes}});
  return l10n.tn("academy-duration-hours", {{"hours", minutes / 60}, {"minutes", minutes % 60}});
}

std::uint32_t progress_percent(std::uint32_t completed, std::uint32_t total) {
  if (total == 0) return 0;
  // The clamp keeps the result within 100, and the 64-bit product cannot overflow. 2 of 3 gives
  // 66, 5 of 3 gives 100.
  return static_cast<std::uint32_t>(std::uint64_t{std::min(completed, total)} * 100 / total);
}

// 65 seconds give "1:05"; the padding zero is added only when fewer than ten seconds are left
// over.
std::string lesson_duration(std::uint32_t seconds) {
  const auto rest = seconds % 60;
  return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

namespace {

// Having opened a lesson is enough, even with none completed. This decides both whether a card
// shows progress and which label the main button takes.
bool started(const records::CourseProgress& progress) {
  return progress.last_lesson_slug.has_value() || progress.completed > 0;
}

std::string course_href(const web::Lang& lang, std::string_view slug) {
  return lang.href("/dashboard/academy/" + std::string(slug));
}

}  // namespace

CardView CardView::make(const i18n::Localizer& l10n, const web::Lang& lang, const records::CourseCard& card) {
  CardView view;
  view.href = course_href(lang, card.slug);
  // The lesson slug is appended to the course link, which already carries the language prefix.
  view.resume_href = card.progress.last_lesson_slug ? view.href + "/" + *card.progress.last_lesson_slug : view.href;
  view.title = card.title;
  view.level = l10n.t(records::message_key(card.level));
  view.lessons = l10n.tn("academy-lesson-count", {{"count", card.lesson_count}});
  view.duration = course_duration(l10n, card.duration_seconds);
  view.subtitle = card.subtitle;
  if (card.cover) view.cover = "/media/" + card.cover->id.text();
  if (card.instructor) view.instructor = l10n.ts("academy-instructor", {{"name", *card.instructor}});
  // An unstarted course leaves progress unset instead of showing 0 percent.
  if (started(card.progress))
    view.progress = CardProgress{
        l10n.tn("academy-progress", {{"done", card.progress.completed}, {"total", card.progress.total}}),
        progress_percent(card.progress.completed, card.progress.total)};
  return view;
}

// One pass in programme order that remembers two fallbacks. With A done, B and C unfinished and C
// opened last, C is returned; were C done too, it would be B. The result points into course and is
// valid only while that record is kept unchanged.
const records::LessonSummary* next_lesson(const records::CourseDetail& course) {
  const records::LessonSummary* first = nullptr;
  const records::LessonSummary* unfinished = nullptr;
  const auto& last = course.card.progress.last_lesson_slug;
  for (const auto& module : course.modules)
    for (const auto& lesson : module.lessons) {
      if (!first) first = &lesson;
      if (lesson.completed) continue;
      // Reached only for unfinished lessons, so a finished last lesson gives way to the first
      // unfinished one.
      if (last && lesson.slug == *last) return &lesson;
      if (!unfinished) unfinished = &lesson;
    }
  return unfinished ? unfinished : first;
}

std::optional<Action> action(const records::CourseCard& card, const records::LessonSummary* next) {
  if (!next) return std::nullopt;
  // next_lesson() returns a completed lesson only when every lesson is done, so a finished course
  // offers the start label again.
  const bool start = next->completed || !started(card.progress);
  return Action{start ? "academy-start" : "academy-continue", "/dashboard/academy/" + card.slug + "/" + next->slug};
}

// The two ids are separate because the course page names a lesson to open but marks none, while
// the lesson page passes its own id for both.
std::vector<ModuleRow> modules(const web::Lang& lang, std::string_view course,
                               const std::vector<records::ModuleView>& modules, std::optional<common::Uuid> open,
                               std::optional<common::Uuid> current) {
  std::vector<ModuleRow> rows;
  rows.reserve(modules.size());
  bool any_open = false;
  const std::string base = course_href(lang, course) + "/";
  for (const auto& module : modules) {
    ModuleRow row{module.title, {}, false};
    row.lessons.reserve(module.lessons.size());
    for (const auto& lesson : module.lessons) {
      if (open && lesson.id == *open) row.open = true;
      LessonRow item{lesson.title, base + lesson.slug, std::nullopt, lesson.completed,
                     current && lesson.id == *current};
      if (lesson.duration_seconds) item.duration = lesson_duration(*lesson.duration_seconds);
      row.lessons.push_back(std::move(item));
    }
    any_open = any_open || row.open;
    rows.push_back(std::move(row));
  }
  // Reached when no lesson was named or no module holds it; a course without modules has no front
  // row to open.
  if (!any_open && !rows.empty()) rows.front().open = true;
  return rows;
}

Task<web::Page> catalog(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  auto listed = CO_TRY(co_await web::ask(state, &contract::ApiClient::courses<records::CourseCatalog>, page.context));
  const auto* item = dashboard::nav_item("academy");
  if (!item) co_return web::WebError::internal();
  // The page is handed over whole, so this has to come before its shell is moved into a model.
  if (listed.courses.empty()) co_return CO_TRY(dashboard::soon(std::move(page), *item));
  CatalogPage model;
  model.localizer = page.shell.lang.localizer;
  const auto& l10n = *model.localizer;
  for (const auto& card : listed.continue_learning)
    model.continuing.push_back(CardView::make(l10n, page.shell.lang, card));
  for (const auto& card : listed.courses) model.courses.push_back(CardView::make(l10n, page.shell.lang, card));
  model.nav_item = item;
  // Moved only after the cards are built, since they read page.shell.lang.
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  co_return CO_TRY(web::render_page<templates::academy::catalog>(model));
}

Task<web::Page> course(AppState& state, http::Request& request) {
  auto page = CO_TRY(co_await web::PlayerPage::from(state, request));
  std::string slug(request.param("course").value_or(""));
  auto detail =
      CO_TRY(co_await web::ask(state, &contract::ApiClient::course<records::CourseDetail>, page.context, std::move(slug)));
  const auto* item = dashboard::nav_item("academy");
  if (!item) co_return web::WebError::internal();
  // Refers into page.shell, so the shell may be moved only after the last use of lang.
  const auto& lang = page.shell.lang;
  CoursePage model;
  model.localizer = lang.localizer;
  const auto* next = next_lesson(detail);
  model.card = CardView::make(*model.localizer, lang, detail.card);
  // next is null for a course without lessons, which leaves the page without a main button.
  model.action = action(detail.card, next);
  if (model.action) model.action->href = lang.href(model.action->href);
  model.modules = academy::modules(lang, detail.card.slug, detail.modules,
                                   next ? std::optional(next->id) : std::nullopt, std::nullopt);
  const content::LauncherMedia media(detail.media);
  model.about = web::Html::trusted(
      content::external_links(records::render::render(detail.description, media), state.config->app_url));
  model.fallback = detail.locale != lang.code;
  model.outcomes = std::move(detail.outcomes);
  model.nav_item = item;
  model.shell = std::move(page.shell);
  model.me = std::move(page.me);
  co_return CO_TRY(web::render_page<templates::academy::course>(model));
}

}  // namespace tovrin::core::routes::academy
