// Every key code the program can receive, named once. An ordinary key reaches
// the program as its code-page-865 byte; a key without a character as 0
// followed by its scan code.
#pragma once

#include <array>
#include <cstdint>

namespace plat {

// Keys that arrive as a control character.
inline constexpr std::uint8_t kBackspace = 8;
inline constexpr std::uint8_t kTab = 9;
inline constexpr std::uint8_t kEnter = 13;
inline constexpr std::uint8_t kEsc = 27;

// Scan codes of the keys without a character.
enum ScanCode : std::uint8_t {
    ScanShiftTab = 15,
    ScanF1 = 59, ScanF2 = 60, ScanF3 = 61, ScanF4 = 62, ScanF5 = 63,
    ScanF6 = 64, ScanF7 = 65, ScanF8 = 66, ScanF9 = 67, ScanF10 = 68,
    ScanHome = 71, ScanUp = 72, ScanPageUp = 73, ScanLeft = 75, ScanRight = 77,
    ScanEnd = 79, ScanDown = 80, ScanPageDown = 81, ScanIns = 82, ScanDel = 83,
    ScanCtrlLeft = 115, ScanCtrlRight = 116, ScanCtrlEnd = 117, ScanCtrlHome = 119,
};

// All of them, in code order.
inline constexpr std::array<ScanCode, 25> kScanCodes = {
    ScanShiftTab, ScanF1,   ScanF2,       ScanF3,   ScanF4,     ScanF5,      ScanF6,       ScanF7,        ScanF8,
    ScanF9,       ScanF10,  ScanHome,     ScanUp,   ScanPageUp, ScanLeft,    ScanRight,    ScanEnd,       ScanDown,
    ScanPageDown, ScanIns,  ScanDel,      ScanCtrlLeft, ScanCtrlRight, ScanCtrlEnd, ScanCtrlHome,
};

// Whether 0 followed by scan is a key the program can receive.
constexpr bool IsReceivableScan(std::uint8_t scan) {
    for (ScanCode code : kScanCodes) {
        if (code == scan) return true;
    }
    return false;
}

// The scan code of function key n (1-10).
constexpr ScanCode FunctionKey(int n) { return static_cast<ScanCode>(ScanF1 + n - 1); }

}  // namespace plat
