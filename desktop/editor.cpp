/*
 * Starts the arena editor as a separate program and installs it from a published feed. A start
 * looks for the program beside the launcher first and then in the data folder, and hands it the
 * arguments for a demo or an arena. An install runs in a fixed order on a blocking thread: read
 * the feed, download the archive into memory, verify its signature, unpack it into a staging
 * folder and swap that into place. A failure ends the install with a text that names the step.
 */
#include "desktop/editor.hpp"

#include <archive.h>
#include <archive_entry.h>

#include <chrono>
#include <stop_token>
#include <thread>

#include "common/ascii.hpp"
#include "common/json.hpp"
#include "common/log.hpp"
#include "common/minisign.hpp"
#include "common/private_file.hpp"
#include "common/spawn.hpp"
#include "contract/http/http.hpp"

namespace tovrin::desktop {
namespace {

namespace fs = std::filesystem;
using core::ports::EditorError;
constexpr std::string_view kEditorTarget = "tovrin_launcher::editor";
constexpr std::string_view kProgram = "qorva-editor";

// Resolves the link to the running executable, so the result does not depend on the working
// folder; empty when the link cannot be read.
fs::path own_folder() {
  std::error_code ec;
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : exe.parent_path();
}

std::string system_text(const std::error_code& ec) { return ec.message(); }

// Renames, waiting 200 ms after each refusal for lack of access, six tries.
std::error_code patient_rename(const fs::path& from, const fs::path& to) {
  std::error_code ec;
  // Six tries have five waits between them, so a lasting refusal costs about one second. Any other
  // error returns at once, since waiting would not cure it.
  for (int attempt = 0; attempt < 6; ++attempt) {
    fs::rename(from, to, ec);
    if (!ec || ec != std::errc::permission_denied) return ec;
    if (attempt < 5) std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return ec;
}

// A name inside the archive that stays inside the staging folder: relative,
// without ".." parts.
bool safe_entry_name(std::string_view name) {
  if (name.empty() || name.front() == '/') return false;
  // Compares whole path parts: "a/../b" is refused, while "a..b" is an ordinary name.
  for (const auto& part : fs::path(name))
    if (part == "..") return false;
  return true;
}

// Streams a gzipped tar from memory to disk, entry by entry. The first bad entry ends the run and
// leaves the earlier ones in staging, which the next install clears away.
std::expected<void, std::string> unpack_into(std::string_view archive, const fs::path& staging) {
  struct archive* in = archive_read_new();
  archive_read_support_filter_gzip(in);
  archive_read_support_format_tar(in);
  struct archive* out = archive_write_disk_new();
  // Existing links are never followed and ".." never climbs.
  archive_write_disk_set_options(out, ARCHIVE_EXTRACT_PERM | ARCHIVE_EXTRACT_TIME | ARCHIVE_EXTRACT_SECURE_SYMLINKS |
                                          ARCHIVE_EXTRACT_SECURE_NODOTDOT | ARCHIVE_EXTRACT_UNLINK);
  // Every return after this point goes through here so that both handles are freed. The error
  // texts belong to the handles, so callers copy them into a string before the call.
  auto done = [&](std::expected<void, std::string> result) {
    archive_write_free(out);
    archive_read_free(in);
    return result;
  };
  if (archive_read_open_memory(in, archive.data(), archive.size()) != ARCHIVE_OK)
    return done(std::unexpected(std::string(archive_error_string(in) ? archive_error_string(in) : "not an archive")));
  for (;;) {
    struct archive_entry* entry = nullptr;
    const int rc = archive_read_next_header(in, &entry);
    if (rc == ARCHIVE_EOF) break;
    // A warning still delivers a usable entry, so only harder results stop the run.
    if (rc != ARCHIVE_OK && rc != ARCHIVE_WARN)
      return done(std::unexpected(std::string(archive_error_string(in) ? archive_error_string(in) : "broken archive")));
    const char* raw = archive_entry_pathname(entry);
    const std::string name = raw ? raw : "";
    const mode_t type = archive_entry_filetype(entry);
    // Links and device nodes are refused outright instead of skipped, so an archive holding one is
    // not installed at all.
    if ((type != AE_IFREG && type != AE_IFDIR) || archive_entry_hardlink(entry) || archive_entry_symlink(entry))
      return done(std::unexpected("an entry that is no plain file or folder: " + name));
    if (!safe_entry_name(name)) return done(std::unexpected("an entry name outside the folder: " + name));
    // The entry is redirected below staging; without this its relative name would be resolved
    // against the process's working folder.
    archive_entry_set_pathname(entry, (staging / name).c_str());
    // Keeps just the rwx bits: 04755 becomes 0755, so setuid, setgid and sticky bits are dropped.
    archive_entry_set_perm(entry, archive_entry_perm(entry) & 0777);
    if (archive_write_header(out, entry) != ARCHIVE_OK)
      return done(std::unexpected(std::string(archive_error_string(out) ? archive_error_string(out) : "write failed")));
    const void* block = nullptr;
    size_t size = 0;
    la_int64_t offset = 0;
    for (;;) {
      const int r = archive_read_data_block(in, &block, &size, &offset);
      if (r == ARCHIVE_EOF) break;
      if (r != ARCHIVE_OK)
        return done(std::unexpected(std::string(archive_error_string(in) ? archive_error_string(in) : "broken entry")));
      // The offset is passed on because blocks of a sparse file need not follow one another
      // directly.
      if (archive_write_data_block(out, block, size, offset) != ARCHIVE_OK)
        return done(std::unexpected(std::string(archive_error_string(out) ? archive_error_string(out) : "write failed")));
    }
    // Finishes the entry here so that an error that shows up only now is reported under this entry
    // instead of being lost.
    if (archive_write_finish_entry(out) != ARCHIVE_OK)
      return done(std::unexpected(std::string(archive_error_string(out) ? archive_error_string(out) : "write failed")));
  }
  return done({});
}

// Null for a missing member, one that is not a string, or an empty string, so callers need a
// single test. The pointer refers into the parsed object and is valid only as long as that lives.
const std::string* text_member(const common::json::Value& object, std::string_view name) {
  const auto* member = object.find(name);
  if (!member || member->kind != common::json::Kind::String || member->text.empty()) return nullptr;
  return &member->text;
}

}  // namespace

LocalEditor::LocalEditor(std::optional<fs::path> data_folder, std::optional<EditorFeed> feed, fs::path program_folder)
    : feed_(std::move(feed)), program_folder_(std::move(program_folder)) {
  // Without a data folder this stays unset: a start then looks only beside the program, and an
  // install is refused.
  if (data_folder) folder_ = *data_folder / "editor";
}

// Missing means that neither place holds the program, Failed that one was found but could not be
// started. Success says only that the process was started, not how it fares later.
std::expected<void, EditorError> LocalEditor::run(const std::vector<std::string>& arguments) {
  std::vector<fs::path> candidates;
  // A folder given to the constructor replaces the executable's own, and an empty result drops
  // this candidate.
  const fs::path beside = program_folder_.empty() ? own_folder() : program_folder_;
  if (!beside.empty()) candidates.push_back(beside / "editor" / kProgram);
  if (folder_) candidates.push_back(*folder_ / kProgram);
  std::optional<fs::path> program;
  for (const auto& candidate : candidates) {
    std::error_code ec;
    if (auto status = fs::status(candidate, ec); !ec && fs::exists(status)) {
      program = candidate;
      // The first hit wins, so an editor shipped beside the launcher hides a downloaded one.
      break;
    }
  }
  if (!program) return std::unexpected(EditorError::Missing);
  common::log::info(kEditorTarget, "starting the arena editor",
                    {{"path", program->string()}, {"arguments", std::to_string(arguments.size())}});
  common::Command command(program->native(), arguments);
  command.folder = program->parent_path();
  // Cuts the editor off from the launcher's terminal streams.
  command.input = command.output = command.error = common::kDevNull;
  const auto pid = common::spawn(command);
  if (!pid) {
    common::log::warn(kEditorTarget, "the arena editor did not start", {{"error", pid.error().message()}});
    return std::unexpected(EditorError::Failed);
  }
  // Nobody waits for the editor.
  common::collect_later(*pid);
  return {};
}

std::expected<void, EditorError> LocalEditor::start() { return run({}); }

std::expected<void, EditorError> LocalEditor::open_demo(const fs::path& demo, std::uint32_t round,
                                                        std::optional<std::uint64_t> player,
                                                        std::optional<std::uint32_t> grenade) {
  return run(core::ports::demo_arguments(demo, round, player, grenade));
}

std::expected<void, EditorError> LocalEditor::open_arena(const std::string& arena) {
  return run({"--open-arena", arena});
}

namespace editor {
namespace {

// The whole install on the blocking pool: feed, download, check, swap. Its
// transfers end once stop is requested.
std::expected<void, std::string> install_now(const fs::path& folder, const EditorFeed& feed, std::stop_token stop) {
  namespace http = contract::http;
  // These 30 seconds suit the small feed; the archive request below raises its own timeout to 900
  // seconds.
  http::Settings settings;
  settings.connect_timeout = std::chrono::seconds(30);
  settings.timeout = std::chrono::seconds(30);
  settings.max_redirects = 5;
  auto client = http::Client::create(settings);
  if (!client) return std::unexpected("building the HTTP client: " + client.error().text);
  http::Request request;
  request.url = feed.url;
  request.stop = stop;
  auto answer = (*client)->perform(request);
  if (!answer) return std::unexpected("reading the editor feed: " + answer.error().text);
  if (answer->status < 200 || answer->status > 299)
    return std::unexpected("reading the editor feed: status " + std::to_string(answer->status));
  // A good status can still come with a body that broke off, so this is checked before the text is
  // parsed.
  if (answer->body_error) return std::unexpected("reading the editor feed: " + answer->body_error->text);
  auto release = read_feed(answer->body);
  if (!release) return std::unexpected(release.error());
  common::log::info(kEditorTarget, "downloading the arena editor", {{"version", release->version}, {"url", release->url}});

  std::string archive;
  bool too_large = false;
  http::Request download;
  download.url = release->url;
  download.timeout = std::chrono::seconds(900);
  download.stop = stop;
  // Refuses an oversized archive by its announced length, before the body arrives. Error statuses
  // pass through so that they are reported as a status below, and an absent or unreadable length
  // is left to the body check.
  download.on_head = [&too_large](const http::Response& head) {
    if (head.status < 200 || head.status > 299) return true;
    if (const auto* length = head.header("Content-Length")) {
      auto n = common::json::unsigned_of(common::ascii_trim(*length));
      if (n && *n > kArchiveLimit) {
        too_large = true;
        return false;
      }
    }
    return true;
  };
  download.body_sink = [&archive, &too_large](const http::Response&, std::string_view chunk) {
    // Counts what has really arrived, since the length may be missing or wrong. The test comes
    // before the append, so the buffer stays within the limit.
    if (archive.size() + chunk.size() > kArchiveLimit) {
      too_large = true;
      return false;
    }
    archive.append(chunk);
    return true;
  };
  auto got = (*client)->perform(download);
  // Asked before the transfer's own result, so that a stop caused by either callback is reported
  // as a matter of size.
  if (too_large) return std::unexpected(std::string("the editor archive is too large"));
  if (!got) return std::unexpected("downloading the editor: " + got.error().text);
  if (got->status < 200 || got->status > 299)
    return std::unexpected("downloading the editor: status " + std::to_string(got->status));
  if (got->body_error) return std::unexpected("downloading the editor: " + got->body_error->text);
  // The signature covers the whole archive, so this must come before unpacking; up to here nothing
  // has been written to the editor's folders.
  if (auto checked = verify(archive, release->signature, feed.public_key); !checked) return checked;
  try {
    return unpack_and_swap(archive, release->version, folder);
  } catch (const std::exception& e) {
    return std::unexpected(std::string("unpacking the editor: ") + e.what());
  }
}

}  // namespace
}  // namespace editor

core::Task<std::expected<void, std::string>> LocalEditor::install() {
  if (!folder_ || !feed_) co_return std::unexpected(std::string("no editor is published for this launcher"));
  std::expected<void, std::string> result;
  // The lambda refers to this object and to result, which works because the coroutine waits here
  // until the blocking call is over. The LocalEditor must live as long as the task.
  co_await core::blocking([&](std::stop_token stop) { result = editor::install_now(*folder_, *feed_, stop); });
  co_return result;
}

namespace editor {

// Expects a top-level "version" and, under "platforms", an object for this platform with "url" and
// "signature". The three values are copied into the Release, so they outlive the parsed feed.
std::expected<Release, std::string> read_feed(std::string_view text) {
  auto feed = common::json::parse(text);
  if (!feed || !feed->is_object()) return std::unexpected(std::string("the editor feed is not JSON"));
  const auto* platforms = feed->find("platforms");
  const auto* platform = platforms && platforms->is_object() ? platforms->find(kPlatform) : nullptr;
  if (!platform || !platform->is_object())
    return std::unexpected("the editor feed has nothing for " + std::string(kPlatform));
  const auto* version = text_member(*feed, "version");
  if (!version) return std::unexpected(std::string("the editor feed has no version"));
  const auto* url = text_member(*platform, "url");
  if (!url) return std::unexpected(std::string("the editor feed has no address"));
  const auto* signature = text_member(*platform, "signature");
  if (!signature) return std::unexpected(std::string("the editor feed has no signature"));
  return Release{*version, *url, *signature};
}

// The key and the signature each arrive as base64 around a complete minisign text, so both are
// decoded first and parsed second. Surrounding white space is trimmed, which lets a value end in a
// line break.
std::expected<void, std::string> verify(std::string_view archive, const std::string& signature,
                                        const std::string& public_key) {
  namespace ms = common::minisign;
  auto key_text = ms::decode_base64_text(common::ascii_trim(public_key));
  if (!key_text) return std::unexpected(std::string("the update key is not base64 text"));
  auto key = ms::PublicKey::parse(*key_text);
  if (!key) return std::unexpected(std::string("the update key: not a minisign public key"));
  auto signature_text = ms::decode_base64_text(common::ascii_trim(signature));
  if (!signature_text) return std::unexpected(std::string("the signature is not base64 text"));
  auto parsed = ms::Signature::parse(*signature_text);
  if (!parsed) return std::unexpected(std::string("the signature: not a minisign signature"));
  ms::Verifier verifier(*key, *parsed, ms::Mode::AllowLegacy);
  // Tells a signature made with another key apart from one that does not fit the archive, and does
  // so before going through the data.
  if (!verifier.usable())
    return std::unexpected(std::string("the editor archive is not signed by us: the signature is of another key"));
  verifier.update(archive);
  if (!verifier.finish())
    return std::unexpected(std::string("the editor archive is not signed by us: the signature does not match"));
  return {};
}

// Builds the new install completely in editor.part and only then touches the current one, so a
// broken archive or a full disk leaves the working editor as it was.
std::expected<void, std::string> unpack_and_swap(std::string_view archive, const std::string& version,
                                                 const fs::path& editor_folder) {
  // The staging folders are siblings of the editor folder, so it needs a real parent; the parent
  // of / is / itself.
  if (!editor_folder.has_parent_path() || editor_folder.parent_path() == editor_folder)
    return std::unexpected(std::string("the editor folder has no parent"));
  const fs::path data = editor_folder.parent_path();
  std::error_code ec;
  fs::create_directories(data, ec);
  if (ec) return std::unexpected("creating the data directory: " + system_text(ec));
  const fs::path part = data / "editor.part", old = data / "editor.old";
  // Clears what an interrupted install left behind, as stale files would otherwise mix with the
  // new ones. A folder that is not there is no error for remove_all.
  for (const auto& leftover : {part, old}) {
    fs::remove_all(leftover, ec);
    if (ec) return std::unexpected("removing " + leftover.string() + ": " + system_text(ec));
  }
  fs::create_directory(part, ec);
  if (ec) return std::unexpected("creating the editor folder: " + system_text(ec));
  if (auto unpacked = unpack_into(archive, part); !unpacked)
    return std::unexpected("unpacking the editor archive: " + unpacked.error());
  // Looks at the entry itself without following links, so a folder or a link under the program's
  // name does not pass.
  if (!fs::is_regular_file(fs::symlink_status(part / kProgram, ec)))
    return std::unexpected("the editor archive holds no " + std::string(kProgram));
  std::string record = "{\"version\":";
  // Lets the JSON writer quote the version, since it comes from the feed and may hold characters
  // that need escaping.
  common::json::write_string(version, record);
  record += "}";
  // Written into staging, so the record appears under the final name together with the program it
  // describes.
  if (auto written = common::write_file_atomic(part / "version.json", record, common::Privacy::Shared); !written)
    return std::unexpected("writing version.json: " + written.error().message);
  // A rename cannot replace a folder that has entries, so the current install must move to
  // editor.old before the new one can take its name. On a first install there is nothing to move.
  if (fs::exists(fs::symlink_status(editor_folder, ec)))
    if (auto moved = patient_rename(editor_folder, old); moved)
      return std::unexpected("moving the old editor folder aside: " + system_text(moved));
  if (auto placed = patient_rename(part, editor_folder); placed)
    return std::unexpected("putting the editor in place: " + system_text(placed));
  // The new editor is already in place, so a failure here is ignored; the next install removes the
  // remains first.
  fs::remove_all(old, ec);
  return {};
}

}  // namespace editor
}  // namespace tovrin::desktop
