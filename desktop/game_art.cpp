/*
 * Finds a CS2 install and gives its map pictures as PNG bytes, with the radar's scale, origin and
 * height levels. Every InstallArt query starts at found(), which picks the folder and keeps the
 * last opened install under a lock; the picture queries go on through files(), which adds the
 * map's own packages. A texture that embeds a PNG is passed on as stored, any other is decoded and
 * encoded by png_of. The overview text is read twice: line by line for single numbers, and as
 * tokens for the nested height levels. Whatever cannot be given comes back empty.
 */
#include "desktop/game_art.hpp"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "common/ascii.hpp"
#include "common/log.hpp"
#include "common/private_file.hpp"
#include "common/utf8.hpp"
#include "common/white_space.hpp"
#include "cs2-assets/texture/texture.hpp"

namespace tovrin::desktop::game_art {

namespace fs = std::filesystem;

namespace detail {

using core::ports::RadarLevel;
constexpr std::string_view kTarget = "tovrin_launcher::game_art";
constexpr std::string_view kOverheadMaps = "panorama/images/overheadmaps";

void warn(std::string_view message, const std::string& error, const std::string& map) {
  common::log::warn(kTarget, message, {{"error", error}, {"map", map}});
}

// One piece of an overview text. Only Text carries a string; braces leave it empty, and a quoted
// empty string is still a Text token, so the key and value pairing in vertical_sections holds.
struct Token {
  enum class Kind { Text, Open, Close } kind;
  std::string text;
};

// Splits the text line by line, so neither a quoted string nor a comment reaches past its line.
// For example, lower{ "a b" // x gives Text lower, Open, Text a b.
std::vector<Token> tokens_of(std::string_view text) {
  std::vector<Token> out;
  std::size_t at = 0;
  // The bound includes text.size(): after a final newline one empty line is read, and substr at
  // exactly the end is still allowed.
  while (at <= text.size()) {
    const auto end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (line.ends_with('\r')) line.remove_suffix(1);
    std::size_t i = 0;
    while (i < line.size()) {
      const auto d = common::decode_utf8(line, i);
      if (common::is_white_space(d.cp)) {
        i += d.length;
        continue;
      }
      // Checked only where a token would begin, so two slashes inside quotes or in the middle of a
      // bare word stay part of the text.
      if (line.substr(i, 2) == "//") break;
      if (line[i] == '"') {
        // An unclosed quote takes the rest of the line. There are no escapes: a backslash is an
        // ordinary character and the next quote always closes.
        const auto close = line.find('"', i + 1);
        const auto stop = close == std::string_view::npos ? line.size() : close;
        out.push_back({Token::Kind::Text, std::string(line.substr(i + 1, stop - i - 1))});
        i = close == std::string_view::npos ? line.size() : close + 1;
        continue;
      }
      if (line[i] == '{' || line[i] == '}') {
        out.push_back({line[i] == '{' ? Token::Kind::Open : Token::Kind::Close, {}});
        ++i;
        continue;
      }
      // A bare word. Its first character is neither white space, a quote nor a brace, since those
      // were handled above, so the word is never empty and the outer loop moves on.
      std::size_t j = i;
      while (j < line.size()) {
        const auto e = common::decode_utf8(line, j);
        if (common::is_white_space(e.cp) || line[j] == '"' || line[j] == '{' || line[j] == '}') break;
        j += e.length;
      }
      out.push_back({Token::Kind::Text, std::string(line.substr(i, j - i))});
      i = j;
    }
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return out;
}

// The whole trimmed text must be a number: "12" gives 12, while "12x" and an empty text give none.
// strtod also reads "inf" and "nan", so a result need not be finite.
std::optional<double> number_of(std::string_view text) {
  const auto trimmed = common::ascii_trim(common::trim_white_space(text));
  if (trimmed.empty()) return std::nullopt;
  // strtod needs a terminating zero, which a string_view does not promise.
  const std::string copy(trimmed);
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  return value;
}

// Level names from the overview become part of a package path in InstallArt::radar, so only 1 to
// 64 lower-case letters, digits and underscores pass; slashes and dots do not.
bool level_name(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  for (char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
  return true;
}

// The PNG bytes of a radar texture with its size.
struct Picture {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::string png;
};

// The caller makes sure that at + 3 lies inside the bytes. The step through unsigned char keeps
// bytes from 0x80 up from being sign-extended into the higher ones: 00 00 04 00 gives 1024.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) << 24) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 16) |
         (static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 8) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3]));
}

std::optional<Picture> radar_picture(const cs2_assets::GameFiles& files, const std::string& path,
                                     const std::string& map);

}  // namespace detail

std::optional<std::string> png_of(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba);

namespace detail {

// A texture that is absent gives none without a log line, as a map may simply lack it; one that is
// there but cannot be read or decoded is logged first.
std::optional<Picture> radar_picture(const cs2_assets::GameFiles& files, const std::string& path,
                                     const std::string& map) {
  auto resource = files.resource(path);
  if (!resource) {
    warn("the map's radar could not be read", resource.error().text(), map);
    return std::nullopt;
  }
  if (!*resource) return std::nullopt;
  auto embedded = cs2_assets::texture::embedded_png(**resource);
  if (!embedded) {
    warn("the map's radar holds a broken PNG", embedded.error().text(), map);
    return std::nullopt;
  }
  if (*embedded) {
    std::string png((*embedded)->begin(), (*embedded)->end());
    // A PNG starts with an 8-byte signature, then the IHDR chunk's length and type, 4 bytes each;
    // width follows at 16 and height at 20. Reading both takes 24 bytes.
    if (png.size() <= 23) return std::nullopt;
    // Braced initialisers run from left to right, so both sizes are read before the string is
    // moved away.
    return Picture{big_endian(png, 16), big_endian(png, 20), std::move(png)};
  }
  auto image = cs2_assets::texture::read(**resource, 4096);
  if (!image) {
    warn("the map's radar is no texture", image.error().text(), map);
    return std::nullopt;
  }
  // Size and pixels must be of the same level, here 0, or png_of would cut the rows at the wrong
  // width.
  const auto [width, height] = image->level_size(0);
  auto rgba = image->to_rgba(0);
  if (!rgba) {
    warn("the map's radar could not be decoded", rgba.error().text(), map);
    return std::nullopt;
  }
  auto png = png_of(width, height, *rgba);
  if (!png) return std::nullopt;
  return Picture{width, height, std::move(*png)};
}

}  // namespace detail

using detail::number_of;
using detail::level_name;
using detail::Token;
using detail::tokens_of;
using core::ports::RadarLevel;

std::optional<cs2_assets::Install> first_detected() {
  auto installs = cs2_assets::detect();
  if (installs.empty()) return std::nullopt;
  return installs.front();
}

// Needs four bytes per pixel, rows packed without padding: 2 by 2 pixels take 16 bytes. A shorter
// buffer or a zero side gives none; bytes beyond the needed ones are ignored.
std::optional<std::string> png_of(std::uint32_t width, std::uint32_t height, const std::vector<std::uint8_t>& rgba) {
  if (width == 0 || height == 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return std::nullopt;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  std::string out;
  // libpng reports errors by jumping back to this setjmp, which then returns non-zero, so failures
  // of the calls below end here too and the structs are freed. It must stand before the first call
  // that can fail that way.
  if (!info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, info ? &info : nullptr);
    return std::nullopt;
  }
  // The output goes straight into the string. The empty flush function is needed: given none,
  // libpng falls back to its own, which treats the io pointer as a FILE.
  png_set_write_fn(
      png, &out,
      [](png_structp p, png_bytep data, png_size_t size) {
        static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), size);
      },
      [](png_structp) {});
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (std::uint32_t y = 0; y < height; ++y)
    png_write_row(png, const_cast<png_bytep>(rgba.data() + static_cast<std::size_t>(y) * width * 4));
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Key and value must be quoted on one line, and the key must match exactly, letter case included.
// The first line with a readable number wins; a matching line without one is passed over.
std::optional<double> overview_number(std::string_view text, std::string_view key) {
  std::size_t at = 0;
  while (at <= text.size()) {
    const auto end = text.find('\n', at);
    std::string_view line = text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (auto comment = line.find("//"); comment != std::string_view::npos) line = line.substr(0, comment);
    // Cut at every quote, the odd pieces are the quoted ones: "scale" "5" gives an empty piece,
    // scale, a space, 5 and an empty piece, so the key is piece 1 and the value piece 3.
    std::vector<std::string_view> pieces;
    std::size_t from = 0;
    for (;;) {
      const auto quote = line.find('"', from);
      pieces.push_back(line.substr(from, quote == std::string_view::npos ? std::string_view::npos : quote - from));
      if (quote == std::string_view::npos) break;
      from = quote + 1;
    }
    if (pieces.size() > 3 && pieces[1] == key)
      if (auto value = number_of(pieces[3])) return value;
    if (end == std::string_view::npos) break;
    at = end + 1;
  }
  return std::nullopt;
}

// Takes the first "verticalsections" that an opening brace follows, in any letter case. Each level
// inside is a name, a brace and pairs: "lower" { "AltitudeMax" "-400" "AltitudeMin" "-900" }
// becomes lower from -900 to -400.
std::vector<RadarLevel> vertical_sections(std::string_view text) {
  const auto tokens = tokens_of(text);
  std::size_t i = 0;
  for (; i + 1 < tokens.size(); ++i)
    if (tokens[i].kind == Token::Kind::Text && common::iequals(tokens[i].text, "verticalsections") &&
        tokens[i + 1].kind == Token::Kind::Open)
      break;
  std::vector<RadarLevel> out;
  if (i + 1 >= tokens.size()) return out;
  i += 2;
  // The list ends at the first token that does not begin a named block, normally the closing brace
  // of the section itself.
  while (i + 1 < tokens.size() && tokens[i].kind == Token::Kind::Text && tokens[i + 1].kind == Token::Kind::Open) {
    const std::string name = tokens[i].text;
    i += 2;
    std::optional<double> min, max;
    while (i + 1 < tokens.size() && tokens[i].kind == Token::Kind::Text && tokens[i + 1].kind == Token::Kind::Text) {
      auto value = number_of(tokens[i + 1].text);
      // An infinite or NaN altitude counts as missing, which drops the level below.
      if (value && !std::isfinite(*value)) value.reset();
      if (common::iequals(tokens[i].text, "altitudemin")) min = value;
      if (common::iequals(tokens[i].text, "altitudemax")) max = value;
      i += 2;
    }
    if (i < tokens.size() && tokens[i].kind == Token::Kind::Close) ++i;
    // Only kept levels count as taken: after a block dropped for bad altitudes, a later block of
    // the same name can still come in.
    const bool repeated =
        std::any_of(out.begin(), out.end(), [&](const RadarLevel& level) { return level.name == name; });
    if (level_name(name) && min && max && *max > *min && !repeated) out.push_back({name, *min, *max});
  }
  return out;
}

// Expects the csgo folder, not the install's root. The text serves to tell builds apart, so its
// two forms need not look alike.
std::optional<std::string> build_of(const fs::path& csgo) {
  if (auto text = common::read_file(csgo / "steam.inf")) {
    std::string_view rest = *text;
    while (!rest.empty()) {
      const auto end = rest.find('\n');
      const auto line = common::ascii_trim(rest.substr(0, end));
      rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
      // "PatchVersion=" is 13 characters long, so the value begins at 13: PatchVersion=1.2.3 gives
      // 1.2.3. An empty value ends the search and leaves the answer to the pack file.
      if (line.size() > 12 && line.starts_with("PatchVersion=")) {
        const auto build = common::ascii_trim(line.substr(13));
        if (!build.empty()) return std::string(build);
        break;
      }
    }
  }
  std::error_code ec;
  const auto pack = csgo / "pak01_dir.vpk";
  const auto size = fs::file_size(pack, ec);
  if (ec) return std::nullopt;
  const auto time = fs::last_write_time(pack, ec);
  if (ec) return std::nullopt;
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                           std::chrono::file_clock::to_sys(time).time_since_epoch())
                           .count();
  if (seconds < 0) return std::nullopt;
  // A pack of 2048 bytes last written 90 seconds after the Unix epoch gives "2048-90".
  return std::to_string(size) + "-" + std::to_string(seconds);
}

}  // namespace tovrin::desktop::game_art

namespace tovrin::desktop {

namespace fs = std::filesystem;
using game_art::Found;

// The store and the detector may both be empty; found() checks each before use.
InstallArt::InstallArt(std::optional<fs::path> fixed_root, std::shared_ptr<const core::ports::SetupStore> store,
                       Detect detect)
    : fixed_root_(std::move(fixed_root)), store_(std::move(store)), detect_(std::move(detect)) {}

// The fixed root goes first, then the folder in the store, then detection. The store is asked on
// each call, so a folder chosen later takes effect without a new object.
std::shared_ptr<const Found> InstallArt::found() const {
  std::optional<fs::path> root = fixed_root_;
  if (!root && store_) root = store_->load().cs2_folder;
  if (!root) {
    // Detection runs once for this object and its answer is kept, even when it is none. call_once
    // also makes detected_ visible to the other threads, which read it without the mutex.
    std::call_once(detected_once_, [this] {
      if (detect_) detected_ = detect_();
    });
    if (!detected_) return nullptr;
    root = detected_->root;
  }
  // Held while the install is opened, so that threads asking at the same time wait for one result
  // instead of each opening the packages.
  std::lock_guard lock(cache_mutex_);
  // Only successes are cached, so a failed opening is tried again on the next call. Another root
  // replaces the entry, while callers holding the old Found keep it alive through their pointer.
  if (cache_ && cache_->first == *root) return cache_->second;
  const fs::path game = *root / "game";
  auto build = game_art::build_of(game / "csgo");
  if (!build) return nullptr;
  auto shared = cs2_assets::GameFiles::shared(game);
  if (!shared) {
    common::log::warn("tovrin_launcher::game_art", "the CS2 install's packages could not be opened",
                      {{"error", shared.error().text()}});
    return nullptr;
  }
  auto opened = std::make_shared<const Found>(Found{*root, std::move(*build), std::move(*shared)});
  cache_ = std::pair{*root, opened};
  return opened;
}

// Builds a new set for each call, but hands over the already opened shared packages.
std::optional<cs2_assets::GameFiles> InstallArt::files(const std::string& map) const {
  auto opened = found();
  if (!opened) return std::nullopt;
  auto set = cs2_assets::GameFiles::for_map(opened->root / "game", map, nullptr, opened->shared);
  if (!set) {
    common::log::warn("tovrin_launcher::game_art", "the map's packages could not be opened",
                      {{"error", set.error().text()}, {"map", map}});
    return std::nullopt;
  }
  return std::move(*set);
}

// Goes through found(), so it gives none when the packages cannot be opened, even if the build
// could be read. install_root() behaves the same.
std::optional<std::string> InstallArt::build() const {
  auto opened = found();
  if (!opened) return std::nullopt;
  return opened->build;
}

std::optional<fs::path> InstallArt::install_root() const {
  auto opened = found();
  if (!opened) return std::nullopt;
  return opened->root;
}

std::optional<std::string> InstallArt::map_art(const std::string& map) const {
  auto set = files(map);
  if (!set) return std::nullopt;
  std::optional<cs2_assets::Resource> resource;
  // The first size that is present wins, in this order. A size that fails to read is logged and
  // the next one tried, so one bad file does not cost the map its artwork.
  for (const char* size : {"360p", "720p", "1080p"}) {
    auto read = set->resource("panorama/images/map_icons/screenshots/" + std::string(size) + "/" + map + "_png.vtex_c");
    if (!read) {
      game_art::detail::warn("the map's artwork could not be read", read.error().text(), map);
      continue;
    }
    if (*read) {
      resource = std::move(**read);
      break;
    }
  }
  if (!resource) return std::nullopt;
  auto embedded = cs2_assets::texture::embedded_png(*resource);
  if (!embedded) {
    game_art::detail::warn("the map's artwork holds a broken PNG", embedded.error().text(), map);
    return std::nullopt;
  }
  if (*embedded) return std::string((*embedded)->begin(), (*embedded)->end());
  auto image = cs2_assets::texture::read(*resource, 512);
  if (!image) {
    game_art::detail::warn("the map's artwork is no texture", image.error().text(), map);
    return std::nullopt;
  }
  const auto [width, height] = image->level_size(0);
  auto rgba = image->to_rgba(0);
  if (!rgba) {
    game_art::detail::warn("the map's artwork could not be decoded", rgba.error().text(), map);
    return std::nullopt;
  }
  return game_art::png_of(width, height, *rgba);
}

// Needs the overview text, the main radar picture, a positive finite scale and both position
// numbers; without any of them there is no radar at all.
std::optional<core::ports::RadarImage> InstallArt::radar(const std::string& map) const {
  auto set = files(map);
  if (!set) return std::nullopt;
  auto overview = set->read("resource/overviews/" + map + ".txt");
  if (!overview) {
    game_art::detail::warn("the map's overview could not be read", overview.error().text(), map);
    return std::nullopt;
  }
  if (!*overview) return std::nullopt;
  auto picture = game_art::detail::radar_picture(*set, std::string(game_art::detail::kOverheadMaps) + "/" + map + "_radar_psd.vtex_c", map);
  if (!picture) return std::nullopt;
  // The overview's bytes need not be valid UTF-8, which the token reader decodes; the lossy
  // conversion comes first.
  const std::string text = common::utf8_lossy(std::string_view(reinterpret_cast<const char*>((*overview)->data()), (*overview)->size()));
  const auto scale = game_art::overview_number(text, "scale");
  const auto x = game_art::overview_number(text, "pos_x");
  const auto y = game_art::overview_number(text, "pos_y");
  if (!scale || !std::isfinite(*scale) || *scale <= 0 || !x || !y) return std::nullopt;
  // Starts with a single level, which stays when the overview has no usable "default" section.
  auto info = core::ports::RadarInfo::one_level(picture->width, picture->height, {*x, *y}, *scale);
  auto levels = game_art::vertical_sections(text);
  auto first_default = std::find_if(levels.begin(), levels.end(), [](const auto& l) { return l.name == "default"; });
  if (first_default != levels.end()) {
    // Puts "default" first by a swap, so the others may change order: a, b, default becomes
    // default, b, a.
    std::iter_swap(levels.begin(), first_default);
    info.levels = std::move(levels);
  }
  // Drops levels whose picture cannot be read, so that none is offered for which radar_level()
  // would find no file. "default" needs no check: its picture is the one loaded above.
  std::erase_if(info.levels, [&](const core::ports::RadarLevel& level) {
    if (level.name == "default") return false;
    auto read = set->read(std::string(game_art::detail::kOverheadMaps) + "/" + map + "_" + level.name + "_radar_psd.vtex_c");
    return !read || !*read;
  });
  return core::ports::RadarImage{std::move(picture->png), std::move(info)};
}

std::optional<std::string> InstallArt::radar_level(const std::string& map, const std::string& level) const {
  auto set = files(map);
  if (!set) return std::nullopt;
  // The "default" level has no name in its file: for map m it is m_radar_psd.vtex_c, while level
  // lower is m_lower_radar_psd.vtex_c. radar() builds the same names, so the two must change
  // together.
  const std::string name = level == "default" ? map + "_radar_psd.vtex_c" : map + "_" + level + "_radar_psd.vtex_c";
  auto picture = game_art::detail::radar_picture(*set, std::string(game_art::detail::kOverheadMaps) + "/" + name, map);
  if (!picture) return std::nullopt;
  return std::move(picture->png);
}

}  // namespace tovrin::desktop
