// The page's program: the same program as on a terminal, in the page's
// xterm.js, on the word folder the page keeps in IndexedDB. The page passes
// the list of index.html?list=NAME as the one argument.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "files/list_export.h"
#include "files/list_import.h"
#include "platform/browser/browser_host.h"

namespace {
// What the last call from the page gives back; the page reads it at once.
std::string& Answer() {
    static std::string answer;
    return answer;
}
}  // namespace

// Called by the page beside the running program (its controls), so nothing
// here may wait: the page writes the folder to IndexedDB afterwards.
extern "C" {

// The importer of --import: "1" when written, "0" when not, then its
// messages, one a line, in UTF-8, the line that says what was read last.
const char* zepo_import_list(const char* file, const char* name, int force) {
    files::ImportRequest request;
    request.file = file;
    request.name = name;
    request.force = force != 0;
    std::vector<std::string> report;
    std::string summary;
    if (!plat::PrepareWordFolder()) {
        Answer() = "0\nfinn ikkje mappa for glosefilene";
        return Answer().c_str();
    }
    plat::HoldFileSyncs(true);
    const files::ImportStatus status = files::ImportTextList(request, report, summary);
    plat::HoldFileSyncs(false);
    Answer() = status == files::ImportStatus::Written ? "1" : "0";
    for (const std::string& line : report) Answer() += "\n" + line;
    if (!summary.empty()) Answer() += "\n" + summary;
    return Answer().c_str();
}

// The text of --export: "1" and the text, or "0" and why not.
const char* zepo_export_list(const char* name) {
    std::string text;
    std::string reason;
    plat::PrepareWordFolder();
    const bool read = files::ExportWordFiles(name, text, reason) == files::ExportStatus::Read;
    Answer() = (read ? "1" : "0") + (read ? text : reason);
    return Answer().c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::CommandLine line = app::ParseCommandLine(args);
    // Anything but a list name (a wrong one too) starts without a list.
    const std::string_view list = line.kind == app::CommandKind::Run ? std::string_view(line.listName) : std::string_view();
    std::string error;
    if (!plat::OpenBrowser(error)) {
        std::fputs(("zepo: " + error + "\n").c_str(), stderr);
        return 2;
    }
    const int status = app::RunProgram(list);
    plat::CloseBrowser(status);
    return status;
}
