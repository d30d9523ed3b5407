// The shipped 3D content: every template the world, facility, building and panel views load, for every scene
// theme of the map table, has the children and components those views look up. A failure names the
// template and the path that is missing.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "construction/BuildingUnlockedItem.h"
#include "construction/ConstructionViewRegistration.h"
#include "construction/RefBuildingData.h"
#include "construction/RefBuildingItemData.h"
#include "construction/RefMap.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Resources.h"
#include "engine/render/Material.h"
#include "framework/LocalAssetMgr.h"
#include "framework/RefDataMgr.h"
#include "tests/support/KernelFixture.h"

namespace {

using engine::GameObjectTemplate;
using engine::JsonValue;

// Loads the shipped templates as JSON trees and checks nodes and component names in them without
// building any objects. Most paths are put together from table rows, enum names and a theme suffix
// such as "_w2", so a new row widens the check by itself. Load, Child and Needs record a failure
// and carry on, which lets one run list many gaps. The last test works the other way round: it
// starts from the files on disk and looks up the components they name.
const std::vector<std::string> kMaterials = {"Alloy",      "Chip",   "EnergyBar",    "AlloyParts",
                                             "AlloyPlate", "AlloyS", "PackagedChip", "SmartChip"};
// Child names below the inner core platform node; each is checked as a complete lift.
const std::vector<std::string> kPoints = {"AlloyPoint", "ChipPoint", "EnergyBarPoint"};
// Child names below "Point" in a world, where only the place and its PointProxy are checked. The
// models put there have a test of their own.
const std::vector<std::string> kPlaced = {"PressingMachine", "PunchingMachine",  "FortifyMachine",
                                          "Portal",          "PackagingMachine", "UpdaterMachine"};

class WorldContentTest : public KernelFixture {
protected:
    // The component types are registered for the registry lookup in the last test. The tables are
    // cleared before loading, so rows left by an earlier test cannot mix with these.
    WorldContentTest() {
        RegisterConstructionViewComponents();
        RefDataMgr::ClearAll();
        RefDataMgr::Instance().InitBasic();
    }
    // The tables are static and outlive the fixture, so they are emptied again for whichever test
    // runs next.
    ~WorldContentTest() override { RefDataMgr::ClearAll(); }

    // Takes the path below "Prefab/" without an extension. A missing template is a non-fatal
    // failure and comes back as null, which Child and Needs accept.
    const GameObjectTemplate* Load(const std::string& path) {
        const GameObjectTemplate* t = engine::Resources::Load<GameObjectTemplate>("Prefab/" + path);
        EXPECT_NE(t, nullptr) << "no template Prefab/" << path;
        return t;
    }

    // The node at `path` of template `name`, or a failure naming both.
    const JsonValue* Child(const GameObjectTemplate* t, const std::string& name, const std::string& path) {
        // Load has already reported a null template, so no second failure is added for each path
        // below it.
        if (t == nullptr) return nullptr;
        const JsonValue* node = t->FindChild(path);
        EXPECT_NE(node, nullptr) << name << ": no child \"" << path << "\"";
        return node;
    }
    // Looks at this node alone, not at its children. A null node or one without a component list
    // counts as not having the component.
    static bool Has(const JsonValue* node, const std::string& type) {
        if (node == nullptr) return false;
        auto comps = node->find("components");
        if (comps == node->end()) return false;
        for (const auto& c : *comps) {
            if (c.value("type", std::string()) == type) return true;
        }
        return false;
    }
    // With no components given, only the existence of the node is checked. A missing node is
    // reported once by Child and its components are then skipped; otherwise each missing component
    // gets its own failure.
    void Needs(const GameObjectTemplate* t, const std::string& name, const std::string& path,
               std::initializer_list<const char*> components = {}) {
        const JsonValue* node = Child(t, name, path);
        if (node == nullptr) return;
        for (const char* c : components)
            EXPECT_TRUE(Has(node, c)) << name << ": \"" << path << "\" has no " << c;
    }
    // Direct children only. The pointers lead into the template's own JSON, so they are good only
    // while that template stays loaded. A null node gives an empty list, which makes the count
    // checks fail instead of crash.
    static std::vector<const JsonValue*> Children(const JsonValue* node) {
        std::vector<const JsonValue*> out;
        if (node == nullptr) return out;
        auto kids = node->find("children");
        if (kids == node->end()) return out;
        // The loop must bind by reference: the address of a copy would dangle after each pass.
        for (const auto& k : *kids)
            out.push_back(&k);
        return out;
    }
    // Needs a non-null node; a node without a name gives an empty string.
    static std::string Name(const JsonValue* node) { return node->value("name", std::string()); }
    // Some node of the tree (the root included) carries the component.
    static bool AnyHas(const JsonValue* node, const std::string& type) {
        // Null is harmless here, since Has answers false and Children gives nothing to walk. The
        // search goes depth first and stops at the first hit.
        if (Has(node, type)) return true;
        for (const JsonValue* k : Children(node)) {
            if (AnyHas(k, type)) return true;
        }
        return false;
    }
    // Also serves as the highest theme id when building rows are filtered, which holds as long as
    // the ids run from 1 without gaps.
    static int32_t Themes() { return static_cast<int32_t>(RefMap::cacheMap.size()); }
};

TEST_F(WorldContentTest, EveryThemeHasItsWorldWithThePointsLiftsAndPlacesTheViewsLookUp) {
    // Fatal, because with an empty table the loop below would check nothing and still pass.
    ASSERT_GE(Themes(), 3);
    for (const auto& [id, row] : RefMap::cacheMap) {
        SCOPED_TRACE("theme " + std::to_string(id));
        // For example id 2 with the map name "Factory_2_1" gives "World_2/Factory_2_1", loaded
        // from "Prefab/World_2/Factory_2_1".
        const std::string name = "World_" + std::to_string(id) + "/" + row->MapName;
        const GameObjectTemplate* world = Load(name);
        // The doubled name is meant: the platform sits inside a parent of the same name, and the
        // lifts hang below the inner one.
        Needs(world, name, "Core platform/Core platform", {"MeshFilter", "MeshRenderer"});
        Needs(world, name, "Core platform/Core platform/Gold statue");
        Needs(world, name, "研究船落点");
        for (const std::string& place : kPlaced)
            Needs(world, name, "Point/" + place, {"PointProxy"});
        for (const std::string& point : kPoints) {
            const std::string lift = "Core platform/Core platform/" + point;
            // The empty entry checks the point node itself; the others are appended to its path.
            for (const char* path : {"", "/Transparent", "/MidPos", "/UIPos", "/SchedulePos", "/Quantity",
                                     "/LostContact", "/Model/Space_lift"})
                Needs(world, name, lift + path);
            Needs(world, name, lift + "/Model", {"MeshRenderer"});
            Needs(world, name, lift + "/Quantity/Canvas", {"Canvas"});
            Needs(world, name, lift + "/Quantity/Canvas/title", {"Text"});
            // A missing Storage node counts as 0 children, so it fails here too, after Child has
            // named the path.
            EXPECT_GE(Children(Child(world, name, lift + "/Model/Storage")).size(), 5u)
                << name << ": \"" << lift << "/Model/Storage\" needs at least 5 stock positions";
            EXPECT_GE(Children(Child(world, name, lift + "/Model/Space_lift/Storage")).size(), 1u)
                << name << ": \"" << lift << "/Model/Space_lift/Storage\" needs a load position";
            // Effects are found by a part of their name, so numbered copies count as well. They
            // must be direct children of the lift and carry the ParticleSystem themselves: a plain
            // group node called "Flame" with the particles below it would not count.
            int32_t flames = 0, sparks = 0;
            for (const JsonValue* k : Children(Child(world, name, lift + "/Model/Space_lift"))) {
                const std::string n = Name(k);
                if (n.find("Flame") != std::string::npos && Has(k, "ParticleSystem")) ++flames;
                if (n.find("Sparks") != std::string::npos && Has(k, "ParticleSystem")) ++sparks;
            }
            EXPECT_GE(flames, 4) << name << ": \"" << lift << "/Model/Space_lift\" needs four flames";
            EXPECT_GE(sparks, 1) << name << ": \"" << lift << "/Model/Space_lift\" has no sparks";
        }
        // Each material needs a model and an icon for the theme: for theme 2, "Alloy" asks for the
        // template "World_2/Mat/Alloy_w2" and the sprite "Alloy_w2".
        for (const std::string& mat : kMaterials) {
            const std::string model =
                "World_" + std::to_string(id) + "/Mat/" + mat + "_w" + std::to_string(id);
            // The renderer may sit on any node of the model, unlike the lift's Model node above,
            // which must carry its own.
            EXPECT_TRUE(AnyHas(Child(Load(model), model, ""), "MeshRenderer")) << model << " shows nothing";
            EXPECT_NE(LocalAssetMgr::Instance().Load_UISprite(mat + "_w" + std::to_string(id)), nullptr)
                << "no icon " << mat << "_w" << id;
        }
    }
}

TEST_F(WorldContentTest, EveryMachineAndPortalStepHasItsModelParts) {
    for (const std::string& type :
         {std::string("PressingMachine"), std::string("PunchingMachine"), std::string("FortifyMachine"),
          std::string("PackagingMachine"), std::string("UpdaterMachine")}) {
        const bool packaging = type == "PackagingMachine";
        // The two machines that also need the Arcss effect; the other three are not checked for
        // it.
        const bool chip = packaging || type == "UpdaterMachine";
        // Every step has a template of its own, "PressingMachine_1" to "PressingMachine_4", so
        // five machines make 20 templates here.
        for (int32_t step = 1; step <= 4; ++step) {
            const std::string name = "Facility/" + type + "_" + std::to_string(step);
            const GameObjectTemplate* t = Load(name);
            Needs(t, name, "Model", {"MeshFilter", "MeshRenderer", "Animator"});
            Needs(t, name, "Transparent/Model", {"MeshFilter"});
            // The packaging machine has two numbered crushers and no plain "Crusher"; the other
            // machines have just the plain one.
            const std::vector<std::string> crushers = packaging
                                                          ? std::vector<std::string>{"Crusher_1", "Crusher_2"}
                                                          : std::vector<std::string>{"Crusher"};
            // Each crusher is needed twice, in the solid model and at the same place in the
            // transparent copy.
            for (const std::string& crusher : crushers) {
                Needs(t, name, std::string("Model/") + crusher, {"MeshFilter"});
                Needs(t, name, std::string("Transparent/Model/") + crusher, {"MeshFilter"});
            }
            // The doubled letter in "Sparkss", as in "Arcss" below, belongs to the node names in
            // the templates and has to match them exactly.
            for (const char* fx : {"Model/Sparkss", "Model/SmokeDark", "Model/HealOnce"})
                Needs(t, name, fx, {"ParticleSystem"});
            if (chip) Needs(t, name, "Model/Arcss", {"ParticleSystem"});
            for (const char* path : {"Model/Storage", "MidPos", "UIPos", "SchedulePos"})
                Needs(t, name, path);
            // The empty path asks for the root, because the two anchors may sit anywhere in the
            // tree.
            const JsonValue* root = Child(t, name, "");
            EXPECT_TRUE(AnyHas(root, "RawMatProxy")) << name << ": no raw-material anchor";
            EXPECT_TRUE(AnyHas(root, "ProMatProxy")) << name << ": no product anchor";
            // The work animation reads "Progress".
            if (const JsonValue* model = Child(t, name, "Model")) {
                bool progress = false;
                for (const auto& c : (*model)["components"]) {
                    // Other components and animators without a controller are passed over, so
                    // "controller" is read only where it exists. One matching parameter in one
                    // animator is enough.
                    if (c.value("type", std::string()) != "Animator" || !c.contains("controller")) continue;
                    for (const auto& p : c["controller"]["parameters"])
                        progress = progress || p.value("name", std::string()) == "Progress";
                }
                EXPECT_TRUE(progress) << name << ": the work animator has no \"Progress\"";
            }
        }
    }
    // Portals have their own loop because they share few parts with the machines: no animator,
    // crusher or material anchors are asked for, but the start and end positions are.
    for (int32_t step = 1; step <= 4; ++step) {
        const std::string name = "Facility/Portal_" + std::to_string(step);
        const GameObjectTemplate* t = Load(name);
        Needs(t, name, "Model", {"MeshFilter"});
        Needs(t, name, "Transparent/Model", {"MeshFilter"});
        Needs(t, name, "Model/Portal", {"ParticleSystem"});
        Needs(t, name, "Model/SmokeDark", {"ParticleSystem"});
        for (const char* path :
             {"Model/PortalPosStart", "Model/PortalPosEnd", "MidPos", "UIPos", "SchedulePos"})
            Needs(t, name, path);
    }
}

TEST_F(WorldContentTest, EveryBuildingPartOfEveryThemeHasAsManyPiecesAsBuildUpSteps) {
    std::set<std::string> extra;
    for (const auto& [index, row] : RefBuildingData::cacheMap) {
        // One row marked extra takes its whole building type out of the check, so the set must be
        // complete before the item rows are read.
        if (row->IsExtra) extra.insert(std::string(EnumName(row->BuildingType)));
    }
    std::set<std::string> buildings;
    int32_t parts = 0;
    for (const auto& [index, row] : RefBuildingItemData::cacheMap) {
        const std::string type(EnumName(row->BuildingType));
        // With three themes, a row for world 4 is skipped: no content with the suffix "_w4" is
        // expected.
        if (extra.contains(type) || row->WorldID > Themes()) continue;
        const std::string theme = "_w" + std::to_string(row->WorldID);
        const std::string building = "Space/" + type + theme;
        const GameObjectTemplate* b = Load(building);
        Needs(b, building, "point");
        const std::string part(EnumName(row->BuildingUnlockedItem));
        // The anchor is the part name without the building name in front: for building
        // "RestRoom_1", a part "RestRoom_1_Floor" leaves "_Floor". The characters are cut by
        // length and not compared, so part names have to begin with their building's name.
        std::string anchor = part.substr(type.size());
        // Removes every underscore and not just the leading one: "_Floor" becomes "Floor", and
        // "_Wall_2" would become "Wall2".
        std::erase(anchor, '_');
        Needs(b, building, anchor);
        // Several parts share one building, and the set keeps its path once, while `parts` counts
        // every row.
        buildings.insert(building);
        ++parts;

        const std::string partPath = "Space/" + part + theme;
        const GameObjectTemplate* p = Load(partPath);
        // The direct children of a part's root are its markers. Their number must equal
        // BuildCount, so adding a build step means adding a marker as well.
        const std::vector<const JsonValue*> markers = Children(Child(p, partPath, ""));
        EXPECT_EQ(static_cast<int32_t>(markers.size()), row->BuildCount)
            << partPath << ": one marker per step";
        for (const JsonValue* marker : markers) {
            // The marker's name is what leads to the piece: a renamed marker asks for another
            // template.
            const std::string piecePath = "Space/" + Name(marker) + theme;
            const GameObjectTemplate* piece = Load(piecePath);
            const JsonValue* root = Child(piece, piecePath, "");
            if (root == nullptr) continue;
            EXPECT_EQ(root->value("tag", std::string()), "BuildingItem") << piecePath;
            // A floor must carry its renderer on the root itself, while for other kinds it may be
            // on any node.
            switch (row->BuildViewCompType) {
                case BuildViewCompType::Ground:
                    EXPECT_TRUE(Has(root, "MeshRenderer")) << piecePath << ": a floor shows its own renderer";
                    EXPECT_TRUE(Has(root, "GraphUpdateArea")) << piecePath << ": a floor marks its ground";
                    break;
                case BuildViewCompType::Wall:
                case BuildViewCompType::WallGround:
                    EXPECT_TRUE(AnyHas(root, "BoxCollider")) << piecePath << ": a wall needs colliders";
                    // Walls need colliders and something to show, so they go on into the general
                    // renderer check.
                    [[fallthrough]];
                default:
                    EXPECT_TRUE(AnyHas(root, "MeshRenderer")) << piecePath << " shows nothing";
                    break;
            }
        }
    }
    // Guards against a loop that passes because the tables were empty or nearly all rows were
    // filtered out.
    EXPECT_GT(parts, 250);
    // The paths contain the theme suffix, so each building counts once per theme: 14 buildings in
    // three themes make 42.
    EXPECT_EQ(buildings.size(), 14u * static_cast<size_t>(Themes()));
    // Theme 1 replaces finished rooms, walls and towers by merged models.
    for (const char* merged :
         {"Cloister_Floor", "WorkRoom_Floor", "ResearchRoom_Floor", "RestRoom_1_Floor", "RestRoom_2_Floor",
          "RestRoom_3_Floor", "GrowRoom_1_Floor", "GrowRoom_2_Floor", "Cloister_Wall", "WorkRoom_Wall",
          "RestRoom_1_Wall", "RestRoom_2_Wall", "RestRoom_3_Wall", "GrowRoom_1_Wall", "GrowRoom_2_Wall",
          "ResearchRoom_Wall", "Ring_support_Base", "CommsTower_Transmitter", "EnergyCenter_EnergyTop"}) {
        // Gives for example "Merge/Cloister_Floor_Merge_w1". The list is written out by hand, so a
        // further merged model has to be added to it.
        const std::string name = std::string("Merge/") + merged + "_Merge_w1";
        EXPECT_TRUE(AnyHas(Child(Load(name), name, ""), "MeshRenderer")) << name;
        EXPECT_TRUE(AnyHas(Child(Load(name), name, ""), "ParticleSystem")) << name;
    }
}

TEST_F(WorldContentTest, TheBuildPanelAndTheMaterialsAreThere) {
    const std::string name = "UI/BuildUI";
    const GameObjectTemplate* t = Load(name);
    // The canvas must be on the root of the panel; the paths below are relative to that root.
    Needs(t, name, "", {"Canvas"});
    Needs(t, name, "content");
    Needs(t, name, "content/layout", {"ContentSizeFitter", "VerticalLayoutGroup"});
    Needs(t, name, "content/layout/bg/fill", {"Image"});
    Needs(t, name, "content/layout/ResItem/img", {"Image"});
    Needs(t, name, "content/layout/ResItem/Text", {"Text"});
    Needs(t, name, "content/Boost", {"EventTrigger"});
    Needs(t, name, "schedule");
    // A second fill image, separate from the one in content/layout/bg; both have to exist.
    Needs(t, name, "schedule/fill", {"Image"});
    // Materials are not templates, so they are loaded through the asset manager and not through
    // Load.
    for (const char* material : {"UpGrade", "SkyBox_01", "SkyBox_02"})
        EXPECT_NE(LocalAssetMgr::Instance().Load_Material(material), nullptr) << "Material/" << material;
}

TEST_F(WorldContentTest, EveryComponentTheContentNamesIsKnown) {
    // Reads the source tree directly, so templates that no other test asks for are covered too.
    const std::filesystem::path prefab = std::filesystem::path(GAME_SOURCE_ROOT) / "resources" / "Prefab";
    int32_t files = 0;
    // A fixed list: the folder of a further theme has to be added here, although the table-driven
    // tests pick up new themes by themselves. A folder that does not exist makes the iterator
    // throw, which fails the test.
    for (const char* folder : {"World_1", "World_2", "World_3", "Facility", "Space", "Merge", "UI"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(prefab / folder)) {
            if (entry.path().extension() != ".json") continue;
            // Turns a file such as "World_2/Factory_2_1.json" below Prefab into
            // "World_2/Factory_2_1", the form Load expects.
            const std::string rel =
                std::filesystem::relative(entry.path(), prefab).replace_extension().string();
            const GameObjectTemplate* t = Load(rel);
            if (t == nullptr) continue;
            ++files;
            // A std::function, because the lambda has to call itself by name. It captures by
            // reference, which is fine as it runs only within this pass of the loop.
            std::function<void(const JsonValue&, const std::string&)> walk = [&](const JsonValue& n,
                                                                                 const std::string& path) {
                if (auto comps = n.find("components"); comps != n.end()) {
                    for (const auto& c : *comps) {
                        const std::string type = c.value("type", std::string());
                        EXPECT_NE(engine::ComponentRegistry::Find(type), nullptr)
                            << rel << ": \"" << path << "\" names the unknown component " << type;
                    }
                }
                if (auto kids = n.find("children"); kids != n.end()) {
                    // Builds the path for the failure message; the root has the empty path, so its
                    // children start without a slash.
                    for (const auto& k : *kids)
                        walk(k, path.empty() ? Name(&k) : path + "/" + Name(&k));
                }
            };
            walk(t->json(), "");
        }
    }
    // Counts only templates that loaded, so a wrong root or mostly unread files cannot pass as a
    // clean run.
    EXPECT_GT(files, 1000);
}

}  // namespace
