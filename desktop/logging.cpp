/*
 * Creates the log folder, opens the daily file and sets the level; the first failure ends the
 * start with a message.
 */
#include "desktop/logging.hpp"

#include <cstdlib>
#include <system_error>

#include "common/log.hpp"

namespace tovrin::desktop {

std::expected<void, std::string> start_logging(const std::filesystem::path& log_folder) {
  std::error_code ec;
  std::filesystem::create_directories(log_folder, ec);
  if (ec) return std::unexpected("could not create the log folder " + log_folder.string() + ": " + ec.message());
  if (!common::log::add_daily_file(log_folder.string(), "launcher", 7))
    return std::unexpected("could not open the log file in " + log_folder.string());
  // Comes after the file is open, so a failed start leaves the terminal output in place.
  common::log::remove_terminal();
  const char* filter = std::getenv("TOVRIN_LOG");
  common::log::set_level(common::log::parse_level(filter ? filter : "", common::log::Level::Info));
  return {};
}

}  // namespace tovrin::desktop
