#include "files/pair_line_parser.h"

#include <vector>

namespace files {

namespace {
constexpr std::size_t kExportWordColumns = 20;
// The longest word is 15 characters, so at least five blanks close the column.
constexpr std::size_t kExportWordMax = 15;

char SeparatorOf(ListLayout layout) {
    switch (layout) {
        case ListLayout::Tab: return '\t';
        case ListLayout::Semicolon: return ';';
        default: return ',';
    }
}

std::string_view TrimBlanks(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

std::string_view TrimRight(std::string_view text) {
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

// Splits at the separator; false for a quote that is never closed.
bool SplitFields(std::string_view line, char separator, bool trim, std::vector<std::string>& fields) {
    std::size_t i = 0;
    for (;;) {
        std::string field;
        std::size_t start = i;
        while (trim && start < line.size() && line[start] == ' ') ++start;
        if (start < line.size() && line[start] == '"') {
            i = start + 1;
            for (;;) {
                if (i >= line.size()) return false;
                if (line[i] == '"') {
                    if (i + 1 < line.size() && line[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.push_back(line[i++]);
            }
            // Whatever follows the closing quote up to the separator belongs
            // to the field as it stands.
            const std::size_t end = line.find(separator, i);
            std::string_view rest = line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
            field += trim ? TrimBlanks(rest) : rest;
            i = end;
        } else {
            const std::size_t end = line.find(separator, i);
            std::string_view raw = line.substr(i, end == std::string_view::npos ? std::string_view::npos : end - i);
            field = std::string(trim ? TrimBlanks(raw) : raw);
            i = end;
        }
        fields.push_back(std::move(field));
        if (i == std::string_view::npos) return true;
        ++i;  // over the separator
    }
}

ParsedLine ParseColumns(std::string_view line) {
    ParsedLine parsed;
    if (line.size() < kExportWordColumns) {
        parsed.problem = LineProblem::OneWord;
        return parsed;
    }
    parsed.norwegian = std::string(TrimRight(line.substr(0, kExportWordColumns)));
    parsed.foreign = std::string(TrimRight(line.substr(kExportWordColumns)));
    return parsed;
}
}  // namespace

bool IsBlankLine(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

ListLayout ChooseLayout(std::string_view firstLine) {
    if (firstLine.find('\t') != std::string_view::npos) return ListLayout::Tab;
    if (firstLine.size() > kExportWordColumns &&
        firstLine.substr(kExportWordMax, kExportWordColumns - kExportWordMax).find_first_not_of(' ') ==
            std::string_view::npos &&
        firstLine[kExportWordColumns] != ' ') {
        return ListLayout::ExportColumns;
    }
    if (firstLine.find(';') != std::string_view::npos) return ListLayout::Semicolon;
    if (firstLine.find(',') != std::string_view::npos) return ListLayout::Comma;
    return ListLayout::OneWord;
}

ParsedLine ParsePairLine(std::string_view line, ListLayout layout) {
    if (layout == ListLayout::ExportColumns) return ParseColumns(line);
    ParsedLine parsed;
    if (layout == ListLayout::OneWord) {
        parsed.problem = LineProblem::OneWord;
        return parsed;
    }
    std::vector<std::string> fields;
    if (!SplitFields(line, SeparatorOf(layout), layout != ListLayout::Tab, fields)) {
        parsed.problem = LineProblem::OpenQuote;
        return parsed;
    }
    if (fields.size() < 2) {
        parsed.problem = LineProblem::OneWord;
        return parsed;
    }
    for (std::size_t k = 2; k < fields.size(); ++k) {
        if (!fields[k].empty()) {
            parsed.problem = LineProblem::MoreWords;
            return parsed;
        }
    }
    parsed.norwegian = std::move(fields[0]);
    parsed.foreign = std::move(fields[1]);
    return parsed;
}

}  // namespace files
