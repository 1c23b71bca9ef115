#include "support/fresh_program.h"

#include <unistd.h>

#include "platform/cp865.h"
#include "platform/state_registry.h"
#include "platform/text_buffer.h"

namespace zt {

void FreshProgram::SetUp() {
    plat::InstallHost(&host);
    plat::ResetAllState();
    oldDir_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "zepo-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    workDir = pattern;
    std::filesystem::current_path(workDir);
}

void FreshProgram::TearDown() {
    std::filesystem::current_path(oldDir_);
    std::error_code ec;
    std::filesystem::permissions(workDir, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(workDir, ec);
    plat::InstallHost(nullptr);
}

std::string ScreenText(int from, int row, int to) {
    std::string bytes;
    for (int c = from; c <= to; ++c) bytes.push_back(static_cast<char>(CharAt(c, row)));
    return cp865::ToUtf8(bytes);
}

std::string ScreenRow(int row) { return ScreenText(1, row, 80); }

std::uint8_t AttrAt(int column, int row) { return plat::TextBuffer()[plat::CellOffset(column, row) + 1]; }
std::uint8_t CharAt(int column, int row) { return plat::TextBuffer()[plat::CellOffset(column, row)]; }

}  // namespace zt
