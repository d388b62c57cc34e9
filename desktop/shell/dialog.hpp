// The native file dialogs: the folder and file pickers of the program's own
// pages, over the main window when there is one, and the choosers of the
// pages' file fields (file_fields.hpp), over the window of their page.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ports/ports.hpp"

namespace tovrin::desktop::shell {

// Blocks until the dialog closes; never call it on the main thread. The
// dialog's own texts are those given; GTK's words in it (its places, its
// columns) follow the texts' language while it is open. Empty texts leave
// GTK's own. None when cancelled or when the answer is not a local folder.
std::optional<std::filesystem::path> pick_folder(const core::ports::DialogTexts& texts);

// Several files, with one filter of name patterns; blocks and speaks as
// above. Only local paths are given (a file: address of this computer
// becomes its path).
std::vector<std::filesystem::path> pick_files(const core::ports::DialogTexts& texts, const std::string& filter_name,
                                              const std::vector<std::string>& patterns);

// What a page's file field asks its chooser for: one file or several, and
// what its accept attribute takes: MIME types, "image/*" among them, and
// name extensions with their dot, all in lower case. Neither, or "*/*"
// among the types: any file.
struct FileField {
  bool several = false;
  std::vector<std::string> types;
  std::vector<std::string> extensions;

  bool any_file() const;
};

// A file field's accept attribute read as a browser reads it: a
// comma-separated list of MIME types without parameters, "type/*" and
// extensions (".svg"), with ASCII white space about each and no matter
// which case; what is none of them is left out.
FileField accepting(std::string_view accept, bool several);

// A name pattern for files of that extension in either case, as GTK's
// filters take it: ".svg" gives "*.[sS][vV][gG]".
std::string extension_pattern(std::string_view extension);

// What that chooser says: the dialog's texts, and the name of the filter
// of the field's types.
struct FieldChooserTexts {
  core::ports::DialogTexts dialog;
  std::string filter;
};

// The texts for a field, looked up as its chooser opens; none leaves GTK's
// own words.
using FieldTexts = std::function<std::optional<FieldChooserTexts>(const FileField& field)>;

// Before the program starts a thread: makes room in the environment for the
// language the dialogs set, so that setting it later swaps one entry
// rather than growing the list that other threads read.
void prepare_dialogs();

// The user's download folder as the desktop's user folders name it.
std::optional<std::filesystem::path> download_folder();

// The FolderDialog port: the picker above, and a log line of how it closed.
class ShellFolderDialog final : public core::ports::FolderDialog {
 public:
  std::optional<std::filesystem::path> pick_folder(const core::ports::DialogTexts& texts) override;
};

}  // namespace tovrin::desktop::shell
