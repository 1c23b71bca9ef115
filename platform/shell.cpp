#include "platform/shell.h"

#include <cerrno>
#include <cstring>

#include "platform/cp865.h"
#include "platform/host.h"

namespace plat {

ProgramRun RunProgram(const std::string& program) { return CurrentHost().RunProgram(program); }

bool CanRunPrograms() { return CurrentHost().RunsPrograms(); }

std::string StartFailureText(int error) {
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
    char buf[128];
#ifdef __EMSCRIPTEN__
    // Its C library has only the POSIX strerror_r.
    const char* text = strerror_r(error, buf, sizeof buf) == 0 ? buf : nullptr;
#else
    const char* text = strerror_r(error, buf, sizeof buf);
#endif
    return cp865::FromUtf8(text != nullptr ? text : "ukjend feil");
}

}  // namespace plat
