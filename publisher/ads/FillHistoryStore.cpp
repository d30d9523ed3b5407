/*
 * Keeps a short window of fills in memory, ordered by falling sequence number, and mirrors it as
 * JSON through the persistence object. Load replaces the memory with what can be salvaged from the
 * stored text, and Record adds to it and writes the whole window back. The sequence number carries
 * the order, so it must keep growing across restarts. Reading by value sorts a copy and leaves the
 * window as it is.
 */
#include "publisher/ads/FillHistoryStore.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/store/Json.h"

namespace {

// A stored whole number within 0 .. max; one outside (or not whole) is noted and read as missing.
int64_t ReadCount(const engine::JsonValue& object, const char* key, int64_t missing, int64_t max,
                  std::optional<std::string>& outOfRange) {
    const engine::JsonValue* value = engine::Json::Find(object, key);
    // An absent or non-numeric field reads as missing without being noted; just numbers outside
    // the range are, and the first such key is the one kept.
    if (value == nullptr || !value->is_number()) return missing;
    std::optional<int64_t> n = engine::Json::AsInt64(*value);
    if (!n || *n < 0 || *n > max) {
        if (!outOfRange) outOfRange = key;
        return missing;
    }
    return *n;
}

}  // namespace

FillHistoryStore::FillHistoryStore(std::shared_ptr<IQuillFillHistoryPersistence> persistence,
                                   int32_t maxRecords)
    : m_persistence(std::move(persistence)), m_maxRecords(std::max(1, maxRecords)) {}

std::optional<std::string> FillHistoryStore::Load() {
    // Reset before anything can fail: after an error status the history is empty and numbering
    // starts at 1, with nothing left from an earlier load.
    m_data = QuillFillHistoryData{};
    if (!m_persistence) return std::string("FillHistoryReadFailed:no persistence");
    std::optional<std::string> error;
    std::string text = m_persistence->Read(error);
    if (error) return "FillHistoryReadFailed:" + *error;
    // Nothing stored yet is a normal start, not a fault.
    if (text.empty()) return std::nullopt;

    engine::JsonParseResult parsed = engine::Json::Parse(text);
    if (!parsed.ok()) return "FillHistoryCorrupted:" + parsed.error;
    const engine::JsonValue& doc = parsed.value;
    const engine::JsonValue* records = engine::Json::Find(doc, "records");
    if (!doc.is_object() || records == nullptr || !records->is_array())
        return std::string("FillHistoryCorrupted:empty");

    // Read field by field so that one damaged record does not take the others with it.
    std::vector<QuillFillRecord> kept;
    int64_t largest = 0;
    std::optional<std::string> outOfRange;
    for (const auto& item : *records) {
        if (!item.is_object()) continue;
        QuillFillRecord r;
        r.sequence = ReadCount(item, "sequence", 0, MAX_SEQUENCE, outOfRange);
        r.unitId = engine::Json::GetString(item, "unitId", "");
        const engine::JsonValue* value = engine::Json::Find(item, "valueEcpm");
        // NaN stands for an absent or unreadable value, so the finite check below drops the record
        // instead of taking it as worth 0.
        double v = std::numeric_limits<double>::quiet_NaN();
        if (value != nullptr) v = engine::Json::AsDouble(*value).value_or(v);
        r.timestampMs = ReadCount(item, "timestampMs", 0, MAX_TIMESTAMP_MS, outOfRange);
        // A record without a unit or value is useless and dropped, while one with a damaged
        // sequence or time stays, with 0 in that field.
        if (r.unitId.empty() || !std::isfinite(v)) continue;
        r.valueEcpm = v;
        largest = std::max(largest, r.sequence);
        kept.push_back(std::move(r));
    }
    // Newest first, so the cut below removes the oldest. Being stable, the sort keeps records with
    // equal sequences, such as several read as 0, in stored order.
    std::stable_sort(kept.begin(), kept.end(), [](const QuillFillRecord& a, const QuillFillRecord& b) {
        return a.sequence > b.sequence;
    });
    if (kept.size() > static_cast<size_t>(m_maxRecords)) kept.resize(static_cast<size_t>(m_maxRecords));

    int64_t storedNext = ReadCount(doc, "nextSequence", 1, MAX_SEQUENCE, outOfRange);
    // New numbers must exceed those already used: a stored next of 5 beside a largest sequence of
    // 9 gives 10.
    m_data.nextSequence = std::max(storedNext, largest + 1);
    size_t storedCount = records->size();
    m_data.records = std::move(kept);
    // The count also differs when the window cut records off, and this status takes precedence
    // over a number out of range.
    if (m_data.records.size() != storedCount) return std::string("FillHistoryInvalidRecordsDropped");
    if (outOfRange) return "FillHistoryNumberOutOfRange:" + *outOfRange;
    return std::nullopt;
}

std::optional<std::string> FillHistoryStore::Record(const std::string& unitId, double valueEcpm,
                                                    int64_t timestampMs) {
    // Refused before a sequence number is used up, by the same test that Load applies to stored
    // records.
    if (unitId.empty() || !std::isfinite(valueEcpm)) return std::string("FillHistorySkippedInvalidValue");
    QuillFillRecord r;
    r.sequence = m_data.nextSequence++;
    r.unitId = unitId;
    r.valueEcpm = valueEcpm;
    r.timestampMs = timestampMs;
    // The new record has the highest sequence, so inserting at the front keeps the order without a
    // sort, and the resize drops the oldest.
    m_data.records.insert(m_data.records.begin(), std::move(r));
    if (m_data.records.size() > static_cast<size_t>(m_maxRecords))
        m_data.records.resize(static_cast<size_t>(m_maxRecords));
    m_data.schemaVersion = SCHEMA_VERSION;
    // Memory is already updated here, so after a failed write the fill still counts, and the next
    // successful write stores it too.
    if (!m_persistence) return std::string("FillHistoryWriteFailed:no persistence");
    std::optional<std::string> error;
    if (!m_persistence->Write(engine::JsonUtility::ToJson(m_data), error))
        return "FillHistoryWriteFailed:" + error.value_or("unknown");
    return std::nullopt;
}

std::vector<QuillFillRecord> FillHistoryStore::GetRecentByValueDesc() const {
    std::vector<QuillFillRecord> list = m_data.records;
    std::stable_sort(list.begin(), list.end(), [](const QuillFillRecord& a, const QuillFillRecord& b) {
        // Values 4 (sequence 7), 9 (sequence 5) and 9 (sequence 6) come out as sequences 6, 5, 7.
        if (a.valueEcpm != b.valueEcpm) return a.valueEcpm > b.valueEcpm;
        return a.sequence > b.sequence;
    });
    return list;
}
