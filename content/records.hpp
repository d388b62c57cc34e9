// The content service's records of help pages, media, the academy catalogue,
// courses and lessons, read strictly from whole answer bodies: a member named
// twice, a missing required member or a wrong kind makes the body unreadable.
#pragma once

#include "content/blocks.hpp"
#include "common/uuid.hpp"
#include "i18n/zone.hpp"

#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovrin::content {

using common::Uuid;

using UtcTime = i18n::zone::UtcTime;

// The order of the enumerators is tied to the text lists in records.cpp, for this enum and the two
// below.
enum class PageSection { Legal, Guide, Support };
enum class MediaKind { Image, Video };
// The numeric values also index the key array behind message_key, so they must run from 0 without
// gaps.
enum class CourseLevel { Beginner, Intermediate, Advanced };

std::string_view to_string(PageSection section);
std::string_view to_string(MediaKind kind);
std::string_view to_string(CourseLevel level);
// The message the academy pages show for a level ("academy-level-beginner" ...).
std::string_view message_key(CourseLevel level);

// The render namespace has a struct of the same name and members; inside that namespace the plain
// name means that one.
struct VideoSource {
  std::string quality;
  std::string url;
};

// Serves images and videos alike, with kind telling which. The optional members are not tied to
// kind by the type, so test them before use.
struct MediaRef {
  Uuid id;
  MediaKind kind = MediaKind::Image;
  std::optional<std::uint32_t> width;
  std::optional<std::uint32_t> height;
  std::string alt;
  std::optional<std::string> url;
  // Empty both when the body leaves the list out and when it sends an empty one.
  std::vector<VideoSource> sources;
  std::optional<std::uint32_t> duration_seconds;
};

struct PageTreeItem {
  std::string slug;
  std::string title;
  std::optional<std::string> summary;
  // A vector may be declared with its own, still incomplete element type, which lets the struct
  // contain itself by value.
  std::vector<PageTreeItem> children;
};

struct PageTree {
  PageSection section = PageSection::Guide;
  std::vector<PageTreeItem> pages;
};

struct ContentPage {
  PageSection section = PageSection::Guide;
  std::string slug;
  std::string title;
  std::optional<std::string> summary;
  std::vector<Block> blocks;
  std::vector<MediaRef> media;
  std::string locale;
  std::vector<std::string> locales;
  std::int32_t version = 0;
  UtcTime published_at;
};

struct CourseProgress {
  std::uint32_t completed = 0;
  // Can be 0, so test it before working out a share of completed lessons.
  std::uint32_t total = 0;
  std::optional<std::string> last_lesson_slug;
};

struct CourseCard {
  std::string slug;
  std::string title;
  std::optional<std::string> subtitle;
  CourseLevel level = CourseLevel::Beginner;
  std::optional<MediaRef> cover;
  std::optional<std::string> instructor;
  std::uint32_t lesson_count = 0;
  std::uint32_t duration_seconds = 0;
  CourseProgress progress;
};

struct CourseCatalog {
  // Separate copies of cards, not references into courses, so a change to one list does not reach
  // the other.
  std::vector<CourseCard> continue_learning;
  std::vector<CourseCard> courses;
};

struct LessonSummary {
  Uuid id;
  std::string slug;
  std::string title;
  // None means that no duration was given, which differs from a duration of 0.
  std::optional<std::uint32_t> duration_seconds;
  bool completed = false;
};

struct ModuleView {
  std::string title;
  std::vector<LessonSummary> lessons;
};

struct LessonLink {
  std::string slug;
  std::string title;
};

struct CourseDetail {
  CourseCard card;
  std::vector<Block> description;
  std::vector<std::string> outcomes;
  std::vector<ModuleView> modules;
  std::vector<MediaRef> media;
  std::string locale;
};

// Carries the course's slug, title and modules along with the lesson, so that the lesson can be
// shown without a CourseDetail.
struct LessonView {
  Uuid id;
  std::string course_slug;
  std::string course_title;
  std::string slug;
  std::string title;
  std::vector<Block> blocks;
  std::optional<MediaRef> video;
  std::vector<MediaRef> media;
  std::uint32_t position_seconds = 0;
  bool completed = false;
  // None when the body has null here or leaves the member out; the same holds for next.
  std::optional<LessonLink> prev;
  std::optional<LessonLink> next;
  std::vector<ModuleView> modules;
  std::string locale;
};

struct ProgressView {
  std::uint32_t position_seconds = 0;
  bool completed = false;
  CourseProgress course;
};

// The members are optional to keep "not given" apart from real values: a none completed is sent as
// null, not as false, and a none position not as 0.
struct ProgressRequest {
  std::optional<std::uint32_t> position_seconds;
  std::optional<bool> completed;
};

// Whole answer bodies: one JSON object, only white space around it.
std::expected<PageTree, Error> read_page_tree(std::string_view body);
// On failure the result holds only the error; no partly filled record is handed out.
std::expected<ContentPage, Error> read_content_page(std::string_view body);
std::expected<CourseCatalog, Error> read_course_catalog(std::string_view body);
std::expected<CourseDetail, Error> read_course_detail(std::string_view body);
std::expected<LessonView, Error> read_lesson_view(std::string_view body);
std::expected<ProgressView, Error> read_progress_view(std::string_view body);

// Compact JSON, both members always written, none as null.
std::string write_progress_request(const ProgressRequest& request);

}  // namespace tovrin::content
