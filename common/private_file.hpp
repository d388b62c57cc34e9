// Writes that must not be torn, and private files and folders.
// A file is written to a temporary file in the same folder, flushed, fsynced
// and renamed over the old one; then the folder is fsynced.
#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>

namespace common {

struct FileError {
  std::string message;  // "<what failed> <path>: <os text>"
  std::error_code code = {};  // the operating system's error, when one came
};

// Private files get mode 0600, shared ones 0644, programs 0755.
enum class Privacy { Shared, Private, Program };

// Replaces path with contents atomically. Private files get mode 0600.
// temp_name is the temporary file's name in the same folder, for peers that
// rely on a given form; empty means "<name>.tmp-<pid>-<n>", unique per write.
// The temporary is created new and never through a link; a file a killed
// writer left at its name is removed first, while a link or anything else
// found there is removed and the write fails. Writers of one path in this
// process take turns. The first write into a folder removes the
// temporaries that killed writers left there.
std::expected<void, FileError> write_file_atomic(const std::filesystem::path& path,
                                                 std::string_view contents,
                                                 Privacy privacy = Privacy::Private,
                                                 std::string_view temp_name = {});

// As above, with the contents given as pieces written one after the other.
std::expected<void, FileError> write_file_atomic(const std::filesystem::path& path,
                                                 std::span<const std::string_view> pieces,
                                                 Privacy privacy = Privacy::Private,
                                                 std::string_view temp_name = {});

// Where a streamed write puts the file's bytes, one piece after the other.
class FileSink {
 public:
  FileSink(int fd, const std::filesystem::path& temp) : fd_(fd), temp_(temp) {}
  std::expected<void, FileError> put(std::string_view bytes);

 private:
  int fd_;
  const std::filesystem::path& temp_;
};

// As above, with the contents streamed: `fill` puts them into the sink. Its
// failure, or the sink's, leaves the old file as it was and no temporary.
std::expected<void, FileError> write_file_streamed(const std::filesystem::path& path,
                                                   const std::function<std::expected<void, FileError>(FileSink&)>& fill,
                                                   Privacy privacy = Privacy::Private,
                                                   std::string_view temp_name = {});

// Creates the folder (and parents) and sets mode 0700 on the last one, unless
// that is a link: a folder reached through a link keeps its mode. It also
// removes the temporaries that killed writers left there.
std::expected<void, FileError> make_private_dir(const std::filesystem::path& path);

// What a program writes itself in a folder that may hold other things too,
// told by an entry's path below the folder ("a/b.json"): its own file, its
// own folder, or not its own.
enum class Own { no, file, folder };
using OwnNames = std::function<Own(const std::filesystem::path& below)>;

// Brings what the program wrote in a folder to the private modes, for data
// written before it was private: each entry `own` names, at any depth under
// folders it names, gets 0600 (a regular file) or 0700 (a folder). Nothing
// else is changed, nothing is changed through a link, and a folder that is
// itself a link is read through but keeps its mode. The first failure is
// returned; what could be changed is changed.
std::expected<void, FileError> make_private_tree(const std::filesystem::path& folder, const OwnNames& own);

// A new private file (0600) open for writing, made as write_file_atomic makes
// its temporary: exclusively, never through a link. For a temporary that
// is not renamed into place; the caller closes the descriptor.
std::expected<int, FileError> open_new_private(const std::filesystem::path& path);

// Removes from a folder the temporaries of writers that can no longer be
// writing them (their process ended, or its id now belongs to a process
// that started after the file was written); for a program's start.
void sweep_stale_temporaries(const std::filesystem::path& folder);

// The process id of the writer whose temporary this file name is: every
// naming in use, "<name>.tmp-<pid>-<n>", "<name>.tmp-<pid>" and
// "<name>.<pid>.tmp"; 0 for any other name.
int temporary_writer(std::string_view file_name);

// Reads a whole file.
std::expected<std::string, FileError> read_file(const std::filesystem::path& path);

}  // namespace common
