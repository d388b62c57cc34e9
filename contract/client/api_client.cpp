/*
 * Builds HTTP requests against a base address, sends them, and turns the answers into values or
 * typed errors. A client is made once from a checked base and identity; its request step joins a
 * path to the base and adds the caller's context as headers, and the result can be extended before
 * it is sent. Header faults found while building are stored in the request and surface at sending.
 * Answers that are not accepted go through one decoder, which prefers the service's own problem
 * record and falls back to the bare status.
 */
#include "contract/client/api_client.hpp"

#include <algorithm>

#include <boost/url/parse.hpp>

#include "common/try.hpp"

namespace tovrin::contract::client {

namespace {

using http::Method;

// Refuses control characters, line breaks among them, but lets a tab through. Bytes from 0x80 up
// pass only if the caller allows them.
bool header_value_ok(std::string_view value, bool allow_high_bytes) {
  for (unsigned char c : value) {
    if (c == '\t') continue;
    if (c < 0x20 || c == 0x7F) return false;
    if (c >= 0x80 && !allow_high_bytes) return false;
  }
  return true;
}

// Reads the header as a whole number and gives nothing for other forms, such as a date. Outer
// blanks and one leading plus sign are dropped, so " +120 " is read as 120, while "+" alone or
// "1.5" gives nothing.
std::optional<std::uint64_t> retry_after_of(const http::Response& response) {
  const std::string* value = response.header("Retry-After");
  if (!value) return std::nullopt;
  for (unsigned char c : *value)
    if (c != '\t' && (c < 0x20 || c > 0x7E)) return std::nullopt;
  std::string_view v = *value;
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return std::nullopt;
  for (char c : v)
    if (c < '0' || c > '9') return std::nullopt;
  return detail::unsigned_of(v);
}

// RFC 3986 reference resolution on the encoded text; unlike a decoding
// normaliser it keeps escapes such as %2F inside a segment.
std::string remove_dot_segments(std::string_view in) {
  // Takes one segment at a time from the input. For "/v1/a/../b/./c" the output grows to "/v1/a",
  // the double dot cuts it back to "/v1", and "/b" and "/c" follow, giving "/v1/b/c".
  std::string out;
  while (!in.empty()) {
    if (in.starts_with("../")) in.remove_prefix(3);
    else if (in.starts_with("./")) in.remove_prefix(2);
    else if (in.starts_with("/./")) in.remove_prefix(2);
    else if (in == "/.") in = "/";
    else if (in.starts_with("/../") || in == "/..") {
      in = in.size() == 3 ? std::string_view("/") : in.substr(3);
      auto cut = out.rfind('/');
      // With nothing left to cut the output stays empty, so extra double dots stop at the root:
      // "/../x" becomes "/x".
      out.erase(cut == std::string::npos ? 0 : cut);
    } else if (in == "." || in == "..") {
      in = {};
    } else {
      // A leading slash belongs to the segment it opens, so the search starts after it. Starting
      // at 0 would find that same slash, take nothing and loop forever.
      auto next = in.find('/', in.front() == '/' ? 1 : 0);
      out.append(in.substr(0, next));
      in = next == std::string_view::npos ? std::string_view{} : in.substr(next);
    }
  }
  return out;
}

std::optional<std::string> resolve_reference(std::string_view base, std::string_view ref) {
  // A reference that is already absolute replaces the base entirely.
  if (boost::urls::parse_absolute_uri(ref)) return std::string(ref);
  auto b = boost::urls::parse_absolute_uri(base);
  if (!b) return std::nullopt;
  std::string origin = std::string(b->scheme()) + ":";
  if (ref.starts_with("//")) return origin + std::string(ref);
  origin += "//" + std::string(b->encoded_authority());
  // Dot segments are removed from the path alone, so the query is split off first and put back
  // unchanged.
  auto split = ref.find_first_of("?#");
  std::string_view ref_path = ref.substr(0, split);
  std::string_view ref_rest = split == std::string_view::npos ? std::string_view{} : ref.substr(split);
  std::string merged;
  if (ref_path.empty()) {
    merged = std::string(b->encoded_path());
  } else if (ref_path.front() == '/') {
    merged = std::string(ref_path);
  } else {
    std::string bp(b->encoded_path());
    auto slash = bp.rfind('/');
    // Keeps the base path up to its last slash: "/api/" with "v1/x" gives "/api/v1/x". A reference
    // that starts with a slash takes the branch above and drops the base path.
    merged = (slash == std::string::npos ? std::string("/") : bp.substr(0, slash + 1)) + std::string(ref_path);
  }
  return origin + remove_dot_segments(merged) + std::string(ref_rest);
}

}  // namespace

// Returns the request so that calls can be chained, which leaves no room for an error result. The
// first bad value is therefore kept as a fault, later ones do not replace it, and sending reports
// it before anything goes out.
PreparedRequest& PreparedRequest::header(std::string name, std::string value) {
  // No header may smuggle another line; the value itself never reaches a text.
  if (!fault_ && !header_value_ok(value, name == "Authorization" || name == "authorization"))
    fault_ = TransportError{TransportError::Kind::Builder, "builder error: a header value holds a character that "
                                                           "a header cannot carry"};
  request_.headers.push_back({std::move(name), std::move(value)});
  return *this;
}

// Adds a JSON content type unless one is set, comparing names without regard to case. It sees just
// the headers added so far, so a custom type must be set before this call or the request ends up
// with both.
PreparedRequest& PreparedRequest::json_body(std::string body) {
  bool has_type = false;
  for (const auto& h : request_.headers) {
    std::string lower = h.name;
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    has_type = has_type || lower == "content-type";
  }
  if (!has_type) request_.headers.push_back({"Content-Type", "application/json"});
  request_.body = std::move(body);
  return *this;
}

PreparedRequest& PreparedRequest::time_limit(std::chrono::milliseconds limit) {
  request_.timeout = limit;
  return *this;
}

// Falls back to the bare status when the body could not be received or does not read as a problem
// record. The retry time accompanies a decoded problem only.
ClientError decode_error(http::Response response) {
  auto status = response.status;
  auto retry_after = retry_after_of(response);
  if (response.body_error) return ClientError::unexpected_status(status);
  auto problem = read_body<Problem>(response.body);
  if (!problem) return ClientError::unexpected_status(status);
  return ClientError::api(status, std::move(*problem), retry_after);
}

std::expected<ApiClient, ClientError> ApiClient::build(std::string_view base, std::optional<std::string> internal_key,
                                                       std::optional<ClientIdentity> identity) {
  auto parsed = boost::urls::parse_absolute_uri(base);
  if (!parsed || !parsed->has_authority()) return std::unexpected(ClientError::invalid_base_url(std::string(base)));
  std::string path(parsed->encoded_path());
  // Joining drops whatever follows the last slash, so without this a base ending in "/api" would
  // lose that segment.
  if (!path.ends_with('/')) path += '/';
  std::string base_text = std::string(parsed->scheme()) + "://" + std::string(parsed->encoded_authority()) + path;
  if (parsed->has_query()) base_text += "?" + std::string(parsed->encoded_query());

  http::Settings settings;
  settings.timeout = kRequestTimeLimit;
  if (identity) {
    // The version goes into the user agent and the default headers, which do not pass through the
    // check in PreparedRequest::header, so it is checked here.
    if (!header_value_ok(identity->version, true))
      return std::unexpected(ClientError::invalid_base_url(identity->version));
    if (!identity->app) {
      settings.user_agent = "TovrinLauncher/" + identity->version + " (linux)";
      settings.default_headers.push_back({"x-launcher-version", identity->version});
    } else {
      static constexpr const char* kWords[] = {"launcher", "editor", "gameserver"};
      // The enum value is the index, so the words must stay in the order of the ClientApp values
      // and grow with them.
      std::string word = kWords[static_cast<int>(*identity->app)];
      settings.user_agent = "qorva-" + word + "/" + identity->version + " (linux)";
      settings.default_headers.push_back({"x-client-app", word});
      // The launcher sends its version under both names; the other apps send x-client-version
      // alone.
      if (*identity->app == ClientApp::launcher)
        settings.default_headers.push_back({"x-launcher-version", identity->version});
      settings.default_headers.push_back({"x-client-version", identity->version});
    }
  }
  auto http = http::Client::create(std::move(settings));
  if (!http) return std::unexpected(ClientError::transport(std::move(http.error())));

  ApiClient client;
  client.http_ = std::move(*http);
  client.base_ = std::move(base_text);
  client.internal_key_ = std::move(internal_key);
  return client;
}

// Has no internal key and names no app, so build takes the branch that sends just
// x-launcher-version.
std::expected<ApiClient, ClientError> ApiClient::public_client(std::string_view base, std::string_view version) {
  return build(base, std::nullopt, ClientIdentity{std::nullopt, std::string(version)});
}

// Leaves this client unchanged; requests made from the copy start with the new limit, which
// PreparedRequest::time_limit can still replace.
ApiClient ApiClient::with_time_limit(std::chrono::milliseconds limit) const {
  ApiClient copy = *this;
  copy.time_limit_ = limit;
  return copy;
}

std::expected<PreparedRequest, ClientError> ApiClient::request(http::Method method, std::string_view path,
                                                               const RequestContext& ctx) const {
  auto ref = boost::urls::parse_uri_reference(path);
  if (!ref) return std::unexpected(ClientError::invalid_base_url(std::string(path)));
  auto joined = resolve_reference(base_, path);
  // An absolute URI cannot hold a fragment, so a path with "#" in it is refused here even though
  // it parsed as a reference above.
  if (!joined || !boost::urls::parse_absolute_uri(*joined))
    return std::unexpected(ClientError::invalid_base_url(std::string(path)));

  PreparedRequest prepared;
  prepared.request_.method = method;
  prepared.request_.url = std::move(*joined);
  prepared.request_.timeout = time_limit_;
  prepared.request_.abort = ctx.abort;
  prepared.request_.stop = ctx.stop;
  // Values go through the checking setter, so a bad one does not fail this call; the request comes
  // back with its fault set and sending refuses it.
  if (internal_key_) prepared.header("x-internal-key", *internal_key_);
  if (ctx.token) prepared.header("Authorization", "Bearer " + *ctx.token);
  if (ctx.client_ip) prepared.header("x-client-ip", *ctx.client_ip);
  if (ctx.client_user_agent) prepared.header("x-client-user-agent", *ctx.client_user_agent);
  if (ctx.request_id) prepared.header("x-request-id", *ctx.request_id);
  if (ctx.accept_language) prepared.header("accept-language", *ctx.accept_language);
  if (ctx.visitor_country) prepared.header("x-visitor-country", *ctx.visitor_country);
  return prepared;
}

std::expected<http::Response, ClientError> ApiClient::send(PreparedRequest request) const {
  if (request.fault_) return std::unexpected(ClientError::transport(std::move(*request.fault_)));
  auto response = http_->perform(request.request_);
  if (!response) return std::unexpected(ClientError::transport(std::move(response.error())));
  return std::move(*response);
}

std::expected<void, ClientError> ApiClient::send_empty(PreparedRequest request) const {
  // Must be set before sending, since it tells the transport that a success body is not wanted.
  // Error bodies are still needed for decoding.
  request.request_.skip_success_body = true;
  auto response = TRY(send(std::move(request)));
  if (response.status >= 200 && response.status <= 299) return {};
  return std::unexpected(decode_error(std::move(response)));
}

// Expects a redirect and returns its target without following it. A success status is an error
// here, because it carries no address; the remaining statuses are decoded as problems.
std::expected<std::string, ClientError> ApiClient::content_media_url(const RequestContext& ctx, const Uuid& id) const {
  auto response = TRY(send(TRY(request(http::Method::Get, "v1/content/media/" + id.text(), ctx))));
  if (response.status >= 300 && response.status <= 399) {
    const std::string* location = response.header("location");
    // A missing header and a value with characters outside tab and printable ASCII end the same
    // way, as an unexpected status.
    const bool visible = location && std::all_of(location->begin(), location->end(), [](char c) {
      return c == '\t' || (static_cast<unsigned char>(c) >= 32 && static_cast<unsigned char>(c) <= 126);
    });
    if (!visible) return std::unexpected(ClientError::unexpected_status(response.status));
    return *location;
  }
  if (response.status >= 200 && response.status <= 299)
    return std::unexpected(ClientError::unexpected_status(response.status));
  return std::unexpected(decode_error(std::move(response)));
}

std::expected<void, ClientError> ApiClient::empty(http::Method method, const RequestContext& ctx,
                                                  std::string_view path) const {
  return send_empty(TRY(request(method, path, ctx)));
}

}  // namespace tovrin::contract::client
