#include "files/pair_line_parser.h"

namespace files {

namespace {
constexpr std::size_t kExportWordColumns = 20;
// The longest word is 15 characters, so at least five blanks close the column.
constexpr std::size_t kExportWordMax = 15;

char32_t SeparatorOf(ListLayout layout) { return static_cast<unsigned char>(SeparatorByte(layout)); }

bool TrimsBlanks(ListLayout layout) { return layout != ListLayout::Tab && layout != ListLayout::Space; }

std::u32string_view TrimBlanks(std::u32string_view text) {
    while (!text.empty() && text.front() == U' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
    return text;
}

std::u32string_view TrimRight(std::u32string_view text) {
    while (!text.empty() && text.back() == U' ') text.remove_suffix(1);
    return text;
}

// The next field to fill; the vector keeps its strings from line to line,
// so a file of many lines does not allocate for each of them.
Field& NextField(std::vector<Field>& fields, std::size_t& used) {
    if (used == fields.size()) fields.emplace_back();
    Field& field = fields[used++];
    field.text.clear();
    field.quoted = false;
    return field;
}

bool SplitAt(std::u32string_view line, char32_t separator, bool trim, std::vector<Field>& fields) {
    constexpr auto npos = std::u32string_view::npos;
    std::size_t i = 0;
    std::size_t used = 0;
    for (;;) {
        Field& field = NextField(fields, used);
        std::size_t start = i;
        while (trim && start < line.size() && line[start] == U' ') ++start;
        if (start < line.size() && line[start] == U'"') {
            field.quoted = true;
            i = start + 1;
            for (;;) {
                if (i >= line.size()) {
                    fields.resize(used);
                    return false;
                }
                if (line[i] == U'"') {
                    if (i + 1 < line.size() && line[i + 1] == U'"') {
                        field.text.push_back(U'"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                field.text.push_back(line[i++]);
            }
            // Whatever follows the closing quote up to the separator belongs
            // to the field as it stands.
            const std::size_t end = line.find(separator, i);
            const std::u32string_view rest = line.substr(i, end == npos ? npos : end - i);
            field.text += trim ? TrimBlanks(rest) : rest;
            i = end;
        } else {
            const std::size_t end = line.find(separator, i);
            const std::u32string_view raw = line.substr(i, end == npos ? npos : end - i);
            field.text = trim ? TrimBlanks(raw) : raw;
            i = end;
        }
        if (i == npos) break;
        ++i;  // over the separator
    }
    fields.resize(used);
    return true;
}
}  // namespace

bool IsBlankLine(std::u32string_view line) { return line.find_first_not_of(U' ') == std::u32string_view::npos; }

ListLayout ChooseLayout(std::u32string_view firstLine) {
    constexpr auto npos = std::u32string_view::npos;
    if (firstLine.find(U'\t') != npos) return ListLayout::Tab;
    if (firstLine.size() > kExportWordColumns &&
        firstLine.substr(kExportWordMax, kExportWordColumns - kExportWordMax).find_first_not_of(U' ') == npos &&
        firstLine[kExportWordColumns] != U' ') {
        return ListLayout::ExportColumns;
    }
    if (firstLine.find(U';') != npos) return ListLayout::Semicolon;
    if (firstLine.find(U',') != npos) return ListLayout::Comma;
    return ListLayout::OneWord;
}

bool SplitLine(std::u32string_view line, ListLayout layout, std::vector<Field>& fields) {
    if (layout == ListLayout::ExportColumns) {
        fields.clear();
        // Blanks end the Norwegian column; the program's own export writes
        // an empty word as blanks too, so both fields count as quoted.
        if (line.size() < kExportWordColumns) {
            fields.push_back({std::u32string(TrimRight(line)), true});
            return true;
        }
        fields.push_back({std::u32string(TrimRight(line.substr(0, kExportWordColumns))), true});
        fields.push_back({std::u32string(TrimRight(line.substr(kExportWordColumns))), true});
        return true;
    }
    const char32_t separator = SeparatorOf(layout);
    if (separator == 0) {
        fields.clear();
        fields.push_back({std::u32string(line), false});
        return true;
    }
    return SplitAt(line, separator, TrimsBlanks(layout), fields);
}

}  // namespace files
