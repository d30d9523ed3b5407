#include "framework/D2TableMgr.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

ParsedTable D2TableMgr::LoadTable(const RefTextResource* tableText, int32_t fieldLine, int32_t contentLine) {
    if (tableText == nullptr) return {};
    return LoadTableByText(tableText->name, tableText->text, fieldLine, contentLine);
}

std::string D2TableMgr::TableNameOf(std::string_view className) {
    std::string name(className.size() > 3 ? className.substr(3) : std::string_view{});
    for (char& c : name)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

namespace {

// Line feeds in the text, found a block at a time.
size_t CountLineFeeds(std::string_view text) {
    size_t count = 0;
    for (const char* at = text.data(); const char* end = text.data() + text.size(); ++at, ++count) {
        at = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
        if (at == nullptr) break;
    }
    return count;
}

// A line of nothing but white space. The first byte that is no plain blank settles almost every line; only
// the multi-byte spaces need the full trim.
bool IsBlankLine(std::string_view text) {
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f') continue;
        if (c == 0xC2 || c == 0xE3) return refparse::Trim(text).empty();
        return false;
    }
    return true;
}

// The first cells of the rows kept so far, as views into the table's text: an open-addressing set in one
// block, sized for every line of the table, so that no row allocates.
class FirstCellSet {
public:
    explicit FirstCellSet(size_t lines) {
        size_t capacity = 16;
        while (capacity < lines * 2)
            capacity *= 2;
        slots_.resize(capacity);
        used_.resize(capacity, false);
    }
    // False when `cell` was added before.
    bool Insert(std::string_view cell) {
        const size_t mask = slots_.size() - 1;
        for (size_t i = std::hash<std::string_view>{}(cell)&mask;; i = (i + 1) & mask) {
            if (!used_[i]) {
                used_[i] = true;
                slots_[i] = cell;
                return true;
            }
            if (slots_[i] == cell) return false;
        }
    }

private:
    std::vector<std::string_view> slots_;
    std::vector<bool> used_;
};

}  // namespace

ParsedTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText,
                                        int32_t fieldLine, int32_t contentLine) {
    ParsedTable table;
    // The rows' cells are views into this copy of the text, which they share.
    auto shared = std::make_shared<TableText>();
    shared->text.assign(tableText.data(), tableText.size());
    tableText = shared->text;
    const size_t lineCount = CountLineFeeds(tableText) + 1;

    bool haveColumns = false;
    // The first cells seen so far, as views into the text, which outlives the parse.
    FirstCellSet firstCells(lineCount);
    table.rows.reserve(lineCount);
    std::vector<std::string_view> cells;  // reused for every line
    auto split = [&cells](std::string_view text) {
        cells.clear();
        for (size_t start = 0;;) {
            const size_t tab = text.find('\t', start);
            cells.push_back(
                text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
            if (tab == std::string_view::npos) break;
            start = tab + 1;
        }
    };
    // Empty entries between line feeds are dropped and not counted.
    int32_t number = 0;
    for (size_t start = 0; start <= tableText.size();) {
        size_t end = tableText.find('\n', start);
        if (end == std::string_view::npos) end = tableText.size();
        const std::string_view text = tableText.substr(start, end - start);
        start = end + 1;
        if (text.empty()) continue;
        ++number;
        if (IsBlankLine(text)) continue;
        if (number == fieldLine) {
            split(text);
            shared->columns.clear();
            shared->columns.reserve(cells.size());
            for (std::string_view n : cells)
                shared->columns.emplace_back(refparse::Trim(n));
            table.columns = shared->columns;
            shared->cells.reserve(shared->columns.size() * lineCount);
            haveColumns = true;
            continue;
        }
        if (number < contentLine) continue;
        if (!haveColumns) {
            engine::Log::Error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) +
                               "), name: " + std::string(tableName));
            return table;
        }
        split(text);
        const size_t width = shared->columns.size();
        if (cells.size() <= 1 && cells.size() < width) {
            engine::Log::Error("这是一个空行,表:" + std::string(tableName) +
                               " , 行:" + std::to_string(number));
            continue;
        }
        const std::string_view firstCell = cells[0];
        if (!firstCells.Insert(firstCell)) {
            engine::Log::Error("ParseTable duplicate first cell, name:" + std::string(tableName) +
                               ", cell:" + std::string(firstCell) + ", line:" + std::to_string(number) +
                               " (row dropped)");
            continue;
        }
        const size_t first = shared->cells.size();
        for (size_t c = 0; c < width; ++c)
            shared->cells.push_back(c < cells.size() ? refparse::Trim(cells[c]) : std::string_view{});
        table.rows.emplace_back(firstCell, TableRow(shared, first, width));
    }
    return table;
}
