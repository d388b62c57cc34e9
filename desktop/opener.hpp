// The desktop's Opener port: web addresses to the system browser (http and
// https only), and the Steam client's install and connect links, through the
// desktop's default handler of the address's scheme; a connect link goes to
// the CrossOver bottle's wine instead where the game lives in a bottle.
#pragma once

#include <expected>
#include <functional>
#include <memory>
#include <string>
#include <system_error>

#include "core/ports/ports.hpp"
#include "cs2-server-link/command.hpp"
#include "desktop/layer.hpp"

namespace tovrin::desktop {

class ShellOpener final : public core::ports::Opener {
 public:
  // launch hands an address to the desktop; its error is the system's text.
  using Launch = std::function<std::expected<void, std::string>(const std::string&)>;
  // start runs a program without waiting for it.
  using Start = std::function<std::expected<void, std::error_code>(const cs2_server_link::LaunchCmd&)>;
  ShellOpener(Launch launch, std::shared_ptr<LayerAnswer> layer, Start start = cs2_server_link::command::open)
      : launch_(std::move(launch)), layer_(std::move(layer)), start_(std::move(start)) {}

  std::expected<void, std::string> open(const std::string& address) override;
  std::expected<void, std::string> open_steam_install() override;
  std::expected<void, std::string> open_steam_connect(const std::string& host, std::uint16_t port,
                                                      const std::optional<std::string>& password) override;
  std::expected<void, std::string> open_steam(const std::string& link);

 private:
  Launch launch_;
  std::shared_ptr<LayerAnswer> layer_;
  Start start_;
};

}  // namespace tovrin::desktop
