// Turns the bytes a terminal sends into the key queue's bytes: an ordinary key
// is its code-page-865 byte, a key without a character is 0 and its scan code.
// Pure: no terminal involved, time is given by the caller, so that every
// terminal's sequences can be tested from a table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/key_codes.h"

namespace plat {

// One entry of a terminal's key table: what the terminal sends for a key and
// the queue bytes it stands for.
struct KeyString {
    std::string sequence;
    std::string keyBytes;
};

struct KeyDecoderOptions {
    // Sequences looked up before the built-in decoding (terminfo's key table).
    std::vector<KeyString> table;
    // Whether the locale is UTF-8. Valid UTF-8 is decoded either way (a terminal
    // multiplexer may send it to a program in any locale); outside UTF-8, other
    // bytes from 128 up are taken from highBytes (0: no character).
    bool utf8 = true;
    std::array<char32_t, 128> highBytes{};
    // How long a lone Esc waits for the rest of a sequence before it counts as
    // the Esc key, and how long a begun sequence waits for its next byte.
    int escapeDelayMs = 20;
    int sequenceDelayMs = 150;
    // How long a letter that a combining mark could follow waits for one when
    // nothing comes after it (decomposed text: "e" then U+0301 is "é"). Held to
    // the sequence delay at most.
    int composeDelayMs = 10;
};

class KeyDecoder {
public:
    explicit KeyDecoder(KeyDecoderOptions options);

    // Bytes read from the terminal at nowMs (steady clock); the keys they
    // complete are appended to keys.
    void Feed(std::string_view bytes, std::uint64_t nowMs, std::string& keys);
    // Settles what has waited its time out: a lone Esc becomes the Esc key, a
    // broken sequence is dropped.
    void Expire(std::uint64_t nowMs, std::string& keys);
    // Milliseconds until Expire has something to settle; -1 when nothing waits.
    int MsUntilExpiry(std::uint64_t nowMs) const;
    bool Pending() const { return !pending_.empty() || held_ != 0; }
    // The terminal's answer to a mode query (ESC [ ? mode ; value $ y), which
    // comes in among the keys: true once, with its value, after it came.
    bool TakeModeReport(int mode, int& value);

private:
    void Step(std::string& keys);
    bool TrySequence(std::string& keys);
    bool DropString();
    bool TryUtf8(std::string& keys);
    void EmitSequence(std::string_view seq, std::string& keys);
    void EmitCharacter(char32_t u, std::string& keys);
    void EmitLetter(std::uint8_t b, std::string& keys);
    void ReleaseHeld(std::string& keys);
    void Settle(std::string& keys);
    bool ModeReport(std::string_view seq);

    KeyDecoderOptions options_;
    std::string pending_;
    std::uint64_t lastByteMs_ = 0;
    std::vector<std::pair<int, int>> modeReports_;
    // Inside a sequence too long to be a key: its bytes are dropped up to its end.
    bool discarding_ = false;
    // Inside a control string (ESC ] ... BEL and the like): dropped to its end.
    bool inString_ = false;
    // The last letter decoded, kept back while a combining mark may follow (0: none).
    std::uint8_t held_ = 0;
};

}  // namespace plat
