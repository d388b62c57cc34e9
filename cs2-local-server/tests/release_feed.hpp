// A plugin release signed at test time with the release signer: its
// archives, its feed "latest.json" and their signatures, with knobs for every
// way a release can be wrong, served from the fake web service.
#pragma once

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>
#include <sodium.h>
#include <zip.h>

#include <cctype>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "temp_dir.hpp"
#include "tests/fakes/fake_web_service.hpp"
#include "tests/fakes/release_signer.hpp"

namespace cs2_local_server::testing {

namespace fs = std::filesystem;
using tovrin::fakes::FakeWebService;
using tovrin::fakes::ReleaseSigner;
using Files = std::vector<std::pair<std::string, std::string>>;

inline const ReleaseSigner& signer() {
  static ReleaseSigner s;
  return s;
}

inline void make_zip(const fs::path& path, const Files& members) {
  int error = 0;
  zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
  ASSERT_NE(z, nullptr);
  for (const auto& [name, bytes] : members) {
    if (name.ends_with('/')) {
      zip_dir_add(z, name.c_str(), ZIP_FL_ENC_RAW);
      continue;
    }
    // libzip reads the bytes at zip_close, so they must outlive this loop.
    zip_source_t* src = zip_source_buffer(z, bytes.data(), bytes.size(), 0);
    zip_file_add(z, name.c_str(), src, ZIP_FL_ENC_RAW | ZIP_FL_OVERWRITE);
  }
  ASSERT_EQ(zip_close(z), 0);
}

// Members: name, bytes; a name ending "->x" is a symbolic link to x.
inline void make_tar_gz(const fs::path& path, const Files& members) {
  struct archive* a = archive_write_new();
  archive_write_add_filter_gzip(a);
  archive_write_set_format_pax_restricted(a);
  archive_write_open_filename(a, path.c_str());
  for (const auto& [name, bytes] : members) {
    struct archive_entry* e = archive_entry_new();
    auto arrow = name.find("->");
    if (arrow != std::string::npos) {
      archive_entry_set_pathname(e, name.substr(0, arrow).c_str());
      archive_entry_set_filetype(e, AE_IFLNK);
      archive_entry_set_symlink(e, name.substr(arrow + 2).c_str());
    } else if (name.ends_with('/')) {
      archive_entry_set_pathname(e, name.c_str());
      archive_entry_set_filetype(e, AE_IFDIR);
      archive_entry_set_perm(e, 0755);
    } else {
      archive_entry_set_pathname(e, name.c_str());
      archive_entry_set_filetype(e, AE_IFREG);
      archive_entry_set_perm(e, 0644);
      archive_entry_set_size(e, static_cast<la_int64_t>(bytes.size()));
    }
    archive_write_header(a, e);
    if (!bytes.empty()) archive_write_data(a, bytes.data(), bytes.size());
    archive_entry_free(e);
  }
  archive_write_close(a);
  archive_write_free(a);
}

inline std::string sha256_hex(const std::string& bytes) {
  unsigned char d[crypto_hash_sha256_BYTES];
  crypto_hash_sha256(d, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
  static const char* k = "0123456789abcdef";
  std::string out;
  for (auto c : d) out += {k[c >> 4], k[c & 15]};
  return out;
}

inline std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n') out += "\\n";
    else if (c == '"' || c == '\\') out += std::string("\\") + c;
    else out += c;
  }
  return out + "\"";
}

// A release of the plugin and Metamod, with knobs for every way it can be wrong.
struct Release {
  std::string channel = "stable";  // where the release is served
  std::string signed_channel = "stable";
  std::string manifest_channel = "stable";
  std::string served_archive_name = "qorva-1.0.0-linux.zip";
  std::string signed_archive_name = "qorva-1.0.0-linux.zip";
  bool legacy = false;
  bool bad_global = false;
  bool upper_sha = false;
  Files plugin_members;
  Files metamod_members = {{"addons/", ""},
                           {"addons/metamod/bin/linuxsteamrt64/metamod.2.cs2.so", "metamod library"},
                           {"addons/metamod/metamod.vdf", "vdf"}};
  std::string metamod_name = "mmsource-2.0.0-linux.tar.gz";
  // Another key than the tests' shared one, such as a test build's own.
  const ReleaseSigner* signed_by = nullptr;

  Release() {
    plugin_members = {
        {"addons/metamod/qorva.vdf", "\"Metamod Plugin\" {}"},
        {"addons/qorva/bin/linuxsteamrt64/qorva.so", "plugin library"},
        {"addons/qorva/gamedata.json", "{\"revision\":3}"},
        {"addons/qorva/manifest.json", ""},
    };
  }

  std::string entry(const fs::path& file, const std::string& served, const std::string& signed_name,
                    const std::string& version) const {
    std::string sig = (signed_by ? *signed_by : signer()).sign(file, "file:" + signed_name + " version:" + version + " channel:" + signed_channel, legacy);
    if (bad_global) {
      auto last = sig.rfind('\n', sig.size() - 2);
      sig[last + 1] = sig[last + 1] == 'A' ? 'B' : 'A';
    }
    std::string sha = sha256_hex(read_text(file));
    if (upper_sha)
      for (auto& c : sha) c = static_cast<char>(std::toupper(c));
    return "{\"path\":" + json_string("files/" + served) + ",\"sha256\":\"" + sha + "\",\"signature\":" +
           json_string(sig) + "}";
  }

  // Where the fake service serves a file of the release ("latest.json",
  // "files/<archive>").
  std::string address(const std::string& name) const { return "/plugins/" + channel + "/" + name; }

  // Writes the release into folder and serves it from the fake service.
  void publish(const fs::path& folder, FakeWebService& web) {
    write(folder);
    web.set_file("GET", address("latest.json"), 200, folder / "latest.json");
    web.set_file("GET", address("files/" + served_archive_name), 200, folder / served_archive_name);
    web.set_file("GET", address("files/" + metamod_name), 200, folder / metamod_name);
  }

  // Writes the release into folder: its archives and "latest.json".
  void write(const fs::path& folder) {
    fs::create_directories(folder);
    for (auto& [name, bytes] : plugin_members)
      if (name == "addons/qorva/manifest.json" && bytes.empty())
        bytes = "{\"version\":\"1.0.0\",\"channel\":\"" + manifest_channel +
                "\",\"platform\":\"linux\",\"metamod\":\"2.0.0 build 1\",\"gamedata_revision\":3}";
    make_zip(folder / served_archive_name, plugin_members);
    if (metamod_name.ends_with(".zip")) make_zip(folder / metamod_name, metamod_members);
    else make_tar_gz(folder / metamod_name, metamod_members);
    const std::string feed = "{\"version\":\"1.0.0\",\"archives\":{\"linux\":" +
                             entry(folder / served_archive_name, served_archive_name, signed_archive_name, "1.0.0") +
                             ",\"windows\":\"broken but never read\"},\"metamod\":{\"2.0.0\":{\"linux\":" +
                             entry(folder / metamod_name, metamod_name, metamod_name, "2.0.0") + "}}}";
    write_text(folder / "latest.json", feed);
  }
};

}  // namespace cs2_local_server::testing
