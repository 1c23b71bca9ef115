// The version text is defined once, by the build. The F10 window and ZEPO.DOC
// are fixed pictures and text that carry it too; they must say the same.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "core/version.h"
#include "screen/image_catalogue.h"
#include "screen/images.h"
#include "support/fresh_program.h"

namespace {

class Version : public zt::StartedProgram {};

TEST_F(Version, TheInfoWindowAndTheDocumentationShowTheBuildsVersion) {
    const std::string wanted = "Versjon " + std::string(core::kVersion);
    scr::DrawImage(scr::InfoImage, 28, 2);
    std::string window;
    for (int r = 2; r <= 25; ++r) window += zt::ScreenRow(r) + "\n";
    EXPECT_NE(window.find(wanted), std::string::npos) << window;

    const auto root = std::filesystem::path(__FILE__).parent_path().parent_path();
    std::ifstream in(root / "extras" / "zepo_doc.txt", std::ios::binary);
    std::string firstLine;
    std::getline(in, firstLine);
    EXPECT_NE(firstLine.find(wanted), std::string::npos) << firstLine;
}

}  // namespace
