/*
 * Wraps a stdio stream so that every call is harmless without one: reads give nothing and Close
 * succeeds.
 */
#include "platform/storage/input_file.h"

#include <cerrno>

#include "platform/storage/file_status.h"

namespace plat {

InputFile::InputFile(const std::string& path) {
    file_ = std::fopen(path.c_str(), "rb");
    if (file_ == nullptr) {
        // errno is saved at once, since later calls may change it.
        openError_ = errno;
        refused_ = openError_ == EACCES || openError_ == EPERM;
        openFailure_ = ErrorReason(openError_);
    }
}

std::size_t InputFile::Read(void* bytes, std::size_t size) {
    return file_ == nullptr ? 0 : std::fread(bytes, 1, size, file_);
}

void InputFile::UnreadByte(int byte) {
    if (file_ != nullptr && byte != kEnd) std::ungetc(byte, file_);
}

bool InputFile::AtEnd() {
    // Peeks by reading one byte and giving it back. A read error also counts as the end, so Failed
    // tells the two apart, and must be asked before Close clears file_.
    const int next = ReadByte();
    if (next == kEnd) return true;
    UnreadByte(next);
    return false;
}

bool InputFile::Failed() const { return file_ != nullptr && std::ferror(file_) != 0; }

bool InputFile::Close() {
    std::FILE* file = file_;
    file_ = nullptr;
    return file == nullptr || std::fclose(file) == 0;
}

}  // namespace plat
