// The state every command shares: the settings, the word count and the report
// of the last command.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace core {

struct SettingsRecord {
    std::string ForeignLanguage;  // at most 15 characters
    std::string Comment;          // at most 37 characters
    bool ScreenBlanking;
    bool DrillBackground;
    bool DrillOrder;  // true: Norwegian first
    bool EntryOrder;  // true: Norwegian first
    std::string WordFileName;  // base name, at most 8 characters
};

inline constexpr int kLanguageMax = 15;
inline constexpr int kCommentMax = 37;
inline constexpr int kMessageMax = 39;
inline constexpr int kFileNameMax = 8;

extern SettingsRecord Settings;
// The number of pairs in the WordList; every command keeps it equal to the
// number of nodes.
extern std::uint16_t WordCount;
inline constexpr std::uint16_t kMaxWordCount = 65535;
// What the MessageLine shows next (code page 865, at most 39 characters).
extern std::string MessageText;

// The comment a fresh start and removing all words give.
std::string InitialComment();
// Assigners that cut to the field's length.
void SetMessage(std::string_view text);
void SetLanguage(std::string_view text);
void SetComment(std::string_view text);

// Back to the initial state (called from app::ResetProgramState).
void ResetSettingsState();

}  // namespace core
