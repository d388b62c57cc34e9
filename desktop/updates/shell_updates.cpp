#include "desktop/updates/shell_updates.hpp"

#include <boost/url/parse.hpp>

#include <charconv>
#include <mutex>
#include <shared_mutex>

#include "common/log.hpp"
#include "common/minisign.hpp"
#include "common/private_file.hpp"
#include "common/try.hpp"
#include "contract/http/http.hpp"
#include "core/runtime/runtime.hpp"
#include "core/runtime/task.hpp"
#include "desktop/updates/semver.hpp"
#include "desktop/updates/system_package.hpp"

namespace tovrin::desktop::updates {

namespace http = contract::http;
constexpr std::string_view kTarget = "tovrin_launcher::updates";

struct ShellUpdates::State {
  core::Runtime* runtime = nullptr;
  Settings settings;
  std::optional<std::string> feed_url;
  mutable std::mutex progress_mutex;
  Progress progress = Idle{};
  mutable std::shared_mutex offer_mutex;
  std::optional<Offer> offer;

  void set_progress(Progress value) {
    std::lock_guard lock(progress_mutex);
    progress = std::move(value);
  }
};

namespace {

std::expected<std::shared_ptr<const http::Client>, std::string> client_for(const Settings& settings,
                                                                           std::chrono::milliseconds timeout,
                                                                           std::size_t max_bytes) {
  http::Settings s;
  s.user_agent = "tovrin-launcher/" + settings.current_version;
  s.timeout = timeout;
  s.max_body_bytes = max_bytes;
  s.connect_timeout = std::chrono::milliseconds(10'000);
  s.ca_file = settings.ca_file;
  auto client = http::Client::create(std::move(s));
  if (!client) return std::unexpected(client.error().text);
  return *client;
}

bool is_https(std::string_view url) {
  auto parsed = boost::urls::parse_absolute_uri(url);
  return parsed && parsed->scheme_id() == boost::urls::scheme::https;
}

// The offer, or none, or the failure text.
std::expected<std::optional<Offer>, std::string> fetch(const ShellUpdates::State& state) {
  const auto& url = *state.feed_url;
  if (!is_https(url)) return std::unexpected(std::string("the update address must use https"));
  auto client = TRY(client_for(state.settings, state.settings.feed_timeout, state.settings.feed_max_bytes));
  http::Request request;
  request.url = url;
  request.headers.push_back({"Accept", "application/json"});
  request.stop = state.runtime->ending();
  auto response = client->perform(request);
  if (!response) return std::unexpected(response.error().text);
  if (response->status == 204) return std::optional<Offer>{};
  if (response->status < 200 || response->status > 299)
    return std::unexpected("the release feed answered " + std::to_string(response->status));
  if (response->body_error) return std::unexpected(response->body_error->text);
  return read_feed(response->body, state.settings.current_version, state.settings.package_form);
}

void check(ShellUpdates::State& state) {
  if (!state.feed_url) return;
  auto result = fetch(state);
  if (!result) {
    common::log::warn(kTarget, "update check failed", {{"error", result.error()}});
    return;
  }
  if (*result) common::log::info(kTarget, "update available", {{"version", (*result)->version}});
  std::unique_lock lock(state.offer_mutex);
  state.offer = std::move(*result);
}

// The check loop: the n-th check is due at the start plus n periods; one
// that falls due while a check runs follows at once. Plain callbacks, not a
// coroutine, so that the runtime frees what is still waiting when it ends;
// the loop ends with the adapter.
void schedule_check(std::weak_ptr<ShellUpdates::State> weak, std::chrono::steady_clock::time_point due) {
  auto state = weak.lock();
  if (!state) return;
  const auto now = std::chrono::steady_clock::now();
  auto run = [weak, due] {
    auto held = weak.lock();
    if (!held) return;
    held->runtime->post_blocking([weak, due] {
      auto again = weak.lock();
      if (!again) return;
      check(*again);
      schedule_check(weak, due + again->settings.period);
    });
  };
  if (due <= now)
    state->runtime->post(run);
  else
    state->runtime->after(due - now, run);
}

// The version named by a "version:" item of the trusted comment, if any.
std::optional<std::string> signed_version(std::string_view comment) {
  std::size_t start = 0;
  while (start <= comment.size()) {
    auto tab = comment.find('\t', start);
    auto item = comment.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    if (item.starts_with("version:")) {
      item.remove_prefix(8);
      while (!item.empty() && item.front() == 'v') item.remove_prefix(1);
      return std::string(item);
    }
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }
  return std::nullopt;
}

std::expected<void, std::string> verify(const Settings& settings, const Offer& offer, std::string_view package) {
  auto key_text = common::minisign::decode_base64_text(settings.public_key);
  auto key = key_text ? common::minisign::PublicKey::parse(*key_text) : std::nullopt;
  if (!key) return std::unexpected(std::string("the updater's public key is not a minisign key"));
  auto signature_text = common::minisign::decode_base64_text(offer.signature);
  auto signature = signature_text ? common::minisign::Signature::parse(*signature_text) : std::nullopt;
  if (!signature) return std::unexpected(std::string("the update's signature is not a minisign signature"));
  if (!common::minisign::verify(*key, *signature, package, common::minisign::Mode::AllowLegacy))
    return std::unexpected(std::string("the update's signature does not match the public key"));
  if (auto named = signed_version(signature->trusted_comment)) {
    auto a = Version::parse(*named), b = Version::parse(offer.version);
    if (!a || !b || !(*a == *b) || a->build != b->build)
      return std::unexpected("the signature is for version " + *named + ", not " + offer.version);
  }
  return {};
}

std::expected<std::string, std::string> download(ShellUpdates::State& state, const Offer& offer) {
  if (!is_https(offer.url)) return std::unexpected(std::string("the package address must use https"));
  auto client =
      TRY(client_for(state.settings, state.settings.download_timeout, state.settings.download_max_bytes));
  std::string package;
  std::uint64_t received = 0;
  bool too_big = false;
  http::Request request;
  request.url = offer.url;
  request.headers.push_back({"Accept", "application/octet-stream"});
  request.stop = state.runtime->ending();
  request.body_sink = [&](const http::Response& head, std::string_view chunk) {
    if (package.size() + chunk.size() > state.settings.download_max_bytes) {
      too_big = true;
      return false;
    }
    package.append(chunk);
    received += chunk.size();
    std::optional<std::uint64_t> total;
    if (const auto* length = head.header("Content-Length")) {
      std::uint64_t n = 0;
      auto [end, ec] = std::from_chars(length->data(), length->data() + length->size(), n);
      if (ec == std::errc{} && end == length->data() + length->size()) total = n;
    }
    state.set_progress(Downloading{received, total});
    return true;
  };
  auto response = client->perform(request);
  if (too_big) return std::unexpected(std::string("the update package is larger than allowed"));
  if (!response) return std::unexpected(response.error().text);
  if (response->status < 200 || response->status > 299)
    return std::unexpected("the update package answered " + std::to_string(response->status));
  if (response->body_error) return std::unexpected(response->body_error->text);
  return package;
}

std::expected<void, std::string> install_steps(ShellUpdates::State& state, const Offer& offer) {
  const auto form = state.settings.package_form;
  if (form && *form != PackageForm::Deb)
    return std::unexpected("updates of the " + std::string(package_form_name(*form)) +
                           " form are not installed by this program");
  auto package = TRY(download(state, offer));
  TRY(verify(state.settings, offer, package));
  state.set_progress(Installing{});
  if (state.settings.before_install) state.settings.before_install();
  TRY(verify(state.settings, offer, package));
  if (form) return install_deb(package);
  // A new file beside the old one and a rename: a crash leaves one whole program.
  auto written = common::write_file_atomic(state.settings.program_file, package, common::Privacy::Program);
  if (!written) return std::unexpected(written.error().message);
  return {};
}

void failed(ShellUpdates::State& state, const std::string& error, core::ports::progress::Why why) {
  common::log::error(kTarget, "update install failed", {{"error", error}});
  state.set_progress(Failed{why});
}

// On the blocking pool: the download, the checks and the install.
void install_job(const std::shared_ptr<ShellUpdates::State>& state, const Offer& offer) {
  // Before the download, and before the servers stop for an install that could not run.
  if (state->settings.package_form == PackageForm::Deb) {
    if (auto present = installer_present(); !present)
      return failed(*state, present.error(), core::ports::progress::Why::NoPkexec);
  }
  auto result = install_steps(*state, offer);
  if (!result) return failed(*state, result.error(), core::ports::progress::Why::Other);
  common::log::info(kTarget, "update installed; restarting", {{"version", offer.version}});
  if (state->settings.restart) state->settings.restart();
}

}  // namespace

ShellUpdates::ShellUpdates(std::shared_ptr<State> state) : state_(std::move(state)) {}
ShellUpdates::~ShellUpdates() = default;

std::shared_ptr<ShellUpdates> ShellUpdates::start(core::Runtime& runtime, std::optional<std::string> update_url,
                                                  Settings settings) {
  auto state = std::make_shared<State>();
  state->runtime = &runtime;
  state->settings = std::move(settings);
  if (update_url) {
    auto parsed = boost::urls::parse_absolute_uri(*update_url);
    if (!parsed) {
      common::log::warn(kTarget, "the update address is not a URL; updates are off",
                        {{"error", parsed.error().message()}});
    } else {
      state->feed_url = std::move(update_url);
    }
  }
  if (state->feed_url) schedule_check(state, std::chrono::steady_clock::now());
  return std::shared_ptr<ShellUpdates>(new ShellUpdates(std::move(state)));
}

std::optional<std::string> ShellUpdates::available() const {
  std::shared_lock lock(state_->offer_mutex);
  if (!state_->offer) return std::nullopt;
  return state_->offer->version;
}

std::expected<void, std::string> ShellUpdates::install() {
  if (!state_->feed_url) return std::unexpected(std::string(kUpdatesOff));
  std::optional<Offer> offer;
  {
    std::shared_lock lock(state_->offer_mutex);
    offer = state_->offer;
  }
  if (!offer) return std::unexpected(std::string(kNoUpdate));
  {
    std::lock_guard lock(state_->progress_mutex);
    if (std::holds_alternative<Downloading>(state_->progress) || std::holds_alternative<Installing>(state_->progress))
      return std::unexpected(std::string(kAlreadyInstalling));
    state_->progress = Downloading{0, std::nullopt};
  }
  state_->runtime->post_blocking([state = state_, offer = std::move(*offer)] { install_job(state, offer); });
  return {};
}

Progress ShellUpdates::progress() const {
  std::lock_guard lock(state_->progress_mutex);
  return state_->progress;
}

void ShellUpdates::clear_failure() {
  std::lock_guard lock(state_->progress_mutex);
  if (std::holds_alternative<Failed>(state_->progress)) state_->progress = Idle{};
}

void ShellUpdates::check_now() { check(*state_); }

}  // namespace tovrin::desktop::updates
