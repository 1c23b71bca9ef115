/*
 * Small helpers that turn files, folders and the word list into plain values a test can compare.
 */
#include "support/test_files.h"

#include <fstream>
#include <iterator>

#include "lists/word_list.h"
#include "platform/cp865.h"

namespace zt {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened reads as an empty string, just like an empty one.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
    // Replaces earlier contents; the temporary stream closes at the end of the statement, so the
    // bytes can be read back straight after.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> Listing(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
}

Pairs ListedPairs() {
    Pairs out;
    for (lst::Node* n = lst::WordList.first; n != nullptr; n = n->next) {
        // The cast holds only while the list's nodes carry WordPair payloads.
        const auto* pair = reinterpret_cast<const lst::WordPair*>(n->Payload());
        out.emplace_back(lst::WordText(pair->norwegian), lst::WordText(pair->foreign));
    }
    return out;
}

Pairs Utf8Pairs(const std::vector<lst::WordPair>& pairs) {
    Pairs out;
    for (const lst::WordPair& p : pairs) {
        out.emplace_back(cp865::ToUtf8(lst::WordText(p.norwegian)), cp865::ToUtf8(lst::WordText(p.foreign)));
    }
    return out;
}

}  // namespace zt
