#include "framework/D2TableMgr.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <unordered_set>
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

ParsedTable D2TableMgr::LoadTableByText(std::string_view tableName, std::string_view tableText,
                                        int32_t fieldLine, int32_t contentLine) {
    ParsedTable table;
    // The rows' cells are views into this copy of the text, which they share.
    auto shared = std::make_shared<TableText>();
    shared->text.assign(tableText.data(), tableText.size());
    tableText = shared->text;
    std::vector<std::string_view> lines;
    lines.reserve(static_cast<size_t>(std::count(tableText.begin(), tableText.end(), '\n')) + 1);
    for (size_t start = 0; start <= tableText.size();) {
        size_t end = tableText.find('\n', start);
        if (end == std::string_view::npos) end = tableText.size();
        if (end > start) lines.push_back(tableText.substr(start, end - start));
        start = end + 1;
    }
    if (lines.empty()) return table;

    bool haveColumns = false;
    // The first cells seen so far, as views into the text, which outlives the parse.
    std::unordered_set<std::string_view> firstCells;
    firstCells.reserve(lines.size());
    table.rows.reserve(lines.size());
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
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t number = static_cast<int32_t>(i) + 1;
        std::string_view text = lines[i];
        if (refparse::Trim(text).empty()) continue;
        if (number == fieldLine) {
            split(text);
            shared->columns.clear();
            shared->columns.reserve(cells.size());
            for (std::string_view n : cells)
                shared->columns.emplace_back(refparse::Trim(n));
            table.columns = shared->columns;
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
        if (!firstCells.insert(firstCell).second) {
            engine::Log::Error("ParseTable duplicate first cell, name:" + std::string(tableName) +
                               ", cell:" + std::string(firstCell) + ", line:" + std::to_string(number) +
                               " (row dropped)");
            continue;
        }
        std::vector<std::string_view> rowCells;
        rowCells.reserve(width);
        for (size_t c = 0; c < width; ++c)
            rowCells.push_back(c < cells.size() ? refparse::Trim(cells[c]) : std::string_view{});
        table.rows.emplace_back(std::string(firstCell), TableRow(shared, std::move(rowCells)));
    }
    return table;
}
