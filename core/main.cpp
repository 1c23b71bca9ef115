// zepo: runs in the current folder on the terminal it was started from.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "core/program.h"
#include "platform/terminal_host.h"

namespace {

// Written in UTF-8: these lines go to the shell, not to the program's screen.
constexpr const char* kUsage =
    "Bruk: zepo [--help | --version]\n"
    "\n"
    "ZEPO er eit gloseprogram: skriv inn gloser på norsk og eit framandspråk,\n"
    "rett dei, bla gjennom dei og ta ei gloseprøve som endar med ein karakter.\n"
    "\n"
    "Programmet arbeider i mappa du startar det i: der les og skriv det\n"
    "glosefilene (*.ZPS og *.ZPD), tekstfila ved eksport, ZEPO.DOC og trall.MUS.\n"
    "Det treng ein terminal på minst 80 × 25 teikn.\n"
    "\n"
    "  --help     syner denne teksten\n"
    "  --version  syner versjonsnummeret\n"
    "\n"
    "Miljøvariabelen ZEPO_SOUND vel lyden:\n"
    "  off            ingen lyd\n"
    "  alsa           ALSA-eininga «default»\n"
    "  alsa:EINING    ei anna ALSA-eining, til dømes alsa:hw:0\n"
    "  wav:FIL        skriv all lyd til WAV-fila FIL\n"
    "Utan ZEPO_SOUND prøver programmet ALSA og er stille om det ikkje går.\n";

constexpr const char* kVersion = "zepo 1.3e\n";

}  // namespace

// The exit code is 0 after --help or --version, 2 when the arguments or the terminal do not fit,
// and otherwise what core::RunProgram returns.
int main(int argc, char** argv) {
    if (argc > 1) {
        // An option counts only when it stands alone: zepo --help x has argc 3, fails both tests
        // and ends in the usage error.
        if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
            std::fputs(kVersion, stdout);
            return 0;
        }
        std::fprintf(stderr, "zepo: ukjend argument «%s»\n\n", argv[1]);
        std::fputs(kUsage, stderr);
        return 2;
    }
    // Both ends are tested before the terminal is opened, so a run inside a pipe ends with a plain
    // line on stderr and no change to the screen.
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        std::fputs("zepo: treng ein terminal (standard inn og ut må vere ein terminal)\n", stderr);
        return 2;
    }
    std::string error;
    if (!plat::OpenTerminal(error)) {
        std::fprintf(stderr, "zepo: %s\n", error.c_str());
        return 2;
    }
    // The status is held until CloseTerminal has run, so that the terminal is closed before the
    // process ends. A failed OpenTerminal returns above without that call.
    int status = core::RunProgram();
    plat::CloseTerminal();
    return status;
}
