/*
 * Tests the play-time clock: its date and tick conversions, the minute events it sends and the
 * moments at which active seconds reach the disk. Saved values are put in the store before the
 * clock is created, because it takes up its counters on starting. Frames of chosen length then
 * stand in for real time, and the recorded analytics calls and the preference store show the
 * result.
 */
#include "publisher/services/KVSDKTime.h"

#include "PublisherFixture.h"
#include "engine/store/PlayerPrefs.h"

using namespace Korvel::Bundles::Internal;
using engine::PlayerPrefs;

namespace {

class KVSDKTimeTest : public pubtest::PublisherFixture {
protected:
    // Event names sent so far, "minutes" ones with their count ("minutes:46").
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& c : Analytics::AnalyticsManager::Calls()) {
            if (c.operation != "TrackCustomEvent" && c.operation != "TrackSingularCustomEvent") continue;
            std::string e = c.name;
            if (!c.values.empty()) {
                // A count is added when the first value is a 32-bit integer, so "minutes_10" is
                // listed without one.
                if (auto v = c.values[0].TryGet<int32_t>()) {
                    e += ':';  // two appends: GCC 12 misreads `":" + std::to_string(...)` (-Wrestrict)
                    e += std::to_string(*v);
                }
            }
            out.push_back(e);
        }
        return out;
    }

    // Stores a returning player. The first day is counted in days since 1970: 14 January 2024 is
    // day 19736, so daysAgo = 3 gives day 19733, or 11 January. Call this before the clock exists.
    void SavePlayer(int32_t minutes, int32_t daysAgo) {
        PlayerPrefs::SetInt(KVSDKTime::COUNT_MINUTE_KEY, minutes);
        PlayerPrefs::SetString(KVSDKTime::FIRST_TIME_KEY,
                               KVSDKTime::FormatDay(pubtest::kJan14_2024 / 86400000 - daysAgo));
        PlayerPrefs::Save();
    }

    KVSDKTime* Clock() {
        KVSDKTime* t = KVSDKTime::Instance();
        Step();  // its first frame
        // Drops the events of the first frame, so a test sees just those of the minutes it plays
        // itself.
        Analytics::AnalyticsManager::ClearCallsForTests();
        return t;
    }

    // One game minute in a single frame (active time stays under every flush boundary).
    void Minute() { Step(60.0f); }
};

TEST_F(KVSDKTimeTest, TicksAndEnUsDays) {
    EXPECT_EQ(KVSDKTime::UnixMsToTicks(0), 621355968000000000LL);
    // Ticks are units of 100 ns counted from the year 1, so one millisecond adds 10,000.
    EXPECT_EQ(KVSDKTime::UnixMsToTicks(1), 621355968000010000LL);
    EXPECT_EQ(KVSDKTime::TicksToUnixMs(KVSDKTime::UnixMsToTicks(pubtest::kJan14_2024)), pubtest::kJan14_2024);
    EXPECT_EQ(KVSDKTime::FormatDay(19736), "1/14/2024 12:00:00 AM");
    EXPECT_EQ(KVSDKTime::ParseDay("1/14/2024 12:00:00 AM"), 19736);
    // The time part may be missing; 31 December is 14 days before day 19736.
    EXPECT_EQ(KVSDKTime::ParseDay("12/31/2023"), 19722);
    // An impossible date is refused, not carried over into March.
    EXPECT_FALSE(KVSDKTime::ParseDay("2/30/2024 12:00:00 AM"));
    EXPECT_FALSE(KVSDKTime::ParseDay("garbage"));
}

TEST_F(KVSDKTimeTest, FirstStartSendsMinuteZeroAndRecordsToday) {
    // Clock() is not used here because it would clear the minute-zero events under test.
    KVSDKTime* t = KVSDKTime::Instance();
    Step();
    EXPECT_EQ(Events(), (std::vector<std::string>{"minutes_thousand:0", "minutes:0"}));
    EXPECT_EQ(PlayerPrefs::GetString(KVSDKTime::FIRST_TIME_KEY), "1/14/2024 12:00:00 AM");
    EXPECT_EQ(t->CountMinutes(), 0);
    EXPECT_EQ(t->LivingDays(), 0);
    EXPECT_EQ(t->PreciseFirstOpenUtc(), pubtest::kJan14_2024);
}

TEST_F(KVSDKTimeTest, MinuteEventsStopAt50OnTheFirstDayAndEverythingButTensStopsAt300) {
    SavePlayer(45, 0);
    Clock();
    for (int i = 0; i < 5; ++i)
        Minute();
    // Starting from 45, minutes 46 to 49 send both events. Minute 50 still sends the thousand
    // event and adds the ten-minute one, but no "minutes:50".
    EXPECT_EQ(Events(), (std::vector<std::string>{"minutes_thousand:46", "minutes:46", "minutes_thousand:47",
                                                  "minutes:47", "minutes_thousand:48", "minutes:48",
                                                  "minutes_thousand:49", "minutes:49", "minutes_10",
                                                  "minutes_thousand:50"}));
    EXPECT_EQ(PlayerPrefs::GetInt(KVSDKTime::COUNT_TEN_MINUTE_KEY), 0) << "-1 + 1";
}

TEST_F(KVSDKTimeTest, LaterDaysSendOnlyTheThousandEventAndNothingFrom300) {
    // The first day was yesterday, so minute 10 sends no "minutes" event although the count is far
    // below 50.
    SavePlayer(9, 1);
    Clock();
    Minute();
    EXPECT_EQ(Events(), (std::vector<std::string>{"minutes_10", "minutes_thousand:10"}));
    EXPECT_EQ(PlayerPrefs::GetInt(KVSDKTime::COUNT_DAY_KEY), 1);

    Restart();
    SavePlayer(299, 3);
    Clock();
    // The two minutes are 300 and 301. The first sends the ten-minute event alone and the second
    // sends nothing, while the stored count goes on to 301.
    Minute();
    Minute();
    EXPECT_EQ(Events(), (std::vector<std::string>{"minutes_10"})) << "minute 300 still counts tens";
    EXPECT_EQ(PlayerPrefs::GetInt(KVSDKTime::COUNT_MINUTE_KEY), 301);
}

TEST_F(KVSDKTimeTest, ActivePlayFlushesAtBoundariesEvery300SecondsAndOnPause) {
    // Starts 10 s below the 600 s boundary, so a few one-second frames are enough to cross it.
    PlayerPrefs::SetString(KVSDKTime::ACTIVE_PLAY_SECONDS_KEY, "590");
    PlayerPrefs::Save();
    KVSDKTime* t = Clock();
    auto onDisk = [&] {
        // What a crash right now would leave: reopen the file and read it.
        EXPECT_TRUE(store_.Reopen());
        return PlayerPrefs::GetString(KVSDKTime::ACTIVE_PLAY_SECONDS_KEY);
    };
    Step(1.0f, 8);  // 598 s and change
    EXPECT_EQ(onDisk(), "590");
    Step(1.0f, 2);
    EXPECT_GE(std::stod(onDisk()), 600.0) << "crossing 600 s flushes at once";

    double written = t->ActivePlaySeconds();
    // 29 frames of 10 s make 290 s since the last write; the next frame completes the 300 s.
    Step(10.0f, 29);
    EXPECT_EQ(std::stod(onDisk()), written) << "no flush before 300 s since the last write";
    Step(10.0f, 1);
    EXPECT_NEAR(std::stod(onDisk()), written + 300.0, 1.5);

    // Adds 2 s that are not yet on disk, so the flush on pause has something to write.
    Step(2.0f, 1);
    runtime_->SendApplicationPause(true);
    Step(0.0f);
    EXPECT_NEAR(std::stod(onDisk()), t->ActivePlaySeconds(), 1e-9) << "pause flushes";
    double paused = t->ActivePlaySeconds();
    Step(100.0f);  // paused: counts nothing
    runtime_->SendApplicationPause(false);
    // A frame that follows a pause can include the time away, so its 100 s are not counted;
    // counting resumes with the 1 s frame below.
    Step(100.0f);  // the first frame back is skipped
    EXPECT_NEAR(t->ActivePlaySeconds(), paused, 1e-9);
    Step(1.0f);
    EXPECT_NEAR(t->ActivePlaySeconds(), paused + 1.0, 1e-6);
}

TEST_F(KVSDKTimeTest, PlayerFromAnOlderBuildGetsEstimatesAndTheyPersist) {
    SavePlayer(7, 3);
    KVSDKTime* t = Clock();
    // The store has the first day but no exact time. 11 January plus 24 h is 12 January, two days
    // before the test's present.
    EXPECT_EQ(t->PreciseFirstOpenUtc(), pubtest::kJan14_2024 - 2 * 86400000LL) << "first day + 24 h";
    EXPECT_NEAR(t->ActivePlaySeconds(), 420.0, 0.1) << "minutes x 60, plus the first frame";
    EXPECT_EQ(PlayerPrefs::GetString(KVSDKTime::PRECISE_FIRST_OPEN_KEY),
              std::to_string(KVSDKTime::UnixMsToTicks(pubtest::kJan14_2024 - 2 * 86400000LL)));
    Minute();
    runtime_->SendApplicationQuit();  // the minute counter itself is flushed with the next durable write
    Step(0.0f);
    Restart();
    KVSDKTime* again = Clock();
    // The 7 saved minutes plus the one played before the restart.
    EXPECT_EQ(again->CountMinutes(), 8);
    EXPECT_EQ(again->PreciseFirstOpenUtc(), pubtest::kJan14_2024 - 2 * 86400000LL);
    EXPECT_EQ(again->LivingDays(), 3);
}

TEST_F(KVSDKTimeTest, ASecondClockRemovesItself) {
    KVSDKTime::Instance();
    engine::GameObject* other = engine::GameObject::Create("Other");
    // The clock made by Instance() already exists, so this second component gives way and takes
    // its whole object with it.
    other->AddComponent<KVSDKTime>();
    Step();
    EXPECT_TRUE(log_.Contains("has instance destory KVSDKTime", engine::LogType::Warning));
    EXPECT_EQ(engine::GameObject::Find("Other"), nullptr);
}

}  // namespace
