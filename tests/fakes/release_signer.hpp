// A throwaway minisign key made at test time with Debian's minisign
// program, for feeds and packages signed the way release storage signs them.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "tests/fakes/temp_dir.hpp"

namespace tovrin::fakes {

class ReleaseSigner {
 public:
  // Makes a fresh key pair (no password) in a new folder under the system's
  // temporary folder; throws std::runtime_error when minisign fails.
  ReleaseSigner();
  // A signer over a key pair made earlier (a build's own test key): both
  // files are copied into its folder.
  ReleaseSigner(const std::filesystem::path& public_key, const std::filesystem::path& secret_key);
  ReleaseSigner(const ReleaseSigner&) = delete;
  ReleaseSigner& operator=(const ReleaseSigner&) = delete;

  // The bare key line (56 base64 characters) and the whole key file.
  const std::string& key_line() const { return key_line_; }
  const std::string& key_file() const { return key_file_; }

  // The signature file text for the file; prehashed unless legacy is set.
  std::string sign(const std::filesystem::path& file, std::string_view trusted_comment, bool legacy = false) const;
  // The same for bytes, through a scratch file.
  std::string sign_bytes(std::string_view bytes, std::string_view trusted_comment, bool legacy = false) const;

 private:
  files::TempDir dir_;
  std::string key_line_;
  std::string key_file_;
};

}  // namespace tovrin::fakes
