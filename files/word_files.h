// Loading and saving the word list. The commands themselves (LoadWordFiles,
// SaveMenu) are declared in files/commands.h.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "lists/word_list.h"
#include "platform/storage/file_status.h"

namespace files {

// Replaces the WordList by the word files named name + ".ZPS" / ".ZPD" and sets
// MessageText; on any failure the list ends empty and the settings keep their
// values. A save of name cut off by a crash is finished first, and the files
// are read under the folder's lock, so never while another ZEPO saves them.
void ReadWordFiles(std::string_view name);
// The same reading, with the same checks and messages, that gives each pair
// to take, first to last, instead of to the WordList, which stays empty. A
// pair is as its record holds it: a length above 15 stands for 15, and the
// bytes behind a word are the file's. A failure can come after some pairs.
void ReadWordFiles(std::string_view name, const std::function<void(const lst::WordPair&)>& take);

enum class SaveFormat { AsciiText, WordFiles };

// Recolours the two format lines of the save window for the chosen format.
void ShowSaveFormat(SaveFormat format);
// Writes WordFileName + ".txt", one pair a line; sets MessageText.
void ExportAsciiText();
// Writes the PairFile and the HeaderFile; sets MessageText.
void SaveWordFiles();
// Writes the WordList, Comment and ForeignLanguage as name + ".ZPS" / ".ZPD",
// both or neither, asking nothing and showing nothing. On any failure the old
// files are whole, and the status says why.
plat::FileStatus StoreWordFiles(const std::string& name);
// The same save of pairs that are not the WordList (the importer's), each
// already in its record's form, as lst::SetWord leaves a word: a length of at
// most 15 and zero bytes behind it. They go out as they stand.
plat::FileStatus StoreWordFiles(const std::string& name, std::span<const lst::WordPair> pairs);
// Finishes a save of name that a crash cut off (both new files or both old
// ones, never one of each) and removes the temporary files such a save left.
// Busy when another ZEPO keeps the folder locked.
plat::FileStatus RecoverWordFiles(const std::string& name);
// The MessageLine text for a save of name refused for fault: another ZEPO at
// work, another user's link, no safe place; else the cancel text standing.
std::string RefusalText(const std::string& name, plat::FileFault fault);
// Asks on the MessageLine whether an existing file may be replaced.
bool AskOverwrite();

// Whether text may stand as a word-file base name: 1 to 8 characters, each a
// letter A-Z in either case, a digit or one of _ - $ ~ ! # % & @ ^ ( ).
bool IsBaseName(std::string_view text);
// Lets the user type a new base name in the save window (column 65, row 9).
void EnterFileName();

}  // namespace files
