/*
 * Reads and writes the content records through tables that pair JSON member names with struct
 * fields. A describe overload per type says which members are required, optional or defaulted, and
 * the enum overloads give the texts of the enumerators. The public readers all go through
 * read_body, which parses the body and then reads the one record asked for. The describe functions
 * have deduced return types, so they must stand before the code that uses them.
 */
#include "content/records.hpp"

#include "common/record.hpp"
#include "common/try.hpp"
#include "content/block_codec.hpp"

#include <array>

namespace tovrin::content {

using common::record::Tag;

// Only the texts are passed on, so they must stand in the order of the enumerators: "guide" is
// second, as Guide is. A new enumerator needs its text at the same place.
constexpr auto describe(Tag<PageSection>) {
  constexpr std::string_view kSections[] = {"legal", "guide", "support"};
  return common::record::enum_table<PageSection>(kSections);
}
constexpr auto describe(Tag<MediaKind>) {
  constexpr std::string_view kKinds[] = {"image", "video"};
  return common::record::enum_table<MediaKind>(kKinds);
}
// These texts are the JSON names; the message keys for the same levels are kept separately in
// message_key below.
constexpr auto describe(Tag<CourseLevel>) {
  constexpr std::string_view kLevels[] = {"beginner", "intermediate", "advanced"};
  return common::record::enum_table<CourseLevel>(kLevels);
}

// Lists marked dflt are empty when absent and refuse null; opt members are
// none when absent or null.
using common::record::dflt;
using common::record::opt;
using common::record::req;
using common::record::table;

constexpr auto describe(Tag<VideoSource>) {
  return table("VideoSource", req("quality", &VideoSource::quality), req("url", &VideoSource::url));
}

// Width, height, address and duration may each be missing on their own, so code that needs a pair,
// such as width with height, has to test both. The alternative text must be present.
constexpr auto describe(Tag<MediaRef>) {
  using M = MediaRef;
  return table("MediaRef", req("id", &M::id), req("kind", &M::kind), opt("width", &M::width),
               opt("height", &M::height), req("alt", &M::alt), opt("url", &M::url), dflt("sources", &M::sources),
               opt("duration_seconds", &M::duration_seconds));
}

// The table names its own type through children, so a tree of any depth is read by the same
// description. A leaf may leave children out.
constexpr auto describe(Tag<PageTreeItem>) {
  using I = PageTreeItem;
  return table("PageTreeItem", req("slug", &I::slug), req("title", &I::title), opt("summary", &I::summary),
               dflt("children", &I::children));
}

constexpr auto describe(Tag<PageTree>) {
  return table("PageTree", req("section", &PageTree::section), req("pages", &PageTree::pages));
}

// The blocks must be there even when the list is empty, whereas media may be left out, and a page
// without media then reads with an empty list.
constexpr auto describe(Tag<ContentPage>) {
  using P = ContentPage;
  return table("ContentPage", req("section", &P::section), req("slug", &P::slug), req("title", &P::title),
               opt("summary", &P::summary), req("blocks", &P::blocks), dflt("media", &P::media),
               req("locale", &P::locale), req("locales", &P::locales), req("version", &P::version),
               req("published_at", &P::published_at));
}

// A course without a last lesson still has its two counts; only the slug may be none.
constexpr auto describe(Tag<CourseProgress>) {
  using P = CourseProgress;
  return table("CourseProgress", req("completed", &P::completed), req("total", &P::total),
               opt("last_lesson_slug", &P::last_lesson_slug));
}

// The card holds a MediaRef and a CourseProgress, which are read by their own tables. The cover
// may be none, the progress may not.
constexpr auto describe(Tag<CourseCard>) {
  using C = CourseCard;
  return table("CourseCard", req("slug", &C::slug), req("title", &C::title), opt("subtitle", &C::subtitle),
               req("level", &C::level), opt("cover", &C::cover), opt("instructor", &C::instructor),
               req("lesson_count", &C::lesson_count), req("duration_seconds", &C::duration_seconds),
               req("progress", &C::progress));
}

constexpr auto describe(Tag<CourseCatalog>) {
  using C = CourseCatalog;
  return table("CourseCatalog", req("continue_learning", &C::continue_learning), req("courses", &C::courses));
}

constexpr auto describe(Tag<LessonSummary>) {
  using L = LessonSummary;
  return table("LessonSummary", req("id", &L::id), req("slug", &L::slug), req("title", &L::title),
               opt("duration_seconds", &L::duration_seconds), req("completed", &L::completed));
}

constexpr auto describe(Tag<ModuleView>) {
  return table("ModuleView", req("title", &ModuleView::title), req("lessons", &ModuleView::lessons));
}

constexpr auto describe(Tag<LessonLink>) {
  return table("LessonLink", req("slug", &LessonLink::slug), req("title", &LessonLink::title));
}

// The card is a nested object under "card"; its members are not mixed with those of the course.
constexpr auto describe(Tag<CourseDetail>) {
  using C = CourseDetail;
  return table("CourseDetail", req("card", &C::card), req("description", &C::description),
               req("outcomes", &C::outcomes), req("modules", &C::modules), dflt("media", &C::media),
               req("locale", &C::locale));
}

// prev and next may be none independently of each other, and so may the video. Position and
// completion are required, so a lesson not yet begun has to say 0 and false.
constexpr auto describe(Tag<LessonView>) {
  using L = LessonView;
  return table("LessonView", req("id", &L::id), req("course_slug", &L::course_slug),
               req("course_title", &L::course_title), req("slug", &L::slug), req("title", &L::title),
               req("blocks", &L::blocks), opt("video", &L::video), dflt("media", &L::media),
               req("position_seconds", &L::position_seconds), req("completed", &L::completed),
               opt("prev", &L::prev), opt("next", &L::next), req("modules", &L::modules),
               req("locale", &L::locale));
}

constexpr auto describe(Tag<ProgressView>) {
  using P = ProgressView;
  return table("ProgressView", req("position_seconds", &P::position_seconds), req("completed", &P::completed),
               req("course", &P::course));
}

// Both members always written, none as null.
constexpr auto describe(Tag<ProgressRequest>) {
  using P = ProgressRequest;
  return table("ProgressRequest", opt("position_seconds", &P::position_seconds), opt("completed", &P::completed));
}

namespace {

// A whole body that must hold one value of T.
template <typename T>
std::expected<T, Error> read_body(std::string_view body) {
  // A body that does not parse leaves here with the parser's error, turned into a content Error by
  // its implicit constructor.
  auto value = TRY(i18n::json::parse(body));
  // Runs only on a parsed value, so an error from here concerns the members of the record and not
  // the JSON syntax.
  return i18n::json::read_value<T>(value);
}

}  // namespace

// The texts come from the enum tables above, so reading and writing share one list of names.
std::string_view to_string(PageSection section) { return common::record::text_of(section); }
std::string_view to_string(MediaKind kind) { return common::record::text_of(kind); }
std::string_view to_string(CourseLevel level) { return common::record::text_of(level); }

std::string_view message_key(CourseLevel level) {
  static constexpr std::array<std::string_view, 3> kKeys{"academy-level-beginner", "academy-level-intermediate",
                                                          "academy-level-advanced"};
  // The level is used as an index: Intermediate is 1 and gives the second key. The keys must keep
  // the order of CourseLevel, and a value outside the enum would read past the array.
  return kKeys[static_cast<std::size_t>(level)];
}

// The type argument alone selects the table; the readers below differ in nothing else.
std::expected<PageTree, Error> read_page_tree(std::string_view body) { return read_body<PageTree>(body); }
std::expected<ContentPage, Error> read_content_page(std::string_view body) { return read_body<ContentPage>(body); }
std::expected<CourseCatalog, Error> read_course_catalog(std::string_view body) {
  return read_body<CourseCatalog>(body);
}
std::expected<CourseDetail, Error> read_course_detail(std::string_view body) {
  return read_body<CourseDetail>(body);
}
std::expected<LessonView, Error> read_lesson_view(std::string_view body) { return read_body<LessonView>(body); }
std::expected<ProgressView, Error> read_progress_view(std::string_view body) {
  return read_body<ProgressView>(body);
}

// A request with position 90 and no completed value gives position_seconds as 90 and completed as
// null.
std::string write_progress_request(const ProgressRequest& request) { return i18n::json::to_json(request); }

}  // namespace tovrin::content
