// The content records as the service client reads and writes them: with
// the content library's own strict readers and writer. Included wherever a
// content call is made with these records.
#pragma once

#include <expected>
#include <string>
#include <string_view>

#include "contract/client/api_client.hpp"
#include "content/records.hpp"

namespace tovrin::contract::client {

namespace detail {
template <class T, auto Read>
struct ContentReader {
  static std::expected<T, std::string> read(std::string_view body) {
    auto value = Read(body);
    if (!value) return std::unexpected(std::move(value.error().message));
    return std::move(*value);
  }
};
}  // namespace detail

template <>
struct ContentCodec<::tovrin::content::PageTree> : detail::ContentReader<::tovrin::content::PageTree, &::tovrin::content::read_page_tree> {};
template <>
struct ContentCodec<::tovrin::content::ContentPage> : detail::ContentReader<::tovrin::content::ContentPage, &::tovrin::content::read_content_page> {};
template <>
struct ContentCodec<::tovrin::content::CourseCatalog>
    : detail::ContentReader<::tovrin::content::CourseCatalog, &::tovrin::content::read_course_catalog> {};
template <>
struct ContentCodec<::tovrin::content::CourseDetail>
    : detail::ContentReader<::tovrin::content::CourseDetail, &::tovrin::content::read_course_detail> {};
template <>
struct ContentCodec<::tovrin::content::LessonView> : detail::ContentReader<::tovrin::content::LessonView, &::tovrin::content::read_lesson_view> {};
template <>
struct ContentCodec<::tovrin::content::ProgressView>
    : detail::ContentReader<::tovrin::content::ProgressView, &::tovrin::content::read_progress_view> {};
template <>
struct ContentCodec<::tovrin::content::ProgressRequest> {
  static std::string write(const ::tovrin::content::ProgressRequest& body) { return ::tovrin::content::write_progress_request(body); }
};

}  // namespace tovrin::contract::client
