// A framed box with an optional transparent drop shadow along its bottom and
// right edges.
#pragma once

#include <cstdint>

#include "screen/primitives.h"
#include "screen/screen_box.h"

namespace scr {

// Dark grey on black: the colour a shadow gives the cells under it.
inline constexpr TextAttr ShadowAttr = 8;

class ShadowWindow : public ScreenBox {
public:
    ShadowWindow() = default;
    ShadowWindow(int left, int top, int right, int bottom, int background, TextAttr frameAttr,
                 FrameStyle frameStyle, bool hasShadow);

    // Stores the window and its shadows; draws nothing.
    void Init(int left, int top, int right, int bottom, int background, TextAttr frameAttr,
              FrameStyle frameStyle, bool hasShadow);

    void Grow(int addLeft, int addTop, int addRight, int addBottom) override;
    void Draw() override;
    void Hide() override;
    void Release() override;
    // Points cell output and the console's text window at the inside of the frame.
    virtual void UseInterior();

protected:
    void InitShadows();

    TextAttr FrameAttr = 0;
    FrameStyle Style = SingleFrame;
    bool HasShadow = false;
    ScreenBox BottomShadow;
    ScreenBox RightShadow;
};

}  // namespace scr
