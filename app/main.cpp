// zepo: runs in the current folder on the terminal it was started from, or,
// with --import / --export, moves a list in or out of the word files without
// one.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/command_line.h"
#include "app/program.h"
#include "core/version.h"
#include "files/list_export.h"
#include "files/list_import.h"
#include "platform/storage/data_folder.h"
#include "platform/storage/file_size_limit.h"
#include "platform/storage/file_status.h"
#include "platform/storage/state_folder.h"
#include "platform/terminal/terminal_host.h"

namespace {

// Written in UTF-8: these lines go to the shell, not to the program's screen.
constexpr const char* kUsage =
    "Bruk: zepo [NAMN]\n"
    "      zepo --import FIL [NAMN] [--language SPRÅK] [--encoding KODING]\n"
    "                    [--header | --no-header] [--columns A,B] [--force]\n"
    "                    [--quiet]\n"
    "      zepo --export NAMN\n"
    "      zepo --help | -h | --version\n"
    "\n"
    "ZEPO er eit gloseprogram: skriv inn gloser på norsk og eit framandspråk,\n"
    "rett dei, bla gjennom dei og ta ei gloseprøve som endar med ein karakter.\n"
    "\n"
    "Programmet arbeider i mappa du startar det i: der les og skriv det\n"
    "glosefilene (*.ZPS og *.ZPD) og tekstfila ved eksport. ZEPO.DOC, trall.MUS\n"
    "og lister som ikkje ligg der, les det frå datamappa (ZEPO_DATA, elles den\n"
    "installerte share/zepo). Det treng ein terminal på minst 80 × 25 teikn.\n"
    "\n"
    "  NAMN          startar med gloselista NAMN henta (1-8 teikn: A-Z, a-z,\n"
    "                0-9 og _ - $ ~ ! # % & @ ^ ( ))\n"
    "  --import FIL  skriv tekstlista FIL som NAMN.ZPS og NAMN.ZPD (NAMN:\n"
    "                filnamnet); eitt par på kvar linje, skilde med tabulator,\n"
    "                «;» eller «,», som eksport frå eit kortprogram (#-linjer),\n"
    "                eller i ZEPO si eiga tekstform; UTF-8, UTF-16,\n"
    "                Windows-1252 eller kodeside 865, funne av fila sjølv\n"
    "    --language SPRÅK  framandspråket (inntil 15 teikn; elles det\n"
    "                      overskriftsrada nemner, elles «Engelsk»)\n"
    "    --encoding KODING utf-8, utf-16, windows-1252 eller cp865\n"
    "    --header          den første linja er ei overskriftsrad\n"
    "    --no-header       den første linja er eit par\n"
    "    --columns A,B     orda står i kolonnane A og B (eller 1,2 ...)\n"
    "    --force           byter ut ei NAMN.ZPS som finst frå før\n"
    "    --quiet           ingen melding når det gjekk bra\n"
    "  --export NAMN syner glosene i NAMN som UTF-8, eitt par på kvar linje,\n"
    "                tabulator mellom orda\n"
    "  --help, -h    syner denne teksten\n"
    "  --version     syner versjonsnummeret\n"
    "\n"
    "Miljøvariabelen ZEPO_SOUND vel lyden:\n"
    "  off            ingen lyd\n"
    "  alsa           ALSA-eininga «default»\n"
    "  alsa:EINING    ei anna ALSA-eining, til dømes alsa:hw:0\n"
    "  wav:FIL        skriv all lyd til WAV-fila FIL\n"
    "Utan ZEPO_SOUND prøver programmet ALSA og er stille om det ikkje går.\n";

// Output the user asked for; a write that fails (a full disk, a closed pipe)
// is an error, not a success.
int WriteOut(std::string_view text) {
    // fwrite may only fill the stream's buffer, so a full disk can show up first at fflush. Both
    // are checked before success is claimed, and errno is read straight after the failing call.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "zepo: kan ikkje skrive til standard ut: %s\n", plat::ErrorReason(errno).c_str());
        return 1;
    }
    return 0;
}

// Copies the parsed options into a request for files::ImportTextList. Its report lines go to
// standard error whatever the outcome, and --quiet does not hold them back. The summary goes to
// standard output, and only after a successful write.
int RunImport(const app::CommandLine& line) {
    files::ImportRequest request;
    request.file = line.file;
    request.name = line.listName;
    request.language = line.language;
    request.force = line.force;
    request.read = line.read;
    std::vector<std::string> report;
    std::string summary;
    const files::ImportStatus status = files::ImportTextList(request, report, summary);
    // Written whole: a NUL in a line must not cut it short.
    for (const std::string& problem : report) {
        std::fwrite(problem.data(), 1, problem.size(), stderr);
        std::fputc('\n', stderr);
    }
    // A status other than Written gives exit code 1, also when the report is empty.
    if (status != files::ImportStatus::Written) return 1;
    // With --quiet the result is 0 without touching standard output. Otherwise a summary that
    // cannot be written turns the exit code into 1, although the list itself has been written.
    return line.quiet ? 0 : WriteOut(summary + "\n");
}

// The whole list is gathered in text before a byte goes out, so a failed read leaves standard
// output empty and puts only the reason on standard error.
int RunExport(const app::CommandLine& line) {
    std::string text;
    std::string reason;
    if (files::ExportWordFiles(line.listName, text, reason) != files::ExportStatus::Read) {
        std::fprintf(stderr, "zepo: %s\n", reason.c_str());
        return 1;
    }
    return WriteOut(text);
}

// The command-line modes run without a backend: the entry point reads their
// environment.
std::optional<std::string> ProcessEnvironment(const char* name) {
    // An unset variable gives nullopt and one set to nothing gives an empty string, so the two
    // stay apart. The value is copied because the buffer behind getenv can change with later
    // environment calls.
    const char* value = std::getenv(name);
    if (value == nullptr) return std::nullopt;
    return std::string(value);
}

}  // namespace

// Exit codes: 0 for success, 1 when an import, an export or a write to standard output fails, 2
// for a wrong command line or a terminal that cannot be used.
int main(int argc, char** argv) {
    // Every mode writes files or standard output: past a file-size limit a
    // write fails and is reported, and the program does not die in the middle.
    plat::IgnoreFileSizeSignal();
    // Skips the program name. The views point into argv, which lasts as long as main does.
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    const app::CommandLine line = app::ParseCommandLine(args);
    // Run is left out: RunProgram resets the data folder state first, and Startup then sets the
    // folder from the same variable. Help, version and error lines need no folder.
    if (line.kind == app::CommandKind::Import || line.kind == app::CommandKind::Export) {
        plat::UseDataFolder(ProcessEnvironment("ZEPO_DATA"));
        plat::UseStateFolderEnvironment(ProcessEnvironment("XDG_STATE_HOME"), ProcessEnvironment("HOME"));
    }
    // Run alone goes on below the switch. The other kinds return from it, so import and export
    // also work in a pipe or a script with no terminal.
    switch (line.kind) {
        case app::CommandKind::Help: return WriteOut(kUsage);
        case app::CommandKind::Version: return WriteOut("zepo " + std::string(core::kVersion) + "\n");
        case app::CommandKind::Wrong:
            std::fprintf(stderr, "zepo: %s\n", line.error.c_str());
            // The usage goes to standard error here, after the error line. For --help it is the
            // requested output and goes to standard output through WriteOut.
            if (line.showUsage) std::fprintf(stderr, "\n%s", kUsage);
            return 2;
        case app::CommandKind::Import: return RunImport(line);
        case app::CommandKind::Export: return RunExport(line);
        case app::CommandKind::Run: break;
    }
    // This check and the next come before the terminal is opened, so their messages are plain
    // lines in the shell.
    if (!plat::StandardStreamsAreTerminals()) {
        std::fputs("zepo: treng ein terminal (standard inn og ut må vere ein terminal)\n", stderr);
        return 2;
    }
    if (plat::TerminalType().empty()) {
        std::fputs("zepo: TERM er ikkje sett, så ZEPO veit ikkje kva terminal dette er "
                   "(set til dømes TERM=xterm-256color)\n",
                   stderr);
        return 2;
    }
    std::string error;
    // On failure CloseTerminal is not called; the reason is printed and the program ends with 2.
    if (!plat::OpenTerminal(error)) {
        std::fprintf(stderr, "zepo: %s\n", error.c_str());
        return 2;
    }
    // An empty listName starts without a list. The status is held in a variable so that the
    // terminal is closed before main returns.
    const int status = app::RunProgram(line.listName);
    plat::CloseTerminal();
    return status;
}
