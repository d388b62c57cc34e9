// TLS in front of a plain loopback fake: each connection is accepted over
// TLS with a certificate for 127.0.0.1 made at start, and its bytes are
// relayed to the plain fake's port. Clients trust it through ca_file().
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tovrin::fakes {

class TlsFront {
 public:
  // Listens on 127.0.0.1 at port, or at a port the system chooses for 0;
  // throws when it cannot.
  explicit TlsFront(std::uint16_t backend_port, std::uint16_t port = 0);
  ~TlsFront();
  TlsFront(const TlsFront&) = delete;
  TlsFront& operator=(const TlsFront&) = delete;

  std::uint16_t port() const;
  // "https://127.0.0.1:<port>/"
  std::string base_url() const;
  // The certificate, as a PEM file of trusted authorities.
  const std::filesystem::path& ca_file() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace tovrin::fakes
