#include "platform/system_error_text.h"

#include <string.h>

namespace plat {

namespace {
// strerror_r returns the text in one C library (glibc's own form) and 0 or an
// error number in others (POSIX's form: musl, the browser's); both are taken.
[[maybe_unused]] const char* TextOf(const char* result, const char*) { return result; }
[[maybe_unused]] const char* TextOf(int result, const char* buffer) { return result == 0 ? buffer : nullptr; }
}  // namespace

std::string SystemErrorText(int error) {
    char buffer[256] = {};
    const char* text = TextOf(strerror_r(error, buffer, sizeof buffer), buffer);
    return text != nullptr && *text != '\0' ? std::string(text) : std::string("ukjend feil");
}

}  // namespace plat
