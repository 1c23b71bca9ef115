/*
 * Checks the texts that explain a failed file operation, from the bare error number through
 * FileStatus to an InputFile that could not be opened. All three are expected to give the same
 * wording for the same error.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/storage/file_status.h"
#include "platform/storage/input_file.h"
#include "platform/system_error_text.h"
#include "support/fresh_program.h"

namespace {

// The common reasons in Nynorsk, the rare ones in the system's words.
TEST(ErrorReason, CommonErrorsInNynorskTheRestFromTheSystem) {
    struct {
        int error;
        const char* reason;
    } const cases[] = {
        {ENOENT, "fila finst ikkje"},
        {EACCES, "har ikkje løyve"},
        {EPERM, "har ikkje løyve"},
        {EISDIR, "er ei mappe"},
        {ENOSPC, "disken er full"},
        {EDQUOT, "diskkvoten er brukt opp"},
        {EFBIG, "fila vart for stor"},
        {EROFS, "disken kan berre lesast"},
        {ENAMETOOLONG, "namnet er for langt"},
        {ELOOP, "for mange symbolske lenkjer"},
    };
    for (const auto& c : cases) EXPECT_EQ(plat::ErrorReason(c.error), c.reason) << c.error;
    // EXDEV stands for the errors without a Nynorsk text: ErrorReason then gives the system's own
    // words unchanged.
    EXPECT_EQ(plat::ErrorReason(EXDEV), std::strerror(EXDEV));
    EXPECT_EQ(plat::SystemErrorText(EXDEV), std::strerror(EXDEV));
    // Even a number that is no known error must give some text, so a message never ends without a
    // reason.
    EXPECT_FALSE(plat::SystemErrorText(123456).empty());
}

TEST(ErrorReason, AFileStatusNamesItsFault) {
    // A default status means success: it converts to true and has an empty reason.
    EXPECT_TRUE(plat::FileStatus());
    EXPECT_EQ(plat::FileStatus().Reason(), "");
    EXPECT_FALSE(plat::FileStatus::Failed(ENOSPC));
    EXPECT_EQ(plat::FileStatus::Failed(ENOSPC).Reason(), "disken er full");
    // Some faults have no error number, so Because takes the fault itself.
    EXPECT_EQ(plat::FileStatus::Because(plat::FileFault::Busy).Reason(), "ein annan ZEPO lagrar lista no");
}

using InputFileFailure = zt::FreshProgram;

TEST_F(InputFileFailure, TellsWhyInNynorsk) {
    const plat::InputFile missing("no-such-file");
    EXPECT_FALSE(missing.IsOpen());
    EXPECT_EQ(missing.OpenError(), ENOENT);
    EXPECT_EQ(missing.OpenFailure(), "fila finst ikkje");
}

}  // namespace
