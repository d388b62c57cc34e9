// The academy area served by the page server's whole stack against the fake
// web service, signed in, in English, with a web-site address; and the
// service's content records written as the service sends them.
#pragma once

#include <string>
#include <string_view>

#include "core/tests/signed_in_pages.hpp"

namespace tovrin::core::routes::academy::testing {

inline bool has(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }
inline std::size_t count(const std::string& text, std::string_view part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

inline const std::string kLessonId = "0b7e4c1a-0000-4000-8000-000000000001";

class AcademyPages : public test_pages::SignedInPages {
 protected:
  AcademyPages() {
    english = true;
    app_url = "https://site.example/";
  }

  // A JSON post to the progress endpoint of the lesson.
  raw_http::Reply post_json(std::string_view body, std::string_view type = "application/json",
                            std::string_view id = kLessonId) const {
    return raw_http::send(port, "POST", "/dashboard/academy-progress/" + std::string(id),
                          {{"Host", host}, {"Cookie", cookie}, {"Content-Type", std::string(type)}}, body);
  }
};

// One content page of a help section: a paragraph of Markdown.
inline std::string article(std::string_view title, std::string_view text, std::string_view locale = "en",
                           std::string_view extra = "") {
  return R"({"section":"guide","slug":"s","title":")" + std::string(title) +
         R"(","blocks":[{"id":"p","type":"paragraph","text":")" + std::string(text) + R"("}],"locale":")" +
         std::string(locale) + R"(","locales":["pl"],"version":1,"published_at":"2025-06-01T12:00:00Z")" +
         std::string(extra) + "}";
}

// A course card with its progress.
inline std::string card(std::string_view slug, std::string_view extra = "", std::uint32_t seconds = 0,
                        std::string_view progress = R"({"completed":0,"total":3})") {
  return R"({"slug":")" + std::string(slug) + R"(","title":"Course )" + std::string(slug) +
         R"(","level":"beginner","lesson_count":3,"duration_seconds":)" + std::to_string(seconds) +
         R"(,"progress":)" + std::string(progress) + std::string(extra) + "}";
}

inline std::string lesson_summary(int n, std::string_view slug, bool done, std::string_view extra = "") {
  char id[37];
  std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012d", n);
  return R"({"id":")" + std::string(id) + R"(","slug":")" + std::string(slug) + R"(","title":"Lesson )" +
         std::string(slug) + R"(","completed":)" + (done ? "true" : "false") + std::string(extra) + "}";
}

}  // namespace tovrin::core::routes::academy::testing
