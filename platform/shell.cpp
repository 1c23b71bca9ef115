/*
 * Forwards program runs to the installed host and turns errno values into messages in code page
 * 865.
 */
#include "platform/shell.h"

#include <cerrno>

#include "platform/cp865.h"
#include "platform/host.h"
#include "platform/system_error_text.h"

namespace plat {

ProgramRun RunProgram(const std::string& program) { return CurrentHost().RunProgram(program); }

bool CanRunPrograms() { return CurrentHost().RunsPrograms(); }

std::string StartFailureText(int error) {
    // Causes that mean the same to the user share a text: EACCES and EPERM both say that
    // permission is lacking.
    switch (error) {
        case ENOENT: return "finst ikkje"_cp.str();
        case ENOTDIR: return "ein del av stigen er ikkje ei mappe"_cp.str();
        case EACCES:
        case EPERM: return "du har ikkje lov til å køyre det"_cp.str();
        case ENOEXEC: return "er ikkje eit program"_cp.str();
        case ETXTBSY: return "fila er oppteken"_cp.str();
        case ENOMEM:
        case EAGAIN: return "for lite minne"_cp.str();
        default: break;
    }
    // The system's own words for the rest (English, plain ASCII).
    return cp865::FromUtf8(SystemErrorText(error));
}

}  // namespace plat
