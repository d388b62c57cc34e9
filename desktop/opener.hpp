// The desktop's Opener port: web addresses to the system browser (http and
// https only), and the Steam client's install and connect links, all through
// the desktop's default handler of the address's scheme.
#pragma once

#include <expected>
#include <functional>
#include <string>

#include "core/ports/ports.hpp"

namespace tovrin::desktop {

class ShellOpener final : public core::ports::Opener {
 public:
  // launch hands an address to the desktop; its error is the system's text.
  using Launch = std::function<std::expected<void, std::string>(const std::string&)>;
  explicit ShellOpener(Launch launch) : launch_(std::move(launch)) {}

  std::expected<void, std::string> open(const std::string& address) override;
  std::expected<void, std::string> open_steam_install() override;
  std::expected<void, std::string> open_steam_connect(const std::string& host, std::uint16_t port,
                                                      const std::optional<std::string>& password) override;
  std::expected<void, std::string> open_steam(const std::string& link);

 private:
  Launch launch_;
};

}  // namespace tovrin::desktop
