/*
 * Covers how materials are shared, instanced, loaded from JSON and carried through templates and
 * copies. The fixture points Resources at a temporary folder, tests write small files there, and
 * Resources::Load reads them back. Identity is the recurring check: a shared material must be the
 * same pointer wherever it is used, while asking a renderer for its own material swaps in a
 * private copy. References to a destroyed material, in a renderer slot or the skybox setting, must
 * read as null.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "engine/render/RenderSettings.h"
#include "engine/store/Json.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class MaterialTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test processes running side by side apart. The old
    // root is read before it is replaced, so TearDown can put it back. Files go in a "resources"
    // folder below the root, and load paths are relative to that folder.
    void SetUp() override {
        RegisterRenderModule();
        dir = fs::temp_directory_path() / ("render_material_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "resources" / "Material");
        fs::create_directories(dir / "resources" / "Prefab");
        previousRoot = Resources::root();
        Resources::SetRoot(dir.string());
    }
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        fs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // before a later Load. It does not create folders: a path outside Material or Prefab would
        // write nothing and report nothing.
        std::ofstream(dir / "resources" / rel) << text;
    }
    MeshRenderer* MakeRenderer(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<MeshFilter>()->SetMesh(Mesh::Primitive(PrimitiveType::Cube));
        return go->AddComponent<MeshRenderer>();
    }

    Runtime rt;
    fs::path dir;
    std::string previousRoot;
};

TEST_F(MaterialTest, SharedMaterialsCompareByIdentityAndInstancesAreOwnCopies) {
    Material highlight("matUp");
    highlight.SetColor(Color(0, 1, 1, 0.5f));
    MeshRenderer* a = MakeRenderer("A");
    MeshRenderer* b = MakeRenderer("B");
    a->SetSharedMaterial(&highlight);
    b->SetSharedMaterial(&highlight);
    EXPECT_EQ(a->sharedMaterial(), &highlight);

    // The first call to material() copies the shared material into this renderer's slot. Later
    // writes through the copy must reach neither the original nor renderer B, which still uses it.
    Material* own = a->material();
    EXPECT_NE(own, &highlight);
    EXPECT_EQ(a->material(), own);        // the same copy from then on
    EXPECT_EQ(a->sharedMaterial(), own);  // and it now fills the slot
    EXPECT_EQ(own->name(), "matUp (Instance)");
    EXPECT_EQ(own->color(), Color(0, 1, 1, 0.5f));
    own->SetColor(Color::red());
    own->SetFloat("_Glow", 2);
    EXPECT_EQ(highlight.color(), Color(0, 1, 1, 0.5f));
    EXPECT_FALSE(highlight.HasProperty("_Glow"));
    EXPECT_EQ(b->sharedMaterial(), &highlight);

    // Putting the shared one back makes the next instance a fresh copy of it.
    a->SetSharedMaterial(&highlight);
    Material* again = a->material();
    EXPECT_NE(again, own);
    // The colour comes from the shared material again, not the red set on the earlier copy.
    EXPECT_EQ(again->color(), Color(0, 1, 1, 0.5f));
}

TEST_F(MaterialTest, SlotsOfAGoneMaterialReadNullAndEmptyRenderersCopyTheDefault) {
    MeshRenderer* r = MakeRenderer("R");
    {
        auto temp = std::make_unique<Material>("Temp");
        // The renderer does not own the material: it dies at the closing brace while the slot
        // still refers to it. The slot must then read null, yet still count as a slot.
        r->SetSharedMaterials({temp.get(), nullptr});
        EXPECT_EQ(r->sharedMaterials().size(), 2u);
    }
    EXPECT_EQ(r->sharedMaterial(), nullptr);
    // Neither the dead slot nor the null one has anything to copy, so each gets its own instance
    // of the default material.
    std::vector<Material*> own = r->materials();
    ASSERT_EQ(own.size(), 2u);
    EXPECT_NE(own[0], own[1]);
    EXPECT_EQ(own[0]->name(), "Default-Material (Instance)");
    EXPECT_EQ(own[0]->color(), Color::white());
}

TEST_F(MaterialTest, PropertiesReadBackAndUnsetOnesGiveNeutralValues) {
    Material sky("Sky", "Skybox/Panoramic");
    EXPECT_FALSE(sky.HasProperty("_Rotation"));
    // An unset float reads 0 and an unset colour white, so the value alone cannot tell unset from
    // set; HasProperty can.
    EXPECT_EQ(sky.GetFloat("_Rotation"), 0.0f);
    EXPECT_EQ(sky.GetColor("_Tint"), Color::white());
    sky.SetFloat("_Rotation", 42.5f);
    sky.SetColor("_Tint", Color::gray());
    sky.SetInt("_Mode", 3);
    EXPECT_TRUE(sky.HasProperty("_Rotation"));
    EXPECT_FLOAT_EQ(sky.GetFloat("_Rotation"), 42.5f);
    EXPECT_EQ(sky.GetColor("_Tint"), Color::gray());
    EXPECT_EQ(sky.GetInt("_Mode"), 3);
    auto copy = Material::Copy(sky);
    EXPECT_EQ(copy->shader(), "Skybox/Panoramic");
    EXPECT_FLOAT_EQ(copy->GetFloat("_Rotation"), 42.5f);
    EXPECT_NE(copy->GetInstanceID(), sky.GetInstanceID());
}

TEST_F(MaterialTest, MaterialFilesLoadOncePerPathAndBadOnesLogAndGiveNull) {
    // The colour's digits are red, green, blue, alpha, so the final 80 is 128 of 255, about 0.5.
    // The load path leaves out ".json", and its last part becomes the material's name.
    Write("Material/SkyBox.json", R"({ "shader": "Skybox/Panoramic", "color": "#FF000080",
        "floats": { "_Rotation": 10, "_Exposure": 0.6 }, "colors": { "_Tint": [0.5, 0.5, 0.5] },
        "textures": { "_MainTex": "sky_day" } })");
    Write("Material/Broken.json", "[1, 2");
    Write("Material/Odd.json", R"({ "floats": { "_Exposure": "bright" }, "glow": 1 })");
    LogCapture logs;
    auto* sky = Resources::Load<Material>("Material/SkyBox");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(Resources::Load<Material>("Material/SkyBox"), sky);
    EXPECT_EQ(sky->name(), "SkyBox");
    EXPECT_EQ(sky->resourcePath(), "Material/SkyBox");
    EXPECT_EQ(sky->shader(), "Skybox/Panoramic");
    EXPECT_NEAR(sky->color().a, 128.0f / 255.0f, 1e-3f);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), 0.6f);
    EXPECT_EQ(sky->GetColor("_Tint"), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(sky->GetTexture("_MainTex"), "sky_day");

    EXPECT_EQ(Resources::Load<Material>("Material/Broken"), nullptr);
    EXPECT_TRUE(logs.Contains("not a JSON object", LogType::Error));
    // Unreadable JSON gives no material at all, but a bad entry costs only that entry: a value of
    // the wrong type is logged as an error and left unset, and an unknown key is just a warning.
    auto* odd = Resources::Load<Material>("Material/Odd");
    ASSERT_NE(odd, nullptr);  // usable, with what it could read
    EXPECT_FALSE(odd->HasProperty("_Exposure"));
    EXPECT_TRUE(logs.Contains("bad value for 'floats._Exposure'", LogType::Error));
    EXPECT_TRUE(logs.Contains("unknown key 'glow'", LogType::Warning));
    EXPECT_EQ(Resources::Load<Material>("Material/None"), nullptr);
}

// A material file nested `depth` levels deep (the outer object counting as one).
std::string NestedMaterial(int depth) {
    // The object is one level and the brackets supply the rest: depth 3 gives "pad": [[]]. Depth
    // must be at least 1, since 0 would turn the count of -1 into a huge size_t.
    return R"({"shader": "Unlit", "pad": )" + std::string(static_cast<size_t>(depth - 1), '[') +
           std::string(static_cast<size_t>(depth - 1), ']') + "}";
}

TEST_F(MaterialTest, MaterialFilesNestedPastTheJsonDepthLimitAreRefusedWithALine) {
    struct Case {
        const char* name;
        int depth;
        bool loads;
    };
    // The first two cases pin the limit exactly: kMaxDepth itself loads and one more does not. The
    // third goes far beyond it, to a depth at which a parser recursing without a limit could run
    // out of stack.
    const Case cases[] = {
        {"AtLimit", Json::kMaxDepth, true},
        {"OnePast", Json::kMaxDepth + 1, false},
        {"FarPast", 100000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(std::string("Material/") + c.name + ".json", NestedMaterial(c.depth));
        // A new capture for each case, so an error logged by one cannot satisfy the check of the
        // next. The depth error must appear exactly when the load fails, and a second check wants
        // the material's path in an error too.
        LogCapture logs;
        Material* m = Resources::Load<Material>(std::string("Material/") + c.name);
        EXPECT_EQ(m != nullptr, c.loads);
        if (m != nullptr) {
            EXPECT_EQ(m->shader(), "Unlit");
        }
        EXPECT_EQ(logs.Contains("nested deeper than", LogType::Error), !c.loads);
        if (!c.loads) {
            EXPECT_TRUE(logs.Contains("Material \"Material/" + std::string(c.name) + "\"", LogType::Error));
        }
    }
}

TEST_F(MaterialTest, SkyboxSettingBelongsToTheRuntimeAndForgetsAGoneMaterial) {
    Write("Material/Sky.json", R"({ "floats": { "_Exposure": 1 } })");
    auto* sky = Resources::Load<Material>("Material/Sky");
    RenderSettings::SetSkybox(sky);
    // The setting refers to the loaded material itself and not to a copy, so a write through it
    // shows on sky.
    RenderSettings::skybox()->SetFloat("_Rotation", 90);
    EXPECT_FLOAT_EQ(sky->GetFloat("_Rotation"), 90);
    {
        // A new Runtime takes over as the current one while it lives. When it goes, the outer
        // Runtime is current again with its skybox still set.
        Runtime other;  // a fresh session starts without a sky
        EXPECT_EQ(RenderSettings::skybox(), nullptr);
    }
    EXPECT_EQ(RenderSettings::skybox(), sky);
    // Unloading destroys the material the setting refers to, and the setting must notice without
    // being cleared by hand.
    Resources::UnloadAll();
    EXPECT_EQ(RenderSettings::skybox(), nullptr);
}

TEST_F(MaterialTest, TemplatesAndCopiesKeepSharedMaterialsShared) {
    Write("Material/Glow.json", R"({ "color": "#00FF00" })");
    // The crate names its material by load path, so it must get the same object that Load returns.
    // The lid names only a colour. Neither renderer names a mesh; the crate's is read through its
    // MeshFilter.
    Write("Prefab/Crate.json", R"({ "name": "Crate", "components": [
        { "type": "MeshFilter", "mesh": "Cube" },
        { "type": "MeshRenderer", "materials": ["Material/Glow"] } ],
        "children": [ { "name": "Lid", "components": [ { "type": "MeshFilter", "mesh": "Quad" },
                                                      { "type": "MeshRenderer", "color": "#0000FF" } ] } ] })");
    auto* tpl = Resources::Load<GameObjectTemplate>("Prefab/Crate");
    ASSERT_NE(tpl, nullptr);
    GameObject* crate = Instantiate(tpl);
    auto* glow = Resources::Load<Material>("Material/Glow");
    auto* r = crate->GetComponent<MeshRenderer>();
    EXPECT_EQ(r->sharedMaterial(), glow);
    EXPECT_EQ(r->mesh(), Mesh::Primitive(PrimitiveType::Cube));
    auto* lid = crate->transform()->Find("Lid")->GetComponent<MeshRenderer>();
    EXPECT_EQ(lid->color(), Color::blue());

    // A live copy shares the same materials by identity, also a material made at run time.
    lid->material()->SetColor(Color::red());
    GameObject* copy = Instantiate(crate);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->sharedMaterial(), glow);
    EXPECT_EQ(copy->transform()->Find("Lid")->GetComponent<MeshRenderer>()->sharedMaterial(),
              lid->sharedMaterial());
}

}  // namespace
}  // namespace engine
