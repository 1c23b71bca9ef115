#include "screen/popup_message.h"

#include "platform/clock.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "screen/keys.h"

namespace scr {

namespace {
constexpr int kMaxPopupText = 80;
constexpr int kWaitSteps = 50;
}  // namespace

int RandomPopupColour() {
    int c = 0;
    do {
        c = static_cast<int>(plat::Random(15));
    } while (c < 1 || c > 7);
    return c;
}

void PopupMessage::Open(int left, int top, int right, int bottom, int background, TextAttr frameAttr,
                        FrameStyle frameStyle, bool hasShadow) {
    Window.Init(left, top, right, bottom, background, frameAttr, frameStyle, hasShadow);
    Window.Draw();
}

void PopupMessage::Init(std::string_view text) {
    const int n = static_cast<int>(text.size());
    const int c = RandomPopupColour();
    Open(38 - n / 2, 11, 42 + n / 2, 13, c, MakeAttr(14, c), SingleFrame, true);
    // From 76 characters on the centred layout would start left of the screen:
    // the window is then the full width and the text fills its interior from
    // column 2, cut at column 79 so the frame stays whole.
    int column = 40 - n / 2;
    if (column < 2) column = 2;
    const auto room = static_cast<std::size_t>(79 - column + 1);
    PutString(column, 12, MakeAttr(15, c), text.substr(0, room));
}

void PopupMessage::Close() {
    Window.Hide();
    Window.Release();
}

void ShowPopupMessage(std::string_view text) {
    text = text.substr(0, kMaxPopupText);
    const int n = static_cast<int>(text.size());
    PopupMessage message(text);
    const auto step = static_cast<unsigned>((120 * n + 1400) / 50);
    // The test after the last step answers for the end as well: a second test
    // straight after it would only sleep on the input.
    bool keyWaiting = false;
    for (int i = 0; i < kWaitSteps && !keyWaiting; ++i) {
        plat::Delay(step);
        keyWaiting = plat::KeyWaiting();
    }
    // One byte only: of an extended key the scan code stays for the caller.
    if (keyWaiting) WaitKey();
    message.Close();
}

}  // namespace scr
