// A rectangle painted with one character and attribute that keeps the cells it
// covers and gives them back when it is hidden. With TransparentFill it only
// recolours what lies under it, which is how shadows are made.
#pragma once

#include <cstdint>

#include "screen/primitives.h"

namespace scr {

// Fill character that keeps the characters under a box and changes only their colour.
inline constexpr std::uint8_t TransparentFill = 84;  // 'T'

class ScreenBox {
public:
    ScreenBox() = default;
    ScreenBox(int left, int top, int right, int bottom, TextAttr attr, std::uint8_t fillChar);
    // The box owns its saved cells: copying would free them twice.
    ScreenBox(const ScreenBox&) = delete;
    ScreenBox& operator=(const ScreenBox&) = delete;
    virtual ~ScreenBox();

    // Stores the rectangle (kept on the screen), hidden and unsaved; draws nothing.
    void Init(int left, int top, int right, int bottom, TextAttr attr, std::uint8_t fillChar);

    virtual void Grow(int addLeft, int addTop, int addRight, int addBottom);
    virtual void SaveBackground();
    virtual void Draw();
    // Frees the saved cells.
    virtual void Done();
    virtual void Hide();
    virtual void Release();

    int Left() const { return Area.Left; }
    int Top() const { return Area.Top; }
    int Right() const { return Area.Right; }
    int Bottom() const { return Area.Bottom; }
    bool IsSaved() const { return Saved; }
    bool IsHidden() const { return Hidden; }

protected:
    // Paints the rectangle: the fill character, or only the attribute when transparent.
    void Paint();

    bool Saved = false;
    SavedRegion Area;
    bool Hidden = true;
    TextAttr Attr = 0;
    std::uint8_t FillChar = ' ';
};

}  // namespace scr
