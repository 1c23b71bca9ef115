// Figures for --import at the largest size: a text list of 65 535 lines read
// and written as word files, in this process (the importer alone) and through
// the real program (time and peak resident memory of `zepo --import` in each
// encoding it reads, and of `zepo --export` back). A figure, not a timed
// test: it never fails on a slow machine.
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/state_resets.h"
#include "files/list_import.h"
#include "files/text_decoding.h"
#include "lists/word_list.h"
#include "platform/cp865.h"

namespace {

constexpr int kRounds = 5;
constexpr int kLines = 65535;

// Elapsed time on the steady clock, which a change of the system clock does not disturb.
// Milliseconds are kept as a double, so fractions survive.
double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Words of every length up to 15, with æ, ø and å in them, one line a pair.
std::string ListText(int lines = kLines) {
    std::string text;
    for (int i = 0; i < lines; ++i) {
        const std::string n = "ord" + std::to_string(i);
        text += n + std::string(static_cast<std::size_t>(i % 7), 'x') + "\t" + "b\xC3\xA5t\xC3\xB8" +
                std::to_string(i % 977) + "\n";
    }
    return text;
}

// The same list in another encoding, as the tools that write it would.
std::string Encoded(const std::string& utf8, const std::string& encoding) {
    if (encoding == "UTF-8") return utf8;
    if (encoding == "kodeside 865") return cp865::FromUtf8(utf8);
    std::string out;
    // The byte order mark is FF FE, so the loop below has to write the low byte of each unit
    // first: å, U+00E5, becomes E5 00.
    if (encoding == "UTF-16 LE med BOM") out = "\xFF\xFE";
    // One character gives one byte or one 16-bit unit. That holds because ListText uses nothing
    // above U+00FF, and its å and ø have the same values in Windows-1252 as in Unicode. Characters
    // from 0x80 to 0x9F, or beyond U+FFFF, would need real conversion here.
    for (const char32_t u : files::Utf8Characters(utf8)) {
        if (encoding == "Windows-1252") {
            out.push_back(static_cast<char>(u));
        } else {
            out.push_back(static_cast<char>(u & 0xFF));
            out.push_back(static_cast<char>(u >> 8));
        }
    }
    return out;
}

// Resident memory of this process now, not its peak. The second field of statm counts pages, so
// 500 pages of 4096 bytes give 2000 KiB. If the file can't be opened or parsed, the result is 0.
long CurrentKiB() {
    long pages = 0, resident = 0;
    std::FILE* statm = std::fopen("/proc/self/statm", "r");
    if (statm == nullptr) return 0;
    if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
    std::fclose(statm);
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

struct ChildFigures {
    double ms = 0;
    long peakKiB = 0;
    // Stays -1 when the child could not be started or waited for, or was ended by a signal, so a
    // test for 0 catches those cases too.
    int status = -1;
};

// The real program, its output to a file; wall time and the child's own peak.
ChildFigures RunChild(const std::vector<std::string>& args, const char* output) {
    ChildFigures figures;
    // Text still buffered at the fork would be copied into the child, and its freopen would write
    // it out a second time.
    std::fflush(stdout);
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        // Redirected in the child, so this process keeps its own stdout. Status 127 reports a
        // failure here, as it does for a failed execv below.
        if (output != nullptr && freopen(output, "w", stdout) == nullptr) _exit(127);
        std::vector<char*> argv;
        // execv wants pointers to non-const char. The strings belong to args, which outlives the
        // call, and the null pointer added after them marks the end of the list.
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        // Reached only if execv failed. _exit leaves out the exit handlers and buffers copied from
        // the parent.
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    // wait4 gives the usage of this one child, where getrusage would give the highest peak among
    // all children waited for so far. On Linux ru_maxrss is already in KiB.
    if (pid > 0 && wait4(pid, &status, 0, &usage) == pid) {
        figures.ms = MsSince(start);
        figures.peakKiB = usage.ru_maxrss;
        figures.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return figures;
}

struct Spread {
    double median = 0, min = 0, max = 0;
    long peakKiB = 0;
};

// Takes its own copy to sort, and needs at least one run. The peak is that of the run with the
// median time, not the median of the peaks: with nine runs, both figures come from index 4.
Spread SpreadOf(std::vector<ChildFigures> runs) {
    std::sort(runs.begin(), runs.end(), [](const ChildFigures& a, const ChildFigures& b) { return a.ms < b.ms; });
    return {runs[runs.size() / 2].ms, runs.front().ms, runs.back().ms, runs[runs.size() / 2].peakKiB};
}

// The program beside the plain C reference doing the same work, in paired,
// alternating rounds so that a busy moment weighs on both alike.
bool Beside(const char* what, const std::vector<std::string>& ours, const std::vector<std::string>& reference,
            const char* output) {
    constexpr int kPairedRounds = 9;
    std::vector<ChildFigures> a, b;
    bool ok = true;
    for (int round = 0; round < kPairedRounds; ++round) {
        a.push_back(RunChild(ours, output));
        b.push_back(RunChild(reference, output));
        // Both runs are stored before their status is looked at, so a failed round still counts in
        // the figures and shows up in the result.
        ok = ok && a.back().status == 0 && b.back().status == 0;
    }
    const Spread x = SpreadOf(a), y = SpreadOf(b);
    std::printf("%-22s zepo %6.1f ms (%.1f-%.1f) %6ld KiB | plain C %6.1f ms (%.1f-%.1f) %6ld KiB | %.2f x time, %.2f x memory\n",
                what, x.median, x.min, x.max, x.peakKiB, y.median, y.min, y.max, y.peakKiB, x.median / y.median,
                static_cast<double>(x.peakKiB) / static_cast<double>(y.peakKiB));
    return ok;
}
}  // namespace

int main(int argc, char** argv) {
    // Made absolute before the chdir below, since execv would otherwise look for a relative path
    // inside the temporary directory. Without an argument the string stays empty and the rounds
    // with child processes are skipped.
    const std::string zepo = argc > 1 ? std::filesystem::absolute(argv[1]).string() : std::string();
    // The references are built beside this program.
    const std::filesystem::path here = std::filesystem::absolute(argv[0]).parent_path();
    std::string dir = (std::filesystem::temp_directory_path() / "zepo-bench-XXXXXX").string();
    // mkdtemp writes the real name over the six X's, so dir holds the path that is removed at the
    // end.
    if (::mkdtemp(dir.data()) == nullptr || ::chdir(dir.c_str()) != 0) return 1;
    // Set before any fork, so the children inherit it.
    setenv("ZEPO_DATA", (dir + "/no-data").c_str(), 1);
    std::string text = ListText();
    // The temporary stream is closed at the end of the statement, so the whole file is there for
    // whoever reads it next.
    std::ofstream("stor.txt", std::ios::binary) << text;
    std::printf("text list of %d lines, %zu bytes (UTF-8, tab-separated)\n", kLines, text.size());

    const std::size_t textSize = text.size();
    // Given back before any child starts: a child's peak counts what this
    // process holds when it forks.
    std::string().swap(text);
    bool allWritten = true;
    if (!zepo.empty()) {
        for (const char* encoding : {"UTF-8", "UTF-16 LE med BOM", "Windows-1252", "kodeside 865"}) {
            {
                // The block ends before the first fork, so these bytes are not counted in the
                // child's peak either.
                const std::string bytes = Encoded(ListText(), encoding);
                std::ofstream("koda.txt", std::ios::binary) << bytes;
            }
            std::vector<ChildFigures> imports;
            for (int round = 0; round < kRounds; ++round) {
                imports.push_back(RunChild({zepo, "--import", "koda.txt", "KODA", "--force", "--quiet"}, nullptr));
                allWritten = allWritten && imports.back().status == 0;
            }
            std::sort(imports.begin(), imports.end(),
                      [](const ChildFigures& a, const ChildFigures& b) { return a.ms < b.ms; });
            std::printf("zepo --import, %-18s median %.1f ms, best %.1f ms over %d runs; peak resident memory %ld KiB\n",
                        (std::string(encoding) + ":").c_str(), imports[kRounds / 2].ms, imports[0].ms, kRounds,
                        imports[kRounds / 2].peakKiB);
        }
        std::printf("(a child's peak is at least what this program held when it forked: %ld KiB)\n", CurrentKiB());
        // Puts in place the list that the export below asks for by the name "stor". The status is
        // not looked at here; the export's own status and size are.
        RunChild({zepo, "--import", "stor.txt", "--force", "--quiet"}, nullptr);
        const ChildFigures exported = RunChild({zepo, "--export", "stor"}, "back.txt");
        std::printf("zepo --export of the same list: %.1f ms; peak resident memory %ld KiB\n", exported.ms,
                    exported.peakKiB);
        std::error_code ec;
        // With the error code, file_size does not throw on a missing file but returns the largest
        // value, which differs from textSize. Only the sizes are compared, not the contents.
        if (exported.status != 0 || std::filesystem::file_size("back.txt", ec) != textSize) {
            std::printf("the export did not give back the text!\n");
            allWritten = false;
        }
    }
    const std::string plainImport = (here / "plain_import").string(), plainExport = (here / "plain_export").string();
    if (!zepo.empty() && std::filesystem::exists(plainImport) && std::filesystem::exists(plainExport)) {
        std::printf("beside the plain C reference (median of 9 paired rounds, min-max; the same files written):\n");
        for (const int lines : {1000, 8000, kLines}) {
            std::ofstream("sett.txt", std::ios::binary) << ListText(lines);
            const std::string n = std::to_string(lines);
            // Beside stands to the left of &&, so it runs and prints its row even after an earlier
            // failure. The import comes first because the export asks for the same list, SETT.
            allWritten = Beside(("import, " + n + " lines").c_str(), {zepo, "--import", "sett.txt", "SETT", "--force", "--quiet"},
                                {plainImport, "sett.txt", "SETT"}, nullptr) && allWritten;
            allWritten = Beside(("export, " + n + " pairs").c_str(), {zepo, "--export", "SETT"}, {plainExport, "SETT"},
                                "back.txt") && allWritten;
        }
    }
    std::vector<double> inProcess;
    for (int round = 0; round < kRounds; ++round) {
        app::ResetProgramState();
        std::vector<std::string> report;
        std::string summary;
        files::ImportRequest request;
        request.file = "stor.txt";
        request.force = true;
        // Started after the reset and the filling in of the request, and read before ClearList, so
        // neither is part of the figure.
        const auto start = std::chrono::steady_clock::now();
        allWritten = allWritten && files::ImportTextList(request, report, summary) == files::ImportStatus::Written;
        inProcess.push_back(MsSince(start));
        lst::ClearList(lst::WordList);
    }
    std::sort(inProcess.begin(), inProcess.end());
    std::printf("import in this process (read, parse, both files synced): median %.1f ms, best %.1f ms over %d rounds\n",
                inProcess[kRounds / 2], inProcess[0], kRounds);

    if (!allWritten) std::printf("an import did not write the list!\n");
    // Steps out of the temporary directory before it is deleted.
    std::filesystem::current_path("/");
    std::filesystem::remove_all(dir);
    // The exit status tells whether the work was done, not how fast.
    return allWritten ? 0 : 1;
}
