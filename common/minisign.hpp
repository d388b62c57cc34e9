// minisign public keys and signature files, and their verification: the
// server plugin's feed and the release feeds of the launcher and the editor
// are signed this way. Ed25519 through libsodium, which stays in the .cpp.
//
// A prehashed ("ED") signature signs the BLAKE2b-512 digest of the file, a
// legacy ("Ed") one the file itself; the global signature signs the
// signature bytes followed by the trusted comment.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace common::minisign {

struct PublicKey {
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 32> key{};

  // The bare key line: 56 base64 characters of "Ed", key id and key.
  static std::optional<PublicKey> parse_line(std::string_view line);
  // A whole key file: an untrusted comment line, then the key line.
  static std::optional<PublicKey> parse_file(std::string_view text);
  // Either form, white space around it trimmed; a text holding a line feed
  // is read as a whole file.
  static std::optional<PublicKey> parse(std::string_view text);
};

struct Signature {
  bool prehashed = false;  // "ED"; false for the legacy "Ed"
  std::array<std::uint8_t, 8> key_id{};
  std::array<std::uint8_t, 64> signature{};
  std::string trusted_comment;
  std::array<std::uint8_t, 64> global_signature{};

  // The four lines of a signature file; a final line feed is optional.
  static std::optional<Signature> parse(std::string_view text);
};

enum class Mode { PrehashedOnly, AllowLegacy };

// Checks a file fed in pieces. A legacy signature (when allowed) keeps the
// whole content in memory until finish, so callers bound what they feed.
class Verifier {
 public:
  Verifier(const PublicKey& key, const Signature& signature, Mode mode);
  ~Verifier();
  Verifier(const Verifier&) = delete;
  Verifier& operator=(const Verifier&) = delete;

  // False when the key cannot check this signature at all: another key id,
  // or a legacy signature where only prehashed ones are allowed.
  bool usable() const;
  void update(std::span<const std::uint8_t> bytes);
  void update(std::string_view bytes);
  // True when the content signature and the global signature both hold.
  bool finish();

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// Feeds carry key and signature files as standard base64 of their text.
std::optional<std::string> decode_base64_text(std::string_view text);
std::string encode_base64_text(std::string_view text);

// The whole content at once.
bool verify(const PublicKey& key, const Signature& signature, std::string_view content, Mode mode);

}  // namespace common::minisign
