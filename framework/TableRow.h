#pragma once
// One row of a configuration table as parsed from its text: the trimmed cell of every column, as views into
// the table's text. The text and the column names are kept once per table and shared by its rows, so a row
// stays valid on its own; a cell is found by comparing names, without making a string for the lookup.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the rows of one table share: its whole text and its column names.
struct TableText {
    std::string text;
    std::vector<std::string> columns;
};

class TableRow {
public:
    TableRow() = default;
    TableRow(std::shared_ptr<const TableText> table, std::vector<std::string_view> cells)
        : table_(std::move(table)), cells_(std::move(cells)) {}

    // The cell of `column`, or null when the table has no such column. A column name given twice reads the
    // later column.
    const std::string_view* Find(std::string_view column) const {
        if (!table_) return nullptr;
        const std::vector<std::string>& names = table_->columns;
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
    std::string_view at(std::string_view column) const {
        const std::string_view* cell = Find(column);
        return cell ? *cell : std::string_view{};
    }
    size_t size() const { return cells_.size(); }
    const std::vector<std::string_view>& cells() const { return cells_; }

    // The same columns holding the same cells (in any order).
    bool operator==(const TableRow& other) const {
        if (size() != other.size()) return false;
        for (size_t i = 0; i < cells_.size(); ++i) {
            const std::string_view* theirs = other.Find(table_->columns[i]);
            if (theirs == nullptr || *theirs != cells_[i]) return false;
        }
        return true;
    }

private:
    std::shared_ptr<const TableText> table_;
    std::vector<std::string_view> cells_;
};
