/*
 * Checks the way from tab-separated text to typed rows. LoadTableByText splits the text into rows
 * keyed by their raw first cell, and LoadByTable turns these into objects of a row class and files
 * them by converted key in its static cacheMap. Bad input shows up in two places, the values that
 * land in the row and the messages a LogCapture collects, so many tests check both. The maps
 * outlive a test, which is why they are cleared before loading.
 */
#include <gtest/gtest.h>

#include "construction/RefBuildingData.h"
#include "construction/RefBuildingItemData.h"
#include "construction/RefFacilityData.h"
#include "construction/RefMap.h"
#include "engine/core/Log.h"
#include "framework/D2TableMgr.h"
#include "framework/LocalAssetMgr.h"
#include "framework/RefDataMgr.h"
#include "research/RefResearcherDialogue.h"
#include "research/RefResearcherProfile.h"
#include "research/RefUpgrade.h"

namespace {

using engine::LogCapture;
using engine::LogType;

// A small table class with one column of each reader, for the reader rules.
ENGINE_ENUM(Shade, None = 0, Light = 1, Dark = 2)

}  // namespace

class RefProbe : public RefBase {
    REF_ROW_CLASS(RefProbe, int32_t)

public:
    std::string GetFirstKeyName() const override { return "Id"; }
    void LoadByLine(const TableRow& value, int32_t line) override {
        // The readers below take only a column name, so the base must be given the row and its
        // line number first.
        RefBase::LoadByLine(value, line);
        Id = GetInt("Id");
        Count = GetInt("Count");
        Rate = GetFloat("Rate");
        Flag = GetBool("Flag");
        Name = GetString("Name");
        Tone = GetEnum<Shade>("Tone");
        Tones = GetList<Shade>("Tones");
        Numbers = GetList<int32_t>("Numbers");
    }
    int32_t Id = 0;
    // These starting values differ from what the readers give for an empty cell (0, 0, false,
    // empty text, None), so a field that was never read would stand out.
    int32_t Count = -1;
    float Rate = -1;
    bool Flag = true;
    std::string Name = "unset";
    Shade Tone = Shade::Dark;
    std::vector<Shade> Tones;
    std::vector<int32_t> Numbers;
};
OrderedDictionary<int32_t, RefProbe> RefProbe::cacheMap;

namespace {

constexpr const char* kProbeHeader = "probe table\nId\tCount\tRate\tFlag\tName\tTone\tTones\tNumbers\n";

// Replaces whatever an earlier call left in the map, so a test finds only the rows of its own
// text.
void LoadProbe(const std::string& text) {
    RefProbe::cacheMap.Clear();
    ParsedTable parsed = D2TableMgr::LoadTableByText("probe", text, 2, 3);
    D2TableMgr::LoadByTable(RefProbe::cacheMap, parsed);
}

TEST(D2TableMgrTest, CrlfAndLfGiveTheSameRows) {
    const std::string lf = "desc\nIndex\tName\n1\tAlpha\n2\tBeta\n";
    const std::string crlf = "desc\r\nIndex\tName\r\n1\tAlpha\r\n2\tBeta\r\n";
    ParsedTable a = D2TableMgr::LoadTableByText("t", lf, 2, 3);
    ParsedTable b = D2TableMgr::LoadTableByText("t", crlf, 2, 3);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ(a.rows[i].second, b.rows[i].second);
    // Name is the last column, right before the line end. A carriage return left in place would
    // spoil both the field name and the cell, as "Beta\r".
    EXPECT_EQ(b.rows[1].second.at("Name"), "Beta");
}

TEST(D2TableMgrTest, BlankLinesAreSkippedButABlankLineStillCountsInMessages) {
    LogCapture capture;
    // Empty lines vanish from the numbering; the line of blanks keeps its number (4), so the lone cell
    // after it is line 5.
    const std::string text = "desc\n\nIndex\tName\n\n1\tAlpha\n   \nlonely\n2\tBeta\n";
    ParsedTable parsed = D2TableMgr::LoadTableByText("t", text, 2, 3);
    // A line with a single cell gives no row, only the error checked below.
    ASSERT_EQ(parsed.size(), 2u);
    EXPECT_EQ(parsed.rows[0].first, "1");
    EXPECT_EQ(parsed.rows[1].first, "2");
    EXPECT_TRUE(capture.Contains("这是一个空行,表:t , 行:5", LogType::Error));
}

TEST(D2TableMgrTest, LookupsFindTheirCellWhateverOrderEachRowReadsIn) {
    // The table remembers where the n-th lookup of a row landed; a row that reads in another order, asks for
    // a column the table lacks or a name given twice must still get its own cells.
    const std::string text = "d\nId\tName\tTone\tName\n1\tA1\tL1\tB1\n2\tA2\tL2\tB2\n3\tA3\tL3\tB3\n";
    ParsedTable parsed = D2TableMgr::LoadTableByText("t", text, 2, 3);
    ASSERT_EQ(parsed.size(), 3u);
    struct Case {
        size_t row;
        std::vector<std::pair<std::string, std::string>> lookups;  // column, expected cell ("-" for none)
    };
    // Name heads columns 2 and 4 and the later one wins, hence B1 and not A1. The order of the
    // cases matters, as they share one table: row 0 reads Id, Tone, Name, row 1 then opens with
    // Tone, row 2 makes six lookups on four columns, and row 0 returns with Name first.
    const Case cases[] = {
        {0, {{"Id", "1"}, {"Tone", "L1"}, {"Name", "B1"}}},
        {1, {{"Tone", "L2"}, {"Id", "2"}, {"Missing", "-"}, {"Name", "B2"}}},
        {2, {{"Id", "3"}, {"Missing", "-"}, {"Tone", "L3"}, {"Name", "B3"}, {"Id", "3"}, {"Tone", "L3"}}},
        {0, {{"Name", "B1"}, {"Id", "1"}}},  // a row read again
    };
    for (const Case& c : cases) {
        const TableRow& row = parsed.rows[c.row].second;
        for (const auto& [column, expected] : c.lookups) {
            SCOPED_TRACE("row " + std::to_string(c.row) + " column " + column);
            const std::string_view* cell = row.Find(column);
            if (expected == "-") {
                EXPECT_EQ(cell, nullptr);
            } else {
                ASSERT_NE(cell, nullptr);
                EXPECT_EQ(*cell, expected);
            }
        }
    }
}

TEST(D2TableMgrTest, TwoLineTextLoadsEmptyAndReportsZeroRows) {
    LogCapture capture;
    RefMap::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefMap::cacheMap,
                            D2TableMgr::LoadTableByText("map", "desc\nIndex\tMapName", 2, 3));
    EXPECT_EQ(RefMap::cacheMap.Count(), 0u);
    // A table without data lines is a normal outcome: the closing message is a plain log entry
    // with a count of 0.
    EXPECT_TRUE(capture.Contains("LoadTable:<map> end !!! cnt:0", LogType::Log));
}

TEST(D2TableMgrTest, MissingFieldLineEndsParsing) {
    LogCapture capture;
    ParsedTable parsed = D2TableMgr::LoadTableByText("t", "desc\n   \n1\tAlpha\n", 2, 3);
    EXPECT_TRUE(parsed.empty());
    EXPECT_TRUE(capture.Contains("ParseTable fieldCnt null(fieldLine: 2), name: t", LogType::Error));
}

TEST(D2TableMgrTest, RepeatedFirstCellDropsTheLaterRowButEqualKeysReplace) {
    LogCapture capture;
    // "7" twice: the second is dropped at parsing. " 7" differs as raw text but converts to key 7 and
    // replaces the first row in place; "01" replaces key 1 likewise.
    const std::string text = "d\nIndex\tMapName\n7\tFirst\n1\tOne\n7\tDropped\n 7\tReplaced\n01\tUno\n";
    RefMap::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefMap::cacheMap, D2TableMgr::LoadTableByText("map", text, 2, 3));
    ASSERT_EQ(RefMap::cacheMap.Count(), 2u);
    EXPECT_EQ(RefMap::cacheMap.Find(7)->MapName, "Replaced");
    EXPECT_EQ(RefMap::cacheMap.Find(1)->MapName, "Uno");
    EXPECT_EQ(RefMap::cacheMap.begin()->first, 7);  // the replaced row keeps its place
    EXPECT_EQ(capture.Count("cell:7, line:5"), 1u);
    // Only the row dropped at parsing is reported; the two replacements by equal key are silent.
    EXPECT_EQ(capture.CountOf(LogType::Error), 1u);
}

TEST(D2TableMgrTest, ShortRowTakesEveryReadersDefault) {
    LogCapture capture;
    // The row ends after Id and Count. Its other columns are named in the header, so their cells
    // count as empty and no reader complains, not even the one for Tone.
    LoadProbe(std::string(kProbeHeader) + "5\t3\n");
    const RefProbe* row = RefProbe::cacheMap.Find(5);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Count, 3);
    EXPECT_EQ(row->Rate, 0.0f);
    EXPECT_FALSE(row->Flag);
    EXPECT_EQ(row->Name, "");
    EXPECT_EQ(row->Tone, Shade::None);
    EXPECT_TRUE(row->Tones.empty());
    EXPECT_TRUE(row->Numbers.empty());
    EXPECT_EQ(capture.CountOf(LogType::Error), 0u);
}

TEST(D2TableMgrTest, CellReadersFollowTheirRules) {
    struct Case {
        std::string cells;
        int32_t count;
        float rate;
        bool flag;
        Shade tone;
        size_t errors;
    };
    // The cells are Count, Rate, Flag, Name and Tone, behind a key of 1. Numbers that fail to
    // parse become 0 silently, as do integers out of range: 99999999999 is above the int32_t
    // maximum of 2147483647. A comma between digits is ignored, so "1,234.5" reads as 1234.5.
    // Flags and enumerations ignore case, and a bad one logs one error and takes its default, but
    // the row is kept.
    const std::vector<Case> cases = {
        {"x\t1,234.5\ttrue\tP\tdark", 0, 1234.5f, true, Shade::Dark, 0},
        {"12\t-0.25\t TRUE \tP\t2", 12, -0.25f, true, Shade::Dark, 0},
        {"7\tabc\tFalse\tP\tLIGHT", 7, 0.0f, false, Shade::Light, 0},
        {"7\t1\t1\tP\tlight", 7, 1.0f, false, Shade::Light, 1},    // flag "1" is no flag
        {"7\t1\ttrue\tP\tPurple", 7, 1.0f, true, Shade::None, 1},  // unknown constant
        {"7\t1\ttrue\tP\t9", 7, 1.0f, true, Shade::None, 1},       // undefined number
        {"99999999999\t1e3\ttrue\tP\t", 0, 1000.0f, true, Shade::None, 0},
    };
    for (const auto& c : cases) {
        // A new capture for each case keeps the errors of one from being counted in the next.
        LogCapture capture;
        LoadProbe(std::string(kProbeHeader) + "1\t" + c.cells + "\n");
        const RefProbe* row = RefProbe::cacheMap.Find(1);
        ASSERT_NE(row, nullptr) << c.cells;
        EXPECT_EQ(row->Count, c.count) << c.cells;
        EXPECT_FLOAT_EQ(row->Rate, c.rate) << c.cells;
        EXPECT_EQ(row->Flag, c.flag) << c.cells;
        EXPECT_EQ(row->Tone, c.tone) << c.cells;
        EXPECT_EQ(capture.CountOf(LogType::Error), c.errors) << c.cells;
    }
}

TEST(D2TableMgrTest, FlagErrorNamesTheCell) {
    LogCapture capture;
    LoadProbe(std::string(kProbeHeader) + "1\t0\t0\t1\n");
    // The message names the row class, RefProbe, and not the name "probe" the text was loaded
    // under.
    EXPECT_TRUE(capture.Contains("表\"RefProbe\"：第3行第Flag列数据填写错误: 1", LogType::Error));
}

TEST(D2TableMgrTest, ListsKeepEmptyPiecesAndDefaultABadPiece) {
    LogCapture capture;
    // "dark;;Light;Blue" has four pieces, of which the empty one and the unknown Blue both become
    // None. "4;x;" has three, because the end after the last semicolon counts as an empty piece
    // and gives 0.
    LoadProbe(std::string(kProbeHeader) + "1\t0\t0\tfalse\tn\tnone\tdark;;Light;Blue\t4;x;\n");
    const RefProbe* row = RefProbe::cacheMap.Find(1);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Tones, (std::vector<Shade>{Shade::Dark, Shade::None, Shade::Light, Shade::None}));
    EXPECT_EQ(row->Numbers, (std::vector<int32_t>{4, 0, 0}));
    EXPECT_TRUE(capture.Contains("ParseValue type:Shade, value:Blue, failed:", LogType::Error));
    // Inside a list a bad integer is reported, whereas a single integer cell with the same "x"
    // becomes 0 without a message.
    EXPECT_TRUE(capture.Contains("ParseValue type:Int32, value:x, failed:", LogType::Error));
    // The whole cell is reported as well as the piece that failed.
    EXPECT_TRUE(capture.Contains("第Tones列数据填写错误: dark;;Light;Blue", LogType::Error));
}

TEST(D2TableMgrTest, MissingEnumerationColumnDropsEveryRow) {
    LogCapture capture;
    RefBuildingData::cacheMap.Clear();
    const std::string text = "d\nIndex\tWorldID\tName\n1\t1\tA\n2\t1\tB\n";
    D2TableMgr::LoadByTable(RefBuildingData::cacheMap,
                            D2TableMgr::LoadTableByText("buildingdata", text, 2, 3));
    EXPECT_EQ(RefBuildingData::cacheMap.Count(), 0u);
    EXPECT_EQ(capture.Count("表\"RefBuildingData\"：第3行第BuildingType列数据填写错误: "), 1u);
    EXPECT_EQ(capture.Count("表\"RefBuildingData\"：第4行第BuildingType列数据填写错误: "), 1u);
    EXPECT_TRUE(capture.Contains("buildingdata表第3行解析错误 字段填写错误或是枚举不存在或是存在空行"));
    EXPECT_TRUE(capture.Contains("buildingdata表第4行解析错误 字段填写错误或是枚举不存在或是存在空行"));
}

TEST(D2TableMgrTest, EmptyEnumerationColumnGivesZeroWithoutMessage) {
    LogCapture capture;
    RefBuildingData::cacheMap.Clear();
    // The two tabs after the 4 enclose the empty BuildingType cell. It must keep its place, or the
    // cells behind it would shift; InterMul, the last column, shows that they do not.
    const std::string text =
        "d\nIndex\tBuildingType\tNeedResearchCount\tWorldID\tIsExtra\tIsRoom\tName\tBuildingGrade\t"
        "NeedFacilityMinLevel\tNeedUpgradeMinLevel\tInterMul\n4\t\t2\t1\tfalse\ttrue\tRoom\t1\t0\t0\t1.5\n";
    D2TableMgr::LoadByTable(RefBuildingData::cacheMap,
                            D2TableMgr::LoadTableByText("buildingdata", text, 2, 3));
    ASSERT_EQ(RefBuildingData::cacheMap.Count(), 1u);
    EXPECT_EQ(RefBuildingData::cacheMap.Find(4)->BuildingType, BuildingType::None);
    EXPECT_FLOAT_EQ(RefBuildingData::cacheMap.Find(4)->InterMul, 1.5f);
    EXPECT_EQ(capture.CountOf(LogType::Error), 0u);
}

// The row is kept under key 0 and not dropped. As equal keys replace each other, a second
// unreadable key would take the place of the first.
TEST(D2TableMgrTest, IntegerKeyThatDoesNotParseIsZero) {
    RefMap::cacheMap.Clear();
    D2TableMgr::LoadByTable(RefMap::cacheMap,
                            D2TableMgr::LoadTableByText("map", "d\nIndex\tMapName\nabc\tX\n", 2, 3));
    ASSERT_NE(RefMap::cacheMap.Find(0), nullptr);
    EXPECT_EQ(RefMap::cacheMap.Find(0)->MapName, "X");
}

TEST(D2TableMgrTest, EnumerationKeyIgnoresCaseAndUnknownNameDropsTheRow) {
    LogCapture capture;
    RefUpgrade::cacheMap.Clear();
    const std::string text =
        "d\nIndex\tName\tMaxLevel\tDescription\tIconName\tUpgradeType\n"
        "workerspeed\tSpeed\t10\tD\tI\tWorkerSpeed\n"
        "2\tCapacity\t10\tD\tI\tResearcherSpeed\n"
        "Flying\tNo\t1\tD\tI\tWorkerSpeed\n";
    D2TableMgr::LoadByTable(RefUpgrade::cacheMap, D2TableMgr::LoadTableByText("upgrade", text, 2, 3));
    ASSERT_EQ(RefUpgrade::cacheMap.Count(), 2u);
    EXPECT_EQ(RefUpgrade::cacheMap.Find(UpgradeType::WorkerSpeed)->Name, "Speed");
    // Filed by its key, whatever its own type column says.
    EXPECT_EQ(RefUpgrade::cacheMap.Find(UpgradeType::WorkerCapacity)->Name, "Capacity");
    EXPECT_TRUE(capture.Contains("upgrade表第5行解析错误", LogType::Error));
}

TEST(D2TableMgrTest, MissingResourceLeavesTableEmptyAndStillFinishes) {
    LogCapture capture;
    // An empty optional stands for a resource that cannot be found.
    LocalAssetMgr::Instance().SetTextSource([](const std::string&) { return std::optional<std::string>(); });
    RefDataMgr::ClearAll();
    // The counter is static and shared by all loads, so it is set to a known value before the one
    // under test.
    RefDataMgr::pendings = 0;
    RefDataMgr::LoadGeneric(RefMap::cacheMap);
    // Put back before the checks, so that later tests do not load through the failing source.
    LocalAssetMgr::Instance().ResetTextSource();
    // The failed load must also leave the counter at 0, or whoever waits for it to drop would wait
    // forever.
    EXPECT_EQ(RefDataMgr::pendings, 0);
    EXPECT_TRUE(capture.Contains("LoadTable:<map> start ...", LogType::Log));
    EXPECT_TRUE(capture.Contains("Failed Load_RefData from refdata/map", LogType::Error));
    EXPECT_TRUE(capture.Contains("LoadTable:<map> end !!! cnt:0", LogType::Log));
}

}  // namespace
