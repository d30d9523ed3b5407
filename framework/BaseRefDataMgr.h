#pragma once
// Loads one table into its row class's `cacheMap`, counting loads in flight in `pendings`.
#include <cstdint>
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/Routine.h"
#include "framework/D2TableMgr.h"
#include "framework/LocalAssetMgr.h"
#include "framework/Singleton.h"

template <class T>
class BaseRefDataMgr : public Singleton<T> {
public:
    static inline int32_t pendings = 0;

    template <class K, class TRow>
    static void LoadGeneric(OrderedDictionary<K, TRow>& table) {
        ++pendings;
        const std::string name = D2TableMgr::TableNameOf(TRow::ClassName);
        engine::Log::Info("LoadTable:<" + name + "> start ...");
        LocalAssetMgr::Instance().Load_RefData(name, [&table](const RefTextResource* resource) {
            ParsedTable parsed = D2TableMgr::LoadTable(resource, 2, 3);
            if (D2TableMgr::LoadByTable<K, TRow>(table, parsed)) --pendings;
        });
    }

    // The same load as a routine (start it on the routine host, CoDelegator::StartRoutine): it loads the
    // table, then waits a frame at a time until no load is in flight any more. It logs no start line.
    template <class K, class TRow>
    static engine::Routine Co_LoadGeneric(OrderedDictionary<K, TRow>& table) {
        return CoLoad<K, TRow>(&table);
    }

    template <class V>
    static std::optional<V> ParseValue(std::string_view text) {
        return RefBase::ParseValue<V>(text);
    }

private:
    template <class K, class TRow>
    static engine::Routine CoLoad(OrderedDictionary<K, TRow>* table) {
        ++pendings;
        const std::string name = D2TableMgr::TableNameOf(TRow::ClassName);
        LocalAssetMgr::Instance().Load_RefData(name, [table](const RefTextResource* resource) {
            ParsedTable parsed = D2TableMgr::LoadTable(resource, 2, 3);
            if (D2TableMgr::LoadByTable<K, TRow>(*table, parsed)) --pendings;
        });
        while (pendings > 0)
            co_await engine::NextFrame{};
    }
};
