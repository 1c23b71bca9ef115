// A one-line message in a shadowed window in the middle of the screen, shown
// for a time that grows with its length or until a key is pressed, and then
// removed without a trace.
#pragma once

#include <string_view>

#include "screen/primitives.h"
#include "screen/shadow_window.h"

namespace scr {

// One of the seven dark background colours 1-7, each equally likely.
int RandomPopupColour();

class PopupMessage {
public:
    PopupMessage() = default;
    explicit PopupMessage(std::string_view text) { Init(text); }
    PopupMessage(const PopupMessage&) = delete;
    PopupMessage& operator=(const PopupMessage&) = delete;
    virtual ~PopupMessage() = default;

    // Makes the window and draws it at once.
    void Open(int left, int top, int right, int bottom, int background, TextAttr frameAttr,
              FrameStyle frameStyle, bool hasShadow);
    // Lays the text out in a window of a random colour and shows it.
    void Init(std::string_view text);
    // Puts back what lay under the window and frees the saved cells.
    virtual void Close();

protected:
    ShadowWindow Window;
};

// Shows the first 80 characters of text and returns once the message is gone.
void ShowPopupMessage(std::string_view text);

}  // namespace scr
