// The check of a downloaded demo before the library takes it: a bzip2 file
// that unpacks cleanly to a CS2 demo ("PBDEMS2\0") of at most cap bytes,
// read to its end as the library reads it: one stream or several one after
// another, and nothing after the last. The unpacked bytes are counted,
// never kept. Blocking.
#pragma once

#include <cstdint>
#include <expected>
#include <filesystem>
#include <stop_token>

#include "core/matches/download/stopped.hpp"

namespace tovrin::core::matches::download::check {

// The unpacked size, an io stop when the file cannot be opened, damaged
// for everything else (over the cap included); cancelled once the stop is
// requested (looked at between pieces).
std::expected<std::uint64_t, Stopped> check(const std::filesystem::path& path, std::uint64_t cap,
                                            std::stop_token stop = {});

}  // namespace tovrin::core::matches::download::check
