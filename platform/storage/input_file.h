// A file opened for reading, closed again on every way out.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

namespace plat {

class InputFile {
public:
    InputFile() = default;
    // Opens path as given; IsOpen() tells whether that worked.
    explicit InputFile(const std::string& path);
    // Takes over a stream that is already open (a test's failing source).
    explicit InputFile(std::FILE* stream) : file_(stream) {}
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;
    ~InputFile() { Close(); }

    bool IsOpen() const { return file_ != nullptr; }
    // The file is there but our rights do not let us read it.
    bool Refused() const { return refused_; }
    // Why the file could not be opened, in Nynorsk (UTF-8), and its errno.
    const std::string& OpenFailure() const { return openFailure_; }
    int OpenError() const { return openError_; }

    // Reads up to size bytes; the count read.
    std::size_t Read(void* bytes, std::size_t size);
    // What ReadByte gives at the end or on a read error.
    static constexpr int kEnd = -1;
    // The next byte, or kEnd. Only this object reads the stream, so no lock
    // is taken a byte: texts of thousands of lines are read a byte at a time.
    int ReadByte() {
        if (file_ == nullptr) return kEnd;
        const int byte = getc_unlocked(file_);
        return byte == EOF ? kEnd : byte;
    }
    // Gives back the byte just read, so the next read has it again.
    void UnreadByte(int byte);
    bool AtEnd();
    // Whether a read has failed.
    bool Failed() const;
    // False when the close failed.
    bool Close();

private:
    std::FILE* file_ = nullptr;
    bool refused_ = false;
    int openError_ = 0;
    std::string openFailure_;
};

}  // namespace plat
