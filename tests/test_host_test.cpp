// The test backend is strict about scripts that run out, and the recorder
// keeps what the program showed.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>

#include "platform/console.h"
#include "platform/environment.h"
#include "platform/storage/files.h"
#include "platform/storage/input_file.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"
#include "platform/text_buffer.h"
#include "support/fresh_program.h"

namespace {

using TestHostScript = zt::FreshProgram;

TEST_F(TestHostScript, AReadPastTheScriptFailsTheTestAndIsAnsweredWithEsc) {
    host.Type("a");
    EXPECT_EQ(plat::ReadKeyByte(), 'a');
    std::uint8_t answer = 0;
    // The macro catches the failure the read reports, so this test passes only if exactly one is
    // raised with that text. The answer starts at 0, so the 27 below can only come from the call.
    EXPECT_NONFATAL_FAILURE(answer = plat::ReadKeyByte(), "waits for a key the script does not give");
    EXPECT_EQ(answer, 27);
    EXPECT_EQ(host.Starved(), 1);
}

TEST_F(TestHostScript, AReadPastTheScriptIsFineWhenTheTestExpectsIt) {
    // Without this call each of the two reads below would fail the test; they are still counted as
    // starved.
    host.ExpectWaitsAfterScript();
    EXPECT_EQ(plat::ReadKeyByte(), 27);
    EXPECT_EQ(plat::ReadKeyByte(), 27);
    EXPECT_EQ(host.Starved(), 2);
}

// Only a read that must have a key counts as starved: a poll or a delay comes back without one.
TEST_F(TestHostScript, ATimedWaitOnAnEmptyScriptIsNoFault) {
    EXPECT_FALSE(plat::KeyWaiting());
    plat::Delay(100);
    EXPECT_FALSE(plat::KeyWaiting());
    EXPECT_EQ(host.Starved(), 0);
}

TEST_F(TestHostScript, TheRecorderKeepsPresentsReadsAndWaitsOnlyOnceStarted) {
    host.TypeAt(500, "x");
    plat::Delay(10);  // not recorded yet
    recorder.Start();
    plat::GotoXY(1, 1);
    plat::WriteString("hei");
    recorder.onRead = [](std::size_t index) { EXPECT_EQ(index, 0u); };
    EXPECT_EQ(plat::ReadKeyByte(), 'x');
    plat::Delay(20);
    ASSERT_FALSE(recorder.presents.empty());
    EXPECT_EQ(recorder.presents.back().Text(1, 1, 3), "hei");
    ASSERT_EQ(recorder.reads.size(), 1u);
    // The clock also ran before Start, so the read is stamped 10, when it began, not 500, when its
    // key came.
    EXPECT_EQ(recorder.reads[0].atMs, 10u);
    EXPECT_TRUE(recorder.reads[0].Contains("hei"));
    ASSERT_EQ(recorder.waits.size(), 1u);
    EXPECT_EQ(recorder.waits[0].ms, 20u);
    // The read moved the clock on to its key at 500, and the wait keeps the screen from before its
    // own 20 ms are added.
    EXPECT_EQ(recorder.waits[0].screen.atMs, 500u);
}

TEST_F(TestHostScript, ChangesOnlyKeepsAScreenShownAgainOnce) {
    recorder.Start(zt::ScreenRecorder::Presents::ChangesOnly);
    host.TypeAt(1000, "k");
    // With no Delay in the loop, it ends only because polling itself brings the key at 1000
    // nearer.
    while (!plat::KeyWaiting()) {
    }
    EXPECT_GT(host.Presents(), 10);
    EXPECT_EQ(recorder.presents.size(), 1u);
}

}  // namespace

namespace {

TEST_F(TestHostScript, TheProgramSeesOnlyTheEnvironmentTheTestSets) {
    EXPECT_FALSE(plat::EnvironmentValue("PATH").has_value()) << "the process's own stays out";
    host.SetEnvironment("COMSPEC", "/bin/dash");
    EXPECT_EQ(plat::EnvironmentValue("COMSPEC"), "/bin/dash");
    host.SetEnvironment("COMSPEC", std::nullopt);
    EXPECT_FALSE(plat::EnvironmentValue("COMSPEC").has_value());
}

using InputFiles = zt::FreshProgram;

TEST_F(InputFiles, ReadByteByByteOrInBlocksAndSayWhyOneCannotOpen) {
    // The temporary stream is destroyed at the end of this statement, so the bytes are in the file
    // before it is opened for reading.
    std::ofstream("DATA.BIN", std::ios::binary) << "abc";
    plat::InputFile file("DATA.BIN");
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.ReadByte(), 'a');
    // The byte put back comes first in the block read: "ab", not "bc".
    file.UnreadByte('a');
    char two[2] = {};
    EXPECT_EQ(file.Read(two, 2), 2u);
    EXPECT_EQ(std::string(two, 2), "ab");
    EXPECT_FALSE(file.AtEnd());
    EXPECT_EQ(file.ReadByte(), 'c');
    // True as soon as the last byte is taken, before any read has run past the end, unlike feof in
    // C.
    EXPECT_TRUE(file.AtEnd());
    EXPECT_EQ(file.ReadByte(), plat::InputFile::kEnd);
    EXPECT_FALSE(file.Failed());
    EXPECT_TRUE(file.Close());
    EXPECT_EQ(plat::FileSize("DATA.BIN"), 3u);

    plat::InputFile missing("NONE.BIN");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_FALSE(missing.Refused());
    EXPECT_FALSE(missing.OpenFailure().empty());
    EXPECT_EQ(missing.ReadByte(), plat::InputFile::kEnd);
    // No value, rather than 0, tells a missing file from an empty one.
    EXPECT_FALSE(plat::FileSize("NONE.BIN").has_value());
}

}  // namespace
