#include <gtest/gtest.h>

#include <cstring>

#include "lists/word_list.h"
#include "platform/cp865.h"
#include "support/fresh_program.h"

namespace {

using namespace lst;

using WordLists = zt::FreshProgram;

TEST_F(WordLists, WordsAreLengthPrefixedAndCutToFifteen) {
    WordPair pair;
    std::memset(&pair, 0xAA, sizeof pair);
    SetWord(pair.norwegian, "bære"_cp.view());
    EXPECT_EQ(pair.norwegian[0], 4);
    EXPECT_EQ(pair.norwegian[2], 0x91);  // æ in code page 865
    EXPECT_EQ(pair.norwegian[5], 0);     // nothing of the old bytes behind it
    EXPECT_EQ(pair.foreign[0], 0xAA);    // the other word is untouched

    SetWord(pair.foreign, "abcdefghijklmnopqrst");
    EXPECT_EQ(pair.foreign[0], 15);
    EXPECT_EQ(WordText(pair.foreign), "abcdefghijklmno");

    pair.foreign[0] = 200;  // a damaged length byte from a file
    EXPECT_EQ(WordText(pair.foreign), "abcdefghijklmno");
    SetWord(pair.foreign, "");
    EXPECT_EQ(WordText(pair.foreign), "");
}

TEST_F(WordLists, TheWordListHoldsPairsInFortyByteNodes) {
    EXPECT_EQ(WordList.nodeSize, 40);
    EXPECT_EQ(CurrentPair(), nullptr);
    for (const char* word : {"hus", "katt"}) {
        AppendNode(WordList);
        ASSERT_EQ(ListStatus, ListDone);
        SetWord(CurrentPair()->norwegian, word);
        SetWord(CurrentPair()->foreign, std::string(word) + "-en");
    }
    FirstNode(WordList);
    EXPECT_EQ(WordText(CurrentPair()->norwegian), "hus");
    NextNode(WordList);
    EXPECT_EQ(WordText(CurrentPair()->foreign), "katt-en");
    // The pair is the whole payload: bytes 16-31 hold the foreign word.
    EXPECT_EQ(CurrentPayload(WordList)[16], 7);
    ClearList(WordList);
    EXPECT_EQ(CurrentPair(), nullptr);
    EXPECT_EQ(WordList.nodeSize, 40);
}

}  // namespace
