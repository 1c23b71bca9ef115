#include "files/list_import.h"

#include <cstring>
#include <optional>
#include <string_view>

#include "core/settings.h"
#include "files/text_decoding.h"
#include "files/text_list_reader.h"
#include "files/word_file_format.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/cp865.h"
#include "platform/storage/files.h"
#include "platform/storage/input_file.h"

namespace files {

namespace {
// The whole file; false with the reason when it cannot be read.
bool ReadWholeFile(const std::string& file, std::string& bytes, std::string& reason) {
    if (plat::IsDirectory(file)) {
        reason = "er ei mappe, ikkje ei fil";
        return false;
    }
    plat::InputFile in(file);
    if (!in.IsOpen()) {
        reason = in.OpenFailure();
        return false;
    }
    char chunk[65536];
    std::size_t got = 0;
    while ((got = in.Read(chunk, sizeof chunk)) > 0) bytes.append(chunk, got);
    const bool failed = in.Failed();
    in.Close();
    if (failed) reason = "lesefeil";
    return !failed;
}

// The pairs become the WordList, as a load would leave it.
bool FillWordList(const std::vector<lst::WordPair>& pairs) {
    lst::ClearList(lst::WordList);
    lst::InitList(lst::WordList, lst::kWordNodeSize);
    core::WordCount = 0;
    for (const lst::WordPair& pair : pairs) {
        lst::AppendNode(lst::WordList);
        if (lst::ListStatus != lst::ListDone) return false;
        *lst::CurrentPair() = pair;
        ++core::WordCount;
    }
    return true;
}
}  // namespace

std::string ListNameFor(const std::string& file) {
    std::string name;
    for (char c : plat::FileStem(file)) {
        if (name.size() == static_cast<std::size_t>(core::kFileNameMax)) break;
        if (IsBaseName(std::string_view(&c, 1))) name.push_back(c);
    }
    return name;
}

std::string CommentFor(const std::string& file) {
    const std::string stem = plat::FileStem(file);
    std::string comment;
    if (FindEncoding(stem) == TextEncoding::Utf8) {
        // A character with no code-page form is left out of the comment.
        std::string unmappable;
        Utf8ToCodePage(stem, comment, unmappable);
    } else {
        comment = stem;
    }
    return comment.substr(0, core::kCommentMax);
}

ImportStatus ImportTextList(const ImportRequest& request, std::vector<std::string>& report) {
    const std::string name = request.name.empty() ? ListNameFor(request.file) : request.name;
    if (name.empty()) {
        report.push_back(request.file + ": namnet gjev inkje namn på glosefilene; skriv NAMN etter fila");
        return ImportStatus::Refused;
    }
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(request.file, bytes, reason)) {
        report.push_back(request.file + ": kan ikkje lesast: " + reason);
        return ImportStatus::Refused;
    }

    const TextList list = ReadTextList(bytes);
    for (const ListProblem& problem : list.problems) {
        report.push_back(request.file + ":" + std::to_string(problem.line) + ": " + problem.what);
    }
    const std::string pairFile = name + kPairExtension.str();
    const std::optional<std::string> existing = plat::FindFile(pairFile);
    if (existing && !request.force) {
        report.push_back(*existing + ": finst frå før; --force byter ho ut");
        return ImportStatus::Refused;
    }
    if (list.HasErrors()) return ImportStatus::Refused;

    core::SetComment(CommentFor(request.file));
    core::SetLanguage(request.language.empty() ? "Engelsk"_cp.view() : std::string_view(request.language));
    if (!FillWordList(list.pairs)) {
        report.push_back(pairFile + ": kunne ikkje skrivast; ingen fil er endra");
        return ImportStatus::Refused;
    }
    if (const plat::FileStatus stored = StoreWordFiles(name); !stored) {
        report.push_back(pairFile + ": kunne ikkje skrivast (" + stored.Reason() + "); ingen fil er endra");
        return ImportStatus::Refused;
    }
    return ImportStatus::Written;
}

}  // namespace files
