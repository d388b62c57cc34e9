// A match's notes: a text and radar strokes pinned to one moment, kept in
// "notes.json" in the match folder; the rules a new note must meet, and
// the JSON forms the notes file and the replay page share.
#pragma once

#include <array>
#include <cstdint>
#include <expected>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "contract/records/values.hpp"
#include "replay/file.hpp"

namespace tovrin::core::matches::notes {

using Point = std::array<std::int32_t, 3>;
using Stroke = std::vector<Point>;

struct Note {
  std::uint32_t id = 0;
  std::uint32_t round = 0;
  std::uint32_t tick = 0;
  std::string text;
  std::vector<Stroke> strokes;
  contract::Timestamp created_at{};
  bool operator==(const Note&) const = default;
};

struct NewNote {
  std::uint32_t round = 0;
  std::uint32_t tick = 0;
  std::string text;
  std::vector<std::vector<std::array<double, 3>>> strokes;
};

class NoteError {
 public:
  enum class Kind { no_match, not_found, empty, text, too_many, strokes, moment, io };
  explicit NoteError(Kind kind, std::string io_text = {}) : kind_(kind), text_(std::move(io_text)) {}
  Kind kind() const { return kind_; }
  // "note.no_match" ...; Io is "note.io".
  std::string_view code() const;
  // The code, or for Io "the notes could not be written: <text>".
  std::string display() const;
  bool operator==(const NoteError&) const = default;

 private:
  Kind kind_;
  std::string text_;
};

inline constexpr std::size_t kMaxText = 500, kMaxStrokes = 50, kMaxPoints = 500, kMaxNotes = 200;
inline constexpr double kMaxCoordinate = 16384;

// The body of an add request: an object (or array of the four values).
std::expected<NewNote, std::string> read_new_note(std::string_view json);

// Tab to space, CR LF and CR to LF, other control characters dropped,
// white space trimmed at both ends.
std::string clean_text(std::string_view text);

std::expected<Note, NoteError> make(const replay::file::MatchHeader& header, const std::vector<Note>& notes,
                                    const NewNote& request, contract::Timestamp now);

// Compact JSON of one note, and of a list.
void write(std::string& out, const Note& note);
void write_list(std::string& out, const std::vector<Note>& notes);

// The notes of a match folder: none when missing; a broken file is set aside.
std::vector<Note> load(const std::filesystem::path& match_folder);
std::expected<void, std::string> save(const std::filesystem::path& match_folder, const std::vector<Note>& notes);

}  // namespace tovrin::core::matches::notes
