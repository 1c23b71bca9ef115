/*
 * Holds the shared settings, word count and message text and gives them their starting values. The
 * setters cut to the field's limit; code that assigns to Settings directly must keep the limits
 * itself.
 */
#include "core/settings.h"

#include "platform/cp865.h"

namespace core {

SettingsRecord Settings;
std::uint16_t WordCount = 0;
std::string MessageText;

namespace {
// A shorter text is kept whole; a 50-character message keeps its first 39.
std::string Cut(std::string_view text, int max) {
    return std::string(text.substr(0, static_cast<std::size_t>(max)));
}
}  // namespace

void ResetSettingsState() {
    Settings.ForeignLanguage = "Engelsk"_cp.str();
    Settings.Comment = InitialComment();
    Settings.ScreenBlanking = false;
    Settings.DrillBackground = true;
    Settings.DrillOrder = true;
    Settings.EntryOrder = true;
    Settings.WordFileName = "DEMOFIL"_cp.str();
    WordCount = 0;
    MessageText = "ZEPO - Gloseprogrammet for DEG!"_cp.str();
}

std::string InitialComment() { return "Ingen kommentar"_cp.str(); }

void SetMessage(std::string_view text) { MessageText = Cut(text, kMessageMax); }
void SetLanguage(std::string_view text) { Settings.ForeignLanguage = Cut(text, kLanguageMax); }
void SetComment(std::string_view text) { Settings.Comment = Cut(text, kCommentMax); }

}  // namespace core
