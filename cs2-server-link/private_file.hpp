// Private (0600) files of the server link, replaced whole through a
// temporary "<target>.<pid>.tmp" beside the target: the arena editor and the
// launcher write the same files, and the process id keeps their temporary
// files apart. Failures are the operating system's error, unchanged.
#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>
#include <system_error>

namespace cs2_server_link::private_file {

// "<path>.<pid>.tmp".
std::filesystem::path temp_name(const std::filesystem::path& path);

// An open descriptor for writing: created or truncated, mode 0600 (an
// existing file with wider bits is narrowed). The caller closes it.
std::expected<int, std::error_code> open_private(const std::filesystem::path& path);

std::expected<void, std::error_code> write_private(const std::filesystem::path& path, std::string_view bytes);

// Parent folders are created; the file and its folder are flushed to disk.
// The old file stays on any failure, and no temporary file is left behind.
std::expected<void, std::error_code> write_replacing(const std::filesystem::path& path, std::string_view bytes);

// Flushes a folder's entries; failures are swallowed.
void sync_dir(const std::filesystem::path& folder);

// Writes every byte to an open descriptor, going on after interruptions.
std::expected<void, std::error_code> write_all(int fd, std::string_view bytes);

// Copies from one open descriptor to another, to the end of the source.
bool copy_all(int from, int to);

// The names in a folder (without "." and ".."), in the order the system
// lists them.
std::expected<std::vector<std::string>, std::error_code> list_names(const std::filesystem::path& folder);

// The whole file; a folder gives "is a directory".
std::expected<std::string, std::error_code> read_all(const std::filesystem::path& path);

// True when the error means the disk or the quota is full.
bool is_disk_full(const std::error_code& error);

}  // namespace cs2_server_link::private_file
