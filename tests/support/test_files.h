// Files and the word list as tests look at them: whole files as bytes, the
// names in a folder, the pairs in list order.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "lists/word_list.h"

namespace zt {

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
// The names of everything in dir.
std::set<std::string> Listing(const std::filesystem::path& dir);

// The pairs of the word list in list order (code-page text), read along the
// links so the cursor stays put.
using Pairs = std::vector<std::pair<std::string, std::string>>;
Pairs ListedPairs();
// Pairs as UTF-8, for messages that read like the file.
Pairs Utf8Pairs(const std::vector<lst::WordPair>& pairs);

}  // namespace zt
