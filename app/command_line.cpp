/*
 * Turns the argument words into one CommandLine value. ParseCommandLine picks the mode from the
 * first word and hands --import to ParseImport, while small helpers check a list name, a column
 * pair or whether a word looks like an option. The first fault met ends the parse: the result
 * built by Wrong is returned in place of what was gathered so far. With no arguments the default
 * stands, which is kind Run and an empty list name.
 */
#include "app/command_line.h"

#include <cctype>

#include "core/settings.h"
#include "files/page_text.h"
#include "files/text_decoding.h"
#include "files/word_files.h"

namespace app {

namespace {
// An argument as the error line shows it: a control code in it never
// reaches the terminal.
std::string Quoted(std::string_view arg) {
    std::string shown = "«";
    for (const char32_t u : files::Utf8Characters(arg)) shown += files::ShownCharacter(u);
    return shown + "»";
}

// showUsage is true where an argument is missing, unknown or surplus, and false where a value was
// given but not accepted, since those messages already say what would be.
CommandLine Wrong(std::string error, bool showUsage) {
    CommandLine line;
    line.kind = CommandKind::Wrong;
    line.error = std::move(error);
    line.showUsage = showUsage;
    return line;
}

// A lone "-" is no option: it goes on as a name or a file like other words.
bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// A list name as the save window takes it: 1-8 characters of the allowed set.
bool CheckListName(std::string_view arg, CommandLine& wrong) {
    if (files::IsBaseName(arg)) return true;
    // Written only on failure, so ParseCommandLine can pass the very line it is filling and return
    // it as the error.
    wrong = Wrong(Quoted(arg) +
                      " er ikkje eit namn på ei gloseliste: 1-8 teikn, A-Z, a-z, 0-9 og _ - $ ~ ! # % & @ ^ ( )",
                  false);
    return false;
}

// A spreadsheet's column: a number from 1, or letters as the sheet shows
// them (A, B, ..., AA).
std::size_t ColumnNumber(std::string_view text) {
    std::size_t n = 0;
    const bool letters = !text.empty() && std::isalpha(static_cast<unsigned char>(text.front()));
    for (const char c : text) {
        // Tested before each further character, so no length of text can overflow n: at most 1000
        // enters a step, which gives at most 26026 by letters or 10009 by digits.
        if (n > 1000) return 0;
        if (letters && std::isalpha(static_cast<unsigned char>(c))) {
            // A counts as 1 and Z as 26, with no zero digit, so AA is 1 * 26 + 1 = 27. Lower case
            // gives the same numbers.
            n = n * 26 + static_cast<std::size_t>(std::toupper(static_cast<unsigned char>(c)) - 'A' + 1);
        } else if (!letters && c >= '0' && c <= '9') {
            n = n * 10 + static_cast<std::size_t>(c - '0');
        } else {
            // Mixed text such as A1 or 1A ends here. Empty text and "0" also come out as 0, which
            // ParseColumns refuses.
            return 0;
        }
    }
    return n;
}

// "A,B" gives 1 and 2. The split is at the first comma, so "1,2,3" fails because "2,3" is no
// number. The sides may differ in notation, and "A,1" is refused as one column named twice. read
// is changed even when the answer is false, so the caller must drop it then.
bool ParseColumns(std::string_view text, files::ReadOptions& read) {
    const std::size_t comma = text.find(',');
    if (comma == std::string_view::npos) return false;
    read.norwegianColumn = ColumnNumber(text.substr(0, comma));
    read.foreignColumn = ColumnNumber(text.substr(comma + 1));
    return read.norwegianColumn > 0 && read.foreignColumn > 0 && read.norwegianColumn != read.foreignColumn;
}

// Options and names may come in any order, and a repeated option keeps its last value. After "--"
// each word is positional, which lets a file name begin with '-'.
CommandLine ParseImport(const std::vector<std::string_view>& args) {
    CommandLine line;
    line.kind = CommandKind::Import;
    std::vector<std::string_view> positional;
    bool optionsDone = false;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (!optionsDone && arg == "--") {
            optionsDone = true;
        } else if (!optionsDone && arg == "--force") {
            line.force = true;
        } else if (!optionsDone && arg == "--quiet") {
            line.quiet = true;
        } else if (!optionsDone && (arg == "--header" || arg == "--no-header")) {
            line.read.header = arg == "--header" ? files::HeaderRow::Yes : files::HeaderRow::No;
        } else if (!optionsDone && arg == "--encoding") {
            if (i + 1 >= args.size()) return Wrong("«--encoding» treng namnet på teiknkodinga", true);
            files::TextEncoding encoding{};
            // The word after an option is its value whatever it looks like: in "--encoding
            // --force" the second word is tried as an encoding name.
            if (!files::ParseEncodingName(args[++i], encoding)) {
                return Wrong("ukjend teiknkoding " + Quoted(args[i]) + ": skriv utf-8, utf-16, windows-1252 eller cp865",
                             false);
            }
            line.read.encoding = encoding;
        } else if (!optionsDone && arg == "--columns") {
            if (i + 1 >= args.size()) return Wrong("«--columns» treng to kolonnar, til dømes A,B eller 1,3", true);
            if (!ParseColumns(args[++i], line.read)) {
                // Quoted puts "«" in front, two bytes in UTF-8. substr(2) drops it, as this
                // message opens its own before the option name.
                return Wrong("«--columns " + Quoted(args[i]).substr(2) +
                                 ": skriv to ulike kolonnar med komma mellom, til dømes A,B eller 1,3",
                             false);
            }
        } else if (!optionsDone && arg == "--language") {
            if (i + 1 >= args.size()) return Wrong("«--language» treng namnet på språket", true);
            const std::string_view text = args[++i];
            std::string unmappable;
            if (!files::Utf8ToCodePage(text, line.language, unmappable)) {
                return Wrong("språket " + Quoted(text) + " har teiknet «" + unmappable +
                                 "», som ikkje finst i kodesida 865",
                             false);
            }
            // Measured after the conversion, so the limit counts code page characters and not
            // UTF-8 bytes: "språk" is 5 here, though 6 bytes as typed.
            if (line.language.empty() || line.language.size() > static_cast<std::size_t>(core::kLanguageMax)) {
                return Wrong("språket " + Quoted(text) + " må ha 1-15 teikn", false);
            }
        } else if (!optionsDone && IsOption(arg)) {
            return Wrong("ukjend argument " + Quoted(arg) + " til «--import»", true);
        } else {
            positional.push_back(arg);
        }
    }
    // The names are counted after the loop, so a faulty option is reported ahead of a missing file
    // or a surplus word.
    if (positional.empty()) return Wrong("«--import» treng ei fil å lese glosene frå", true);
    if (positional.size() > 2) return Wrong("for mange argument: " + Quoted(positional[2]), true);
    line.file = std::string(positional[0]);
    if (positional.size() == 2) {
        CommandLine wrong;
        if (!CheckListName(positional[1], wrong)) return wrong;
        line.listName = std::string(positional[1]);
    }
    return line;
}
}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& args) {
    CommandLine line;
    if (args.empty()) return line;
    const std::string_view first = args[0];
    if (first == "--help" || first == "-h" || first == "--version") {
        if (args.size() > 1) return Wrong(Quoted(args[1]) + " kan ikkje stå etter " + Quoted(first), true);
        line.kind = first == "--version" ? CommandKind::Version : CommandKind::Help;
        return line;
    }
    if (first == "--import") return ParseImport(args);
    if (first == "--export") {
        if (args.size() < 2) return Wrong("«--export» treng namnet på gloselista", true);
        if (args.size() > 2) return Wrong("for mange argument: " + Quoted(args[2]), true);
        // On failure line already holds the Wrong result, so kind must not be set before this
        // check. The name is not tested with IsOption, so one beginning with '-' can be exported.
        if (!CheckListName(args[1], line)) return line;
        line.kind = CommandKind::Export;
        line.listName = std::string(args[1]);
        return line;
    }
    // Tested before the count, so an unknown option with words after it is reported as unknown and
    // not as too many arguments.
    if (IsOption(first)) return Wrong("ukjend argument " + Quoted(first), true);
    if (args.size() > 1) return Wrong("for mange argument: " + Quoted(args[1]), true);
    if (!CheckListName(first, line)) return line;
    // kind is still Run from the default, and the caller loads this list at start.
    line.listName = std::string(first);
    return line;
}

}  // namespace app
