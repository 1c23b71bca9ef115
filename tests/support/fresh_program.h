// Every test starts from a fresh program on the headless backend.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/testing/test_host.h"
#include "support/screen_recorder.h"

namespace zt {

// Installs a new TestHost, puts every module's state back to its initial
// values and runs the test in a temporary working directory of its own. A
// blocking read past the end of the script fails the test, unless the test
// calls host.ExpectWaitsAfterScript(). The recorder watches the host and keeps
// screens once started.
class FreshProgram : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    plat::TestHost host;
    ScreenRecorder recorder{host};
    std::filesystem::path workDir;

private:
    std::filesystem::path oldDir_;
};

// A fresh program that has started: the screen set up and the main screen
// drawn; it is shut down after the test.
class StartedProgram : public FreshProgram {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Appends a pair (code-page text) behind the last one of the word list and
// counts it in WordCount.
void AppendPair(std::string_view norwegian, std::string_view foreign);
// The same for pairs written in UTF-8.
void AppendPairs(const std::vector<std::pair<std::string, std::string>>& utf8Pairs);

// The characters of row `row` from column `from` to column `to` (1-based,
// inclusive), converted to UTF-8 so assertions read like the screen.
std::string ScreenText(int from, int row, int to);
// The whole row.
std::string ScreenRow(int row);
std::uint8_t AttrAt(int column, int row);
std::uint8_t CharAt(int column, int row);

}  // namespace zt
