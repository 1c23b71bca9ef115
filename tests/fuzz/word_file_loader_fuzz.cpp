// Loading word files of any bytes: no crash, no sanitizer report, WordCount
// always equal to the number of nodes, every word, the comment and the
// language within their fields, and a failed load always an empty list.
//
// Input: byte 0 chooses which files exist, their case and a tight heap;
// byte 1 the number of 32-byte records; byte 2 the stray bytes after them (low
// five bits) and the HeaderFile's length (high three). The HeaderFile comes
// from the next bytes, the PairFile from the rest, repeated as needed, so a
// short input still gives a long list.
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "files/commands.h"
#include "core/settings.h"
#include "lists/word_list.h"
#include "platform/heap.h"
#include "platform/host.h"
#include "app/state_resets.h"
#include "platform/testing/test_host.h"
#include "screen/primitives.h"

namespace {

bool Setup() {
    static plat::TestHost host;
    plat::InstallHost(&host);
    std::string dir = (std::filesystem::temp_directory_path() / "zepo-fuzz-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr || ::chdir(dir.c_str()) != 0) std::abort();
    return true;
}

void Put(const char* name, const std::uint8_t* bytes, std::size_t size) {
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) std::abort();
    if (size > 0 && std::fwrite(bytes, 1, size, f) != size) std::abort();
    std::fclose(f);
}

std::size_t CountNodes() {
    std::size_t n = 0;
    for (lst::Node* node = lst::WordList.first; node != nullptr; node = node->next) ++n;
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = Setup();
    (void)ready;
    app::ResetProgramState();
    scr::InitScreen();
    for (const char* name : {"DEMOFIL.ZPS", "DEMOFIL.ZPD", "demofil.zps", "demofil.zpd"}) std::remove(name);

    if (size < 3) return 0;
    const std::uint8_t flags = data[0];
    const std::size_t pairSize = static_cast<std::size_t>(data[1]) * 32 + (data[2] & 31u);
    static constexpr std::size_t kHeaderSizes[] = {54, 53, 60, 0, 54, 54, 1, 54};
    const std::uint8_t* rest = data + 3;
    const std::size_t restSize = size - 3;
    const std::size_t headerSize = std::min(kHeaderSizes[data[2] >> 5], restSize);
    const std::uint8_t* pool = rest + headerSize;
    const std::size_t poolSize = restSize - headerSize;
    std::vector<std::uint8_t> pairs(pairSize, 0);
    for (std::size_t i = 0; poolSize > 0 && i < pairSize; ++i) pairs[i] = pool[i % poolSize];
    const bool small = (flags & 4) != 0;
    if ((flags & 1) == 0) Put(small ? "demofil.zps" : "DEMOFIL.ZPS", pairs.data(), pairs.size());
    if ((flags & 2) == 0) Put(small ? "demofil.zpd" : "DEMOFIL.ZPD", rest, headerSize);
    // A heap with room for only a few nodes above the reserve.
    if ((flags & 8) != 0) plat::SetHeapBudget(plat::HeapBytesInUse() + 10000 + (flags >> 4) * 48u);

    const std::string oldComment = core::Settings.Comment;
    files::LoadWordFiles();

    if (core::WordCount != CountNodes()) std::abort();
    if (lst::WordList.first != nullptr && lst::WordList.current != lst::WordList.last) std::abort();
    for (lst::Node* node = lst::WordList.first; node != nullptr; node = node->next) {
        const auto* pair = reinterpret_cast<const lst::WordPair*>(node->Payload());
        if (pair->norwegian[0] > lst::kMaxWordLength || pair->foreign[0] > lst::kMaxWordLength) std::abort();
    }
    if (core::Settings.Comment.size() > core::kCommentMax) std::abort();
    if (core::Settings.ForeignLanguage.size() > core::kLanguageMax) std::abort();
    if (core::MessageText.size() > core::kMessageMax) std::abort();
    const bool loaded = core::MessageText.find(" henta fr") != std::string::npos;
    if (!loaded && core::WordCount != 0 && core::MessageText.find("ikkje funne") == std::string::npos) std::abort();
    if (!loaded && core::Settings.Comment != oldComment) std::abort();
    return 0;
}
