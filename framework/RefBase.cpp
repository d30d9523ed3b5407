/*
 * Holds the row being read and turns its cells into typed values. LoadByLine must run before the
 * readers, because each finds its cell through the shared lineValue; ClearData drops that pointer
 * afterwards.
 */
#include "framework/RefBase.h"

const TableRow* RefBase::lineValue = nullptr;

void RefBase::LoadByLine(const TableRow& value, int32_t lineNumber) {
    // Only the address is kept, so the row must outlive the reading.
    lineValue = &value;
    line = lineNumber;
    rowFailed_ = false;
    failMessage_.clear();
}

void RefBase::ClearData() {
    lineValue = nullptr;
}

void RefBase::FailRow(std::string message) {
    // The first failure keeps its message; later ones are ignored.
    if (!rowFailed_) {
        rowFailed_ = true;
        failMessage_ = std::move(message);
    }
}

const std::string_view* RefBase::Cell(std::string_view key) const {
    // With no current row, each column counts as missing.
    return lineValue == nullptr ? nullptr : lineValue->Find(key);
}

void RefBase::LogColumnError(std::string_view key, std::string_view text) const {
    engine::Log::Error("表\"" + std::string(RowClassName()) + "\"：第" + std::to_string(line) + "行第" +
                       std::string(key) + "列数据填写错误: " + std::string(text));
}

int32_t RefBase::GetInt(std::string_view key) {
    const std::string_view* cell = Cell(key);
    if (cell == nullptr) {
        LogColumnError(key, "");
        return 0;
    }
    // A cell that does not parse becomes 0; the message above is for a missing column.
    return refparse::TryParseInt32(*cell).value_or(0);
}

float RefBase::GetFloat(std::string_view key) {
    const std::string_view* cell = Cell(key);
    if (cell == nullptr) {
        LogColumnError(key, "");
        return 0.0f;
    }
    return refparse::TryParseFloat(*cell).value_or(0.0f);
}

bool RefBase::GetBool(std::string_view key) {
    const std::string_view* cell = Cell(key);
    if (cell == nullptr) {
        LogColumnError(key, "");
        return false;
    }
    // An empty cell means false without a message.
    if (cell->empty()) return false;
    if (auto value = refparse::TryParseBool(*cell)) return *value;
    LogColumnError(key, *cell);
    return false;
}

std::string_view RefBase::GetString(std::string_view key) {
    const std::string_view* cell = Cell(key);
    if (cell == nullptr) {
        LogColumnError(key, "");
        return {};
    }
    return *cell;
}
