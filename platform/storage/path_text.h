// Paths as text, the way std::filesystem takes them apart and puts them
// together on a POSIX system, and the names in a folder. The page has no
// use for the rest of std::filesystem, which brings printf and the
// library's error texts into it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat::path {

// Every function here gives what std::filesystem::path's namesake gives.
// "a/b": "a"; "a/b/": "a/b"; "/a": "/"; "/": "/"; "a": "".
std::string Parent(std::string_view p);
// "a/b": "b"; "a/": ""; "/": "".
std::string FileName(std::string_view p);
// The file name without its extension: "a/t.txt": "t"; ".profile": ".profile".
std::string Stem(std::string_view p);
// p / q: q when it is absolute, else q after p and one separator.
std::string Join(std::string_view p, std::string_view q);
bool IsAbsolute(std::string_view p);
// lexically_normal(): no "." nor "x/.." left, no doubled separators.
std::string Normal(std::string_view p);
// The current folder before a relative path, as std::filesystem::absolute.
std::string Absolute(std::string_view p);

// The names in folder dir but "." and "..", as readdir gives them; those read
// before an error when one comes, none when dir cannot be opened.
std::vector<std::string> NamesIn(const std::string& dir);

}  // namespace plat::path
