/*
 * Turns one text list into a set of word files, or refuses it and says why. ImportTextList runs
 * the whole path: it settles the base name, reads the bytes, chooses their encoding, turns away
 * binary formats, has the pairs read, and checks for an existing list before it stores anything.
 * Comment and language travel through the settings in core, so they are set just before the store.
 * The small text helpers build the Norwegian messages, and Summary joins them into the one line
 * shown on success.
 */
#include "files/list_import.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string_view>

#include "core/settings.h"
#include "files/non_text_file.h"
#include "files/page_text.h"
#include "files/text_decoding.h"
#include "files/word_file_format.h"
#include "files/word_files.h"
#include "platform/cp865.h"
#include "platform/storage/files.h"
#include "platform/storage/input_file.h"

namespace files {

namespace {
// The whole file, up to the bound; false with the reason when it cannot be read.
bool ReadWholeFile(const std::string& file, std::string& bytes, std::string& reason) {
    // On POSIX systems a folder can be opened for reading and fails only at the read, so it is
    // tested first to give the right reason.
    if (plat::IsDirectory(file)) {
        reason = "er ei mappe, ikkje ei fil";
        return false;
    }
    plat::InputFile in(file);
    if (!in.IsOpen()) {
        reason = "kan ikkje lesast: " + in.OpenFailure();
        return false;
    }
    // Read in place: room for the file as its size says and a byte more, so
    // that one read finds the end. A pipe, or a file that grows, gets more
    // room as its bytes come, never past a byte more than the bound.
    constexpr std::size_t kLimit = kMaxImportBytes + 1;
    // Capped before the buffer is sized, so a huge file never makes a huge allocation. An unknown
    // size counts as 0 and starts with 64 KiB below.
    const std::uintmax_t told = std::min<std::uintmax_t>(plat::FileSize(file).value_or(0), kMaxImportBytes);
    // A file of 1000 bytes gets room for 1001: the first read asks for 1001, gets 1000, and that
    // short read ends the loop.
    bytes.resize(told > 0 ? static_cast<std::size_t>(told) + 1 : std::size_t{65536});
    std::size_t size = 0;
    for (;;) {
        // Doubling stops at kLimit. A buffer filled to kLimit has already been refused further
        // down, so at least one byte is wanted in each round.
        if (size == bytes.size()) bytes.resize(std::min(2 * size, kLimit));
        const std::size_t wanted = bytes.size() - size;
        const std::size_t got = in.Read(bytes.data() + size, wanted);
        size += got;
        // /dev/zero or a growing file would never end.
        if (size > kMaxImportBytes) {
            // The shift by 20 turns the bytes back into megabytes: 64 << 20 is shown as 64.
            reason = "er større enn " + std::to_string(kMaxImportBytes >> 20) +
                     " MB; ei gloseliste er aldri så stor";
            return false;
        }
        // A short read is the end of the file, or a read error.
        if (got < wanted) break;
    }
    bytes.resize(size);
    // The loop ends alike for the end of the file and for a read error; only Failed tells them
    // apart. After an error bytes holds just the part that was read, and the caller must not use
    // it.
    const bool failed = in.Failed();
    in.Close();
    if (failed) reason = "kan ikkje lesast: lesefeil";
    return !failed;
}

std::string LayoutName(ListLayout layout) {
    switch (layout) {
        case ListLayout::Tab: return "tabulator mellom orda";
        case ListLayout::ExportColumns: return "ZEPO si tekstform";
        case ListLayout::Semicolon: return "semikolon mellom orda";
        case ListLayout::Comma: return "komma mellom orda";
        case ListLayout::Pipe: return "loddrett strek mellom orda";
        case ListLayout::Colon: return "kolon mellom orda";
        case ListLayout::Space: return "mellomrom mellom orda";
        case ListLayout::OneWord: return "eitt ord på kvar linje";
    }
    return {};
}

// The file's name as messages show it: nothing in it reaches the terminal
// as a control code.
std::string Shown(const std::string& file) {
    std::string shown;
    // An ESC in the name comes out as the text "U+001B", while a printable letter keeps its UTF-8
    // form.
    for (const char32_t u : Utf8Characters(file)) shown += ShownCharacter(u);
    return shown;
}

// Only 1 takes the singular: "1 glose", but "0 gloser" and "2 gloser".
std::string Count(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// Expects at least one column. {3} gives "kolonne 3", and {1, 3, 4} gives "kolonnane 1, 3 og 4":
// the last one is joined with "og", the others with commas.
std::string ColumnsText(const std::vector<std::size_t>& columns) {
    std::string text = columns.size() == 1 ? "kolonne " : "kolonnane ";
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (k > 0) text += k + 1 == columns.size() ? " og " : ", ";
        text += std::to_string(columns[k]);
    }
    return text;
}

std::string Summary(const ImportRequest& request, const std::string& name, const TextList& list,
                    std::size_t pairCount, const std::string& language) {
    const std::string pairs = Count(pairCount, "glose", "gloser");
    // The parenthesis opened here is closed by the return at the end, so each part added between
    // them starts with its own "; ".
    std::string line = Shown(request.file) + ": " + pairs + (pairCount == 1 ? " skriven til " : " skrivne til ") + name + ".ZPS og " + name + ".ZPD (" +
                       EncodingName(list.encoding) + ", " + LayoutName(list.layout);
    std::vector<std::string> skipped;
    if (list.headerLines > 0) skipped.push_back(Count(list.headerLines, "#-linje", "#-linjer"));
    if (list.headerRowSkipped) skipped.push_back("overskriftsrada");
    if (list.blankLines > 0) skipped.push_back(Count(list.blankLines, "tom linje", "tomme linjer"));
    if (!list.ignoredColumns.empty()) skipped.push_back(ColumnsText(list.ignoredColumns));
    if (!skipped.empty()) {
        line += "; hoppa over: ";
        for (std::size_t k = 0; k < skipped.size(); ++k) line += (k > 0 ? ", " : "") + skipped[k];
    }
    if (list.markupRemoved) line += "; HTML-kodar fjerna";
    if (list.typographyReplaced > 0) {
        line += "; " + Count(list.typographyReplaced, "typografisk teikn", "typografiske teikn") + " bytte ut";
    }
    // Told only when the header row decided the language, not when the request or the default did.
    if (request.language.empty() && !list.headerLanguage.empty()) {
        line += "; språket " + QuotedForMessage(std::string_view(language)) + " frå overskrifta";
    }
    // Told only when the name was made from the file's and came out different, shortened or with
    // characters left out.
    if (request.name.empty() && name != plat::FileStem(request.file)) {
        line += "; namnet " + name + " er laga av " + QuotedForMessage(Utf8Characters(plat::FileStem(request.file)));
    }
    return line + ")";
}
}  // namespace

// Goes through the stem byte by byte and keeps those that would be a valid base name alone. The
// length is tested before each addition, so the result never passes the limit: with all characters
// allowed, "engelskprove" gives "engelskp".
std::string ListNameFor(const std::string& file) {
    std::string name;
    for (char c : plat::FileStem(file)) {
        if (name.size() == static_cast<std::size_t>(core::kFileNameMax)) break;
        if (IsBaseName(std::string_view(&c, 1))) name.push_back(c);
    }
    return name;
}

// A stem that FindEncoding takes for UTF-8 is converted to the code page; any other is kept byte
// for byte.
std::string CommentFor(const std::string& file) {
    const std::string stem = plat::FileStem(file);
    std::string comment;
    if (FindEncoding(stem).encoding == TextEncoding::Utf8) {
        // A character with no code-page form is left out of the comment.
        std::string unmappable;
        Utf8ToCodePage(stem, comment, unmappable);
    } else {
        comment = stem;
    }
    // Cut after the conversion, when a character is one byte; cutting UTF-8 first could split a
    // character and would count "å" as two.
    return comment.substr(0, core::kCommentMax);
}

// With "engelskveke12" and the name "engelskv", the file's own number comes first and gives
// "engels12"; if that is taken, "engelsk2" is next, then "engelsk3".
std::string FreeListName(const std::string& name, const std::string& file) {
    const std::string stem = plat::FileStem(file);
    std::size_t digits = stem.size();
    while (digits > 0 && stem[digits - 1] >= '0' && stem[digits - 1] <= '9') --digits;
    std::vector<std::string> numbers;
    // The number must leave room for at least one character of the name. This also keeps the
    // subtraction below from wrapping, as the counted numbers have three digits at most.
    if (digits < stem.size() && stem.size() - digits < static_cast<std::size_t>(core::kFileNameMax)) {
        numbers.push_back(stem.substr(digits));
    }
    for (int n = 2; n < 1000; ++n) numbers.push_back(std::to_string(n));
    for (const std::string& number : numbers) {
        const std::size_t keep = std::min(name.size(), static_cast<std::size_t>(core::kFileNameMax) - number.size());
        const std::string candidate = name.substr(0, keep) + number;
        if (!plat::FileExists(candidate + kPairExtension.str())) return candidate;
    }
    // Every candidate is taken; the caller then leaves the suggestion out of its message.
    return {};
}

ImportStatus ImportTextList(const ImportRequest& request, std::vector<std::string>& report, std::string& summary) {
    const std::string file = Shown(request.file);
    const std::string name = request.name.empty() ? ListNameFor(request.file) : request.name;
    if (name.empty()) {
        report.push_back(file + ": namnet gjev inkje namn på glosefilene; skriv NAMN etter fila");
        return ImportStatus::Refused;
    }
    std::string bytes;
    std::string reason;
    if (!ReadWholeFile(request.file, bytes, reason)) {
        report.push_back(file + ": " + reason);
        return ImportStatus::Refused;
    }
    // Chosen once and handed to both NonTextKind and ReadTextList, so they judge the same bytes
    // alike. NonTextKind needs it because UTF-16 text is full of NUL bytes that would otherwise
    // pass for a binary file.
    const EncodingChoice encoding =
        request.read.encoding ? ForcedEncoding(*request.read.encoding, bytes) : FindEncoding(bytes);
    if (const std::string kind = NonTextKind(bytes, encoding); !kind.empty()) {
        report.push_back(file + ": er " + kind + ", ikkje ei tekstliste; lagre arket som CSV eller tekst");
        return ImportStatus::Refused;
    }

    TextList list = ReadTextList(bytes, request.read, encoding);
    // The swap gives the buffer's memory back, up to 64 MB, which clear() need not do. Nothing
    // below may use bytes.
    std::string().swap(bytes);
    // Warnings and errors are both reported, and before the test for an existing list, so the user
    // sees the faults in the lines even when the name is taken.
    for (const ListProblem& problem : list.problems) {
        report.push_back(file + ":" + std::to_string(problem.line) + ": " + problem.what);
    }
    const std::string pairFile = name + kPairExtension.str();
    const std::optional<std::string> existing = plat::FindFile(pairFile);
    if (existing && !request.force) {
        if (request.name.empty()) {
            // The name came from the file's; week 2 must not be offered week 1's.
            const std::string free = FreeListName(name, request.file);
            report.push_back(*existing + ": finst frå før (namnet " + name + " er laga av filnamnet); vel eit anna namn" +
                             (free.empty() ? std::string() : ", til dømes: zepo --import " + file + " " + free));
        } else {
            report.push_back(*existing + ": finst frå før; --force byter ho ut");
        }
        return ImportStatus::Refused;
    }
    // Warnings alone do not stop the import; one error refuses the whole list, so no partial list
    // is stored.
    if (list.HasErrors()) return ImportStatus::Refused;
    if (list.pairs.empty()) {
        report.push_back("ingen gloser i " + file);
        return ImportStatus::Refused;
    }

    // The request wins over the header row, and "Engelsk" is used when neither names a language.
    // The default is made in code page 865, as the request's language is.
    const std::string language = !request.language.empty()  ? request.language
                                 : !list.headerLanguage.empty() ? list.headerLanguage
                                                               : "Engelsk"_cp.str();
    // Set before StoreWordFiles, which is handed only the name and the pairs. The refusals above
    // leave these settings untouched, but a failed store does not put the old ones back.
    core::SetComment(CommentFor(request.file));
    core::SetLanguage(language);
    // The pairs the reader made are the PairFile's records as they stand: they
    // go out from where they are, without passing through the WordList.
    if (const plat::FileStatus stored = StoreWordFiles(name, list.pairs); !stored) {
        report.push_back(pairFile + ": kunne ikkje skrivast (" + stored.Reason() + "); ingen fil er endra");
        return ImportStatus::Refused;
    }
    // Filled only once the files are stored; after a refusal the caller's summary is as it was.
    summary = Summary(request, name, list, list.pairs.size(), language);
    return ImportStatus::Written;
}

}  // namespace files
