#include "framework/D2TableMgr.h"

#include <cctype>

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
    const std::string name(tableName);
    std::vector<std::string_view> lines;
    for (std::string_view piece : refparse::Split(tableText, '\n')) {
        if (!piece.empty()) lines.push_back(piece);
    }
    if (lines.empty()) return table;

    bool haveColumns = false;
    std::unordered_set<std::string> firstCells;
    for (size_t i = 0; i < lines.size(); ++i) {
        const int32_t number = static_cast<int32_t>(i) + 1;
        std::string_view text = lines[i];
        if (refparse::Trim(text).empty()) continue;
        if (number == fieldLine) {
            auto names = refparse::Split(text, '\t');
            if (names.empty()) {
                engine::Log::Error("ParseTable fieldCnt <= 0, name:" + name);
                return table;
            }
            table.columns.clear();
            for (std::string_view n : names)
                table.columns.emplace_back(refparse::Trim(n));
            haveColumns = true;
            continue;
        }
        if (number < contentLine) continue;
        if (!haveColumns) {
            engine::Log::Error("ParseTable fieldCnt null(fieldLine: " + std::to_string(fieldLine) +
                               "), name: " + name);
            return table;
        }
        auto cells = refparse::Split(text, '\t');
        if (cells.size() <= 1 && cells.size() < table.columns.size()) {
            engine::Log::Error("这是一个空行,表:" + name + " , 行:" + std::to_string(number));
            continue;
        }
        std::string firstCell(cells[0]);
        if (!firstCells.insert(firstCell).second) {
            engine::Log::Error("ParseTable duplicate first cell, name:" + name + ", cell:" + firstCell +
                               ", line:" + std::to_string(number) + " (row dropped)");
            continue;
        }
        TableRow row;
        row.reserve(table.columns.size());
        for (size_t c = 0; c < table.columns.size(); ++c) {
            std::string_view cell = c < cells.size() ? refparse::Trim(cells[c]) : std::string_view{};
            row[table.columns[c]] = std::string(cell);
        }
        table.rows.emplace_back(std::move(firstCell), std::move(row));
    }
    return table;
}
