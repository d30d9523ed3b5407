/*
 * Exercises the fill history store against the engine's preferences and against a persistence that
 * fails on demand. A store numbers its fills from a running sequence, trims them to its window and
 * saves them as JSON; Load reads that text back, repairs or rejects it and replaces what was in
 * memory. Load and Record answer with an optional status, where nullopt means there was nothing to
 * report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/store/PlayerPrefs.h"
#include "publisher/ads/FillHistoryStore.h"
#include "publisher/ads/PrefsFillHistoryPersistence.h"
#include "tests/support/KernelFixture.h"

namespace {

constexpr const char* kKey = "KV_QUILL_INTER_FILL_HISTORY";

// A persistence that can be made to fail, to check that failures come back as statuses.
struct FlakyPersistence : IQuillFillHistoryPersistence {
    std::string text;
    std::optional<std::string> readError;
    std::optional<std::string> writeError;
    int writes = 0;
    std::string Read(std::optional<std::string>& error) override {
        // Copied out even when empty, so an error left over from an earlier call is cleared.
        error = readError;
        return text;
    }
    bool Write(const std::string& json, std::optional<std::string>& error) override {
        ++writes;
        error = writeError;
        if (writeError) return false;
        text = json;
        return true;
    }
};

std::vector<std::string> Units(const std::vector<QuillFillRecord>& records) {
    std::vector<std::string> ids;
    for (const auto& r : records)
        ids.push_back(r.unitId);
    return ids;
}

class FillHistoryStoreTest : public KernelFixture {
protected:
    // Each store gets its own persistence object, so two stores share only what is saved under
    // kKey.
    FillHistoryStore MakeStore(int32_t window) {
        return FillHistoryStore(std::make_shared<PrefsFillHistoryPersistence>(kKey), window);
    }
};

}  // namespace

TEST_F(FillHistoryStoreTest, KeepsTheWindowNewestFirstAndOrdersByValue) {
    FillHistoryStore store = MakeStore(3);
    EXPECT_EQ(store.Load(), std::nullopt);
    EXPECT_EQ(store.Record("A", 5, 100), std::nullopt);
    EXPECT_EQ(store.Record("B", 9, 200), std::nullopt);
    EXPECT_EQ(store.Record("C", 1, 300), std::nullopt);
    EXPECT_EQ(store.Record("D", 4, 400), std::nullopt);
    // A falls out of the window of 3 because it is the oldest, although its value 5 is above those
    // of C and D. Its number is not given back: four fills leave the next sequence at 5.
    EXPECT_EQ(Units(store.Records()), (std::vector<std::string>{"D", "C", "B"}));
    EXPECT_EQ(store.NextSequence(), 5);
    EXPECT_EQ(Units(store.GetRecentByValueDesc()), (std::vector<std::string>{"B", "D", "C"}));
    // The persisted document, keys in declaration order.
    EXPECT_EQ(engine::PlayerPrefs::GetString(kKey),
              R"({"schemaVersion":1,"nextSequence":5,"records":[{"sequence":4,"unitId":"D","valueEcpm":4.0,)"
              R"("timestampMs":400},{"sequence":3,"unitId":"C","valueEcpm":1.0,"timestampMs":300},)"
              R"({"sequence":2,"unitId":"B","valueEcpm":9.0,"timestampMs":200}]})");
}

TEST_F(FillHistoryStoreTest, EqualValuesComeOutNewerFirst) {
    FillHistoryStore store = MakeStore(5);
    store.Record("old", 3, 1);
    store.Record("new", 3, 2);
    // Sequence and timestamp both rise here, so the test fixes the result of a tie but not which
    // of the two decides it.
    EXPECT_EQ(Units(store.GetRecentByValueDesc()), (std::vector<std::string>{"new", "old"}));
}

TEST_F(FillHistoryStoreTest, InvalidValuesAreSkippedButZeroAndNegativeAreKept) {
    FillHistoryStore store = MakeStore(5);
    EXPECT_EQ(store.Record("A", std::numeric_limits<double>::quiet_NaN(), 1),
              "FillHistorySkippedInvalidValue");
    EXPECT_EQ(store.Record("A", std::numeric_limits<double>::infinity(), 1),
              "FillHistorySkippedInvalidValue");
    // An empty unit id gets the same status as a bad number. Refused fills use up no sequence
    // number, so the next one is still 1.
    EXPECT_EQ(store.Record("", 5, 1), "FillHistorySkippedInvalidValue");
    EXPECT_TRUE(store.Records().empty());
    EXPECT_EQ(store.NextSequence(), 1);
    EXPECT_EQ(store.Record("A", 0, 1), std::nullopt);
    EXPECT_EQ(store.Record("B", -1000, 1), std::nullopt);
    EXPECT_EQ(store.Records().size(), 2u);
}

TEST_F(FillHistoryStoreTest, HistorySurvivesARestartAndContinuesTheSequence) {
    {
        FillHistoryStore store = MakeStore(3);
        store.Load();
        store.Record("A", 5, 1);
        store.Record("B", 6, 2);
    }
    // The first store is gone by now, so the records below must come from saved text. After A and
    // B took 1 and 2, starting again at 1 would make new fills look older than saved ones.
    ASSERT_TRUE(ReopenStore());
    FillHistoryStore again = MakeStore(3);
    EXPECT_EQ(again.Load(), std::nullopt);
    EXPECT_EQ(Units(again.Records()), (std::vector<std::string>{"B", "A"}));
    again.Record("C", 1, 3);
    EXPECT_EQ(again.Records().front().sequence, 3);
}

TEST_F(FillHistoryStoreTest, LoadReportsDamageAndKeepsWhatIsGood) {
    struct Case {
        const char* name;
        std::string stored;
        std::optional<std::string> status;  // prefix for the corrupted case
        std::vector<std::string> units;
        int64_t next;
    };
    // A record with sequence 7 overrides the stored next value 2, so the counter moves to 8
    // without a status. In the long list the sequences 1, 5, 3, 4 become 5, 4, 3 and the oldest is
    // dropped. Without a record list the stored counter is given up too: 3 becomes 1.
    std::vector<Case> cases = {
        {"sequence beyond next",
         R"({"nextSequence":2,"records":[{"sequence":7,"unitId":"A","valueEcpm":1}]})",
         std::nullopt,
         {"A"},
         8},
        {"empty unit dropped",
         R"({"nextSequence":4,"records":[{"sequence":1,"unitId":"","valueEcpm":1},)"
         R"({"sequence":2,"unitId":"B","valueEcpm":2},{"sequence":3,"unitId":"C","valueEcpm":null}]})",
         "FillHistoryInvalidRecordsDropped",
         {"B"},
         4},
        {"longer than the window",
         R"({"nextSequence":9,"records":[{"sequence":1,"unitId":"A","valueEcpm":1},{"sequence":5,"unitId":"B",)"
         R"("valueEcpm":1},{"sequence":3,"unitId":"C","valueEcpm":1},{"sequence":4,"unitId":"D","valueEcpm":1}]})",
         "FillHistoryInvalidRecordsDropped",
         {"B", "D", "C"},
         9},
        {"no record list", R"({"nextSequence":3})", "FillHistoryCorrupted:empty", {}, 1},
        {"not an object", R"([1,2])", "FillHistoryCorrupted:empty", {}, 1},
        {"not JSON", "{oops", "FillHistoryCorrupted:", {}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillHistoryStore store = MakeStore(3);
        store.Record("stale", 1, 1);  // Load replaces whatever was in memory
        // Must come after Record, which saves its own document under the same key and would
        // overwrite this one.
        engine::PlayerPrefs::SetString(kKey, c.stored);
        auto status = store.Load();
        if (c.status && std::string(c.name) == "not JSON") {
            ASSERT_TRUE(status);
            // The wording after the colon is left open; the test only asks that some detail
            // follows.
            EXPECT_TRUE(status->starts_with("FillHistoryCorrupted:")) << *status;
            EXPECT_GT(status->size(), std::string("FillHistoryCorrupted:").size());
        } else {
            EXPECT_EQ(status, c.status);
        }
        EXPECT_EQ(Units(store.Records()), c.units);
        EXPECT_EQ(store.NextSequence(), c.next);
    }
}

TEST_F(FillHistoryStoreTest, PersistenceFailuresAreStatusesAndMemoryKeepsTheFill) {
    auto flaky = std::make_shared<FlakyPersistence>();
    FillHistoryStore store(flaky, 0);
    // A window of 0 is raised to 1, so the fill recorded below still has room.
    EXPECT_EQ(store.MaxRecords(), 1);
    flaky->readError = "disk gone";
    EXPECT_EQ(store.Load(), "FillHistoryReadFailed:disk gone");
    flaky->writeError = "full";
    EXPECT_EQ(store.Record("A", 1, 1), "FillHistoryWriteFailed:full");
    EXPECT_EQ(Units(store.Records()), std::vector<std::string>{"A"});
}

TEST_F(FillHistoryStoreTest, StoredNumbersOutOfRangeReadAsMissingAndTheSequenceGoesOnSafely) {
    // A bad number is replaced and its record stays. Sequence 9223372036854775807 reads as 0,
    // since its successor would not fit in a signed 64-bit integer, and the stored 2 stands. A
    // next sequence of 1e300 is rebuilt from the kept record as 3 plus 1. The time -1e19 changes
    // neither number.
    struct Case {
        const char* name;
        std::string stored;
        std::string status;
        int64_t firstSequence;  // of the kept record
        int64_t next;
    } cases[] = {
        {"sequence at the top of 64 bits",
         R"({"nextSequence":2,"records":[{"sequence":9223372036854775807,"unitId":"A","valueEcpm":1,"timestampMs":5}]})",
         "FillHistoryNumberOutOfRange:sequence", 0, 2},
        {"next sequence beyond 64 bits",
         R"({"nextSequence":1e300,"records":[{"sequence":3,"unitId":"A","valueEcpm":1}]})",
         "FillHistoryNumberOutOfRange:nextSequence", 3, 4},
        {"negative time",
         R"({"nextSequence":5,"records":[{"sequence":4,"unitId":"A","valueEcpm":1,"timestampMs":-1e19}]})",
         "FillHistoryNumberOutOfRange:timestampMs", 4, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillHistoryStore store = MakeStore(3);
        engine::PlayerPrefs::SetString(kKey, c.stored);
        EXPECT_EQ(store.Load(), c.status);
        ASSERT_EQ(store.Records().size(), 1u);
        EXPECT_EQ(store.Records()[0].sequence, c.firstSequence);
        EXPECT_EQ(store.NextSequence(), c.next);
        EXPECT_EQ(store.Record("B", 2, 1), std::nullopt);
        // The new fill takes the repaired counter, and its place at the front shows that it counts
        // as newer than the kept record.
        EXPECT_EQ(store.Records().front().sequence, c.next);
    }
}
