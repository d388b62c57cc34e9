/*
 * Answers requests for embedded files by looking the path up in a table, with an empty 404 for
 * names it does not hold.
 */
#include "core/web/assets.hpp"

namespace tovrin::core::assets {

http::Response serve(const http::EmbeddedTable& files, std::string_view path) {
  while (path.starts_with('/')) path.remove_prefix(1);
  const auto file = files.get(path);
  if (!file) return http::Response::empty(404);
  http::Response response;
  response.status = 200;
  // The type of the name asked for; the table's own path differs only in "\".
  response.headers.set("content-type", std::string(http::content_type_for(path)));
  response.headers.set("cache-control", std::string(kCacheControl));
  response.body.assign(file->data);
  return response;
}

namespace {
// Takes the request by value, so the coroutine owns it for as long as it runs.
Task<http::Response> answer(const http::EmbeddedTable* files, http::Request request) {
  co_return serve(*files, request.param("path").value_or(""));
}
}  // namespace

// Stores only the table's address, so the table must outlive the handler and its running answers.
http::Handler handler(const http::EmbeddedTable& files) {
  return [files = &files](http::Request&& request) { return answer(files, std::move(request)); };
}

}  // namespace tovrin::core::assets
