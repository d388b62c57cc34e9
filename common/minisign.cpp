/*
 * Reads minisign public keys and signatures from text and checks Ed25519 signatures over content
 * with libsodium. Parsing splits the text into lines and decodes base64 into fixed-size fields,
 * but verifies nothing. A Verifier is then made from a key and a signature, fed the content
 * through update, and asked once for the answer with finish. The trusted comment of a parsed
 * signature means something only after finish has returned true.
 */
#include "common/minisign.hpp"

#include <sodium.h>

#include <cstring>
#include <vector>

#include "common/ascii.hpp"

namespace common::minisign {
namespace {

// sodium_init gives 0 the first time, 1 when the library was already set up and -1 on failure,
// hence the test for >= 0.
bool sodium_ready() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

std::string_view trim(std::string_view s) { return ascii_trim(s, " \t\n\r"); }

// Standard base64 that must decode to exactly `size` bytes.
std::optional<std::vector<std::uint8_t>> decode(std::string_view text, std::size_t size) {
  if (!sodium_ready()) return std::nullopt;
  // Text that decodes to more than `size` bytes is refused either by the call, once the three
  // spare bytes are used up, or by the length test below.
  std::vector<std::uint8_t> out(size + 3);
  std::size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(out.data(), out.size(), text.data(), text.size(), nullptr, &len, &end,
                        sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  // Given `end`, the call stops at the first foreign character without failing. This test is what
  // refuses a valid text followed by a space.
  if (end != text.data() + text.size() || len != size) return std::nullopt;
  out.resize(size);
  return out;
}

// Lines split at line feeds, a carriage return before one dropped.
std::vector<std::string_view> lines_of(std::string_view text) {
  // The lines are views into `text`. A final line feed adds no empty line: "a\n" gives one line,
  // "a\n\n" gives two.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    auto nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (nl == std::string_view::npos) break;
    text.remove_prefix(nl + 1);
  }
  return lines;
}

constexpr std::string_view kUntrusted = "untrusted comment:";
// The closing space belongs to the prefix, so it is cut off and does not become part of the signed
// comment.
constexpr std::string_view kTrusted = "trusted comment: ";

}  // namespace

std::optional<PublicKey> PublicKey::parse_line(std::string_view line) {
  // 42 bytes are 2 for the algorithm, 8 for the key id and 32 for the key.
  auto bytes = decode(line, 42);
  if (!bytes || (*bytes)[0] != 'E' || (*bytes)[1] != 'd') return std::nullopt;
  PublicKey key;
  std::memcpy(key.key_id.data(), bytes->data() + 2, 8);
  std::memcpy(key.key.data(), bytes->data() + 10, 32);
  return key;
}

std::optional<PublicKey> PublicKey::parse_file(std::string_view text) {
  auto lines = lines_of(text);
  if (lines.size() < 2 || !lines[0].starts_with(kUntrusted)) return std::nullopt;
  // Only blank lines may follow the key, so a text with two keys is refused rather than read as
  // the first.
  for (std::size_t i = 2; i < lines.size(); ++i)
    if (!trim(lines[i]).empty()) return std::nullopt;
  return parse_line(trim(lines[1]));
}

// Trimming comes first so that a bare key with a line break after it still counts as one line; a
// line feed left inside means the form with a comment line.
std::optional<PublicKey> PublicKey::parse(std::string_view text) {
  text = trim(text);
  if (text.find('\n') != std::string_view::npos) return parse_file(text);
  return parse_line(text);
}

// Expects four lines: untrusted comment, signature, trusted comment, global signature. Empty lines
// at the end are dropped, but the base64 lines are not trimmed, so a space after one refuses the
// whole text.
std::optional<Signature> Signature::parse(std::string_view text) {
  auto lines = lines_of(text);
  while (lines.size() > 4 && lines.back().empty()) lines.pop_back();
  if (lines.size() != 4) return std::nullopt;
  if (!lines[0].starts_with(kUntrusted) || !lines[2].starts_with(kTrusted)) return std::nullopt;
  // 74 bytes are 2 for the algorithm, 8 for the key id and 64 for the signature; the global
  // signature is 64 bytes with no header.
  auto sig = decode(lines[1], 74);
  auto global = decode(lines[3], 64);
  if (!sig || !global) return std::nullopt;
  Signature out;
  // "ED" signs a BLAKE2b hash of the content, "Ed" the content itself.
  if ((*sig)[0] == 'E' && (*sig)[1] == 'D') {
    out.prehashed = true;
  } else if ((*sig)[0] == 'E' && (*sig)[1] == 'd') {
    out.prehashed = false;
  } else {
    return std::nullopt;
  }
  std::memcpy(out.key_id.data(), sig->data() + 2, 8);
  std::memcpy(out.signature.data(), sig->data() + 10, 64);
  out.trusted_comment = std::string(lines[2].substr(kTrusted.size()));
  std::memcpy(out.global_signature.data(), global->data(), 64);
  return out;
}

struct Verifier::State {
  PublicKey key;
  Signature signature;
  // Set when the key ids match and the mode allows the signature's form; cleared by finish.
  bool usable = false;
  crypto_generichash_state hash{};
  std::vector<std::uint8_t> content;  // legacy signatures only
};

// A mismatch is not reported here: update then ignores its input and finish returns false.
// usable() tells before any content is read.
Verifier::Verifier(const PublicKey& key, const Signature& signature, Mode mode) : state_(std::make_unique<State>()) {
  state_->key = key;
  state_->signature = signature;
  state_->usable = sodium_ready() && key.key_id == signature.key_id &&
                   (signature.prehashed || mode == Mode::AllowLegacy);
  if (state_->usable && signature.prehashed)
    crypto_generichash_init(&state_->hash, nullptr, 0, crypto_generichash_BYTES_MAX);
}

// Defined after State, because the unique_ptr needs the complete type to delete it.
Verifier::~Verifier() = default;

bool Verifier::usable() const { return state_->usable; }

// The content may be cut into pieces at any point. A prehashed signature needs only the running
// hash, while a legacy one keeps all the content in memory until finish.
void Verifier::update(std::span<const std::uint8_t> bytes) {
  if (!state_->usable) return;
  if (state_->signature.prehashed)
    crypto_generichash_update(&state_->hash, bytes.data(), bytes.size());
  else
    state_->content.insert(state_->content.end(), bytes.begin(), bytes.end());
}

void Verifier::update(std::string_view bytes) {
  update(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

bool Verifier::finish() {
  State& s = *state_;
  if (!s.usable) return false;
  // The hash state cannot be used again once finalised, so a second call returns false.
  s.usable = false;
  bool content_ok = false;
  if (s.signature.prehashed) {
    std::array<std::uint8_t, crypto_generichash_BYTES_MAX> digest{};
    crypto_generichash_final(&s.hash, digest.data(), digest.size());
    content_ok = crypto_sign_verify_detached(s.signature.signature.data(), digest.data(), digest.size(),
                                             s.key.key.data()) == 0;
  } else {
    content_ok = crypto_sign_verify_detached(s.signature.signature.data(), s.content.data(), s.content.size(),
                                             s.key.key.data()) == 0;
    s.content.clear();
  }
  // The global signature covers the 64 signature bytes followed by the trusted comment, which
  // binds that comment to this signature. Both checks must pass.
  std::vector<std::uint8_t> global(s.signature.signature.begin(), s.signature.signature.end());
  global.insert(global.end(), s.signature.trusted_comment.begin(), s.signature.trusted_comment.end());
  const bool global_ok = crypto_sign_verify_detached(s.signature.global_signature.data(), global.data(),
                                                     global.size(), s.key.key.data()) == 0;
  return content_ok && global_ok;
}

bool verify(const PublicKey& key, const Signature& signature, std::string_view content, Mode mode) {
  Verifier verifier(key, signature, mode);
  verifier.update(content);
  return verifier.finish();
}

// Drops line breaks and spaces at the end only; elsewhere they make the decoding fail.
std::optional<std::string> decode_base64_text(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.remove_suffix(1);
  if (!sodium_ready()) return std::nullopt;
  // Room for the decoded bytes and a little more: 8 characters give 8 / 4 * 3 + 3 = 9, for at most
  // 6 bytes.
  std::string out(text.size() / 4 * 3 + 3, '\0');
  std::size_t len = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &len, &end, sodium_base64_VARIANT_ORIGINAL) != 0)
    return std::nullopt;
  if (end != text.data() + text.size()) return std::nullopt;
  out.resize(len);
  return out;
}

// An empty result means either empty input or that libsodium could not start.
std::string encode_base64_text(std::string_view text) {
  if (!sodium_ready()) return {};
  std::string out(sodium_base64_ENCODED_LEN(text.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                    sodium_base64_VARIANT_ORIGINAL);
  // The encoded length counts a closing zero: 3 bytes need room for 5 characters, and this cuts
  // the string to 4.
  out.resize(std::char_traits<char>::length(out.c_str()));
  return out;
}

}  // namespace common::minisign
