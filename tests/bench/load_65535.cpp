// Figures for the biggest word list: saving and loading 65 535 pairs (2 MiB on
// disk). Prints the time of each, the heap the list takes and the process's
// peak resident memory; first the load of a list written straight to disk, the
// first in this fresh process, split into reading the files and repainting the
// StatusPanel. A figure, not a timed test: it never fails on a slow
// machine.
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_program.h"
#include "files/commands.h"
#include "core/main_screen.h"
#include "core/settings.h"
#include "files/word_file_format.h"
#include "files/word_files.h"
#include "lists/word_list.h"
#include "platform/heap.h"
#include "platform/host.h"
#include "app/state_resets.h"
#include "platform/testing/test_host.h"
#include "screen/primitives.h"

namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

long PeakKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void FillList() {
    char norwegian[16];
    char foreign[16];
    for (unsigned i = 0; i < core::kMaxWordCount; ++i) {
        std::snprintf(norwegian, sizeof norwegian, "ord%05u", i);
        std::snprintf(foreign, sizeof foreign, "word%05u", i);
        lst::AppendNode(lst::WordList);
        lst::SetWord(lst::CurrentPair()->norwegian, norwegian);
        lst::SetWord(lst::CurrentPair()->foreign, foreign);
        ++core::WordCount;
    }
}

// The list's two files as a save writes them, written without the list ever
// having been in this process's memory.
void WriteListFiles() {
    std::ofstream pairs("DEMOFIL.ZPS", std::ios::binary);
    char norwegian[16];
    char foreign[16];
    for (unsigned i = 0; i < core::kMaxWordCount; ++i) {
        lst::WordPair pair{};
        std::snprintf(norwegian, sizeof norwegian, "ord%05u", i);
        std::snprintf(foreign, sizeof foreign, "word%05u", i);
        lst::SetWord(pair.norwegian, norwegian);
        lst::SetWord(pair.foreign, foreign);
        const files::PairRecord record = files::MakePairRecord(pair);
        pairs.write(reinterpret_cast<const char*>(record.data()), static_cast<std::streamsize>(record.size()));
    }
    const files::WordFileHeader header = files::MakeHeader("kommentar", "Engelsk");
    std::ofstream("DEMOFIL.ZPD", std::ios::binary)
        .write(reinterpret_cast<const char*>(&header), static_cast<std::streamsize>(sizeof header));
}

}  // namespace

int main() {
    plat::TestHost host;
    const bench::BenchProgram program(host, bench::BenchProgram::kNotStarted);
    std::string dir = (std::filesystem::temp_directory_path() / "zepo-bench-XXXXXX").string();
    if (::mkdtemp(dir.data()) == nullptr || ::chdir(dir.c_str()) != 0) return 1;

    // What F3 does, in its two parts, the first time in a fresh process.
    WriteListFiles();
    auto first = std::chrono::steady_clock::now();
    files::RecoverWordFiles(core::Settings.WordFileName);
    files::ReadWordFiles(core::Settings.WordFileName);
    const double firstRead = MsSince(first);
    first = std::chrono::steady_clock::now();
    core::RefreshStatusPanel();
    const double firstRepaint = MsSince(first);
    const bool firstLoaded = core::WordCount == core::kMaxWordCount;
    lst::ClearList(lst::WordList);
    lst::InitList(lst::WordList, lst::kWordNodeSize);
    core::WordCount = 0;

    const std::size_t heapBefore = plat::HeapBytesInUse();
    FillList();
    const std::size_t listHeap = plat::HeapBytesInUse() - heapBefore;

    constexpr int kRounds = 5;
    std::vector<double> saves, loads;
    bool allLoaded = firstLoaded;
    for (int round = 0; round < kRounds; ++round) {
        std::filesystem::remove("DEMOFIL.ZPS");
        auto start = std::chrono::steady_clock::now();
        files::SaveWordFiles();
        saves.push_back(MsSince(start));
        start = std::chrono::steady_clock::now();
        files::LoadWordFiles();
        loads.push_back(MsSince(start));
        allLoaded = allLoaded && core::WordCount == core::kMaxWordCount;
    }
    const auto fileSize = std::filesystem::file_size("DEMOFIL.ZPS");
    std::sort(saves.begin(), saves.end());
    std::sort(loads.begin(), loads.end());

    std::printf("word list of %u pairs, PairFile %ju bytes\n", static_cast<unsigned>(core::kMaxWordCount),
                static_cast<std::uintmax_t>(fileSize));
    std::printf("save (both files, synced): median %.1f ms, best %.1f ms over %d rounds\n", saves[kRounds / 2],
                saves[0], kRounds);
    std::printf("first load in this fresh process: reading both files %.1f ms, repainting the StatusPanel %.2f ms\n",
                firstRead, firstRepaint);
    std::printf("load: median %.1f ms, best %.1f ms over %d rounds\n", loads[kRounds / 2], loads[0], kRounds);
    std::printf("heap taken by the list: %zu bytes of a budget of %zu\n", listHeap, plat::kDefaultHeapBudget);
    std::printf("peak resident memory of the process: %ld KiB\n", PeakKiB());
    if (!allLoaded) std::printf("load did not give back all pairs!\n");

    lst::ClearList(lst::WordList);
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    return allLoaded ? 0 : 1;
}
