// Direct cell writes on the text screen: attributes, rectangles, frames,
// scrolling and saved regions. None of these moves the text cursor or uses the
// console's text colour; all take screen coordinates (1-based, inclusive).
#pragma once

#include <cstdint>
#include <string_view>

namespace scr {

using TextAttr = std::uint8_t;

enum AdapterKindValue : std::uint8_t { MonoAdapter = 0, ColourAdapter = 1, EgaVgaAdapter = 2 };

enum FrameStyle : std::uint8_t { SingleFrame = 1, DoubleFrame = 2, BlankFrame = 3 };

struct SavedRegion {
    std::uint8_t Left = 0;
    std::uint8_t Top = 0;
    std::uint8_t Right = 0;
    std::uint8_t Bottom = 0;
    std::uint16_t Size = 0;
    std::uint8_t* Cells = nullptr;
};

struct OutputWindowBounds {
    std::uint8_t left, top, right, bottom;
};

// Module state.
extern std::uint8_t VideoMode;
extern std::uint8_t AdapterKind;
extern bool ColourScreen;
extern std::uint8_t ScreenRows;
extern bool ScrollingEnabled;
extern OutputWindowBounds OutputWindow;

void InitScreen();
void ReadVideoMode();
void DetectAdapter();
std::uint8_t GetScreenRows();
void SetCursorShape(std::uint8_t startLine, std::uint8_t endLine);
void HideCursor();
void NormalCursor();

constexpr TextAttr MakeAttr(int fg, int bg) { return static_cast<TextAttr>((fg + 16 * bg) % 256); }
constexpr std::uint8_t BackgroundOf(TextAttr attr) { return static_cast<std::uint8_t>(attr / 16); }
constexpr std::uint8_t ForegroundOf(TextAttr attr) { return static_cast<std::uint8_t>(attr % 16); }

void SetOutputWindow(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);
std::uint8_t OutputLeft();
std::uint8_t OutputTop();
std::uint8_t OutputRight();
std::uint8_t OutputBottom();

void EnableScrolling();
void ScrollUp(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);
void ScrollDown(std::uint8_t left, std::uint8_t top, std::uint8_t right, std::uint8_t bottom);
// Positions are ints so that a column of 0 or 81 can be brought back inside.
void WrapPosition(int& column, int& row);

void PutCell(int col, int row, TextAttr attr, std::uint8_t ch);
void PutString(int col, int row, TextAttr attr, std::string_view text);
void SetAttr(int col, int row, TextAttr attr);
void SetAttrRun(int col, int row, int count, TextAttr attr);
std::uint8_t GetChar(int col, int row);
TextAttr GetAttr(int col, int row);
void FillRect(int left, int top, int right, int bottom, TextAttr attr, std::uint8_t ch);
void SetAttrRect(int left, int top, int right, int bottom, TextAttr attr);
void DrawFrame(int left, int top, int right, int bottom, TextAttr attr, FrameStyle style);

// A null Cells after SaveRegion or GrowRegion means the heap could not supply the
// buffer; RestoreRegion and FreeRegion then do nothing.
void SaveRegion(SavedRegion& region, int left, int top, int right, int bottom);
void RestoreRegion(const SavedRegion& region);
void FreeRegion(SavedRegion& region);
void GrowRegion(SavedRegion& region, int addLeft, int addTop, int addRight, int addBottom);

// Back to the initial state (called from app::ResetProgramState).
void ResetScreenState();

}  // namespace scr
