/*
 * Exercises the asset loading, editor file and table text paths of one shared manager against a
 * throwaway folder tree. The fixture writes small JSON templates, points the engine's resource
 * root at them, and puts the old root back afterwards. Tests then ask the manager for assets by
 * short name and judge the result by pointer identity and by the error lines that land in the
 * fixture's log. The last test feeds the manager a text source instead of files and follows a
 * table load routine frame by frame. Manager, resource root and tables outlive a test, so what is
 * changed there has to be undone.
 */
#include "framework/LocalAssetMgr.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <unistd.h>

#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "framework/CoDelegator.h"
#include "framework/RefDataMgr.h"
#include "framework/RefUnits.h"
#include "framework/Util.h"
#include "tests/support/KernelFixture.h"

namespace {

namespace fs = std::filesystem;

// A shipped-files root of its own, with one template in each template folder.
class LocalAssetMgrTest : public KernelFixture {
protected:
    void SetUp() override {
        // Process id and test name together give each running test its own folder, so parallel
        // runs do not delete each other's files.
        root = fs::temp_directory_path() / ("assets-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        Write("resources/Prefab/Fighter/Alien.json", R"({"name": "Alien"})");
        Write("resources/ui/Win_Settings.json", R"({"name": "Win_Settings"})");
        Write("resources/ui/Prefab/BtnClose.json", R"({"name": "BtnClose"})");
        // The old root must be read before SetRoot replaces it, because TearDown has no other way
        // to restore it.
        oldRoot = engine::Resources::root();
        engine::Resources::SetRoot(root.string());
    }
    void TearDown() override {
        engine::Resources::SetRoot(oldRoot);
        // With an error code, remove_all reports a failed delete through ec instead of throwing
        // out of the teardown.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        // An ofstream does not create missing folders, so the parent path comes first. The stream
        // below is a temporary: it closes at the end of its statement, and the text is on disk
        // before the next load.
        fs::create_directories((root / relative).parent_path());
        std::ofstream(root / relative) << text;
    }
    fs::path root;
    std::string oldRoot;
};

TEST_F(LocalAssetMgrTest, TemplatesComeFromTheirFoldersAndMissesLogTheFullPath) {
    auto& mgr = LocalAssetMgr::Instance();
    using Loader = std::function<engine::GameObjectTemplate*(const std::string&)>;
    struct Case {
        Loader load;
        std::string found;
        std::string missing;
        std::string failure;
    };
    // The short names show what each loader adds. Load_Prefab reads below Prefab, Load_UI turns
    // "Settings" into ui/Win_Settings, and Load_UIPrefab reads below ui/Prefab. The failure text
    // carries that full path, so "Shop" is reported as ui/Win_Shop.
    const Case cases[] = {
        {[&](const std::string& n) { return mgr.Load_Prefab(n); }, "Fighter/Alien", "Fighter/Ufo",
         "Failed Load_UIPrefab from Prefab/Fighter/Ufo"},
        {[&](const std::string& n) { return mgr.Load_UI(n); }, "Settings", "Shop",
         "Failed UIPrb_Local from ui/Win_Shop"},
        {[&](const std::string& n) { return mgr.Load_UIPrefab(n); }, "BtnClose", "Mask",
         "Failed Load_UIPrefab from ui/Prefab/Mask"},
    };
    for (const Case& c : cases) {
        engine::GameObjectTemplate* found = c.load(c.found);
        ASSERT_NE(found, nullptr) << c.found;
        // A second load has to give the same pointer, not another copy of the template.
        EXPECT_EQ(c.load(c.found), found);
        EXPECT_EQ(c.load(c.missing), nullptr);
        EXPECT_TRUE(log.Contains(c.failure, engine::LogType::Error)) << c.failure;
    }
    // A template asked for as another kind is no template.
    EXPECT_EQ(mgr.Load_Asset<engine::GameObjectTemplate>("Prefab/Fighter", "Alien"),
              cases[0].load("Fighter/Alien"));
    EXPECT_EQ(mgr.Load_Music("Fighter/Alien"), nullptr);
    EXPECT_TRUE(log.Contains("Failed Load_Music from Sound/Fighter/Alien", engine::LogType::Error));
}

TEST_F(LocalAssetMgrTest, SpritesComeFromTheAtlasThenTheFoldersAndAreRemembered) {
    engine::RegisterRenderModule();
    engine::PngImage pixel;
    pixel.width = pixel.height = 1;
    pixel.rgba = {255, 255, 255, 255};
    // The atlas lists btn_close alone, so planet_mars can be found only through its loose PNG
    // file.
    Write("resources/Atlas/UI.json", R"({"sprites": [{"name": "btn_close", "rect": [0, 0, 8, 8]}]})");
    Write("resources/Atlas/UI/Planet/planet_mars.png", engine::PngImage::Encode(pixel));
    Write("resources/Material/Sky_w1.json", R"({"shader": "Skybox/6 Sided"})");
    auto& mgr = LocalAssetMgr::Instance();

    engine::Sprite* close = mgr.Load_UISprite("btn_close");
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(mgr.Load_UISprite("btn_close"), close);
    engine::Sprite* mars = mgr.Load_UISprite("planet_mars");  // only in the seventh folder
    ASSERT_NE(mars, nullptr);
    // One entry for each sprite found; the repeated btn_close request added none.
    EXPECT_EQ(mgr.spriteCache.size(), 2u);
    // The cache answers even when the files are gone.
    fs::remove(root / "resources/Atlas/UI/Planet/planet_mars.png");
    EXPECT_EQ(mgr.Load_UISprite("planet_mars"), mars);

    EXPECT_EQ(mgr.Load_UISprite("nowhere"), nullptr);
    EXPECT_EQ(mgr.Load_UISprite("nowhere"), nullptr);
    // A miss is not remembered: both requests search again and both log, hence two errors.
    EXPECT_EQ(log.Count("Load_UISprite: sprite = nowhere, failed!", engine::LogType::Error), 2u);
    EXPECT_EQ(log.CountOf(engine::LogType::Warning), 0u);  // the folder search asks only where files are

    EXPECT_NE(mgr.Load_Material("Sky_w1"), nullptr);
    EXPECT_EQ(mgr.Load_Material("Sky_w9"), nullptr);
    EXPECT_TRUE(log.Contains("Failed Load_Material from Material/Sky_w9", engine::LogType::Error));
}

TEST_F(LocalAssetMgrTest, SetSpriteClearsTheImageForAMissingSprite) {
    engine::RegisterRenderModule();
    Write("resources/Atlas/UI.json", R"({"sprites": [{"name": "icon_gold", "rect": [0, 0, 8, 8]}]})");
    engine::GameObject* go = engine::GameObject::Create("Icon");
    auto* image = go->AddComponent<engine::Image>();
    Util::SetSprite(image, "icon_gold");
    EXPECT_EQ(image->sprite(), "icon_gold");
    Util::SetSprite(image, "icon_gone");
    // The earlier icon_gold must not stay visible when the new name is unknown, so the name is
    // emptied and the miss is logged.
    EXPECT_EQ(image->sprite(), "");
    EXPECT_TRUE(log.Contains("Sprite is null icon_gone", engine::LogType::Error));
    Util::SetSprite(nullptr, "icon_gold");  // no image: nothing
}

TEST_F(LocalAssetMgrTest, EditorFilesWorkWithEitherSlash) {
    auto& mgr = LocalAssetMgr::Instance();
    mgr.EditorFilePath = (root / "StreamingAssets/Editor").string();
    mgr.Init();
    // Init rewrites the forward slashes of the path set above, and the calls below must still
    // reach their files through the rewritten form.
    EXPECT_EQ(mgr.EditorFilePath.find('/'), std::string::npos);
    ASSERT_TRUE(mgr.CreateOrOpenFile("level_1", "a\tb"));
    // The explicit length makes a four-byte string: 0x89, P, N, G. It is no complete picture,
    // which is enough here because only the file's name is looked at later.
    ASSERT_TRUE(mgr.CreatPng("shot", std::string("\x89PNG", 4)));
    EXPECT_EQ(mgr.LoadFile("level_1"), "a\tb");
    // The caller passes "level_1" without an ending; the listing shows that .dp was added, and the
    // file names come back without their folder.
    EXPECT_EQ(mgr.GetAllDP(), std::vector<std::string>{"level_1.dp"});
    EXPECT_EQ(mgr.GetAllPng(), std::vector<std::string>{"shot.png"});
    EXPECT_FALSE(mgr.LoadFile("nothing").has_value());
    EXPECT_TRUE(log.Contains("LoadFile failed", engine::LogType::Error));
}

// The routine form of a table load waits on the host until every load in flight has finished.
TEST_F(LocalAssetMgrTest, RoutineLoadEndsOnceNoLoadIsPending) {
    RefDataMgr::ClearAll();
    // Stands in for a load in flight, so the routine cannot finish although its own table is
    // ready.
    RefDataMgr::pendings = 1;  // another table still loading
    LocalAssetMgr::Instance().SetTextSource([](const std::string& path) -> std::optional<std::string> {
        if (path != "refdata/units") return std::nullopt;
        return std::string("units\nUnitsID\tPart\n0\tK\n1\tM\n");
    });
    engine::RoutineHandle handle = CoDelegator::StartRoutine(RefDataMgr::Co_LoadGeneric(RefUnits::cacheMap));
    // The rows are in the map as soon as StartRoutine returns. Of the four text lines, the first
    // two are the table name and the column names, which leaves units 0 and 1.
    EXPECT_EQ(RefUnits::cacheMap.Count(), 2u);
    runtime->StepFrames(3, 0.02f);
    EXPECT_TRUE(handle.isRunning());
    RefDataMgr::pendings = 0;
    runtime->Step(0.02f);
    EXPECT_TRUE(handle.isDone());
    EXPECT_FALSE(log.Contains("LoadTable:<units> start"));
    // The source and the static table would otherwise be seen by whichever test runs next in this
    // process.
    LocalAssetMgr::Instance().ResetTextSource();
    RefDataMgr::ClearAll();
}

}  // namespace
