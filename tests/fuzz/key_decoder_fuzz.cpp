// The key decoder on any bytes arriving in any pieces at any times: the queue
// gets whole keys only (a 0 is always followed by a scan code the program can
// receive), no wait is longer than the sequence delay, and nothing is left
// waiting at the end.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/vt/key_decoder.h"

namespace {

void CheckWholeKeys(const std::string& keys) {
    for (std::size_t k = 0; k < keys.size(); ++k) {
        if (keys[k] != '\0') continue;
        if (k + 1 >= keys.size() || !plat::IsReceivableScan(static_cast<std::uint8_t>(keys[k + 1]))) std::abort();
        ++k;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    plat::KeyDecoderOptions options;
    options.utf8 = (data[0] & 1) != 0;
    for (int b = 0; b < 128; ++b) options.highBytes[static_cast<std::size_t>(b)] = static_cast<char32_t>(128 + b);
    options.table = {{"\x1b[M", std::string{'\0', static_cast<char>(plat::ScanF1)}},
                     {"\x1b\x7f", "\b"},
                     {"\x1bOd", std::string{'\0', static_cast<char>(plat::ScanCtrlLeft)}}};
    plat::KeyDecoder decoder(options);
    std::string keys;
    std::uint64_t now = 0;
    std::size_t i = 1;
    while (i < size) {
        // A control byte: how many bytes come next, and after how long.
        const std::size_t length = (data[i] & 7) + 1u;
        now += data[i] >> 3;
        ++i;
        decoder.Expire(now, keys);
        const std::size_t n = length < size - i ? length : size - i;
        decoder.Feed(std::string_view(reinterpret_cast<const char*>(data + i), n), now, keys);
        i += n;
        const int wait = decoder.MsUntilExpiry(now);
        if (wait < -1 || wait > options.sequenceDelayMs) std::abort();
        if (decoder.Pending() != (wait >= 0)) std::abort();
    }
    decoder.Expire(now + 1000, keys);
    if (decoder.Pending()) std::abort();
    CheckWholeKeys(keys);
    return 0;
}
