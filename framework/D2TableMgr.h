#pragma once
// Turns a table's text into rows, and rows into row objects in a row class's `cacheMap`.
//
// Text format: lines split at line feeds (empty entries dropped and not counted); line 1 a description,
// line 2 the tab-separated column names, rows from line 3; cells trimmed; a line blank after trimming is
// skipped but keeps its number; a row whose raw first cell repeats an earlier one is dropped.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "framework/OrderedDictionary.h"
#include "framework/RefBase.h"
#include "framework/RefEnum.h"
#include "framework/RefValueParse.h"

// Rows in line order, each under its raw (untrimmed) first cell (a view into the text its rows share).
struct ParsedTable {
    std::vector<std::pair<std::string_view, TableRow>> rows;
    std::vector<std::string> columns;
    size_t size() const { return rows.size(); }
    bool empty() const { return rows.empty(); }
};

// A table text as the asset loader hands it over.
struct RefTextResource {
    std::string name;
    std::string text;
};

class D2TableMgr {
public:
    static ParsedTable LoadTable(const RefTextResource* tableText, int32_t fieldLine, int32_t contentLine);
    static ParsedTable LoadTableByText(std::string_view tableName, std::string_view tableText,
                                       int32_t fieldLine, int32_t contentLine);

    template <class K, class T>
    static bool LoadByTable(OrderedDictionary<K, T>& table, const ParsedTable& parsed);

    // Creates one row object; false (with `error` set) when the row cannot be read.
    template <class K, class T>
    static bool LoadGenericLineBySelf(OrderedDictionary<K, T>& table, const TableRow& row, int32_t line,
                                      std::string& error);

    // "RefBuildingItemData" -> "buildingitemdata"
    static std::string TableNameOf(std::string_view className);

    template <class K>
    static std::optional<K> ConvertKey(const std::string_view* keyText, std::string& error);
};

template <class K>
std::optional<K> D2TableMgr::ConvertKey(const std::string_view* keyText, std::string& error) {
    if constexpr (std::is_same_v<K, int32_t>) {
        if (keyText == nullptr) return 0;
        return refparse::TryParseInt32(*keyText).value_or(0);
    } else if constexpr (std::is_same_v<K, std::string>) {
        if (keyText == nullptr) {
            error = "key column is missing from the row";
            return std::nullopt;
        }
        return std::string(*keyText);
    } else {
        static_assert(RefEnum<K>, "table keys are integers, texts or enumerations");
        if (keyText == nullptr) {
            error = "key column is missing from the row";
            return std::nullopt;
        }
        if (auto value = RefEnumParse<K>(*keyText, true)) return value;
        error =
            "key '" + std::string(*keyText) + "' is not a constant of " + std::string(RefEnumTypeName<K>());
        return std::nullopt;
    }
}

template <class K, class T>
bool D2TableMgr::LoadGenericLineBySelf(OrderedDictionary<K, T>& table, const TableRow& row, int32_t line,
                                       std::string& error) {
    auto object = std::make_unique<T>();
    std::optional<K> key = ConvertKey<K>(row.Find(object->GetFirstKeyName()), error);
    if (!key) return false;
    object->LoadByLine(row, line);
    object->ClearData();
    if (object->RowFailed()) {
        error = object->FailMessage();
        return false;
    }
    table.Set(std::move(*key), std::move(object));
    return true;
}

template <class K, class T>
bool D2TableMgr::LoadByTable(OrderedDictionary<K, T>& table, const ParsedTable& parsed) {
    const std::string name = TableNameOf(T::ClassName);
    table.Reserve(table.Count() + parsed.size());
    int32_t n = 3;
    for (const auto& [firstCell, row] : parsed.rows) {
        std::string error;
        if (!LoadGenericLineBySelf<K, T>(table, row, n, error)) {
            engine::Log::Error(error);
            engine::Log::Error(name + "表第" + std::to_string(n) +
                               "行解析错误 字段填写错误或是枚举不存在或是存在空行");
        }
        ++n;
    }
    engine::Log::Info("LoadTable:<" + name + "> end !!! cnt:" + std::to_string(table.Count()));
    return true;
}
