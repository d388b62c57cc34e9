// The request forms every area's calls are written in: a GET read as a
// record, a call with a JSON body read as a record, and a call with a JSON
// body and an empty answer. Included only by the client's own sources.
#pragma once

#include "common/try.hpp"
#include "contract/client/api_client.hpp"

namespace tovrin::contract::client {

template <class T>
std::expected<T, ClientError> ApiClient::get(const RequestContext& ctx, std::string_view path) const {
  return send_json<T>(TRY(request(http::Method::Get, path, ctx)));
}

template <class T, class B>
std::expected<T, ClientError> ApiClient::with_body(http::Method method, const RequestContext& ctx,
                                                   std::string_view path, const B& body) const {
  auto prepared = TRY(request(method, path, ctx));
  prepared.json_body(to_json(body));
  return send_json<T>(std::move(prepared));
}

template <class B>
std::expected<void, ClientError> ApiClient::empty_with_body(http::Method method, const RequestContext& ctx,
                                                            std::string_view path, const B& body) const {
  auto prepared = TRY(request(method, path, ctx));
  prepared.json_body(to_json(body));
  return send_empty(std::move(prepared));
}

}  // namespace tovrin::contract::client
