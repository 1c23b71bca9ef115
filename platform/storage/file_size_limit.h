// Under a file-size limit (ulimit -f) a write that would cross it ends the
// process by SIGXFSZ unless that signal is ignored; ignored, the write fails
// with EFBIG and the save reports it with the old files whole.
#pragma once

namespace plat {

// Ignores SIGXFSZ for the whole run (a program started from F9 gets its
// default action back).
void IgnoreFileSizeSignal();

}  // namespace plat
