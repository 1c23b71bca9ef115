#include "platform/vt/key_decoder.h"

#include <utility>

#include "platform/cp865.h"

namespace plat {

namespace {

// The byte that begins a terminal's sequences, and the Esc key itself.
constexpr char kEscByte = static_cast<char>(kEsc);
// Longer than any key sequence a terminal sends; a longer run is noise.
constexpr std::size_t kMaxSequence = 32;

enum class Parse { kComplete, kIncomplete, kBroken };

struct ParseResult {
    Parse kind;
    std::size_t length;  // complete: its length; broken: bytes to drop
    bool overlong = false;
};

// Control sequences as terminals send them for keys: ESC [ params final,
// ESC O params final, and the Linux console's ESC [ [ letter.
ParseResult ParseSequence(std::string_view s) {
    std::size_t i = 2;
    if (s[1] == '[' && s.size() > 2 && s[2] == '[') {
        if (s.size() < 4) return {Parse::kIncomplete, 0};
        const auto c = static_cast<unsigned char>(s[3]);
        if (c >= 0x40 && c <= 0x7E) return {Parse::kComplete, 4};
        return {Parse::kBroken, 3};
    }
    for (; i < s.size(); ++i) {
        if (i >= kMaxSequence) return {Parse::kBroken, i, true};
        const auto c = static_cast<unsigned char>(s[i]);
        if (c >= 0x30 && c <= 0x3F) continue;  // parameters
        // rxvt ends its shifted keys with '$', which is otherwise an
        // intermediate, as in the answer to a mode query (ESC [ ? ... $ y).
        const bool privateMarker = s[1] == '[' && s.size() > 2 && s[2] == '?';
        if ((c == '$' && !privateMarker) || (c >= 0x40 && c <= 0x7E)) return {Parse::kComplete, i + 1};
        if (c >= 0x20 && c <= 0x2F && s[1] == '[') continue;  // intermediates
        return {Parse::kBroken, i};
    }
    return {Parse::kIncomplete, 0};
}

// Modifier bits of the xterm parameter (value - 1).
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;

enum class Key { kNone, kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown, kInsert, kDelete, kF };

struct Decoded {
    Key key = Key::kNone;
    int function = 0;  // 1-10 for kF
    int modifiers = 0;
};

Key CursorLetter(char c) {
    switch (c) {
        case 'A': return Key::kUp;
        case 'B': return Key::kDown;
        case 'C': return Key::kRight;
        case 'D': return Key::kLeft;
        case 'H': return Key::kHome;
        case 'F': return Key::kEnd;
        default: return Key::kNone;
    }
}

// The number before '~' in the vt220 style (also rxvt and PuTTY).
Decoded TildeKey(int n) {
    Decoded d;
    switch (n) {
        case 1: case 7: d.key = Key::kHome; break;
        case 2: d.key = Key::kInsert; break;
        case 3: d.key = Key::kDelete; break;
        case 4: case 8: d.key = Key::kEnd; break;
        case 5: d.key = Key::kPageUp; break;
        case 6: d.key = Key::kPageDown; break;
        default:
            if (n >= 11 && n <= 15) {
                d.key = Key::kF;
                d.function = n - 10;
            } else if (n >= 17 && n <= 21) {
                d.key = Key::kF;
                d.function = n - 11;
            }
    }
    return d;
}

bool ParseParameters(std::string_view text, std::vector<int>& out) {
    int value = 0;
    bool any = false;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            value = value * 10 + (c - '0');
            if (value > 9999) return false;
            any = true;
        } else if (c == ';') {
            out.push_back(any ? value : 1);
            value = 0;
            any = false;
        } else {
            return false;  // private markers: not a key
        }
    }
    if (any || !out.empty()) out.push_back(any ? value : 1);
    return true;
}

int ModifierBits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

// Special sequences that are not a key plus modifiers: emitted directly.
bool DirectSequence(char intro, char final, std::vector<int>& params, std::string& keys) {
    if (intro == 'O' && params.empty()) {
        if (final == 'M') {
            keys.push_back('\r');  // keypad Enter
            return true;
        }
        if (final >= 'j' && final <= 'y') {  // application keypad
            keys.push_back("*+,-./0123456789"[final - 'j']);
            return true;
        }
    }
    // st without keypad-transmit mode: Delete as delete-character (ESC [ P,
    // which is no function key), Insert as insert mode (ESC [ 4 h).
    if (intro == '[' && final == 'P' && params.empty()) {
        keys.push_back('\0');
        keys.push_back(static_cast<char>(ScanDel));
        return true;
    }
    if (intro == '[' && final == 'h' && params.size() == 1 && params[0] == 4) {
        keys.push_back('\0');
        keys.push_back(static_cast<char>(ScanIns));
        return true;
    }
    if (intro == '[' && final == 'Z' && params.empty()) {
        keys.push_back('\0');
        keys.push_back(static_cast<char>(ScanShiftTab));
        return true;
    }
    return false;
}

Decoded DecodeGeneric(std::string_view seq, std::string& keys, bool& emitted) {
    Decoded d;
    emitted = false;
    const char intro = seq[1];
    const char final = seq.back();
    if (intro == '[' && seq.size() == 4 && seq[2] == '[') {  // Linux console F1-F5
        if (final >= 'A' && final <= 'E') {
            d.key = Key::kF;
            d.function = final - 'A' + 1;
        }
        return d;
    }
    std::vector<int> params;
    if (!ParseParameters(seq.substr(2, seq.size() - 3), params)) return d;
    if (DirectSequence(intro, final, params, keys)) {
        emitted = true;
        return d;
    }
    if (final == '~' || final == '^' || final == '$' || final == '@') {
        if (intro != '[' || params.empty()) return d;
        d = TildeKey(params[0]);
        if (params.size() >= 2) d.modifiers = ModifierBits(params[1]);
        if (final == '^') d.modifiers |= kCtrl;
        if (final == '$') d.modifiers |= kShift;
        if (final == '@') d.modifiers |= kCtrl | kShift;
        return d;
    }
    // rxvt: shifted arrows as ESC [ a-d, control arrows as ESC O a-d.
    if (final >= 'a' && final <= 'd' && params.empty()) {
        d.key = CursorLetter(static_cast<char>(final - 'a' + 'A'));
        d.modifiers = intro == '[' ? kShift : kCtrl;
        return d;
    }
    if (params.size() > 2) return d;
    // The modifier is the second parameter (ESC [ 1 ; 5 D), or in older forms
    // the only one (ESC O 5 D).
    int modifier = params.size() == 2 ? params[1] : params.size() == 1 ? params[0] : 1;
    if (params.size() == 2 && params[0] != 1) return d;
    if (final >= 'P' && final <= 'S') {
        d.key = Key::kF;
        d.function = final - 'P' + 1;
    } else {
        d.key = CursorLetter(final);
    }
    if (d.key != Key::kNone) d.modifiers = ModifierBits(modifier);
    return d;
}

std::uint8_t ScanCodeOf(const Decoded& d) {
    const int m = d.modifiers;
    if ((m & (kAlt | kMeta)) != 0) return 0;
    if ((m & kCtrl) != 0) {
        switch (d.key) {
            case Key::kLeft: return ScanCtrlLeft;
            case Key::kRight: return ScanCtrlRight;
            case Key::kHome: return ScanCtrlHome;
            case Key::kEnd: return ScanCtrlEnd;
            default: return 0;
        }
    }
    switch (d.key) {
        case Key::kUp: return ScanUp;
        case Key::kDown: return ScanDown;
        case Key::kLeft: return ScanLeft;
        case Key::kRight: return ScanRight;
        case Key::kHome: return ScanHome;
        case Key::kEnd: return ScanEnd;
        case Key::kPageUp: return ScanPageUp;
        case Key::kPageDown: return ScanPageDown;
        case Key::kInsert: return ScanIns;
        case Key::kDelete: return ScanDel;
        case Key::kF:
            // Shifted function keys have codes of their own that the program
            // does not use; they are dropped rather than taken for plain ones.
            if (m != 0) return 0;
            return FunctionKey(d.function);
        case Key::kNone: return 0;
    }
    return 0;
}

// After Esc: the bytes that open a control string (OSC, DCS, APC, PM, SOS),
// which runs to BEL or ST, and the intermediates of a sequence such as
// ESC ( B. None is a key; a terminal sends them as reports or noise. A space
// after Esc is no intermediate here: Esc then Space read together (a busy
// machine, keys typed fast) must stay those two keys.
bool OpensString(char intro) { return intro == ']' || intro == 'P' || intro == '_' || intro == '^' || intro == 'X'; }
bool IsIntermediate(char b) { return b > 0x20 && b <= 0x2F; }

// Lead bytes of U+0300-U+037F, where the combining marks are.
bool MayStartMark(unsigned char b) { return b == 0xCC || b == 0xCD; }

// Length of the UTF-8 sequence a lead byte starts; 0 for no lead byte.
int Utf8Length(unsigned char b) {
    if (b >= 0xC2 && b <= 0xDF) return 2;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xF0 && b <= 0xF4) return 4;
    return 0;
}

}  // namespace

KeyDecoder::KeyDecoder(KeyDecoderOptions options) : options_(std::move(options)) {}

void KeyDecoder::Feed(std::string_view bytes, std::uint64_t nowMs, std::string& keys) {
    if (bytes.empty()) return;
    // A long quiet ends a run of noise too.
    if ((discarding_ || inString_) && pending_.empty() &&
        nowMs - lastByteMs_ > static_cast<std::uint64_t>(options_.sequenceDelayMs)) {
        discarding_ = false;
        inString_ = false;
    }
    pending_.append(bytes);
    lastByteMs_ = nowMs;
    Step(keys);
}

int KeyDecoder::MsUntilExpiry(std::uint64_t nowMs) const {
    if (!Pending()) return -1;
    // A held letter with bytes behind it waits as long as those bytes do.
    int delay = options_.sequenceDelayMs;
    if (pending_.empty()) {
        delay = options_.composeDelayMs < delay ? options_.composeDelayMs : delay;
    } else if (pending_.size() == 1 && pending_[0] == kEscByte) {
        delay = options_.escapeDelayMs;
    }
    const std::uint64_t due = lastByteMs_ + static_cast<std::uint64_t>(delay);
    return due <= nowMs ? 0 : static_cast<int>(due - nowMs);
}

void KeyDecoder::Expire(std::uint64_t nowMs, std::string& keys) {
    if (!Pending() || MsUntilExpiry(nowMs) > 0) return;
    if (pending_.empty()) {
        ReleaseHeld(keys);
    } else {
        Settle(keys);
    }
}

// Nothing more is coming for what waits: decide it now.
void KeyDecoder::Settle(std::string& keys) {
    discarding_ = false;
    // A control string whose ST was cut after its Esc.
    if (inString_ && pending_ == std::string(1, kEscByte)) pending_.clear();
    inString_ = false;
    ReleaseHeld(keys);
    while (!pending_.empty()) {
        const auto b = static_cast<unsigned char>(pending_[0]);
        if (b == static_cast<unsigned char>(kEscByte)) {
            const char intro = pending_.size() > 1 ? pending_[1] : '\0';
            if (pending_.size() == 1 || (intro != '[' && intro != 'O' && !OpensString(intro) && !IsIntermediate(intro))) {
                keys.push_back(kEscByte);
                pending_.erase(0, 1);
            } else {
                pending_.clear();  // a sequence cut short is dropped whole
            }
        } else {
            // An unfinished UTF-8 character.
            if (!options_.utf8 && options_.highBytes[b - 128] != 0) EmitCharacter(options_.highBytes[b - 128], keys);
            pending_.erase(0, 1);
        }
        Step(keys);
    }
    ReleaseHeld(keys);
}

void KeyDecoder::Step(std::string& keys) {
    while (!pending_.empty()) {
        if (inString_ && !DropString()) return;
        if (pending_.empty()) break;
        const auto b = static_cast<unsigned char>(pending_[0]);
        if (discarding_) {
            if (b >= 0x20 && b <= 0x7E) {
                pending_.erase(0, 1);
                if (b >= 0x40) discarding_ = false;  // its final byte
                continue;
            }
            discarding_ = false;
        }
        // Only a combining mark may still join the held letter.
        if (held_ != 0 && !MayStartMark(b)) ReleaseHeld(keys);
        if (b == static_cast<unsigned char>(kEscByte)) {
            if (!TrySequence(keys)) return;
        } else if (b >= 0x80) {
            if (!TryUtf8(keys)) return;
        } else {
            pending_.erase(0, 1);
            if (b == 0) continue;  // would read as the start of an extended key
            EmitLetter(b == 0x7F ? static_cast<std::uint8_t>('\b') : b, keys);
        }
    }
}

// Returns false when the bytes so far may still become a sequence.
bool KeyDecoder::TrySequence(std::string& keys) {
    if (pending_.size() == 1) return false;
    const char intro = pending_[1];
    if (intro >= '0' && intro <= '9') {
        // Alt and a digit (Esc and the digit together, before a lone Esc
        // would act): the function key of that number, 0 for F10, for the
        // terminals that keep F1 and F10 for their own menus.
        keys.push_back('\0');
        keys.push_back(static_cast<char>(FunctionKey(intro == '0' ? 10 : intro - '0')));
        pending_.erase(0, 2);
        return true;
    }
    if (intro != '[' && intro != 'O') {
        // A table entry such as ESC DEL; otherwise Esc and then another key.
        bool longer = false;
        for (const KeyString& k : options_.table) {
            const std::string& s = k.sequence;
            if (s.size() < 2 || s[0] != kEscByte || s[1] == '[' || s[1] == 'O') continue;
            if (pending_.compare(0, s.size(), s) == 0) {
                keys += k.keyBytes;
                pending_.erase(0, s.size());
                return true;
            }
            if (s.size() > pending_.size() && s.compare(0, pending_.size(), pending_) == 0) longer = true;
        }
        if (longer) return false;
        if (OpensString(intro)) {
            // Dropped as it comes, so a long one takes no memory.
            pending_.erase(0, 2);
            inString_ = true;
            return true;
        }
        if (IsIntermediate(intro)) {
            std::size_t end = 1;
            while (end < pending_.size() && IsIntermediate(pending_[end])) ++end;
            if (end == pending_.size()) return false;
            const char final = pending_[end];
            pending_.erase(0, final >= 0x30 && final <= 0x7E ? end + 1 : end);
            return true;
        }
        keys.push_back(kEscByte);
        pending_.erase(0, 1);
        return true;
    }
    const ParseResult r = ParseSequence(pending_);
    switch (r.kind) {
        case Parse::kIncomplete: return false;
        case Parse::kBroken:
            pending_.erase(0, r.length);
            discarding_ = r.overlong;
            return true;
        case Parse::kComplete:
            EmitSequence(std::string_view(pending_).substr(0, r.length), keys);
            pending_.erase(0, r.length);
            return true;
    }
    return true;
}

// Drops the bytes of a control string up to and with its end: BEL, ST
// (ESC \\), or CAN or SUB, which cancel it; another Esc ends it and starts
// what follows. False while its last byte may be the start of ST.
bool KeyDecoder::DropString() {
    std::size_t i = 0;
    for (; i < pending_.size(); ++i) {
        const char b = pending_[i];
        if (b == '\x07' || b == '\x18' || b == '\x1a') {
            pending_.erase(0, i + 1);
            inString_ = false;
            return true;
        }
        if (b != kEscByte) continue;
        if (i + 1 == pending_.size()) {
            pending_.erase(0, i);
            return false;
        }
        pending_.erase(0, pending_[i + 1] == '\\' ? i + 2 : i);
        inString_ = false;
        return true;
    }
    pending_.clear();
    return true;
}

bool KeyDecoder::ModeReport(std::string_view seq) {
    // ESC [ ? mode ; value $ y
    if (seq.size() < 8 || seq[1] != '[' || seq[2] != '?' || seq.back() != 'y' || seq[seq.size() - 2] != '$') return false;
    std::vector<int> params;
    // A terminal that keeps answering is not let to fill memory.
    constexpr std::size_t kMostReports = 8;
    if (ParseParameters(seq.substr(3, seq.size() - 5), params) && params.size() == 2 && modeReports_.size() < kMostReports) {
        modeReports_.emplace_back(params[0], params[1]);
    }
    return true;  // a report either way, never a key
}

bool KeyDecoder::TakeModeReport(int mode, int& value) {
    for (auto it = modeReports_.begin(); it != modeReports_.end(); ++it) {
        if (it->first != mode) continue;
        value = it->second;
        modeReports_.erase(it);
        return true;
    }
    return false;
}

void KeyDecoder::EmitSequence(std::string_view seq, std::string& keys) {
    if (ModeReport(seq)) return;
    for (const KeyString& k : options_.table) {
        if (k.sequence == seq) {
            keys += k.keyBytes;
            return;
        }
    }
    bool emitted = false;
    const Decoded d = DecodeGeneric(seq, keys, emitted);
    if (emitted) return;
    const std::uint8_t code = ScanCodeOf(d);
    if (code == 0) return;  // not a key the program knows: dropped whole
    keys.push_back('\0');
    keys.push_back(static_cast<char>(code));
}

bool KeyDecoder::TryUtf8(std::string& keys) {
    const auto lead = static_cast<unsigned char>(pending_[0]);
    const int length = Utf8Length(lead);
    auto notUtf8 = [&] {
        if (!options_.utf8 && options_.highBytes[lead - 128] != 0) EmitCharacter(options_.highBytes[lead - 128], keys);
        pending_.erase(0, 1);
        return true;
    };
    if (length == 0) return notUtf8();
    std::size_t i = 1;
    for (; i < static_cast<std::size_t>(length) && i < pending_.size(); ++i) {
        if ((static_cast<unsigned char>(pending_[i]) & 0xC0) != 0x80) return notUtf8();
    }
    if (i < static_cast<std::size_t>(length)) return false;
    std::size_t at = 0;
    const char32_t u = cp865::DecodeUtf8(pending_, at);
    pending_.erase(0, static_cast<std::size_t>(length));
    EmitCharacter(u, keys);
    return true;
}

void KeyDecoder::EmitCharacter(char32_t u, std::string& keys) {
    std::uint8_t b = 0;
    if (cp865::IsCombiningMark(u)) {
        // Joined to the letter before it when the page has the two as one letter;
        // otherwise dropped, and the letter may still take another mark.
        if (held_ != 0 && cp865::Compose(held_, u, b)) {
            held_ = 0;
            keys.push_back(static_cast<char>(b));
        }
        return;
    }
    ReleaseHeld(keys);
    // Only the upper half: a glyph that the page shows for a control code (the
    // note for 13, say) typed at the keyboard must not act as that control.
    if (u >= 0x80 && cp865::FromUnicode(u, b) && b >= 0x80) EmitLetter(b, keys);
}

// A letter that a mark could change waits for the next byte (or its delay).
void KeyDecoder::EmitLetter(std::uint8_t b, std::string& keys) {
    ReleaseHeld(keys);
    if (cp865::TakesMarks(b)) {
        held_ = b;
    } else {
        keys.push_back(static_cast<char>(b));
    }
}

void KeyDecoder::ReleaseHeld(std::string& keys) {
    if (held_ == 0) return;
    keys.push_back(static_cast<char>(held_));
    held_ = 0;
}

}  // namespace plat
