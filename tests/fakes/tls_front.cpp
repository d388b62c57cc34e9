#include "tests/fakes/tls_front.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "tests/fakes/temp_dir.hpp"

namespace tovrin::fakes {
namespace {

int listen_loopback(std::uint16_t* port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int reuse = 1;
  if (fd >= 0) ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(*port);
  if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, 16) != 0)
    throw std::runtime_error("the TLS front could not listen");
  socklen_t len = sizeof addr;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  *port = ntohs(addr.sin_port);
  return fd;
}

int connect_loopback(std::uint16_t port) {
  int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  addr.sin_port = htons(port);
  if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) return fd;
  if (fd >= 0) ::close(fd);
  return -1;
}

// A self-signed P-256 certificate for the address 127.0.0.1.
void make_certificate(EVP_PKEY** key_out, X509** cert_out) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  if (!key || !cert) throw std::runtime_error("the TLS front could not make a key");
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 86400);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  X509_sign(cert, key, EVP_sha256());
  *key_out = key;
  *cert_out = cert;
}

}  // namespace

struct TlsFront::Impl {
  std::uint16_t backend = 0;
  std::uint16_t port = 0;
  int listener = -1;
  SSL_CTX* ctx = nullptr;
  files::TempDir dir;
  std::filesystem::path ca;
  std::atomic<bool> stopping{false};
  std::thread acceptor;
  std::mutex mutex;
  std::vector<std::thread> relays;

  void relay(int client) {
    // A client that hangs up while it is answered fails the write here
    // (EPIPE) instead of ending the test's process with SIGPIPE: the signal
    // a write raises goes to its own thread, where it stays blocked.
    sigset_t pipe;
    sigemptyset(&pipe);
    sigaddset(&pipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
    SSL* ssl = SSL_new(ctx);
    SSL_set_fd(ssl, client);
    int server = -1;
    if (SSL_accept(ssl) == 1) server = connect_loopback(backend);
    if (server >= 0) {
      char buf[16384];
      bool open = true;
      while (open && !stopping) {
        pollfd fds[2] = {{client, POLLIN, 0}, {server, POLLIN, 0}};
        // Bytes TLS has already decrypted wait inside the SSL object.
        int ready = SSL_pending(ssl) > 0 ? 1 : ::poll(fds, 2, 200);
        if (ready < 0) break;
        if (SSL_pending(ssl) > 0 || (fds[0].revents & (POLLIN | POLLHUP))) {
          int n = SSL_read(ssl, buf, sizeof buf);
          if (n <= 0 || ::send(server, buf, static_cast<size_t>(n), MSG_NOSIGNAL) != n) open = false;
        }
        if (open && (fds[1].revents & (POLLIN | POLLHUP))) {
          ssize_t n = ::recv(server, buf, sizeof buf, 0);
          if (n <= 0 || SSL_write(ssl, buf, static_cast<int>(n)) != n) open = false;
        }
      }
      ::close(server);
    }
    SSL_shutdown(ssl);
    SSL_free(ssl);
    ::close(client);
  }
};

TlsFront::TlsFront(std::uint16_t backend_port, std::uint16_t port) : impl_(std::make_unique<Impl>()) {
  impl_->backend = backend_port;
  impl_->port = port;
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  make_certificate(&key, &cert);
  impl_->ctx = SSL_CTX_new(TLS_server_method());
  SSL_CTX_use_certificate(impl_->ctx, cert);
  SSL_CTX_use_PrivateKey(impl_->ctx, key);
  impl_->ca = impl_->dir / "ca.pem";
  FILE* f = std::fopen(impl_->ca.c_str(), "w");
  if (!f) throw std::runtime_error("the TLS front could not write its certificate");
  PEM_write_X509(f, cert);
  std::fclose(f);
  X509_free(cert);
  EVP_PKEY_free(key);
  impl_->listener = listen_loopback(&impl_->port);
  impl_->acceptor = std::thread([impl = impl_.get()] {
    while (!impl->stopping) {
      pollfd p{impl->listener, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      int client = ::accept4(impl->listener, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      std::lock_guard lock(impl->mutex);
      impl->relays.emplace_back([impl, client] { impl->relay(client); });
    }
  });
}

TlsFront::~TlsFront() {
  impl_->stopping = true;
  impl_->acceptor.join();
  for (auto& t : impl_->relays) t.join();
  ::close(impl_->listener);
  SSL_CTX_free(impl_->ctx);
}

std::uint16_t TlsFront::port() const { return impl_->port; }
std::string TlsFront::base_url() const { return "https://127.0.0.1:" + std::to_string(impl_->port) + "/"; }
const std::filesystem::path& TlsFront::ca_file() const { return impl_->ca; }

}  // namespace tovrin::fakes
