// Keys as a test types them: the bytes the keyboard queue gets, built from the
// program's key vocabulary (platform/key_codes.h).
#pragma once

#include <cstdint>
#include <string>

#include "platform/key_codes.h"

namespace zt::keys {

// An extended key: 0, then its scan code.
inline std::string Ext(std::uint8_t scan) { return std::string{'\0', static_cast<char>(scan)}; }
// The count-and-character constructor gives one byte whatever ch is, a zero byte included.
inline std::string Char(std::uint8_t ch) { return std::string(1, static_cast<char>(ch)); }

inline const std::string kBack = Char(plat::kBackspace);
inline const std::string kTab = Char(plat::kTab);
inline const std::string kEnter = Char(plat::kEnter);
inline const std::string kEsc = Char(plat::kEsc);

// Each of these is two bytes long, the first of them zero. Join and pass them as std::string: kF1
// + kEnter has three bytes, while a C string made from it would end before its first character.
inline const std::string kF1 = Ext(plat::ScanF1), kF2 = Ext(plat::ScanF2), kF3 = Ext(plat::ScanF3),
                         kF4 = Ext(plat::ScanF4), kF5 = Ext(plat::ScanF5), kF6 = Ext(plat::ScanF6),
                         kF7 = Ext(plat::ScanF7), kF8 = Ext(plat::ScanF8), kF9 = Ext(plat::ScanF9),
                         kF10 = Ext(plat::ScanF10);
// Shift-Tab belongs here because it comes as a scan code, whereas kTab is a single byte.
inline const std::string kUp = Ext(plat::ScanUp), kDown = Ext(plat::ScanDown), kLeft = Ext(plat::ScanLeft),
                         kRight = Ext(plat::ScanRight), kHome = Ext(plat::ScanHome), kEnd = Ext(plat::ScanEnd),
                         kPageUp = Ext(plat::ScanPageUp), kPageDown = Ext(plat::ScanPageDown),
                         kIns = Ext(plat::ScanIns), kDel = Ext(plat::ScanDel), kShiftTab = Ext(plat::ScanShiftTab);
// The control combinations have scan codes of their own; no separate byte tells that Ctrl is held.
inline const std::string kCtrlLeft = Ext(plat::ScanCtrlLeft), kCtrlRight = Ext(plat::ScanCtrlRight),
                         kCtrlHome = Ext(plat::ScanCtrlHome), kCtrlEnd = Ext(plat::ScanCtrlEnd);

}  // namespace zt::keys
