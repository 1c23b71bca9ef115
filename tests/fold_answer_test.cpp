#include <gtest/gtest.h>

#include <string>

#include "platform/cp865.h"
#include "practice/fold_answer.h"

namespace {

std::string Fold(std::string_view utf8) { return cp865::ToUtf8(practice::FoldAnswer(cp865::FromUtf8(utf8))); }

TEST(FoldAnswer, EverySourceOfTheFoldTable) {
    struct {
        const char* source;
        const char* folded;
    } const cases[] = {
        {"ü", "Ü"},  {"é", "É"},  {"â", "^A"}, {"ä", "Ä"},  {"à", "`A"}, {"å", "Å"},  {"ê", "^E"},
        {"ë", "■E"}, {"è", "`E"}, {"ï", "■I"}, {"î", "^I"}, {"ì", "'I"}, {"æ", "Æ"},  {"ô", "^O"},
        {"ö", "Ö"},  {"ò", "`O"}, {"û", "^U"}, {"ù", "'U"}, {"ÿ", "■Y"}, {"ø", "Ø"},  {"á", "'A"},
        {"í", "'I"}, {"ó", "'O"}, {"ú", "'U"}, {"ñ", "Ñ"},
    };
    static_assert(std::size(cases) == practice::kAnswerFoldCount);
    for (const auto& k : cases) {
        EXPECT_EQ(Fold(k.source), k.folded) << k.source;
        // Inside a word the rest of the text is scanned on behind the replacement.
        EXPECT_EQ(Fold(std::string("x") + k.source + "y"), std::string("X") + k.folded + "Y") << k.source;
    }
}

TEST(FoldAnswer, TheTableHoldsTheCodePageBytes) {
    // â is 0x83 and folds to the two bytes 0x5E 0x41; ë uses the small square 0xFE.
    const std::string a = practice::FoldAnswer("\x83");
    EXPECT_EQ(a, std::string("\x5E\x41"));
    EXPECT_EQ(practice::FoldAnswer("\x89"), std::string("\xFE\x45"));
    EXPECT_EQ(practice::FoldAnswer("\x9B"), std::string("\x9D"));
}

TEST(FoldAnswer, LettersBlanksAndOtherCharacters) {
    struct {
        const char* in;
        const char* out;
    } const cases[] = {
        {"", ""},
        {"abcxyz", "ABCXYZ"},
        {"ABC", "ABC"},
        {"god dag", "GOD DAG"},           // a blank stays
        {"  to  ", "  TO  "},             // and is never dropped here
        {"3 r@d!{}~", "3 R@D!{}~"},       // digits and punctuation stay
        {"çÇÆØÅ£", "çÇÆØÅ£"},             // no fold for letters outside the table
        {"ââ", "^A^A"},                   // each source once; inserted letters are not scanned
        {"^a", "^A"},                     // typed apart it matches the folded â
        {"blåbærsyltetøy", "BLÅBÆRSYLTETØY"},
    };
    for (const auto& k : cases) EXPECT_EQ(Fold(k.in), k.out) << k.in;
}

TEST(FoldAnswer, AnswersThatMatchAndAnswersThatDoNot) {
    struct {
        const char* typed;
        const char* stored;
        bool right;
    } const cases[] = {
        {"HUS", "hus", true},          {"Blåbær", "BLÅBÆR", true}, {"^a", "â", true},
        {"a", "â", false},             {"`e", "è", true},          {"'i", "ì", true},
        {"ì", "í", true},              {"ù", "ú", true},           {"god dag", "goddag", false},
        {"hus", "hus ", false},        {"", "hus", false},         {"ç", "Ç", false},
    };
    for (const auto& k : cases) {
        const bool same = practice::FoldAnswer(cp865::FromUtf8(k.typed)) == practice::FoldAnswer(cp865::FromUtf8(k.stored));
        EXPECT_EQ(same, k.right) << k.typed << " / " << k.stored;
    }
}

TEST(FoldAnswer, ReadsAtMost255Characters) {
    const std::string longText(300, 'a');
    EXPECT_EQ(practice::FoldAnswer(longText), std::string(255, 'A'));
    // Two-character folds may make the result longer than what was read.
    EXPECT_EQ(practice::FoldAnswer(std::string(255, '\x83')).size(), 510u);
}

}  // namespace
