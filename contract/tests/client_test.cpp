/*
 * Checks the API client and the HTTP layer below it against fake services on this machine:
 * headers, path and query encoding, error kinds, time limits, stops, uploads and redirects. Most
 * tests install an answer, make a call and then look at what the fake recorded; tests of local
 * refusals expect that record to stay empty. Errors fall into three main kinds: Api when the body
 * is a readable problem, UnexpectedStatus when it is not, and Transport when a transfer fails or a
 * success body does not read. The DecodeError and Paths tests call the functions directly, without
 * a service.
 */
#include "contract/client/api_client.hpp"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <filesystem>
#include <chrono>
#include <functional>
#include <stop_token>
#include <thread>
#include <vector>

#include "contract/http/http.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/waits.hpp"

namespace {

using namespace tovrin::contract;
using client::ApiClient;
using client::ClientError;
using client::RequestContext;
using client::StorageFailure;
using tovrin::fakes::FakeResponse;
using tovrin::fakes::FakeWebService;

// Carries no locale, which one test relies on.
constexpr const char* kMe =
    R"({"id":"6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f","display_name":"Ola","has_password":true,)"
    R"("steam":{"steam_id64":"76561198000000000","nickname":"ola"}})";

// gtest builds a new fixture for each test, so neither answers nor recorded requests carry over.
class Client : public ::testing::Test {
 protected:
  // Must stay declared before api, whose initialiser asks it for the address. Destruction runs in
  // reverse, so the client goes before its service.
  FakeWebService fake;
  ApiClient api = ApiClient::public_client(fake.base_url(), "1.4.0").value();
};

TEST_F(Client, me_requests_v1_me_with_identity_and_context_headers) {
  fake.set("GET", "/v1/me", FakeResponse::json(200, kMe));
  // Filled by position: token, client address, client user agent, request id, language, country.
  // The header order checked below follows the same sequence.
  RequestContext ctx{"tok-1", "10.0.0.1", "Browser/1", "req-9", "de", "PL"};
  auto me = api.me(ctx);
  ASSERT_TRUE(me) << me.error().display();
  EXPECT_EQ(me->display_name, "Ola");
  // The answer has no locale and the request asked for "de", so "pl" comes from neither of them.
  EXPECT_EQ(me->locale, "pl");

  auto seen = fake.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].path, "/v1/me");
  // The client's own identity; the caller's "Browser/1" travels apart from it in
  // x-client-user-agent.
  EXPECT_EQ(seen[0].header("User-Agent"), "TovrinLauncher/1.4.0 (linux)");
  EXPECT_EQ(seen[0].header("x-launcher-version"), "1.4.0");
  EXPECT_EQ(seen[0].header("authorization"), "Bearer tok-1");
  // These two belong to the editor identity; a later test checks the reverse.
  EXPECT_FALSE(seen[0].header("x-client-app"));
  EXPECT_FALSE(seen[0].header("x-client-version"));
  std::vector<std::string> order;
  // Keeps only the headers the client adds itself, in sending order, and skips those of the HTTP
  // library such as Host. The comparison here is case-sensitive, so "Authorization" must match as
  // sent.
  for (const auto& [name, value] : seen[0].headers)
    if (name.starts_with("x-") || name == "Authorization" || name == "accept-language") order.push_back(name);
  EXPECT_EQ(order, (std::vector<std::string>{"x-launcher-version", "Authorization", "x-client-ip",
                                             "x-client-user-agent", "x-request-id", "accept-language",
                                             "x-visitor-country"}));
}

// Eight threads each make four calls on their own copy of the client, so 32 must succeed and 32
// must arrive.
TEST_F(Client, clones_share_one_client_across_threads) {
  fake.set("GET", "/v1/me", FakeResponse::json(200, kMe));
  std::vector<std::thread> threads;
  std::atomic<int> ok{0};
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([copy = api, &ok] {
      // The lambda is not mutable, so its copy is const and me() has to be callable on a const
      // client.
      for (int j = 0; j < 4; ++j)
        if (copy.me({}).has_value()) ++ok;
    });
  // The count is final only after every thread has ended, and a std::thread destroyed while
  // joinable ends the program.
  for (auto& t : threads) t.join();
  EXPECT_EQ(ok.load(), 32);
  EXPECT_EQ(fake.requests().size(), 32u);
}

TEST_F(Client, a_path_that_does_not_join_sends_nothing) {
  // The space keeps the path from forming a URL; the error quotes the path as it was passed.
  auto bad = api.request(http::Method::Get, "v1/a b", {});
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().display(), "invalid API URL `v1/a b`");
  EXPECT_EQ(support::channel_of_build("staging"), support::SupportChannel::nightly);
}

TEST_F(Client, an_empty_context_sends_only_the_default_headers) {
  fake.set("GET", "/v1/me", FakeResponse::json(200, kMe));
  ASSERT_TRUE(api.me({}));
  auto seen = fake.requests().at(0);
  // Unset values must leave the header out, not send it empty.
  EXPECT_FALSE(seen.header("authorization"));
  EXPECT_FALSE(seen.header("x-request-id"));
  EXPECT_FALSE(seen.header("content-type"));
}

TEST_F(Client, editor_identity_sends_its_own_headers) {
  fake.set("GET", "/v1/me", FakeResponse::json(200, kMe));
  // build takes the internal key and the identity that public_client does without; the key goes
  // out as x-internal-key.
  auto editor = ApiClient::build(fake.base_url(), "key-1", client::ClientIdentity{client::ClientApp::editor, "1.4.0"});
  ASSERT_TRUE(editor);
  ASSERT_TRUE(editor->me({}));
  auto seen = fake.requests().at(0);
  EXPECT_EQ(seen.header("user-agent"), "qorva-editor/1.4.0 (linux)");
  EXPECT_EQ(seen.header("x-client-app"), "editor");
  EXPECT_EQ(seen.header("x-client-version"), "1.4.0");
  EXPECT_EQ(seen.header("x-internal-key"), "key-1");
  // Each identity sends its own version header and not the other's.
  EXPECT_FALSE(seen.header("x-launcher-version"));
}

TEST_F(Client, base_paths_join_beneath_the_base) {
  fake.set("GET", "/api/v1/me", FakeResponse::json(200, kMe));
  // The base is given without a closing slash. The client adds one, so v1/me lands beneath /api;
  // plain URL resolution would otherwise replace the last segment and ask for /v1/me.
  auto under_api = ApiClient::public_client("http://127.0.0.1:" + std::to_string(fake.port()) + "/api", "1");
  ASSERT_TRUE(under_api);
  EXPECT_EQ(under_api->base(), "http://127.0.0.1:" + std::to_string(fake.port()) + "/api/");
  ASSERT_TRUE(under_api->me({}));
  auto bare = ApiClient::public_client("http://127.0.0.1:" + std::to_string(fake.port()), "1");
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->base(), "http://127.0.0.1:" + std::to_string(fake.port()) + "/");

  auto bad = ApiClient::public_client("not a url", "1");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().display(), "invalid API URL `not a url`");
  // The version goes into headers, so a line break in it is refused when the client is built. The
  // error kind is InvalidBaseUrl although the address is fine.
  auto bad_version = ApiClient::public_client(fake.base_url(), "1\n2");
  ASSERT_FALSE(bad_version);
  EXPECT_EQ(bad_version.error().kind(), ClientError::Kind::InvalidBaseUrl);
}

// The date form gives no delay but must not spoil the rest: the answer is still an Api error with
// its status and code.
TEST_F(Client, retry_after_is_read_in_its_seconds_form_only) {
  struct Row {
    const char* value;
    std::optional<std::uint64_t> seconds;
  };
  for (Row row : {Row{"120", 120}, Row{"+7", 7}, Row{"Wed, 21 Oct 2026 07:28:00 GMT", std::nullopt}}) {
    // Setting the same method and path again replaces the previous answer.
    fake.set("GET", "/v1/me",
             FakeResponse::problem(503, "service.unavailable", "Unavailable").with_header("Retry-After", row.value));
    auto me = api.me({});
    ASSERT_FALSE(me);
    ASSERT_EQ(me.error().kind(), ClientError::Kind::Api) << row.value;
    EXPECT_EQ(me.error().status(), 503);
    EXPECT_EQ(me.error().retry_after(), row.seconds) << row.value;
    // The text names the status and the code, not the title.
    EXPECT_EQ(me.error().display(), "API returned 503: service.unavailable");
  }
}

// The client's ends of connections to a port: sockets whose peer is it.
std::vector<int> sockets_to(std::uint16_t port) {
  std::vector<int> out;
  // Each entry's name is the number of an open descriptor. The listing's own directory handle is
  // among them and drops out below.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    int fd = std::stoi(entry.path().filename().string());
    sockaddr_in peer{};
    // Read and written by getpeername, so it has to start at the full size for every descriptor.
    socklen_t size = sizeof peer;
    // The call fails for anything that is not a connected socket. The fake runs in this same
    // process, but the peer of its end is the client's port, so only the client's end matches. The
    // port is in network byte order: without ntohs 8080 would read as 36895 on a little-endian
    // machine.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &size) == 0 && peer.sin_family == AF_INET &&
        ntohs(peer.sin_port) == port)
      out.push_back(fd);
  }
  return out;
}

TEST_F(Client, connections_are_not_inherited_by_started_programs) {
  fake.set("GET", "/v1/me", FakeResponse::json(200, kMe));
  auto http = http::Client::create({}).value();
  http::Request request;
  request.url = fake.base_url() + "v1/me";
  std::vector<int> seen;
  std::vector<int> inherited;
  // Runs while the answer is arriving, when the connection is certain to be open; after perform
  // returns it may be gone.
  request.body_sink = [&](const http::Response&, std::string_view) {
    for (int fd : sockets_to(fake.port())) {
      seen.push_back(fd);
      // FD_CLOEXEC makes the kernel close the descriptor when another program is started; without
      // it the program would inherit the connection.
      if (!(::fcntl(fd, F_GETFD) & FD_CLOEXEC)) inherited.push_back(fd);
    }
    return true;
  };
  ASSERT_TRUE(http->perform(request));
  // Without this check the next one would pass even if no socket had been found.
  EXPECT_FALSE(seen.empty());
  EXPECT_TRUE(inherited.empty());
}

TEST(DecodeError, retry_after_values) {
  struct Row {
    std::string value;
    std::optional<std::uint64_t> seconds;
  };
  // Blanks around the number and a leading plus are accepted; a minus, a fraction, a unit, a lone
  // sign, an empty value and non-ASCII bytes are not. The last two rows mark the 64-bit edge:
  // 18446744073709551615 is read, one more gives nothing instead of wrapping to 0.
  const Row rows[] = {{"120", 120},      {" \t120 ", 120}, {"+120", 120}, {"0", 0},        {"-1", std::nullopt},
                      {"1.5", std::nullopt}, {"120s", std::nullopt}, {"+", std::nullopt}, {"", std::nullopt},
                      {"12\x80", std::nullopt}, {"18446744073709551616", std::nullopt},
                      {"18446744073709551615", 18446744073709551615ull}};
  for (const auto& row : rows) {
    http::Response r;
    r.status = 429;
    // The first header decides even when it cannot be read: for "-1" the result is none and not
    // the 5 of the second.
    r.headers = {{"retry-after", row.value}, {"Retry-After", "5"}};
    // A complete problem body, because the check below needs the Api kind.
    r.body = R"({"title":"Slow down","status":429,"code":"rate_limited"})";
    auto e = client::decode_error(r);
    ASSERT_EQ(e.kind(), ClientError::Kind::Api);
    EXPECT_EQ(e.retry_after(), row.seconds) << row.value;
  }
}

// The line between Api and UnexpectedStatus: a body counts as a problem only when it reads fully.
TEST(DecodeError, problem_bodies_that_are_not_problems_give_unexpected_status) {
  struct Row {
    const char* body;
    bool is_problem;
  };
  // Title, code and a whole-number status are required; -4, 70000 and 404.0 are refused. Unknown
  // keys and trailing white space pass, a second JSON value after the first does not. Null is
  // accepted for detail but not for type, errors or meta's messages, and a repeated code is
  // refused. 2147483648 is one past the signed 32-bit range.
  const Row rows[] = {
      {R"({"title":"t","status":404,"code":"c"})", true},
      {R"({"title":"t","status":404,"code":"c","extra":{"x":[1]}} )" "\n", true},
      {R"({"title":"t","status":404,"code":"c","errors":{"b":["x"],"a":["y"]}})", true},
      {R"({"title":"t","status":404,"code":"c","detail":null,"meta":{"current":1,"max":5}})", true},
      {"", false},
      {"<html><body>Bad gateway</body></html>", false},
      {R"({"title":"t","status":404})", false},
      {R"({"title":"t","status":"404","code":"c"})", false},
      {R"({"title":"t","status":404.0,"code":"c"})", false},
      {R"({"title":"t","status":-4,"code":"c"})", false},
      {R"({"title":"t","status":70000,"code":"c"})", false},
      {R"({"title":"t","status":404,"code":"c","code":"d"})", false},
      {R"({"title":"t","status":404,"code":"c","errors":null})", false},
      {R"({"title":"t","status":404,"code":"c","errors":{"a":"x"}})", false},
      {R"({"type":null,"title":"t","status":404,"code":"c"})", false},
      {R"({"title":"t","status":404,"code":"c","meta":{"current":2147483648}})", false},
      {R"({"title":"t","status":404,"code":"c","meta":{"messages":null}})", false},
      {R"({"title":"t","status":404,"code":"c"} {})", false},
  };
  for (const auto& row : rows) {
    http::Response r;
    r.status = 400;
    r.body = row.body;
    auto e = client::decode_error(r);
    EXPECT_EQ(e.kind() == ClientError::Kind::Api, row.is_problem) << row.body;
    // The status comes from the HTTP answer and not from the body, which says 404, and it is kept
    // for both kinds.
    EXPECT_EQ(e.status(), 400);
  }
}

TEST(DecodeError, keeps_the_problem_whole_and_prints_it_structurally) {
  http::Response r;
  r.status = 400;
  // The body's status differs from the HTTP one, and "name" appears twice among the errors. The
  // debug text below shows the later list winning and the keys sorted, map before name.
  r.body = R"({"title":"Bad","status":422,"code":"set.invalid","errors":{"name":["a"],"map":["b"],"name":["c"]}})";
  auto e = client::decode_error(r);
  ASSERT_EQ(e.kind(), ClientError::Kind::Api);
  EXPECT_EQ(e.status(), 400);
  // The body's own status stays readable beside the HTTP status.
  EXPECT_EQ(e.problem()->status, 422);
  // A missing type prints as "about:blank"; the other absent members print as None.
  EXPECT_EQ(e.debug(),
            "Api { status: 400, problem: Problem { kind: \"about:blank\", title: \"Bad\", status: 422, code: "
            "\"set.invalid\", detail: None, errors: {\"map\": [\"b\"], \"name\": [\"c\"]}, request_id: None, "
            "min_version: None, meta: None }, retry_after: None }");
  // An error built locally prints like one the service sent.
  EXPECT_EQ(ClientError::not_found("arena.not_found").display(), "API returned 404: arena.not_found");
  EXPECT_EQ(ClientError::unexpected_status(502).debug(), "UnexpectedStatus(502)");
}

TEST_F(Client, html_and_redirect_answers_give_unexpected_status) {
  fake.set("GET", "/v1/me", FakeResponse{502, {{"Content-Type", "text/html"}}, "<html>Bad gateway</html>"});
  auto me = api.me({});
  ASSERT_FALSE(me);
  EXPECT_EQ(me.error().kind(), ClientError::Kind::UnexpectedStatus);
  EXPECT_EQ(me.error().display(), "API returned unexpected status 502");

  fake.set("GET", "/v1/me", FakeResponse{302, {{"Location", "/v1/elsewhere"}}, ""});
  // The target has a good answer, so a client that followed the redirect would succeed and fail
  // this test.
  fake.set("GET", "/v1/elsewhere", FakeResponse::json(200, kMe));
  // Drops the request of the first call, so the count below covers the redirect alone.
  fake.clear_requests();
  me = api.me({});
  ASSERT_FALSE(me);
  EXPECT_EQ(me.error().status(), 302);
  EXPECT_EQ(fake.requests().size(), 1u);
  // No answer is set for this call.
  auto empty = api.valve_unlink({});
  ASSERT_FALSE(empty);
  EXPECT_EQ(empty.error().kind(), ClientError::Kind::Api);  // the fake's own 404 problem
}

// A line break inside a value would let the rest of it start a header of its own, so the whole
// call has to fail.
TEST_F(Client, a_header_value_with_a_line_break_fails_before_anything_is_sent) {
  fake.set("GET", "/v1/me", FakeResponse::json(200, kMe));
  RequestContext agent;
  agent.client_user_agent = "Browser/1\nX-Injected: yes";
  RequestContext token;
  token.token = "secret-token\r\nX-Injected: yes";
  for (const auto& ctx : {agent, token}) {
    auto me = api.me(ctx);
    ASSERT_FALSE(me);
    EXPECT_EQ(me.error().kind(), ClientError::Kind::Transport);
    // Neither form of the error may carry the token, since both can end up in logs.
    EXPECT_EQ(me.error().display().find("secret-token"), std::string::npos);
    EXPECT_EQ(me.error().debug().find("secret-token"), std::string::npos);
  }
  EXPECT_TRUE(fake.requests().empty());
  // The tag argument becomes a header as well, so a single trailing line break is enough to refuse
  // it.
  auto tag = api.set({}, *Uuid::parse("6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f"), "\"1\"\n");
  ASSERT_FALSE(tag);
  EXPECT_EQ(tag.error().kind(), ClientError::Kind::Transport);
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(Client, a_stalled_answer_fails_near_the_time_limit) {
  FakeResponse stall;
  // The fake takes the request but holds back its answer, so only the time limit can end the call.
  stall.cut = FakeResponse::Cut::Stall;
  fake.set("GET", "/v1/me", stall);
  // Gives a separate client with its own limit; api keeps the one it had.
  auto quick = api.with_time_limit(std::chrono::milliseconds(300));
  auto start = std::chrono::steady_clock::now();
  auto me = quick.me({"tok-1", {}, {}, {}, {}, {}});
  auto took = std::chrono::steady_clock::now() - start;
  ASSERT_FALSE(me);
  EXPECT_EQ(me.error().kind(), ClientError::Kind::Transport);
  // Slightly under the 300 ms limit, which leaves 20 ms for timer rounding. The upper bound is
  // wide for slow machines.
  EXPECT_GE(took, std::chrono::milliseconds(280));
  EXPECT_LT(took, std::chrono::milliseconds(3000));
  // The message must show neither the service's address nor the token.
  EXPECT_EQ(me.error().display().find(fake.base_url()), std::string::npos);
  EXPECT_EQ(me.error().display().find("tok-1"), std::string::npos);
}

// A call's stop ends its transfer at once, its connection shut, while the
// service holds the answer; a stop requested before the call sends nothing.
TEST_F(Client, a_stop_ends_the_transfer_it_reaches) {
  FakeResponse held;
  held.cut = FakeResponse::Cut::Stall;
  fake.set("GET", "/v1/me", held);
  fake.set("PUT", "/upload", held);
  // Time limits far past the bound below: a call its stop did not reach
  // waits them out.
  const auto patient = api.with_time_limit(std::chrono::minutes(5));
  support::SupportUpload upload;
  // base_url() ends with a slash, so the path is /upload.
  upload.upload_url = fake.base_url() + "upload";
  struct Row {
    const char* name;
    const char* path;
    std::function<bool(std::stop_token)> call;  // true when it succeeded
  };
  const Row rows[] = {
      {"a service call", "/v1/me",
       [&](std::stop_token stop) {
         RequestContext ctx;
         ctx.token = "tok-1";
         ctx.stop = std::move(stop);
         return patient.me(ctx).has_value();
       }},
      {"an attachment upload (120 s limit)", "/upload",
       [&](std::stop_token stop) {
         // Uploads take the stop as an argument because they carry no RequestContext.
         return api.upload_support_attachment(upload, "image/png", "png-bytes", std::move(stop)).has_value();
       }},
  };
  // Copies the recorded requests for one path; the fake may still be adding to its own list.
  const auto sent_to = [&](std::string_view path) {
    std::vector<tovrin::fakes::RecordedRequest> out;
    for (auto& r : fake.requests())
      if (r.path == path) out.push_back(r);
    return out;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    fake.clear_requests();
    std::stop_source stop;
    // Starts as true, so the check below passes only if the call really reported a failure.
    std::atomic<bool> succeeded{true};
    std::thread call([&] { succeeded = row.call(stop.get_token()); });
    // Waits until the service holds the request. Stopping earlier would test the case of a call
    // that never began.
    const bool asked = tovrin::fakes::eventually([&] { return !sent_to(row.path).empty(); });
    const auto stopped = std::chrono::steady_clock::now();
    // Stop and join come before the ASSERT on purpose: a failed ASSERT returns, and leaving with a
    // joinable thread would end the program.
    stop.request_stop();
    call.join();
    const auto took = std::chrono::steady_clock::now() - stopped;
    ASSERT_TRUE(asked) << "the call never reached the service";
    EXPECT_FALSE(succeeded);
    // Far below both time limits, 120 seconds and 5 minutes, so only the stop can explain an
    // earlier end.
    EXPECT_LT(took, std::chrono::seconds(30)) << "the stop did not reach the transfer";
    // Polled because the fake may notice the closed connection a little after the call has
    // returned.
    EXPECT_TRUE(tovrin::fakes::eventually([&] { return sent_to(row.path).at(0).peer_closed.has_value(); }))
        << "the held connection was not shut";

    fake.clear_requests();
    // A new source, since a requested stop cannot be withdrawn. The call can run on this thread
    // because it must return without waiting.
    std::stop_source before;
    before.request_stop();
    EXPECT_FALSE(row.call(before.get_token()));
    EXPECT_TRUE(sent_to(row.path).empty()) << "a call stopped before it began was sent";
  }
}

TEST_F(Client, a_body_cut_short_is_transport_on_success_and_unexpected_status_otherwise) {
  FakeResponse cut = FakeResponse::json(200, kMe);
  // Break cuts the connection before the body is complete.
  cut.cut = FakeResponse::Cut::Break;
  fake.set("GET", "/v1/me", cut);
  EXPECT_EQ(api.me({}).error().kind(), ClientError::Kind::Transport);
  FakeResponse cut_problem = FakeResponse::problem(503, "service.unavailable");
  cut_problem.cut = FakeResponse::Cut::Break;
  fake.set("GET", "/v1/me", cut_problem);
  auto e = api.me({}).error();
  // The status had already arrived, so it is kept, but half a problem cannot be read as one. On a
  // 200 the lost body is the answer itself, hence Transport above.
  EXPECT_EQ(e.kind(), ClientError::Kind::UnexpectedStatus);
  EXPECT_EQ(e.status(), 503);
}

TEST_F(Client, answers_past_the_size_cap_are_not_read) {
  // The brackets put the body two bytes past the cap. It is still well-formed JSON, so broken
  // syntax is not what makes the call fail.
  std::string big = "[" + std::string(http::kMaxBodyBytes, ' ') + "]";
  fake.set("GET", "/v1/me/runs", FakeResponse::json(200, big));
  auto runs = api.my_runs({}, {});
  ASSERT_FALSE(runs);
  EXPECT_EQ(runs.error().kind(), ClientError::Kind::Transport);
}

TEST_F(Client, success_bodies_that_do_not_read_are_transport) {
  fake.set("GET", "/v1/me", FakeResponse::json(200, ""));
  EXPECT_EQ(api.me({}).error().kind(), ClientError::Kind::Transport);
  // A valid id but no display_name: the error says which sort of fault it was without naming the
  // path.
  fake.set("GET", "/v1/me", FakeResponse::json(200, R"({"id":"6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f"})"));
  auto e = api.me({}).error();
  EXPECT_EQ(e.kind(), ClientError::Kind::Transport);
  EXPECT_NE(e.display().find("missing field"), std::string::npos) << e.display();
  EXPECT_EQ(e.display().find("/v1/me"), std::string::npos);
  // A 204 is a failure for a call that must return a record, while valve_unlink below needs no
  // body and ignores one that comes.
  fake.set("POST", "/v1/auth/gameserver/token", FakeResponse::empty(204));
  EXPECT_EQ(api.gameserver_token({}).error().kind(), ClientError::Kind::Transport);
  fake.set("DELETE", "/v1/me/valve", FakeResponse::empty(204));
  EXPECT_TRUE(api.valve_unlink({}));
  fake.set("DELETE", "/v1/me/valve", FakeResponse::json(200, R"({"ignored":true})"));
  EXPECT_TRUE(api.valve_unlink({}));
}

TEST_F(Client, copy_arena_encodes_the_slug_and_refuses_dots) {
  fake.set("POST", "/v1/arenas/a%20b%2Fc/copy",
           FakeResponse::json(200, R"({"id":"a-copy","revision":1,"rules_revision":"r1","warnings":[]})"));
  // The slash in the slug is escaped as %2F, so the slug stays one path segment. The {} body has
  // no team and is written as null.
  auto saved = api.copy_arena({}, "a b/c", {});
  ASSERT_TRUE(saved) << saved.error().display();
  EXPECT_EQ(saved->id, "a-copy");
  auto seen = fake.requests();
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].path, "/v1/arenas/a%20b%2Fc/copy");
  EXPECT_EQ(seen[0].body, R"({"team_id":null})");
  EXPECT_EQ(seen[0].header("content-type"), "application/json");

  fake.clear_requests();
  // As path segments "." and ".." would be resolved away, turning /v1/arenas/../copy into
  // /v1/copy, and an empty slug would leave a double slash.
  for (const char* slug : {"..", ".", ""}) {
    auto refused = api.copy_arena({}, slug, {});
    ASSERT_FALSE(refused);
    // The refusal is made locally but has the shape of the service's own 404, so callers handle
    // both in one way.
    EXPECT_EQ(refused.error().kind(), ClientError::Kind::Api);
    EXPECT_EQ(refused.error().status(), 404);
    EXPECT_EQ(refused.error().problem()->code, "arena.not_found");
    EXPECT_EQ(refused.error().problem()->title, "Not Found");
    EXPECT_FALSE(refused.error().retry_after());
  }
  EXPECT_TRUE(fake.requests().empty());
}

TEST_F(Client, list_calls_write_their_queries_in_member_order) {
  fake.set("GET", "/v1/sets", FakeResponse::json(200, R"({"items":[],"page":1,"per_page":24,"total":0})"));
  fake.set("GET", "/v1/arenas", FakeResponse::json(200, R"({"items":[],"page":2,"per_page":24,"total":0})"));
  fake.set("GET", "/v1/lineups", FakeResponse::json(200, R"({"items":[],"page":1,"per_page":30,"total":0})"));
  ASSERT_TRUE(api.sets({}, {}));
  tovrin::contract::arenas::ArenaListQuery arenas;
  arenas.page = 2;
  arenas.per_page = 24;
  ASSERT_TRUE(api.arenas({}, arenas));
  training::LineupListQuery lineups;
  lineups.q = "b site & more";
  ASSERT_TRUE(api.lineups({}, lineups));
  auto seen = fake.requests();
  ASSERT_EQ(seen.size(), 3u);
  // With nothing set there is no query at all.
  EXPECT_EQ(seen[0].query, "");
  EXPECT_EQ(seen[1].query, "page=2&per_page=24");
  // Queries are form-encoded, so a space is "+" here but %20 in a path.
  EXPECT_EQ(seen[2].query, "q=b+site+%26+more");
}

TEST_F(Client, set_sends_the_tag_and_reads_not_modified_and_etags) {
  // Parsed from capitals, yet the path below is in lower case: ids are written in one form
  // whatever the input.
  auto id = *Uuid::parse("6F1C2D3E-4A5B-4C6D-8E7F-0A1B2C3D4E5F");
  const std::string path = "/v1/sets/6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f";
  fake.set("GET", path, FakeResponse::empty(304));
  auto unchanged = api.set({}, id, "\"3\"");
  ASSERT_TRUE(unchanged);
  // A 304 counts as success and is told apart by the variant's type, not by an error.
  EXPECT_TRUE(std::holds_alternative<client::SetNotModified>(*unchanged));
  EXPECT_EQ(fake.requests().at(0).header("if-none-match"), "\"3\"");

  fake.set("GET", path, FakeResponse::json(200, R"({"Name":"S","Arenas":[1,2.50]})").with_header("ETag", "W/\"4\""));
  auto read = api.set({}, id, std::nullopt);
  ASSERT_TRUE(read);
  auto& doc = std::get<client::SetDocument>(*read);
  // The weak mark W/ and the quotes are kept, so the tag can be sent back as it came.
  EXPECT_EQ(doc.tag, "W/\"4\"");
  // 2.50 must not turn into 2.5: numbers keep the text they were read with, so saving a document
  // changes nothing the user did not touch.
  EXPECT_EQ(json::write(doc.document), R"({"Name":"S","Arenas":[1,2.50]})");

  fake.set("PUT", path, FakeResponse::json(200, R"({"id":"6f1c2d3e-4a5b-4c6d-8e7f-0a1b2c3d4e5f","revision":8})"));
  auto saved = api.save_set({}, id, doc.document, 7);
  ASSERT_TRUE(saved) << saved.error().display();
  auto put = fake.requests().back();
  // The revision number 7 is sent as a quoted tag in If-Match.
  EXPECT_EQ(put.header("if-match"), "\"7\"");
  EXPECT_EQ(put.body, R"({"Name":"S","Arenas":[1,2.50]})");

  // An ETag on an error answer must not make it pass for a document.
  fake.set("GET", path, FakeResponse::problem(404, "set.not_found").with_header("ETag", "\"9\""));
  EXPECT_EQ(api.set({}, id, std::nullopt).error().status(), 404);
  fake.set("GET", path, FakeResponse::json(200, "not json"));
  EXPECT_EQ(api.set({}, id, std::nullopt).error().kind(), ClientError::Kind::Transport);
}

TEST_F(Client, invite_codes_are_checked_before_any_request) {
  // Sent unescaped, this code would climb out of the invite path and reach another call.
  auto bad = api.team_invite({}, "../../v1/me/xxxx");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().problem()->code, "team.invite_invalid");
  EXPECT_TRUE(fake.requests().empty());
  // A code that passes: 16 characters from letters, digits, "-" and "_".
  fake.set("POST", "/v1/team-invites/AbCdEfGh-_123456/accept", FakeResponse::empty(204));
  ASSERT_TRUE(api.accept_team_invite({}, "AbCdEfGh-_123456", {}));
  EXPECT_EQ(fake.requests().at(0).body, R"({"notice_version":1})");
}

TEST_F(Client, support_uploads_go_to_https_or_to_loopback_beside_a_loopback_service) {
  fake.set("PUT", "/upload", FakeResponse::empty(200));
  support::SupportUpload upload;
  upload.upload_url = fake.base_url() + "upload";
  ASSERT_TRUE(api.upload_support_attachment(upload, "image/png", "png-bytes"));
  const auto sent = fake.requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].body, "png-bytes");
  EXPECT_EQ(sent[0].header("content-type"), "image/png");
  // The upload address may belong to another host, so the bearer token and the client's identity
  // stay out of the request.
  EXPECT_EQ(sent[0].header("authorization"), std::nullopt);
  EXPECT_EQ(sent[0].header("user-agent"), std::nullopt);

  fake.set("PUT", "/upload", FakeResponse::empty(403));
  auto refused = api.upload_support_attachment(upload, "image/png", "png-bytes");
  ASSERT_FALSE(refused);
  // Storage failures have their own type: Status when the storage answered, Address when the URL
  // was refused before sending.
  EXPECT_EQ(refused.error().kind, StorageFailure::Kind::Status);
  EXPECT_EQ(refused.error().status, 403);

  // A redirect is the storage's answer, not followed.
  fake.clear_requests();
  fake.set("PUT", "/upload", FakeResponse::empty(307).with_header("Location", fake.base_url() + "elsewhere"));
  // Would accept the upload, so a followed redirect would show up as success.
  fake.set("PUT", "/elsewhere", FakeResponse::empty(200));
  auto moved = api.upload_support_attachment(upload, "image/png", "png-bytes");
  ASSERT_FALSE(moved);
  EXPECT_EQ(moved.error().kind, StorageFailure::Kind::Status);
  EXPECT_EQ(moved.error().status, 307);
  ASSERT_EQ(fake.requests().size(), 1u);
  EXPECT_EQ(fake.requests()[0].path, "/upload");

  fake.clear_requests();
  // Plain HTTP to a host that is not loopback is refused, even beside a loopback service.
  upload.upload_url = "http://storage.test/x";
  auto plain = api.upload_support_attachment(upload, "image/png", "png-bytes");
  ASSERT_FALSE(plain);
  EXPECT_EQ(plain.error().kind, StorageFailure::Kind::Address);
  EXPECT_TRUE(fake.requests().empty());

  struct Row {
    const char* url;
    // Whether the API service itself is on loopback, which is what allows plain HTTP at all.
    bool loopback;
    bool safe;
  };
  for (const auto& row : std::vector<Row>{
           {"https://storage.example/put?sig=1", false, true},
           {"HTTPS://storage.example/put", false, true},
           {"file:///etc/passwd", true, false},
           {"HTTPS://", false, false},
           {"https:///x", false, false},
           {"https://a b/", false, false},
           {"http://127.0.0.1:9/x", true, true},
           {"http://[::1]:9/x", true, true},
           {"http://127.0.0.1:9/x", false, false},
           {"http://localhost:9/x", true, false},
           {"http://127.0.0.2/x", true, false},
       })
    EXPECT_EQ(support::is_safe_upload_url(row.url, row.loopback), row.safe) << row.url << " " << row.loopback;
  EXPECT_TRUE(support::is_loopback_url(fake.base_url()));
  // A development build's service: uploads beside it may go to 127.0.0.1.
  EXPECT_TRUE(support::is_loopback_url("http://localhost:8000"));
  // This check is wider than the one for uploads: it takes the name localhost, in any case. The
  // next line shows that the whole host must match, not just its start.
  EXPECT_TRUE(support::is_loopback_url("http://LocalHost:8000/"));
  EXPECT_FALSE(support::is_loopback_url("http://localhost.example:8000"));
  EXPECT_FALSE(support::is_loopback_url("https://api.example"));
}

// The smallest record that can stand in for the content types, which callers choose as template
// arguments.
struct Title {
  std::string title;
};
// In the same unnamed namespace as Title, where lookup through Tag<Title> finds it.
constexpr auto describe(Tag<Title>) { return table("Title", req("title", &Title::title)); }

TEST_F(Client, content_calls_check_slugs_before_sending) {
  fake.set("GET", "/v1/content/courses/intro/lessons/first-steps", FakeResponse::json(200, R"({"title":"L"})"));
  fake.set("GET", "/v1/content/pages", FakeResponse::json(200, R"({"title":"P"})"));
  EXPECT_EQ(api.lesson<Title>({}, "intro", "first-steps").value().title, "L");
  EXPECT_EQ(api.content_pages<Title>({}, content::PageSection::support).value().title, "P");
  EXPECT_EQ(fake.requests().at(1).query, "section=support");
  fake.clear_requests();
  // Both slugs are bad and the course is reported, so it is checked first.
  EXPECT_EQ(api.lesson<Title>({}, "Intro", "bad slug").error().problem()->code, "course.not_found");
  EXPECT_EQ(api.lesson<Title>({}, "intro", "").error().problem()->code, "lesson.not_found");
  EXPECT_EQ(api.content_page<Title>({}, content::PageSection::guide, "Start").error().problem()->code,
            "page.not_found");
  EXPECT_EQ(api.course<Title>({}, "intro_1").error().problem()->code, "course.not_found");
  EXPECT_TRUE(fake.requests().empty());

  fake.set("GET", "/v1/content/pages/guide/start", FakeResponse::json(200, R"({"title":"G"})"));
  fake.set("GET", "/v1/content/courses", FakeResponse::json(200, R"({"title":"C"})"));
  fake.set("GET", "/v1/content/courses/intro-1", FakeResponse::json(200, R"({"title":"D"})"));
  EXPECT_EQ(api.content_page<Title>({}, content::PageSection::guide, "start").value().title, "G");
  EXPECT_EQ(api.courses<Title>({}).value().title, "C");
  EXPECT_EQ(api.course<Title>({}, "intro-1").value().title, "D");
  // A well-formed slug is sent, so this 404 comes from the service and not from the local check.
  EXPECT_EQ(api.course<Title>({}, "missing").error().status(), 404);
}

TEST_F(Client, a_progress_save_is_a_put_of_its_json_and_an_unreadable_answer_fails) {
  const auto id = *Uuid::parse("0b7e4c1a-0000-4000-8000-00000000000a");
  const std::string path = "/v1/content/lessons/0b7e4c1a-0000-4000-8000-00000000000a/progress";
  fake.set("PUT", path, FakeResponse::json(200, R"({"title":"saved"})"));
  // The second pair of parentheses keeps the macro from splitting at the comma between the
  // template arguments.
  EXPECT_EQ((api.save_progress<Title, Title>({}, id, Title{"x"}).value().title), "saved");
  ASSERT_EQ(fake.requests().size(), 1u);
  EXPECT_EQ(fake.requests()[0].method, "PUT");
  EXPECT_EQ(fake.requests()[0].body, R"({"title":"x"})");
  EXPECT_EQ(fake.requests()[0].header("content-type"), "application/json");
  // A 200 without a body fails although the service accepted the save, so this error does not
  // prove that nothing was stored.
  fake.set("PUT", path, FakeResponse::empty(200));
  EXPECT_EQ((api.save_progress<Title, Title>({}, id, Title{"x"}).error().kind()), ClientError::Kind::Transport);
  fake.set("PUT", path, FakeResponse::problem(409, "lesson.locked"));
  EXPECT_EQ((api.save_progress<Title, Title>({}, id, Title{"x"}).error().problem()->code), "lesson.locked");
}

TEST(Paths, arena_paths_tags_and_slugs) {
  namespace a = client::arenas;
  EXPECT_EQ(a::arena_path("v1/arenas", "de.x", "").value(), "v1/arenas/de.x");
  // The first letter is two bytes in UTF-8 and each is escaped, giving %C5%BC; "~" and "_" stay as
  // they are.
  EXPECT_EQ(a::arena_path("v1/arenas", "\xc5\xbc~_ x", "/vote").value(), "v1/arenas/%C5%BC~_%20x/vote");
  // Three dots are refused as well, not just the two special segments, while a dot inside a name
  // passes above.
  EXPECT_FALSE(a::arena_path("v1/arenas", "...", ""));
  // Revision 0 is written out and not taken for "no revision".
  EXPECT_EQ(a::arena_read_path("v1/arenas", "x", 0).value(), "v1/arenas/x?revision=0");
  EXPECT_EQ(a::revision_tag(12), "\"12\"");
  EXPECT_EQ(a::revision_tag(-3), "\"-3\"");
  EXPECT_TRUE(client::require_slug("intro-2", "c"));
  for (const char* slug : {"", "Intro", "a b", "a/b"})
    EXPECT_EQ(client::require_slug(slug, "course.not_found").error().problem()->code, "course.not_found");
  // As in the content calls, the course is checked before the lesson.
  EXPECT_EQ(client::lesson_path("Intro", "Bad Slug").error().problem()->code, "course.not_found");
  EXPECT_EQ(client::content_pages_path(content::PageSection::guide), "v1/content/pages?section=guide");
  EXPECT_EQ(client::connection_path(creators::CreatorPlatform::twitch, "/start"),
            "v1/me/creator/connections/twitch/start");
  EXPECT_TRUE(client::is_valid_invite_code("AbCdEfGh-_123456"));
  // One character short, one too long, a dot, and a trailing space in place of the last character.
  for (const char* code : {"AbCdEfGh-_12345", "AbCdEfGh-_1234567", "AbCdEfGh-_12345.", "AbCdEfGh-_12345 "})
    EXPECT_FALSE(client::is_valid_invite_code(code)) << code;
  http::Response r;
  r.headers = {{"ETag", "W/\"5\""}, {"x-bad", "a\x80"}, {"x-empty", ""}};
  EXPECT_EQ(a::header_text(r, "etag"), "W/\"5\"");
  // A value with non-ASCII bytes counts as absent, while an empty value counts as present.
  EXPECT_FALSE(a::header_text(r, "x-bad"));
  EXPECT_EQ(a::header_text(r, "x-empty"), "");
  EXPECT_FALSE(a::header_text(r, "x-none"));
}

}  // namespace

namespace tovrin::contract {
namespace {

TEST(HttpRedirects, followed_only_when_the_settings_say_so_and_only_to_web_addresses) {
  // Two services, so the followed redirect leads to another port and not back to the one that sent
  // it.
  fakes::FakeWebService storage;
  fakes::FakeWebService service;
  fakes::FakeResponse png;
  png.body = "png";
  storage.set("GET", "/pic.png", png.with_header("Content-Type", "image/png"));
  service.set("GET", "/go", fakes::FakeResponse::empty(302).with_header("Location", storage.base_url() + "pic.png"));
  service.set("GET", "/file", fakes::FakeResponse::empty(302).with_header("Location", "file:///etc/hostname"));
  // Points at itself, so only the redirect limit can end the request.
  service.set("GET", "/loop", fakes::FakeResponse::empty(302).with_header("Location", service.base_url() + "loop"));
  // Default settings follow no redirects; following has to be asked for.
  auto plain = http::Client::create({}).value();
  http::Settings following;
  following.max_redirects = 10;
  auto follows = http::Client::create(following).value();
  auto get = [&](const http::Client& client, std::string url) {
    http::Request request;
    request.url = std::move(url);
    return client.perform(request);
  };

  auto stays = get(*plain, service.base_url() + "go");
  ASSERT_TRUE(stays);
  // At this level a 302 is a successful exchange; turning it into an error is left to the API
  // client.
  EXPECT_EQ(stays->status, 302);
  auto went = get(*follows, service.base_url() + "go");
  ASSERT_TRUE(went);
  EXPECT_EQ(went->status, 200);
  EXPECT_EQ(went->body, "png");
  // The headers are those of the last answer, not of the redirect.
  EXPECT_EQ(*went->header("content-type"), "image/png");
  EXPECT_FALSE(get(*follows, service.base_url() + "file"));
  // A file address is refused as the first URL too, not just as a redirect's target.
  EXPECT_FALSE(get(*follows, "file:///etc/hostname"));
  // Running past the ten allowed redirects is an error and does not hand back the last 302.
  EXPECT_FALSE(get(*follows, service.base_url() + "loop"));
}

}  // namespace
}  // namespace tovrin::contract
