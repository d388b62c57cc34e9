// The development build's page server as a player's window meets it, for
// the whole-program tests: the page server as a process, booted, its pages
// asked for and their forms sent as the window sends them, the sign-in
// through the development service's sign-in page, and the reading of the
// pages' markup.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "common/url_encoding.hpp"
#include "core/tests/raw_http.hpp"
#include "tests/e2e/child_process.hpp"

namespace tovrin::e2e {

inline std::string unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
      continue;
    }
    static const std::pair<std::string_view, char> kNamed[] = {
        {"&amp;", '&'}, {"&quot;", '"'}, {"&#39;", '\''}, {"&#x27;", '\''}, {"&lt;", '<'}, {"&gt;", '>'}};
    bool done = false;
    for (const auto& [name, c] : kNamed)
      if (!done && text.substr(i).starts_with(name)) {
        out += c;
        i += name.size() - 1;
        done = true;
      }
    if (!done) out += '&';
  }
  return out;
}

// The value of an attribute in one tag's text, unescaped.
inline std::optional<std::string> attribute(std::string_view tag, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const auto at = tag.find(key);
  if (at == std::string_view::npos) return std::nullopt;
  const auto start = at + key.size();
  return unescape(tag.substr(start, tag.find('"', start) - start));
}

// The tags of one name, each as its text from "<" to ">".
inline std::vector<std::string_view> tags(std::string_view html, std::string_view name) {
  std::vector<std::string_view> out;
  const std::string open = "<" + std::string(name);
  for (auto at = html.find(open); at != std::string_view::npos; at = html.find(open, at + 1)) {
    const char after = at + open.size() < html.size() ? html[at + open.size()] : '>';
    if (after != ' ' && after != '>') continue;
    out.push_back(html.substr(at, html.find('>', at) - at + 1));
  }
  return out;
}

struct Form {
  std::string action;
  std::vector<std::pair<std::string, std::string>> fields;  // hidden and text inputs with a value, in order

  std::optional<std::string> field(std::string_view name) const {
    for (const auto& [k, v] : fields)
      if (k == name) return v;
    return std::nullopt;
  }
  void set(const std::string& name, const std::string& value) {
    for (auto& [k, v] : fields)
      if (k == name) {
        v = value;
        return;
      }
    fields.emplace_back(name, value);
  }
  std::string body() const {
    std::string out;
    for (const auto& [k, v] : fields) {
      if (!out.empty()) out += '&';
      out += common::form_encode(k) + "=" + common::form_encode(v);
    }
    return out;
  }
};

// The page's post forms whose action ends with `suffix`.
inline std::vector<Form> forms(std::string_view html, std::string_view suffix) {
  std::vector<Form> out;
  for (auto at = html.find("<form "); at != std::string_view::npos; at = html.find("<form ", at + 1)) {
    const auto head = html.substr(at, html.find('>', at) - at + 1);
    const auto action = attribute(head, "action");
    if (attribute(head, "method") != "post" || !action || !action->ends_with(suffix)) continue;
    Form form{*action, {}};
    const auto inner = html.substr(at, html.find("</form>", at) - at);
    for (auto input : tags(inner, "input")) {
      const auto name = attribute(input, "name");
      const auto type = attribute(input, "type").value_or("text");
      if (!name || type == "checkbox" || type == "radio" || type == "file") continue;
      form.fields.emplace_back(*name, attribute(input, "value").value_or(""));
    }
    for (auto area : tags(inner, "textarea"))
      if (auto name = attribute(area, "name")) form.fields.emplace_back(*name, "");
    out.push_back(std::move(form));
  }
  return out;
}

inline std::string lang_of(std::string_view html) {
  for (auto tag : tags(html, "html")) return attribute(tag, "lang").value_or("");
  return {};
}

// The page server as a program, booted as its window boots it.
struct PageServer {
  ChildProcess process;
  raw_http::Window window;
  // log: a file that takes its standard error (its log lines).
  explicit PageServer(const std::string& log = {}) : process(PAGE_SERVER_PATH, {}, log) {
    const std::string base = process.read_line().value_or("");
    const std::string boot = process.read_line().value_or("");
    window = raw_http::boot(base, boot);
    // The service's language registry comes at start (its offer of languages
    // shows it); then "/", where the window starts, takes the player's
    // language from the account.
    for (int i = 0; i < 200 && visit("/login").first.body.find("name=\"locale\" value=\"de\"") == std::string::npos; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    visit("/");
  }
  std::string origin() const { return "http://" + window.host; }
  raw_http::Reply get(const std::string& target) const {
    return raw_http::send(window.port, "GET", target, {{"Host", window.host}, {"Cookie", window.cookie}});
  }
  raw_http::Reply post(const std::string& target, const std::string& body) const {
    return raw_http::send(window.port, "POST", target,
                          {{"Host", window.host},
                           {"Cookie", window.cookie},
                           {"Origin", origin()},
                           {"Content-Type", "application/x-www-form-urlencoded"}},
                          body);
  }
  // Follows the page server's own redirects; the last answer and its path.
  std::pair<raw_http::Reply, std::string> visit(std::string target) const {
    for (int hops = 0; hops < 5; ++hops) {
      auto reply = get(target);
      const auto location = reply.header("location");
      if (reply.status < 300 || reply.status > 399 || !location) return {reply, target};
      target = location->starts_with("http") ? location->substr(location->find('/', 8)) : *location;
    }
    return {get(target), target};
  }
};

// The page server keeps set-up in memory only: each start shows the
// wizard, whose button puts it off.
inline void put_off_setup(PageServer& pages) {
  auto [setup, path] = pages.visit("/dashboard");
  ASSERT_TRUE(path.starts_with("/setup")) << path;
  auto later = forms(setup.body, "/setup/later");
  ASSERT_EQ(later.size(), 1u) << setup.body;
  ASSERT_EQ(pages.post(later[0].action, later[0].body()).status, 303);
}

// Signs in through the development service's sign-in page, as the browser
// the page server opens would, and puts set-up off (the page server keeps
// set-up in memory only: each start shows the wizard).
inline void sign_in(PageServer& pages, const std::string& service_base, int service_port) {
  auto started = pages.post("/login/steam", "");
  ASSERT_EQ(started.status, 303);
  const std::string opened = pages.process.read_line().value_or("");
  const std::string prefix = "open " + service_base + "/launcher/auth?";
  ASSERT_TRUE(opened.starts_with(prefix)) << opened;
  auto sign_in_page = raw_http::send(service_port, "GET", opened.substr(5 + service_base.size()),
                                     {{"Host", "127.0.0.1:" + std::to_string(service_port)}, {"Authorization", "Bearer "}});
  ASSERT_EQ(sign_in_page.status, 200);
  std::optional<std::string> link;
  for (auto tag : tags(sign_in_page.body, "a"))
    if (attribute(tag, "id") == "sign-in") link = attribute(tag, "href");
  ASSERT_TRUE(link && link->starts_with("tovrin://auth?code=")) << sign_in_page.body;
  pages.process.write_line(*link);
  ASSERT_EQ(pages.process.read_line(), "show /dashboard");
  ASSERT_NO_FATAL_FAILURE(put_off_setup(pages));
}

}  // namespace tovrin::e2e
