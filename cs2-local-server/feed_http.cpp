/*
 * Fetches small texts and whole files from release storage by HTTP. Both text() and file() turn a
 * name into an address with url(), set a head callback and a body sink that enforce the size
 * limit, and let perform() run the request. perform() follows redirects itself and has a second
 * thread watch for cancellation and silence. The callers then sort the outcome into a FetchError,
 * with cancellation tested first, so a cancelled fetch is never reported as offline.
 */
#include "cs2-local-server/feed_http.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <boost/url.hpp>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "common/utf8.hpp"
#include "contract/http/http.hpp"

namespace cs2_local_server::feed {
namespace {

namespace http = tovrin::contract::http;

FetchError other(std::string text) { return {FetchError::Kind::Other, {}, std::move(text)}; }

// Gives the length only for a header made of digits alone; stoull by itself would also take a sign
// or trailing text. A number too large for 64 bits throws and counts as not declared. That is no
// gap in the limit, since the body sinks count the bytes themselves.
std::optional<std::uint64_t> declared_length(const http::Response& r) {
  const std::string* v = r.header("content-length");
  if (!v || v->empty() || v->find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  try {
    return std::stoull(*v);
  } catch (...) {
    return std::nullopt;
  }
}

}  // namespace

std::optional<std::string> HttpFetch::base_for(std::string_view release, bool staging) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!release.empty() && space(release.front())) release.remove_prefix(1);
  while (!release.empty() && space(release.back())) release.remove_suffix(1);
  while (!release.empty() && release.back() == '/') release.remove_suffix(1);
  // The closing "/" matters to url(): resolving a name against an address without it would replace
  // the channel word instead of adding to it.
  std::string base = std::string(release) + "/plugins/" + (staging ? "nightly" : "stable") + "/";
  auto parsed = boost::urls::parse_absolute_uri(base);
  if (!parsed || (parsed->scheme() != "http" && parsed->scheme() != "https") || parsed->host().empty())
    return std::nullopt;
  return base;
}

HttpFetch::HttpFetch(std::string base, std::shared_ptr<const http::Client> client, std::function<bool()> cancelled)
    : base_(std::move(base)), client_(std::move(client)), cancelled_(std::move(cancelled)) {}

// Resolves the name as a relative reference, then checks where it ended up. With a base path of
// "/plugins/stable/", the name "../x" resolves to "/plugins/x" and fails the prefix test. A name
// starting with "//" can bring its own host, which is why the origin is compared as well as the
// path.
std::expected<std::string, std::string> HttpFetch::url(std::string_view name) const {
  const std::string refused = "not a path of release storage";
  auto base = boost::urls::parse_absolute_uri(base_);
  auto ref = boost::urls::parse_relative_ref(name);
  if (!base || !ref) return std::unexpected(refused);
  boost::urls::url out;
  if (!boost::urls::resolve(*base, *ref, out)) return std::unexpected(refused);
  out.normalize_path();
  if (out.scheme() != base->scheme() || out.host() != base->host() || out.port() != base->port() ||
      !std::string_view(out.path()).starts_with(base->path()))
    return std::unexpected(refused);
  return std::string(out.buffer());
}

struct HttpFetch::Outcome {
  std::expected<http::Response, tovrin::contract::client::TransportError> response;
  bool cancelled = false;
};

std::shared_ptr<const http::Client> HttpFetch::client_for(std::string_view version) {
  http::Settings settings;
  settings.user_agent = "qorva-launcher/" + std::string(version) + " (linux)";
  settings.connect_timeout = std::chrono::seconds(10);
  settings.timeout = std::chrono::milliseconds(0);
  // Bodies are left as sent, so the bytes counted against a limit and written to disk are those of
  // the transfer.
  settings.decode_content = false;
  // Redirects stay with perform(), which checks the origin of each one before following it.
  settings.max_redirects = 0;
  auto client = http::Client::create(std::move(settings));
  if (!client) return nullptr;
  return *client;
}

// Runs the request once per hop, each with its own abort and watcher. The wrapped body sink refers
// to locals of this call, so the request must not be used again after it returns.
HttpFetch::Outcome HttpFetch::perform(http::Request& request, std::string address) const {
  using Clock = std::chrono::steady_clock;
  // Silence is measured from the last bytes of the answer that came in.
  std::atomic<Clock::rep> last{Clock::now().time_since_epoch().count()};
  auto sink = std::move(request.body_sink);
  if (sink) {
    request.body_sink = [&last, &sink](const http::Response& head, std::string_view chunk) {
      last = Clock::now().time_since_epoch().count();
      return sink(head, chunk);
    };
  }
  // No overall limit: a slow download goes on while it receives something.
  request.timeout = std::chrono::milliseconds(0);
  auto base = boost::urls::parse_absolute_uri(base_);
  for (int hop = 0;; ++hop) {
    request.url = address;
    request.abort = std::make_shared<http::Abort>();
    std::mutex mutex;
    std::condition_variable wake;
    bool done = false;
    bool cancelled = false;
    // Each hop starts with a full silence allowance. After this only body chunks renew it, so
    // connecting and waiting for the head count as silence too.
    last = Clock::now().time_since_epoch().count();
    // Wakes every 100 ms, or at once when the request is over, and aborts the request on
    // cancellation or after too long a silence. It refers to locals of the loop body, so it has to
    // be joined before the hop ends.
    std::thread watcher([&] {
      std::unique_lock lock(mutex);
      while (!done) {
        wake.wait_for(lock, std::chrono::milliseconds(100));
        if (done) break;
        const bool stop = cancelled_ && cancelled_();
        const auto quiet = Clock::now() - Clock::time_point(Clock::duration(last.load()));
        if (stop || quiet > kStallLimit) {
          // Tells a cancellation from a stall, since both abort the request in the same way.
          cancelled = stop;
          request.abort->request();
          break;
        }
      }
    });
    auto response = client_->perform(request);
    {
      std::lock_guard lock(mutex);
      done = true;
    }
    wake.notify_all();
    watcher.join();
    // Asks once more, because a cancellation may come after the watcher's last look. Even a
    // complete answer is then given up.
    if (cancelled || (cancelled_ && cancelled_())) return {std::move(response), true};
    if (!response) return {std::move(response), false};
    const auto status = response->status;
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    const std::string* location = response->header("location");
    // Hops 0 to 4 may follow a redirect and hop 5 may not, so one fetch makes at most six
    // requests.
    if (!redirect || !location || hop >= kMaxRedirects || !base) return {std::move(response), false};
    auto from = boost::urls::parse_absolute_uri(address);
    auto ref = boost::urls::parse_uri_reference(*location);
    boost::urls::url next;
    if (!from || !ref || !boost::urls::resolve(*from, *ref, next)) return {std::move(response), false};
    // Compared with the base and not with the previous address. Only the origin has to match; the
    // path may leave the channel's folder.
    if (next.scheme() != base->scheme() || next.host() != base->host() || next.port() != base->port())
      return {std::move(response), false};
    address = std::string(next.buffer());
  }
}

std::expected<std::string, FetchError> HttpFetch::text(std::string_view name, std::uint64_t limit) {
  auto address = url(name);
  if (!address) return std::unexpected(other(address.error()));
  http::Request request;
  std::string body;
  bool too_big = false;
  request.on_head = [&](const http::Response& head) {
    // Error answers pass here whatever length they declare, so that the status is what gets
    // reported.
    if (head.status < 200 || head.status > 299) return true;
    if (auto n = declared_length(head); n && *n > limit) too_big = true;
    return !too_big;
  };
  request.body_sink = [&](const http::Response&, std::string_view chunk) {
    // The declared length may be missing or wrong, so the bytes are counted as well: with a limit
    // of 10 and 8 held, a chunk of 4 is refused before it is added.
    if (body.size() + chunk.size() > limit) too_big = true;
    if (too_big) return false;
    body.append(chunk);
    return true;
  };
  auto outcome = perform(request, *address);
  if (outcome.cancelled) return std::unexpected(other("cancelled"));
  auto& response = outcome.response;
  if (!response) return std::unexpected(FetchError{FetchError::Kind::Offline, {}, {}});
  if (response->status == 404) return std::unexpected(FetchError{FetchError::Kind::NotFound, {}, {}});
  if (response->status < 200 || response->status > 299)
    return std::unexpected(other("status " + std::to_string(response->status)));
  // Tested before body_error, so a body refused for its size is reported as too large even if the
  // transfer was also marked as broken.
  if (too_big) return std::unexpected(other("larger than its limit"));
  if (response->body_error) return std::unexpected(FetchError{FetchError::Kind::Offline, {}, {}});
  if (!common::is_valid_utf8(body)) return std::unexpected(other("not text"));
  return body;
}

std::expected<void, FetchError> HttpFetch::file(std::string_view name, const fs::path& destination, std::uint64_t limit) {
  auto address = url(name);
  if (!address) return std::unexpected(other(address.error()));
  // O_EXCL refuses an existing destination. That return comes before `finish`, so a file that was
  // already there is not removed.
  int fd = ::open(destination.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return std::unexpected(FetchError{FetchError::Kind::Io, std::error_code(errno, std::generic_category()), {}});
  http::Request request;
  std::uint64_t written = 0;
  bool too_big = false;
  std::error_code io;
  request.on_head = [&](const http::Response& head) {
    if (head.status < 200 || head.status > 299) return true;
    if (auto n = declared_length(head); n && *n > limit) too_big = true;
    return !too_big;
  };
  request.body_sink = [&](const http::Response&, std::string_view chunk) {
    if (written + chunk.size() > limit) too_big = true;
    if (too_big) return false;
    std::size_t done = 0;
    // write may take only part of a chunk: if it takes 1000 of 4096 bytes, the loop goes on with
    // the other 3096. An interrupted call is repeated.
    while (done < chunk.size()) {
      ssize_t w = ::write(fd, chunk.data() + done, chunk.size() - done);
      if (w < 0) {
        if (errno == EINTR) continue;
        io = std::error_code(errno, std::generic_category());
        return false;
      }
      done += static_cast<std::size_t>(w);
    }
    written += chunk.size();
    return true;
  };
  auto outcome = perform(request, *address);
  // Whatever failed after the file was made takes the file away again.
  auto finish = [&](std::expected<void, FetchError> result) -> std::expected<void, FetchError> {
    // Success is reported only after the data is flushed and the descriptor closed without error.
    // An earlier failure is kept and not replaced by one from these steps.
    if (result && ::fsync(fd) != 0) result = std::unexpected(FetchError{FetchError::Kind::Io, std::error_code(errno, std::generic_category()), {}});
    if (::close(fd) != 0 && result) result = std::unexpected(FetchError{FetchError::Kind::Io, std::error_code(errno, std::generic_category()), {}});
    if (!result) {
      std::error_code ignored;
      fs::remove(destination, ignored);
    }
    return result;
  };
  if (outcome.cancelled) return finish(std::unexpected(other("cancelled")));
  auto& response = outcome.response;
  if (!response) return finish(std::unexpected(FetchError{FetchError::Kind::Offline, {}, {}}));
  if (response->status == 404) return finish(std::unexpected(FetchError{FetchError::Kind::NotFound, {}, {}}));
  if (response->status < 200 || response->status > 299)
    return finish(std::unexpected(other("status " + std::to_string(response->status))));
  if (too_big) return finish(std::unexpected(other("larger than its limit")));
  // A disk error ends the transfer from this side, so it is tested before body_error, which would
  // report it as offline.
  if (io) return finish(std::unexpected(FetchError{FetchError::Kind::Io, io, {}}));
  if (response->body_error) return finish(std::unexpected(FetchError{FetchError::Kind::Offline, {}, {}}));
  return finish({});
}

}  // namespace cs2_local_server::feed
