#include "app/command_line.h"

#include "core/settings.h"
#include "files/text_decoding.h"
#include "files/word_files.h"

namespace app {

namespace {
std::string Quoted(std::string_view arg) { return "«" + std::string(arg) + "»"; }

CommandLine Wrong(std::string error, bool showUsage) {
    CommandLine line;
    line.kind = CommandKind::Wrong;
    line.error = std::move(error);
    line.showUsage = showUsage;
    return line;
}

bool IsOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }

// A list name as the save window takes it: 1-8 characters of the allowed set.
bool CheckListName(std::string_view arg, CommandLine& wrong) {
    if (files::IsBaseName(arg)) return true;
    wrong = Wrong(Quoted(arg) +
                      " er ikkje eit namn på ei gloseliste: 1-8 teikn, A-Z, a-z, 0-9 og _ - $ ~ ! # % & @ ^ ( )",
                  false);
    return false;
}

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
        } else if (!optionsDone && arg == "--language") {
            if (i + 1 >= args.size()) return Wrong("«--language» treng namnet på språket", true);
            const std::string_view text = args[++i];
            std::string unmappable;
            if (!files::Utf8ToCodePage(text, line.language, unmappable)) {
                return Wrong("språket " + Quoted(text) + " har teiknet «" + unmappable +
                                 "», som ikkje finst i kodesida 865",
                             false);
            }
            if (line.language.empty() || line.language.size() > static_cast<std::size_t>(core::kLanguageMax)) {
                return Wrong("språket " + Quoted(text) + " må ha 1-15 teikn", false);
            }
        } else if (!optionsDone && IsOption(arg)) {
            return Wrong("ukjend argument " + Quoted(arg) + " til «--import»", true);
        } else {
            positional.push_back(arg);
        }
    }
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
    if (first == "--help" || first == "--version") {
        if (args.size() > 1) return Wrong(Quoted(args[1]) + " kan ikkje stå etter " + Quoted(first), true);
        line.kind = first == "--help" ? CommandKind::Help : CommandKind::Version;
        return line;
    }
    if (first == "--import") return ParseImport(args);
    if (first == "--export") {
        if (args.size() < 2) return Wrong("«--export» treng namnet på gloselista", true);
        if (args.size() > 2) return Wrong("for mange argument: " + Quoted(args[2]), true);
        if (!CheckListName(args[1], line)) return line;
        line.kind = CommandKind::Export;
        line.listName = std::string(args[1]);
        return line;
    }
    if (IsOption(first)) return Wrong("ukjend argument " + Quoted(first), true);
    if (args.size() > 1) return Wrong("for mange argument: " + Quoted(args[1]), true);
    if (!CheckListName(first, line)) return line;
    line.listName = std::string(first);
    return line;
}

}  // namespace app
