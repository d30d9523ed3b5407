#pragma once
// One row of a configuration table as parsed from its text: the trimmed cell of every column, as views into
// the table's text. The text, the column names and the cells of all rows are kept once per table and shared
// by its rows, so a row stays valid on its own; a cell is found by comparing names, without making a string
// for the lookup.
//
// Row classes read the same columns in the same order for every row, so the table remembers which column
// the n-th lookup of a row found and tries that column first for the n-th lookup of the next row: after the
// first row a lookup costs one name comparison instead of a walk over the columns. The guess is always
// checked against the column's name, so any order of lookups reads the right cells. Tables are loaded on
// the main thread only; that memory is not guarded against reads of one table from several threads at once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What the rows of one table share: its whole text, its column names and the cells of all its rows.
struct TableText {
    std::string text;
    std::vector<std::string> columns;
    // Every row's cells one after another, as views into `text`.
    std::vector<std::string_view> cells;
    // The column the n-th lookup of the last row read found (see above).
    mutable std::vector<uint32_t> lookupOrder;
};

class TableRow {
public:
    TableRow() = default;
    // The row whose cells are `table->cells[first, first + count)`.
    TableRow(std::shared_ptr<const TableText> table, size_t first, size_t count)
        : table_(std::move(table)), first_(first), count_(count) {}
    // The cell of `column`, or null when the table has no such column. A column name given twice reads the
    // later column.
    const std::string_view* Find(std::string_view column) const {
        if (!table_) return nullptr;
        const size_t probe = probe_++;
        const std::vector<uint32_t>& order = table_->lookupOrder;
        if (probe < order.size()) {
            const uint32_t guess = order[probe];
            if (guess < count_ && guess < table_->columns.size() && table_->columns[guess] == column) {
                return &table_->cells[first_ + guess];
            }
        }
        return FindAndRemember(column, probe);
    }
    // The cell of `column`; the empty text when there is none.
    std::string_view at(std::string_view column) const {
        const std::string_view* cell = Find(column);
        return cell ? *cell : std::string_view{};
    }
    size_t size() const { return count_; }
    std::span<const std::string_view> cells() const {
        if (!table_) return {};
        return std::span<const std::string_view>(table_->cells).subspan(first_, count_);
    }

    // The same columns holding the same cells (in any order).
    bool operator==(const TableRow& other) const {
        if (size() != other.size()) return false;
        const std::span<const std::string_view> mine = cells();
        for (size_t i = 0; i < mine.size(); ++i) {
            if (i >= table_->columns.size()) return false;
            const std::string_view* theirs = other.FindNoGuess(table_->columns[i]);
            if (theirs == nullptr || *theirs != mine[i]) return false;
        }
        return true;
    }

private:
    // The walk over the columns when the remembered column is not the one asked for.
    const std::string_view* FindAndRemember(std::string_view column, size_t probe) const {
        const std::vector<std::string>& names = table_->columns;
        const size_t width = std::min(names.size(), count_);
        std::vector<uint32_t>& order = table_->lookupOrder;
        // A column the table lacks is remembered too (as no column), so later lookups keep their places.
        uint32_t found = kNoColumn;
        for (size_t i = width; i-- > 0;) {
            const std::string& name = names[i];
            // Length and first letter first: many columns share a length.
            if (name.size() == column.size() && (column.empty() || name[0] == column[0]) && name == column) {
                found = static_cast<uint32_t>(i);
                break;
            }
        }
        // A row reads each column a handful of times at most; lookups past that are not remembered.
        if (probe < order.size()) {
            order[probe] = found;
        } else if (probe == order.size() && probe < kRememberedLookups) {
            order.push_back(found);
        }
        if (found == kNoColumn) return nullptr;
        return &table_->cells[first_ + found];
    }

    static constexpr size_t kRememberedLookups = 256;
    static constexpr uint32_t kNoColumn = UINT32_MAX;

    // The same lookup without the remembered order, for comparisons.
    const std::string_view* FindNoGuess(std::string_view column) const {
        if (!table_) return nullptr;
        const std::vector<std::string>& names = table_->columns;
        for (size_t i = std::min(names.size(), count_); i-- > 0;) {
            if (names[i] == column) return &table_->cells[first_ + i];
        }
        return nullptr;
    }

    std::shared_ptr<const TableText> table_;
    size_t first_ = 0;
    size_t count_ = 0;
    // How many lookups this row has answered, which picks the remembered column to try first.
    mutable size_t probe_ = 0;
};
