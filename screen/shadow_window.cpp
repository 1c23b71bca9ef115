#include "screen/shadow_window.h"

#include "platform/console.h"

namespace scr {

ShadowWindow::ShadowWindow(int left, int top, int right, int bottom, int background, TextAttr frameAttr,
                           FrameStyle frameStyle, bool hasShadow) {
    Init(left, top, right, bottom, background, frameAttr, frameStyle, hasShadow);
}

void ShadowWindow::Init(int left, int top, int right, int bottom, int background, TextAttr frameAttr,
                        FrameStyle frameStyle, bool hasShadow) {
    ScreenBox::Init(left, top, right, bottom, MakeAttr(15, background), ' ');
    InitShadows();
    FrameAttr = frameAttr;
    Style = frameStyle;
    HasShadow = hasShadow;
}

// From the corrected rectangle; at the screen's right or bottom edge the box
// corrections move a shadow onto the window's own last column or row.
void ShadowWindow::InitShadows() {
    BottomShadow.Init(Left() + 2, Bottom() + 1, Right() + 1, Bottom() + 1, ShadowAttr, TransparentFill);
    RightShadow.Init(Right() + 1, Top() + 2, Right() + 1, Bottom() + 1, ShadowAttr, TransparentFill);
}

void ShadowWindow::Draw() {
    const OutputWindowBounds previous = OutputWindow;
    SetOutputWindow(1, 1, 80, GetScreenRows());
    if (Hidden) {
        ScreenBox::Draw();
        DrawFrame(Left(), Top(), Right(), Bottom(), FrameAttr, Style);
        if (HasShadow) {
            BottomShadow.Draw();
            RightShadow.Draw();
        }
    }
    SetOutputWindow(previous.left, previous.top, previous.right, previous.bottom);
}

// Undone in the reverse order of drawing. A shadow moved onto the window's own
// frame saved the framed cells, so the window's background must go back last.
void ShadowWindow::Hide() {
    if (HasShadow) {
        RightShadow.Hide();
        BottomShadow.Hide();
    }
    ScreenBox::Hide();
}

void ShadowWindow::Release() {
    ScreenBox::Release();
    if (HasShadow) {
        BottomShadow.Release();
        RightShadow.Release();
    }
}

void ShadowWindow::UseInterior() {
    SetOutputWindow(static_cast<std::uint8_t>(Left() + 1), static_cast<std::uint8_t>(Top() + 1),
                    static_cast<std::uint8_t>(Right() - 1), static_cast<std::uint8_t>(Bottom() - 1));
    plat::Window(Left() + 1, Top() + 1, Right() - 1, Bottom() - 1);
}

void ShadowWindow::Grow(int addLeft, int addTop, int addRight, int addBottom) {
    if (Hidden) {
        // Nothing on the screen to keep: the background and the shadows' places grow.
        if (HasShadow) {
            RightShadow.Release();
            BottomShadow.Release();
        }
        ScreenBox::Grow(addLeft, addTop, addRight, addBottom);
        InitShadows();
        return;
    }

    // The interior as it stands, to be put back in the top-left of the grown one.
    SavedRegion inside;
    const bool hasInside = Right() - Left() >= 2 && Bottom() - Top() >= 2;
    if (hasInside) SaveRegion(inside, Left() + 1, Top() + 1, Right() - 1, Bottom() - 1);

    if (HasShadow) {
        RightShadow.Hide();
        RightShadow.Release();
        BottomShadow.Hide();
        BottomShadow.Release();
    }
    Hidden = true;
    ScreenBox::Grow(addLeft, addTop, addRight, addBottom);
    if (HasShadow) InitShadows();
    Draw();

    if (hasInside) {
        const int width = inside.Right - inside.Left;
        const int height = inside.Bottom - inside.Top;
        inside.Left = static_cast<std::uint8_t>(Left() + 1);
        inside.Top = static_cast<std::uint8_t>(Top() + 1);
        inside.Right = static_cast<std::uint8_t>(inside.Left + width);
        inside.Bottom = static_cast<std::uint8_t>(inside.Top + height);
        RestoreRegion(inside);
        FreeRegion(inside);
    }
}

}  // namespace scr
