// Every test starts from a fresh program on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/test_host.h"

namespace zt {

// Installs a new TestHost, puts every module's state back to its initial
// values and runs the test in a temporary working directory of its own.
class FreshProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    plat::TestHost host;
    std::filesystem::path workDir;

private:
    std::filesystem::path oldDir_;
};

// The characters of row `row` from column `from` to column `to` (1-based,
// inclusive), converted to UTF-8 so assertions read like the screen.
std::string ScreenText(int from, int row, int to);
// The whole row.
std::string ScreenRow(int row);
std::uint8_t AttrAt(int column, int row);
std::uint8_t CharAt(int column, int row);

}  // namespace zt
