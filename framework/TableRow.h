#pragma once
// One row of a configuration table as parsed from its text: the trimmed cell of every column. The column
// names are kept once per table and shared by its rows; a cell is found by comparing names, without making a
// string for the lookup.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TableRow {
public:
    using Columns = std::vector<std::string>;

    TableRow() = default;
    TableRow(std::shared_ptr<const Columns> columns, std::vector<std::string> cells)
        : columns_(std::move(columns)), cells_(std::move(cells)) {}

    // The cell of `column`, or null when the table has no such column. A column name given twice reads the
    // later column.
    const std::string* Find(std::string_view column) const {
        if (!columns_) return nullptr;
        const Columns& names = *columns_;
        for (size_t i = std::min(names.size(), cells_.size()); i-- > 0;) {
            const std::string& name = names[i];
            // Length and first letter first: many columns share a length.
            if (name.size() == column.size() && (column.empty() || name[0] == column[0]) && name == column) {
                return &cells_[i];
            }
        }
        return nullptr;
    }
    // The cell of `column`; the empty text when there is none.
    const std::string& at(std::string_view column) const {
        static const std::string none;
        const std::string* cell = Find(column);
        return cell ? *cell : none;
    }
    size_t size() const { return cells_.size(); }
    const std::vector<std::string>& cells() const { return cells_; }

    // The same columns holding the same cells (in any order).
    bool operator==(const TableRow& other) const {
        if (size() != other.size()) return false;
        for (size_t i = 0; i < cells_.size(); ++i) {
            const std::string* mine = &cells_[i];
            const std::string* theirs = other.Find((*columns_)[i]);
            if (theirs == nullptr || *theirs != *mine) return false;
        }
        return true;
    }

private:
    std::shared_ptr<const Columns> columns_;
    std::vector<std::string> cells_;
};
