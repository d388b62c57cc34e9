/*
 * Runs HTTP requests over libcurl and can cut them off from another thread. A Client keeps idle
 * easy handles and a shared DNS cache. For each request, perform takes a handle, sets its options
 * and blocks while curl calls back into an Exchange on its stack, which gathers status, headers
 * and body and notes why a transfer was stopped. Sockets are registered process-wide, so that an
 * Abort can shut the one its transfer uses. Failures before a complete head become a
 * TransportError; later ones come back as a response with body_error set.
 */
#include "contract/http/http.hpp"

#include <curl/curl.h>

#include <array>
#include <map>
#include <sys/socket.h>
#include <unistd.h>
#include <mutex>

#include "common/ascii.hpp"

namespace tovrin::contract::http {

using client::TransportError;

std::string_view method_name(Method method) {
  switch (method) {
    case Method::Get: return "GET";
    case Method::Post: return "POST";
    case Method::Put: return "PUT";
    case Method::Patch: return "PATCH";
    case Method::Delete: return "DELETE";
    case Method::Head: return "HEAD";
  }
  return "GET";
}

namespace {

void remove_all(std::string& text, std::string_view what) {
  // An empty needle matches at every position and erases nothing, so the loop below would not end.
  if (what.empty()) return;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
}

// Every socket of the client is opened and closed through here, so that an
// Abort shuts only a socket that is still open and still serves its transfer
// (never one whose number was handed out again).
struct Sockets {
  // Held during shutdown and close as well as for the map, so a descriptor cannot be closed and
  // its number reused between the lookup and the system call.
  std::mutex mutex;
  std::map<curl_socket_t, const Abort*> owner;  // the transfer it serves, if abortable

  // One registry for the whole process, because descriptor numbers are process-wide and an Abort
  // does not know which Client it serves.
  static Sockets& get() {
    static Sockets sockets;
    return sockets;
  }
  // Ties the socket to the abort; false when the abort was already requested.
  bool attach(curl_socket_t fd, const Abort* abort) {
    std::lock_guard lock(mutex);
    auto it = owner.find(fd);
    if (it != owner.end()) it->second = abort;
    // The owner is written before the flag is read, while Abort::request sets the flag before it
    // takes this lock. Whichever side comes first, either this returns false or shut finds the
    // socket; swapping either order would open a gap.
    return !abort->requested();
  }
  // Clears the tie but keeps the entry, since the connection may stay open in the handle for a
  // later request that a late abort must not hit.
  void release(const Abort* abort) {
    std::lock_guard lock(mutex);
    for (auto& [fd, who] : owner)
      if (who == abort) who = nullptr;
  }
  // Shuts the connection without closing the descriptor. Curl still owns it, sees the connection
  // end and closes it later through close_socket.
  void shut(const Abort* abort) {
    std::lock_guard lock(mutex);
    for (auto& [fd, who] : owner)
      if (who == abort) ::shutdown(fd, SHUT_RDWR);
  }
};

curl_socket_t open_socket(void*, curlsocktype, curl_sockaddr* address) {
  // SOCK_CLOEXEC is set at creation, so a program started by another thread at that moment cannot
  // inherit the socket.
  curl_socket_t fd = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
  if (fd == CURL_SOCKET_BAD) return fd;
  auto& sockets = Sockets::get();
  std::lock_guard lock(sockets.mutex);
  // Starts without an owner; on_socket_ready or on_progress ties it to a transfer.
  sockets.owner[fd] = nullptr;
  return fd;
}

int close_socket(void*, curl_socket_t fd) {
  auto& sockets = Sockets::get();
  std::lock_guard lock(sockets.mutex);
  // Erased before the close and under the same lock. After the close the number may belong to a
  // new socket, whose entry would then be the one erased.
  sockets.owner.erase(fd);
  return ::close(fd);
}

// State of one transfer, handed to the curl callbacks as their user pointer. It lives on the stack
// of perform, and its flags let perform tell its own stops apart from curl's failures.
struct Exchange {
  CURL* handle = nullptr;
  const Request* request = nullptr;
  const Abort* abort = nullptr;  // the request's, or the one its stop requests
  std::size_t max_body = 0;
  Response response;
  bool head_done = false;
  bool skipped = false;
  bool too_big = false;
  bool sink_stopped = false;
  bool head_stopped = false;
  bool following = false;  // a redirect's head is not the answer's
};

// Curl delivers one header line per call. Returning anything but size * count makes curl abort the
// transfer.
std::size_t on_header(char* data, std::size_t size, std::size_t count, void* user) {
  auto* x = static_cast<Exchange*>(user);
  std::string_view line(data, size * count);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.starts_with("HTTP/")) {
    // A new status line: an interim 1xx answer's headers are dropped.
    x->response.headers.clear();
    x->head_done = false;
    auto sp = line.find(' ');
    // Restarted for each status line, then built digit by digit: "HTTP/1.1 404 Not Found" gives 4,
    // 40, 404. Without a space it stays 0.
    x->response.status = 0;
    if (sp != std::string_view::npos) {
      for (std::size_t i = sp + 1; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i)
        x->response.status = static_cast<std::uint16_t>(x->response.status * 10 + (line[i] - '0'));
    }
    return size * count;
  }
  // The blank line ends a head, so this is where the head is judged.
  if (line.empty()) {
    const auto status = x->response.status;
    const bool redirect = status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
    // A redirect that curl will follow is not reported: on_head is not called and head_done stays
    // false. If the next hop fails, perform therefore returns an error and not the redirect.
    if (x->following && redirect && x->response.header("location")) return size * count;
    if (x->response.status >= 200) {
      // Set before on_head runs, so that a refusal there still yields a response with status and
      // headers.
      x->head_done = true;
      if (x->request->on_head && !x->request->on_head(x->response)) {
        x->head_stopped = true;
        return 0;
      }
    }
    return size * count;
  }
  auto colon = line.find(':');
  if (colon != std::string_view::npos) {
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    // Repeated headers are all kept in the order received; Response::header returns the first.
    x->response.headers.push_back({std::string(line.substr(0, colon)), std::string(value)});
  }
  return size * count;
}

// For a 2xx answer, skipping comes before the sink. Other statuses skip both and are buffered, so
// an error's body can be read even when the caller passed a sink.
std::size_t on_body(char* data, std::size_t size, std::size_t count, void* user) {
  auto* x = static_cast<Exchange*>(user);
  std::size_t n = size * count;
  if (x->request->skip_success_body && x->response.status >= 200 && x->response.status <= 299) {
    x->skipped = true;
    return CURL_WRITEFUNC_ERROR;
  }
  if (x->request->body_sink && x->response.status >= 200 && x->response.status <= 299) {
    if (!x->request->body_sink(x->response, std::string_view(data, n))) {
      x->sink_stopped = true;
      return CURL_WRITEFUNC_ERROR;
    }
    return n;
  }
  // Tested before the append, so the buffer does not grow past the limit. With a limit of 1000 and
  // 900 bytes held, 100 more fit and 101 stop the transfer. Bytes given to a sink are not counted.
  if (x->response.body.size() + n > x->max_body) {
    x->too_big = true;
    return CURL_WRITEFUNC_ERROR;
  }
  x->response.body.append(data, n);
  return n;
}

// Curl calls this repeatedly during a transfer; a nonzero return ends it.
int on_progress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
  auto* x = static_cast<Exchange*>(user);
  if (const Abort* abort = x->abort) {
    // A connection taken from the pool is tied to this transfer here.
    curl_socket_t fd = CURL_SOCKET_BAD;
    // Curl runs the socket-option callback only for new sockets, so a reused one gets its owner
    // here. Repeating this on later calls just writes the same owner again.
    if (curl_easy_getinfo(x->handle, CURLINFO_ACTIVESOCKET, &fd) == CURLE_OK && fd != CURL_SOCKET_BAD &&
        !Sockets::get().attach(fd, abort))
      return 1;
    // Covers the time when no socket is active yet, for instance during name resolution, where
    // there is nothing to shut.
    if (abort->requested()) return 1;
  }
  // An empty keep_going means carry on; it is tested first because calling an empty function would
  // throw.
  return x->request->keep_going && !x->request->keep_going() ? 1 : 0;
}

// Runs on a new socket before it connects, so an abort requested by then prevents the connection.
int on_socket_ready(void* user, curl_socket_t fd, curlsocktype) {
  auto* x = static_cast<Exchange*>(user);
  if (x->abort && !Sockets::get().attach(fd, x->abort)) return CURL_SOCKOPT_ERROR;
  return CURL_SOCKOPT_OK;
}

// Name lookup, proxy lookup and TLS failures count as Connect, since they happen before the
// request goes out. Builder and Body do not come from here; create and perform set them.
TransportError::Kind kind_of(CURLcode code) {
  switch (code) {
    case CURLE_OPERATION_TIMEDOUT: return TransportError::Kind::Timeout;
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
      return TransportError::Kind::Connect;
    default:
      return TransportError::Kind::Request;
  }
}

}  // namespace

void Abort::request() {
  // Only the first call goes on to shut sockets. The flag has to be raised before shut, because
  // attach relies on that order.
  if (requested_.exchange(true)) return;
  Sockets::get().shut(this);
}

// Easy handles kept between requests, each with the connections it keeps
// alive: a request takes the one used last, so it mostly finds its peer's
// connection open and skips the connect and the handle's set-up.
constexpr std::size_t kHandlesKept = 16;

// Owns the curl resources of a Client. Several threads may run perform on one Client: each takes
// its own easy handle, and the common parts are guarded by locks.
struct Client::Impl {
  Settings settings;
  CURLSH* share = nullptr;
  // One mutex for each kind of shared data, indexed by curl_lock_data, so curl can hold locks of
  // different kinds at once.
  std::array<std::mutex, CURL_LOCK_DATA_LAST> locks;
  std::mutex idle_lock;
  std::vector<CURL*> idle;

  static void lock(CURL*, curl_lock_data data, curl_lock_access, void* user) {
    static_cast<Impl*>(user)->locks[data].lock();
  }
  static void unlock(CURL*, curl_lock_data data, void* user) { static_cast<Impl*>(user)->locks[data].unlock(); }

  // A handle with every option at its default and its connections kept.
  CURL* take() {
    {
      std::lock_guard lock(idle_lock);
      if (!idle.empty()) {
        CURL* h = idle.back();
        idle.pop_back();
        // Clears options that still point to the previous perform's Exchange and header list,
        // while open connections stay with the handle.
        curl_easy_reset(h);
        return h;
      }
    }
    return curl_easy_init();
  }
  void give_back(CURL* h) {
    {
      std::lock_guard lock(idle_lock);
      // If 17 handles come back from parallel requests, 16 are kept and the last is cleaned up,
      // after the lock is released so that closing connections holds up nobody.
      if (idle.size() < kHandlesKept) {
        idle.push_back(h);
        return;
      }
    }
    curl_easy_cleanup(h);
  }

  // Handles go first, because curl refuses to free a share that handles still use. The mutexes are
  // members and outlive this body, so the lock callbacks still work during the cleanup.
  ~Impl() {
    for (CURL* h : idle) curl_easy_cleanup(h);
    if (share) curl_share_cleanup(share);
  }
};

Client::Client(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Client::~Client() = default;

const Settings& Client::settings() const { return impl_->settings; }

std::expected<std::shared_ptr<const Client>, TransportError> Client::create(Settings settings) {
  static std::once_flag once;
  static CURLcode init = CURLE_OK;
  // Global set-up runs once per process and its result is kept, so after a failure later calls
  // report the same error instead of trying again.
  std::call_once(once, [] { init = curl_global_init(CURL_GLOBAL_DEFAULT); });
  if (init != CURLE_OK)
    return std::unexpected(TransportError{TransportError::Kind::Builder, curl_easy_strerror(init)});
  auto impl = std::make_unique<Impl>();
  impl->settings = std::move(settings);
  impl->share = curl_share_init();
  if (!impl->share)
    return std::unexpected(TransportError{TransportError::Kind::Builder, "the HTTP client could not be built"});
  curl_share_setopt(impl->share, CURLSHOPT_LOCKFUNC, &Impl::lock);
  curl_share_setopt(impl->share, CURLSHOPT_UNLOCKFUNC, &Impl::unlock);
  // The Impl is on the heap, so this address stays valid when the unique_ptr is moved into the
  // Client below.
  curl_share_setopt(impl->share, CURLSHOPT_USERDATA, impl.get());
  curl_share_setopt(impl->share, CURLSHOPT_SHARE, CURL_LOCK_DATA_DNS);
  return std::shared_ptr<const Client>(new Client(std::move(impl)));
}

// The pointer leads into this response and ends with it. Names are compared without regard to
// case.
const std::string* Response::header(std::string_view name) const {
  for (const auto& h : headers)
    if (common::iequals(h.name, name)) return &h.value;
  return nullptr;
}

std::expected<Response, TransportError> Client::perform(const Request& request) const {
  const Settings& s = impl_->settings;
  // The error text lives on this stack frame only.
  auto give_back = [this](CURL* handle) {
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, nullptr);
    impl_->give_back(handle);
  };
  // Gives the handle back on each way out, early returns included. The deleter does not run for a
  // null handle.
  std::unique_ptr<CURL, decltype(give_back)> easy(impl_->take(), give_back);
  if (!easy) return std::unexpected(TransportError{TransportError::Kind::Builder, "the request could not be built"});
  CURL* h = easy.get();

  // A stop reaches the transfer as an abort does: its connection is shut.
  std::shared_ptr<Abort> abort = request.abort;
  // With only a stop token, a private Abort is made so that both ways of stopping share one path.
  // If the caller passed both, a stop requests the caller's own Abort.
  if (!abort && request.stop.stop_possible()) abort = std::make_shared<Abort>();
  struct Cut {
    Abort* abort;
    void operator()() const noexcept { abort->request(); }
  };
  std::optional<std::stop_callback<Cut>> cut;
  // If the stop was already requested, the callback runs right inside emplace, so the check below
  // sees it.
  if (request.stop.stop_possible()) cut.emplace(request.stop, Cut{abort.get()});
  // A connection kept from before would carry the request out ahead of the
  // first progress call, where an abort is first seen on it.
  if (abort && abort->requested())
    return std::unexpected(TransportError{TransportError::Kind::Request, "the request was stopped before it was sent"});

  Exchange x;
  x.handle = h;
  x.request = &request;
  x.abort = abort.get();
  x.max_body = s.max_body_bytes;

  std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> list(nullptr, &curl_slist_free_all);
  auto add = [&](const std::string& name, const std::string& value) {
    // An empty value needs curl's "Name;" form to be sent at all.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    // The append copies the line and returns the list's head. The old head is released first so
    // that it is not freed twice.
    list.reset(curl_slist_append(list.release(), line.c_str()));
  };
  for (const auto& hd : s.default_headers) add(hd.name, hd.value);
  // Request headers follow the defaults and do not replace them; a name present in both is in the
  // list twice.
  for (const auto& hd : request.headers) add(hd.name, hd.value);
  // Curl would add these on its own; the service is not meant to see them.
  list.reset(curl_slist_append(list.release(), "Expect:"));
  if (!request.body) list.reset(curl_slist_append(list.release(), "Content-Type:"));

  // Starts empty because failure uses the first byte to tell whether curl wrote a message.
  char error_text[CURL_ERROR_SIZE] = {0};
  curl_easy_setopt(h, CURLOPT_URL, request.url.c_str());
  curl_easy_setopt(h, CURLOPT_ERRORBUFFER, error_text);
  // Keeps curl from using signals for time limits, which would be unsafe with several threads.
  curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(h, CURLOPT_PROTOCOLS_STR, "http,https");
  if (s.max_redirects > 0) {
    x.following = true;
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(h, CURLOPT_MAXREDIRS, s.max_redirects);
    curl_easy_setopt(h, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  } else {
    curl_easy_setopt(h, CURLOPT_FOLLOWLOCATION, 0L);
  }
  curl_easy_setopt(h, CURLOPT_SHARE, impl_->share);
  // The request's own limit takes precedence over the client's. Curl reads 0 as no limit.
  curl_easy_setopt(h, CURLOPT_TIMEOUT_MS, static_cast<long>(request.timeout.value_or(s.timeout).count()));
  if (s.decode_content) curl_easy_setopt(h, CURLOPT_ACCEPT_ENCODING, "");
  if (!s.use_proxy) curl_easy_setopt(h, CURLOPT_PROXY, "");
  if (s.connect_timeout)
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(s.connect_timeout->count()));
  if (s.user_agent) curl_easy_setopt(h, CURLOPT_USERAGENT, s.user_agent->c_str());
  if (s.ca_file) curl_easy_setopt(h, CURLOPT_CAINFO, s.ca_file->c_str());
  curl_easy_setopt(h, CURLOPT_HTTPHEADER, list.get());
  curl_easy_setopt(h, CURLOPT_HEADERFUNCTION, &on_header);
  curl_easy_setopt(h, CURLOPT_HEADERDATA, &x);
  curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &on_body);
  curl_easy_setopt(h, CURLOPT_WRITEDATA, &x);
  curl_easy_setopt(h, CURLOPT_OPENSOCKETFUNCTION, &open_socket);
  curl_easy_setopt(h, CURLOPT_CLOSESOCKETFUNCTION, &close_socket);
  curl_easy_setopt(h, CURLOPT_SOCKOPTFUNCTION, &on_socket_ready);
  curl_easy_setopt(h, CURLOPT_SOCKOPTDATA, &x);
  // Curl leaves progress calls off by default; without this block neither keep_going nor an abort
  // on a reused connection would be noticed.
  if (request.keep_going || abort) {
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &on_progress);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, &x);
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
  }

  std::string method(method_name(request.method));
  switch (request.method) {
    case Method::Get:
      curl_easy_setopt(h, CURLOPT_HTTPGET, 1L);
      break;
    case Method::Head:
      // HEAD needs this option and not just the method word, or curl would wait for a body that
      // does not come.
      curl_easy_setopt(h, CURLOPT_NOBODY, 1L);
      break;
    default:
      curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, method.c_str());
      break;
  }
  if (request.body) {
    // Curl keeps this pointer without copying, so the request must stay unchanged until the
    // transfer ends. The explicit size below lets a body with zero bytes inside go out whole.
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, request.body->data());
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body->size()));
  } else if (request.method == Method::Post || request.method == Method::Put || request.method == Method::Patch) {
    curl_easy_setopt(h, CURLOPT_POSTFIELDS, "");
    // Size 0 makes the missing body explicit, so the request announces a length of zero. A DELETE
    // without a body is left as it is.
    curl_easy_setopt(h, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
  }

  CURLcode code = curl_easy_perform(h);
  // Destroying the callback waits for one that is running on another thread, so a stop cannot act
  // on this transfer afterwards.
  cut.reset();
  // The caller may still hold the Abort; untying it here keeps a later request from shutting a
  // connection that has gone back to the pool.
  if (abort) Sockets::get().release(abort.get());

  // Prefers curl's detailed message to the general one, then cuts the request's URL out of it.
  auto failure = [&](CURLcode c) {
    std::string text = error_text[0] ? std::string(error_text) : std::string(curl_easy_strerror(c));
    remove_all(text, request.url);
    return TransportError{kind_of(c), std::move(text)};
  };

  // A skipped body ends in a write error that on_body caused on purpose, so it counts as success.
  // A 204 without a body takes the CURLE_OK way.
  if (code == CURLE_OK || (code == CURLE_WRITE_ERROR && x.skipped)) {
    if (x.skipped) x.response.body.clear();
    return std::move(x.response);
  }
  if (!x.head_done) return std::unexpected(failure(code));
  // Our own stops are tested before curl's code, which would report them only as a general write
  // error.
  if (x.head_stopped) {
    x.response.body_error = TransportError{TransportError::Kind::Body, "the answer was refused after its head"};
  } else if (x.sink_stopped) {
    x.response.body_error = TransportError{TransportError::Kind::Body, "the answer body was refused"};
  } else if (x.too_big) {
    x.response.body_error = TransportError{TransportError::Kind::Body,
                                           "the answer body is larger than " + std::to_string(s.max_body_bytes) +
                                               " bytes"};
  } else {
    x.response.body_error = failure(code);
    // Once the head is in, any curl failure counts as Body: a time limit hit in mid-body is not
    // reported as Timeout, though its text is kept.
    x.response.body_error->kind = TransportError::Kind::Body;
  }
  // A partial body is dropped so that it cannot be taken for a whole one; status and headers
  // remain.
  x.response.body.clear();
  return std::move(x.response);
}

}  // namespace tovrin::contract::http
