// Whether a game port is free on the loopback address, for TCP and UDP.
#pragma once

#include <cstdint>

namespace cs2_local_server::port {

class PortProbe {
 public:
  virtual ~PortProbe() = default;
  virtual bool tcp_free(std::uint16_t port) = 0;
  virtual bool udp_free(std::uint16_t port) = 0;
};

class SystemPorts final : public PortProbe {
 public:
  bool tcp_free(std::uint16_t port) override;
  bool udp_free(std::uint16_t port) override;
};

}  // namespace cs2_local_server::port
