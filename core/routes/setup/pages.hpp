// The set-up wizard's page models: the CS2 folder step, the server choice,
// the local server's preparation and the self-hosted server's page.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/web/form_errors.hpp"
#include "core/web/shell.hpp"

namespace tovrin::core::routes::setup {

struct Cs2Page {
  web::Shell shell;
  std::vector<std::string> installs;  // the ready folders, for outcome 0 only
  std::uint8_t outcome = 3;           // 0 ready, 1 updating, 2 Steam without CS2, 3 no Steam
};

struct ChoicePage {
  web::Shell shell;
  std::string instructions;               // the web site's guide to a self-hosted server
  std::optional<std::string> local_note;  // why the local server cannot be used here
};

// One row of the preparation list.
struct Progress {
  std::string label;
  std::string_view state;  // "done", "current" or "pending"
};

struct ProgressPage {
  web::Shell shell;
  std::vector<Progress> rows;
  std::vector<std::string> lines;  // the server log's last lines, under a failure
  std::optional<std::string> message;
  bool refresh = false;  // reloads after 2 s
  bool retry = false;
  bool unavailable = false;
};

struct TestResult {
  std::string message;
  bool ok = false;
};

struct RemotePage {
  web::Shell shell;
  std::string host;  // trimmed
  std::string port;  // trimmed
  std::string rcon;  // as typed
  std::string join;  // as typed
  web::FormErrors errors;
  std::optional<TestResult> test;
  bool needs_ack = false;     // a well-formed address outside the player's network
  bool acknowledged = false;  // the box was ticked
  bool test_ok = false;
  std::string instructions_url;
};

}  // namespace tovrin::core::routes::setup
