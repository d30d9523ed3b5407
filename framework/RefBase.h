#pragma once
// Row base of every configuration table. A row class reads its columns in `LoadByLine` through the typed
// readers below; a bad cell takes the reader's default and logs, while a reader that cannot give the row a
// meaning (an enumeration column missing from the table, a material list that does not parse) marks the row
// failed, and the loader then drops it.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Log.h"
#include "framework/OrderedDictionary.h"
#include "framework/RefEnum.h"
#include "framework/RefValueParse.h"
#include "framework/TableRow.h"

class RefBase {
public:
    RefBase() = default;
    virtual ~RefBase() = default;
    RefBase(const RefBase&) = delete;
    RefBase& operator=(const RefBase&) = delete;

    // The column whose converted value files the row in its class's `cacheMap`.
    virtual std::string GetFirstKeyName() const { return "refbase"; }
    // Reads one row; row classes call the base first, then their readers.
    virtual void LoadByLine(const TableRow& value, int32_t line);
    // The row class's own name ("RefMap"), used in cell messages.
    virtual std::string_view RowClassName() const { return "RefBase"; }

    void ClearData();

    // Set by a reader that cannot read its column at all; the loader drops such a row.
    bool RowFailed() const { return rowFailed_; }
    const std::string& FailMessage() const { return failMessage_; }

    // The row number used in messages (3 for the first row that reached the loader).
    int32_t line = 0;
    // The row being read; one row at a time.
    static const TableRow* lineValue;

    // Converts one list piece; gives nothing (after logging) when it does not convert.
    template <class T>
    static std::optional<T> ParseValue(std::string_view text);

    // The same list conversion over a given text and separator; not read by any table.
    template <class T>
    static std::vector<T> GetList(std::string_view text, char separator);

protected:
    int32_t GetInt(std::string_view key);
    float GetFloat(std::string_view key);
    bool GetBool(std::string_view key);
    // The trimmed cell itself, a view into the table's text that stays valid while the row is read: assigning
    // it to a member copies it once, with no string in between.
    std::string_view GetString(std::string_view key);
    template <RefEnum E>
    E GetEnum(std::string_view key);
    template <class T>
    std::vector<T> GetList(std::string_view key);

    void FailRow(std::string message);
    // The cell of a column, or null when the row has no such column.
    const std::string_view* Cell(std::string_view key) const;
    void LogColumnError(std::string_view key, std::string_view text) const;

private:
    bool rowFailed_ = false;
    std::string failMessage_;
};

template <class T>
inline constexpr bool kAlwaysFalse = false;

template <class T>
std::string_view RefValueTypeName() {
    if constexpr (RefEnum<T>) {
        return RefEnumTypeName<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        return "String";
    } else if constexpr (std::is_same_v<T, float>) {
        return "Single";
    } else if constexpr (std::is_same_v<T, int32_t>) {
        return "Int32";
    } else if constexpr (std::is_same_v<T, bool>) {
        return "Boolean";
    } else if constexpr (std::is_same_v<T, int64_t>) {
        return "Int64";
    } else {
        static_assert(kAlwaysFalse<T>, "no table conversion for this type");
    }
}

template <class T>
std::optional<T> RefBase::ParseValue(std::string_view text) {
    if (text.empty()) return T{};
    std::string_view t = refparse::Trim(text);
    std::optional<T> value;
    if constexpr (RefEnum<T>) {
        value = RefEnumParse<T>(t, true);
    } else if constexpr (std::is_same_v<T, std::string>) {
        value = std::string(t);
    } else if constexpr (std::is_same_v<T, float>) {
        value = (t.empty() || t == "0") ? std::optional<float>(0.0f) : refparse::TryParseFloat(t);
    } else if constexpr (std::is_same_v<T, int32_t>) {
        value = t.empty() ? std::optional<int32_t>(0) : refparse::TryParseInt32(t);
    } else if constexpr (std::is_same_v<T, bool>) {
        value = refparse::TryParseBool(t);
    } else if constexpr (std::is_same_v<T, int64_t>) {
        value = refparse::TryParseInt64(t);
    }
    if (!value) {
        engine::Log::Error("ParseValue type:" + std::string(RefValueTypeName<T>()) +
                           ", value:" + std::string(t) + ", failed: " + "the text is not a valid " +
                           std::string(RefValueTypeName<T>()));
    }
    return value;
}

template <RefEnum E>
E RefBase::GetEnum(std::string_view key) {
    const std::string_view* cell = Cell(key);
    if (cell == nullptr) {
        LogColumnError(key, "");
        FailRow("GetEnum: column " + std::string(key) + " is missing from the table");
        return E{};
    }
    if (cell->empty()) return E{};
    if (auto value = RefEnumParse<E>(*cell, true)) return *value;
    engine::Log::Error("字段名" + std::string(key) + ":填写错误 " + std::string(RefEnumTypeName<E>()) +
                       "枚举不存在" + std::string(*cell) + "这个值, 将返回一个默认值");
    return E{};
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view key) {
    std::vector<T> list;
    const std::string_view* cell = Cell(key);
    if (cell == nullptr) {
        LogColumnError(key, "");
        return list;
    }
    if (cell->empty()) return list;
    for (std::string_view piece : refparse::Split(*cell, ';')) {
        if (auto value = ParseValue<T>(piece)) {
            list.push_back(std::move(*value));
        } else {
            // A typed list cannot hold a hole: the piece reads as the type's default.
            LogColumnError(key, *cell);
            list.push_back(T{});
        }
    }
    return list;
}

template <class T>
std::vector<T> RefBase::GetList(std::string_view text, char separator) {
    std::vector<T> list;
    if (text.empty()) {
        engine::Log::Error("原字符串" + std::string(text) + "：为空");
        return list;
    }
    for (std::string_view piece : refparse::Split(text, separator)) {
        if (auto value = ParseValue<T>(piece)) {
            list.push_back(std::move(*value));
        } else {
            engine::Log::Error("字符串转换失败,原字符串为" + std::string(text));
            list.push_back(T{});
        }
    }
    return list;
}

// Declares the static row dictionary and the class name of a row class.
#define REF_ROW_CLASS(Class, KeyT)                        \
public:                                                   \
    using KeyType = KeyT;                                 \
    static constexpr std::string_view ClassName = #Class; \
    static OrderedDictionary<KeyT, Class> cacheMap;       \
    std::string_view RowClassName() const override {      \
        return ClassName;                                 \
    }
