#include "screen/screen_box.h"

#include <algorithm>

namespace scr {

ScreenBox::ScreenBox(int left, int top, int right, int bottom, TextAttr attr, std::uint8_t fillChar) {
    Init(left, top, right, bottom, attr, fillChar);
}

ScreenBox::~ScreenBox() { ScreenBox::Done(); }

void ScreenBox::Init(int left, int top, int right, int bottom, TextAttr attr, std::uint8_t fillChar) {
    // Made afresh over an old box: its saved cells are given back first.
    if (Saved) FreeRegion(Area);
    const int rows = GetScreenRows();
    if (left > 80) left = 80;
    if (right < left) right = left;
    if (right > 80) right = 80;
    if (top > rows) top = rows;
    if (bottom < top) bottom = top;
    if (bottom > rows) bottom = rows;
    // A left or top of 0 stays 0 here; saving the background clips it to 1.
    Area.Left = static_cast<std::uint8_t>(std::max(left, 0));
    Area.Top = static_cast<std::uint8_t>(std::max(top, 0));
    Area.Right = static_cast<std::uint8_t>(std::max(right, 0));
    Area.Bottom = static_cast<std::uint8_t>(std::max(bottom, 0));
    Area.Size = 0;
    Area.Cells = nullptr;
    Saved = false;
    Attr = attr;
    FillChar = fillChar;
    Hidden = true;
}

void ScreenBox::SaveBackground() {
    if (!Saved) SaveRegion(Area, Area.Left, Area.Top, Area.Right, Area.Bottom);
    Saved = true;
}

void ScreenBox::Paint() {
    if (FillChar == TransparentFill) {
        SetAttrRect(Left(), Top(), Right(), Bottom(), Attr);
    } else {
        FillRect(Left(), Top(), Right(), Bottom(), Attr, FillChar);
    }
}

void ScreenBox::Draw() {
    Hidden = false;
    if (!Saved) SaveBackground();
    Paint();
}

void ScreenBox::Hide() {
    if (Saved) RestoreRegion(Area);
    Hidden = true;
}

void ScreenBox::Done() {
    if (Saved) FreeRegion(Area);
    Saved = false;
}

void ScreenBox::Release() {
    if (Saved) Done();
}

void ScreenBox::Grow(int addLeft, int addTop, int addRight, int addBottom) {
    const int rows = GetScreenRows();
    while (addLeft > 0 && Left() - addLeft < 1) --addLeft;
    while (addTop > 0 && Top() - addTop < 1) --addTop;
    while (addRight > 0 && Right() + addRight > 80) --addRight;
    while (addBottom > 0 && Bottom() + addBottom > rows) --addBottom;
    if (Saved && Area.Cells != nullptr) {
        GrowRegion(Area, addLeft, addTop, addRight, addBottom);
    } else {
        // Nothing saved yet: the rectangle alone grows; the next Draw saves it whole.
        Area.Left = static_cast<std::uint8_t>(Left() - addLeft);
        Area.Top = static_cast<std::uint8_t>(Top() - addTop);
        Area.Right = static_cast<std::uint8_t>(Right() + addRight);
        Area.Bottom = static_cast<std::uint8_t>(Bottom() + addBottom);
    }
    if (Hidden) return;
    // A shown box covers its new margins at once.
    Paint();
}

}  // namespace scr
