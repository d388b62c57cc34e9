// The academy's catalogue and course pages and what the lesson page shares
// with them: the course card, the lesson a course's main button leads to
// and that button, and the module programme with its lesson rows.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/uuid.hpp"
#include "content/records.hpp"
#include "contract/records/me.hpp"
#include "core/http/message.hpp"
#include "core/runtime/task.hpp"
#include "core/state/app_state.hpp"
#include "core/web/dashboard.hpp"
#include "core/web/html.hpp"
#include "core/web/lang.hpp"
#include "core/web/page.hpp"
#include "core/web/shell.hpp"

namespace tovrin::i18n {
class Localizer;
}

namespace tovrin::core::routes::academy {

struct CardProgress {
  std::string text;
  std::uint32_t percent = 0;  // 0 to 100
};

// One course card; every text final.
struct CardView {
  std::string href;
  std::string resume_href;  // the last lesson opened, else the course
  std::string title;
  std::string level;
  std::string lessons;
  std::string duration;
  std::optional<std::string> subtitle;
  std::optional<std::string> cover;
  std::optional<std::string> instructor;
  std::optional<CardProgress> progress;  // once the course is started

  static CardView make(const i18n::Localizer& l10n, const web::Lang& lang, const tovrin::content::CourseCard& card);
};

// Whole minutes rounded up, at least one: "N min" under an hour, else "H h M min".
std::string course_duration(const i18n::Localizer& l10n, std::uint32_t seconds);
// completed of total as a whole percentage, rounded down and at most 100;
// 0 when total is 0.
std::uint32_t progress_percent(std::uint32_t completed, std::uint32_t total);
// "m:ss", minutes without bound.
std::string lesson_duration(std::uint32_t seconds);

// The lesson a course's main button leads to: the last lesson opened while
// it is unfinished, else the first unfinished one, else the first; none
// without lessons.
const tovrin::content::LessonSummary* next_lesson(const tovrin::content::CourseDetail& course);

struct Action {
  std::string_view label;  // "academy-start" or "academy-continue"
  std::string href;        // without the language prefix
};
std::optional<Action> action(const tovrin::content::CourseCard& card, const tovrin::content::LessonSummary* next);

struct LessonRow {
  std::string title;
  std::string href;
  std::optional<std::string> duration;
  bool done = false;
  bool current = false;
};

struct ModuleRow {
  std::string title;
  std::vector<LessonRow> lessons;
  bool open = false;
};

// The programme: the modules holding the open lesson open (the first one
// when none holds it), the current lesson marked.
std::vector<ModuleRow> modules(const web::Lang& lang, std::string_view course,
                               const std::vector<tovrin::content::ModuleView>& modules,
                               std::optional<common::Uuid> open, std::optional<common::Uuid> current);

struct CatalogPage {
  web::Shell shell;
  contract::me::Me me;
  std::vector<CardView> continuing;
  std::vector<CardView> courses;
  std::shared_ptr<const i18n::Localizer> localizer;
  const dashboard::NavItem* nav_item = nullptr;
  std::string_view nav = "academy";
};

struct CoursePage {
  web::Shell shell;
  contract::me::Me me;
  std::shared_ptr<const i18n::Localizer> localizer;
  CardView card;
  std::vector<std::string> outcomes;
  web::Html about;
  std::vector<ModuleRow> modules;
  std::optional<Action> action;  // its link prefixed
  const dashboard::NavItem* nav_item = nullptr;
  std::string_view nav = "academy";
  bool fallback = false;
};

// GET "/dashboard/academy" and "/dashboard/academy/{course}".
Task<web::Page> catalog(AppState& state, http::Request& request);
Task<web::Page> course(AppState& state, http::Request& request);

}  // namespace tovrin::core::routes::academy
