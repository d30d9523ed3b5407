// Every sprite the game shows has a picture: the names the templates give their images, the names the UI
// atlas lists, and the names the code builds from table rows (building parts per world, finished
// buildings, facility levels and lifts, visitors, planets, sign-in rewards, upgrades, materials). A name
// without a picture is drawn as a box with its name in it; a name set through the UI sprites that they do
// not know is logged as missing and shows nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "construction/EnumCurrencyType.h"
#include "construction/FacilityType.h"
#include "construction/RefBuildingItemData.h"
#include "construction/RefFacilityData.h"
#include "engine/assets/Resources.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"
#include "engine/store/Json.h"
#include "framework/LocalAssetMgr.h"
#include "framework/RefDataMgr.h"
#include "research/RefUpgrade.h"
#include "screens/RefFighter.h"
#include "screens/RefPlanet.h"
#include "screens/RefSign.h"
#include "tests/support/KernelFixture.h"

namespace {

namespace fs = std::filesystem;

// Made by the demo program itself when it starts.
const std::set<std::string> kMadeAtRunTime = {"ui_demo_badge"};

void CollectSprites(const engine::JsonValue& j, std::set<std::string>& out) {
    if (j.is_object()) {
        for (auto it = j.begin(); it != j.end(); ++it) {
            if (it.key() == "sprite" && it.value().is_string() && !it.value().get<std::string>().empty())
                out.insert(it.value().get<std::string>());
            else
                CollectSprites(it.value(), out);
        }
    } else if (j.is_array()) {
        for (const auto& v : j)
            CollectSprites(v, out);
    }
}

class SpriteArtTest : public KernelFixture {
protected:
    SpriteArtTest() {
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
        engine::RegisterRenderModule();
        engine::Sprite::ResetNamed();
    }
    ~SpriteArtTest() override { RefDataMgr::ClearAll(); }

    static fs::path ResourceDir() { return fs::path(engine::Resources::root()) / "resources"; }

    // The sprite names of every template under resources/ui and resources/Prefab.
    static std::set<std::string> TemplateSprites() {
        std::set<std::string> names;
        for (const char* folder : {"ui", "Prefab"}) {
            for (const auto& e : fs::recursive_directory_iterator(ResourceDir() / folder)) {
                if (!e.is_regular_file() || e.path().extension() != ".json") continue;
                std::ifstream in(e.path());
                std::stringstream text;
                text << in.rdbuf();
                engine::JsonValue j = engine::JsonValue::parse(text.str(), nullptr, false);
                EXPECT_FALSE(j.is_discarded()) << e.path();
                CollectSprites(j, names);
            }
        }
        for (const std::string& n : kMadeAtRunTime)
            names.erase(n);
        return names;
    }

    // The names the code sets from the tables, as the construction and screen code builds them.
    static std::set<std::string> CodeSprites() {
        std::set<std::string> names;
        for (const auto& [index, row] : RefBuildingItemData::cacheMap) {
            names.insert(row->ShowIcon);
            names.insert(row->Icon + "_w" + std::to_string(row->WorldID));
        }
        for (const auto& [index, row] : RefFacilityData::cacheMap) {
            const bool lift = row->FacilityType == FacilityType::AlloyPoint ||
                              row->FacilityType == FacilityType::ChipPoint ||
                              row->FacilityType == FacilityType::EnergyBarPoint;
            for (int32_t k = 1; k <= (lift ? 3 : 4); ++k)
                names.insert("M" + row->Icon + (lift ? "_w" : "_L") + std::to_string(k));
        }
        for (const auto& [index, row] : RefFighter::cacheMap) {
            names.insert(row->Icon);
            names.insert(row->MainIcon);
        }
        for (const auto& [index, row] : RefPlanet::cacheMap)
            names.insert(row->Icon);
        for (const auto& [index, row] : RefSign::cacheMap)
            names.insert(row->Icon);
        for (const auto& [index, row] : RefUpgrade::cacheMap)
            names.insert(row->IconName);
        for (int32_t world = 1; world <= 3; ++world) {
            const std::string w = "_w" + std::to_string(world);
            names.insert("Mateirlas" + w);
            names.insert("Space_" + std::to_string(world));
            for (int32_t mat = 1; mat <= 8; ++mat)
                names.insert(std::string(EnumName(static_cast<EnumCurrencyType>(mat))) + w);
        }
        for (const char* fixed : {"ads06", "money44", "Diamond00"})
            names.insert(fixed);
        return names;
    }

    static std::vector<std::string> WithoutPicture(const std::set<std::string>& names) {
        std::vector<std::string> missing;
        for (const std::string& n : names)
            if (!engine::Sprite::Named(n)->hasPicture()) missing.push_back(n);
        return missing;
    }
};

TEST_F(SpriteArtTest, EveryTemplateAndAtlasSpriteHasAPicture) {
    const std::set<std::string> templates = TemplateSprites();
    EXPECT_TRUE(templates.count("money44") && templates.count("btn_close")) << "the templates were read";
    EXPECT_EQ(WithoutPicture(templates), std::vector<std::string>{});

    engine::SpriteAtlas* atlas = engine::Resources::Load<engine::SpriteAtlas>("Atlas/UI");
    ASSERT_NE(atlas, nullptr);
    const std::vector<std::string> listed = atlas->spriteNames();
    EXPECT_EQ(WithoutPicture({listed.begin(), listed.end()}), std::vector<std::string>{});
    for (const std::string& n : listed)
        EXPECT_TRUE(atlas->GetSprite(n)->hasPicture()) << n << ": the atlas's own sprite is drawn too";
}

TEST_F(SpriteArtTest, EveryNameTheCodeSetsIsAUiSpriteWithAPicture) {
    const std::set<std::string> names = CodeSprites();
    EXPECT_TRUE(names.count("Show_Ring_support") && names.count("MPressingMachine_L4") &&
                names.count("MAlloyPoint_w3") && names.count("Cloister_Frame_w2") &&
                names.count("SmartChip_w3"))
        << "the tables were read";
    std::vector<std::string> unknown;
    for (const std::string& n : names)
        if (LocalAssetMgr::Instance().Load_UISprite(n) == nullptr) unknown.push_back(n);
    EXPECT_EQ(unknown, std::vector<std::string>{}) << "Util::SetSprite would log these and show nothing";
    EXPECT_EQ(WithoutPicture(names), std::vector<std::string>{});
}

TEST_F(SpriteArtTest, PicturesAreSmallReadablePngsWithNamesOfTheirOwn) {
    std::vector<std::string> bad;
    int32_t pictures = 0;
    for (const auto& e : fs::recursive_directory_iterator(ResourceDir() / "Atlas" / "UI")) {
        if (!e.is_regular_file() || e.path().extension() != ".png") continue;
        ++pictures;
        engine::PngImage img;
        std::string error;
        if (!engine::PngImage::ReadFile(e.path().string(), img, &error)) {
            bad.push_back(e.path().filename().string() + ": " + error);
            continue;
        }
        if (img.width > 320 || img.height > 320)
            bad.push_back(e.path().filename().string() + " is too large");
        // A picture that draws nothing at all (the fully clear one for tap catchers aside) is a broken
        // drawing.
        bool anything = false;
        for (int32_t y = 0; y < img.height && !anything; ++y)
            for (int32_t x = 0; x < img.width && !anything; ++x)
                anything = (img.Pixel(x, y) & 0xFF) != 0;
        if (!anything && e.path().stem() != "transparent")
            bad.push_back(e.path().filename().string() + " is empty");
    }
    EXPECT_GT(pictures, 0);
    EXPECT_EQ(bad, std::vector<std::string>{});

    // A sprite is found by its file name anywhere under resources/: a second file of that name would draw
    // or not depending on the folders' order.
    std::set<std::string> seen;
    std::vector<std::string> twice;
    for (const auto& e : fs::recursive_directory_iterator(ResourceDir()))
        if (e.is_regular_file() && e.path().extension() == ".png" &&
            !seen.insert(e.path().stem().string()).second)
            twice.push_back(e.path().string());
    EXPECT_EQ(twice, std::vector<std::string>{});
}

}  // namespace
