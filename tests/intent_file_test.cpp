/*
 * Checks that a staged intent survives being encoded to text and decoded again, and that a
 * malformed device and inode line makes decoding fail. Both tests start from the same one-entry
 * intent: one sends it straight through the encoder and decoder, the other alters the encoded text
 * in between.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "platform/storage/intent_file.h"

namespace {

using plat::atomic::DecodeIntent;
using plat::atomic::EncodeIntent;
using plat::atomic::Intent;
using plat::atomic::IntentEntry;

Intent StagedCopy(dev_t device, ino_t inode) {
    IntentEntry e;
    e.copy = true;
    e.target = "/home/pupil/gloser/EN.ZPS";
    e.temporary = ".EN.ZPS.zepo-tmp";
    e.backup = ".EN.ZPS.zepo-old";
    e.hadOld = true;
    e.device = device;
    e.inode = inode;
    Intent intent;
    intent.staged = true;
    intent.entries.push_back(e);
    return intent;
}

// The staged intent file with its one place line replaced.
std::string WithPlace(const std::string& place) {
    std::string text = EncodeIntent(StagedCopy(1, 2));
    // The match includes both newlines so that "1 2" is found only as a whole line. The
    // replacement starts one past the match and covers 5 - 2 = 3 characters, so both newlines stay
    // and an empty place leaves an empty line.
    const std::string written = "\n1 2\n";
    const std::size_t at = text.find(written);
    return text.replace(at + 1, written.size() - 2, place);
}

TEST(IntentFile, AStagedTargetsDeviceAndInodeComeBackAsWritten) {
    // Where these types are unsigned, as on Linux, -1 becomes the largest value, so the pairs
    // cover both ends of the range.
    for (const auto& [device, inode] : {std::pair<dev_t, ino_t>{0, 0}, {2049, 1234567}, {static_cast<dev_t>(-1), static_cast<ino_t>(-1)}}) {
        Intent read;
        ASSERT_TRUE(DecodeIntent(EncodeIntent(StagedCopy(device, inode)), read)) << device << " " << inode;
        // Stops the test here unless there is exactly one entry, since the checks below index it.
        ASSERT_EQ(read.entries.size(), 1u);
        EXPECT_TRUE(read.staged);
        EXPECT_EQ(read.entries[0].device, device);
        EXPECT_EQ(read.entries[0].inode, inode);
        EXPECT_EQ(read.entries[0].target, "/home/pupil/gloser/EN.ZPS");
    }
}

TEST(IntentFile, APlaceLineIsTwoDecimalNumbersWithOneSpaceAndNothingElse) {
    struct Case {
        const char* place;
        bool read;
    };
    // The twenty nines exceed the 64-bit maximum of 18446744073709551615, so overflow must be
    // refused in either position.
    for (const Case& c : {Case{"1 2", true}, Case{"2049 1234567", true},
                          Case{"", false}, Case{"1", false}, Case{"1 ", false}, Case{" 1 2", false},
                          Case{"1 2 ", false}, Case{"1  2", false}, Case{"1 2x", false}, Case{"1x 2", false}, Case{"-1 2", false},
                          Case{"1 -2", false}, Case{"+1 2", false}, Case{"a b", false}, Case{"1 2 3", false},
                          Case{"99999999999999999999 2", false}, Case{"1 99999999999999999999", false}}) {
        Intent read;
        EXPECT_EQ(DecodeIntent(WithPlace(c.place), read), c.read) << '"' << c.place << '"';
    }
}

}  // namespace
