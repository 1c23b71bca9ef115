/*
 * Turns failures into message text: FileStatus::Reason picks the sentence by fault and hands only
 * System faults to ErrorReason, which maps the errno. Errno values without a wording here go to
 * SystemErrorText.
 */
#include <cerrno>
#include <string>

#include "platform/storage/file_status.h"
#include "platform/system_error_text.h"

namespace plat {

std::string ErrorReason(int error) {
    switch (error) {
        case ENOENT: return "fila finst ikkje";
        case EACCES:
        case EPERM: return "har ikkje løyve";
        case EISDIR: return "er ei mappe";
        case ENOSPC: return "disken er full";
        case EDQUOT: return "diskkvoten er brukt opp";
        case EFBIG: return "fila vart for stor";
        case EROFS: return "disken kan berre lesast";
        case ENAMETOOLONG: return "namnet er for langt";
        case ELOOP: return "for mange symbolske lenkjer";
        case ENOTDIR: return "ein del av stigen er ikkje ei mappe";
        default: return SystemErrorText(error);
    }
}

std::string FileStatus::Reason() const {
    switch (fault_) {
        case FileFault::None: return {};
        // Only this fault carries an errno; the others are built with error 0, which ErrorReason
        // could not explain.
        case FileFault::System: return ErrorReason(error_);
        case FileFault::Busy: return "ein annan ZEPO lagrar lista no";
        case FileFault::ForeignLink: return "er ei symbolsk lenkje som ein annan brukar eig";
        case FileFault::NoSafePlace:
            return "mappa tek ikkje nye filer, og ingen tilstandsmappe (XDG_STATE_HOME) kan skrivast";
    }
    // Reached only if fault_ holds none of the enumerators; the switch has no default.
    return {};
}

}  // namespace plat
