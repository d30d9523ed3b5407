#pragma once
// The last few adverts a tiered format loaded (unit and value), newest first, kept as one JSON text so that
// the next selection cycle can start at the tier that filled best recently. Every fault is a status text.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/JsonUtility.h"
#include "publisher/ads/IQuillFillHistoryPersistence.h"

struct QuillFillRecord {
    int64_t sequence = 0;
    std::string unitId;
    double valueEcpm = 0.0;
    int64_t timestampMs = 0;
    ENGINE_JSON_FIELDS(sequence, unitId, valueEcpm, timestampMs)
};

struct QuillFillHistoryData {
    int32_t schemaVersion = 1;
    int64_t nextSequence = 1;
    std::vector<QuillFillRecord> records;
    ENGINE_JSON_FIELDS(schemaVersion, nextSequence, records)
};

class FillHistoryStore {
public:
    static constexpr int32_t SCHEMA_VERSION = 1;
    // Stored numbers beyond these are damaged: they read as missing ("FillHistoryNumberOutOfRange:" + key).
    static constexpr int64_t MAX_SEQUENCE = int64_t{1} << 53;
    static constexpr int64_t MAX_TIMESTAMP_MS = 253402300799999;  // the end of the year 9999

    FillHistoryStore(std::shared_ptr<IQuillFillHistoryPersistence> persistence, int32_t maxRecords);
    explicit FillHistoryStore(std::shared_ptr<IQuillFillHistoryPersistence> persistence)
        : FillHistoryStore(std::move(persistence), 3) {}

    int32_t MaxRecords() const { return m_maxRecords; }
    const std::vector<QuillFillRecord>& Records() const { return m_data.records; }
    int64_t NextSequence() const { return m_data.nextSequence; }

    // Reads the stored document; none when all is well, else a status text. Never writes. A sequence, time
    // or next sequence outside its range reads as missing (sequence 0, time 0, next sequence 1).
    std::optional<std::string> Load();
    // Adds a fill (newest first, window kept) and saves; none when saved, else a status text.
    std::optional<std::string> Record(const std::string& unitId, double valueEcpm, int64_t timestampMs);
    // All records by value, highest first; equal values newer first.
    std::vector<QuillFillRecord> GetRecentByValueDesc() const;

private:
    std::shared_ptr<IQuillFillHistoryPersistence> m_persistence;
    int32_t m_maxRecords;
    QuillFillHistoryData m_data;
};
