/*
 * Checks the built-in meshes, renderer bounds, and how sprites and atlases are found. Mesh tests
 * verify size and facing triangle by triangle, then follow a cube through an object's transform.
 * Sprite tests write a valid PNG, a broken one and an atlas description into a temporary resources
 * folder, then look sprites up by name, by path, from JSON and through the atlas. Looking up by
 * name falls back to a placeholder, while loading by path gives null on failure.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PngImage.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteAtlas.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(MeshTest, PrimitivesHaveTheirSizesAndOutwardFaces) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {
        {PrimitiveType::Cube, {1, 1, 1}},    {PrimitiveType::Sphere, {1, 1, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumName(c.type));
        Mesh* m = Mesh::Primitive(c.type);
        ASSERT_NE(m, nullptr);
        // Primitives are shared: asking again, by type or by name, must give the same pointer, so
        // meshes can be compared by address.
        EXPECT_EQ(Mesh::Primitive(c.type), m);
        EXPECT_EQ(Mesh::Primitive(std::string(EnumName(c.type))), m);
        Bounds b = m->bounds();
        EXPECT_NEAR(b.size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(b.size().y, c.size.y, 1e-3f);
        EXPECT_NEAR(b.size().z, c.size.z, 1e-3f);
        // Without at least one triangle the loop below would pass without checking anything.
        ASSERT_GT(m->triangleCount(), 0);
        for (int32_t t = 0; t < m->triangleCount(); ++t) {
            Vector3 n = m->TriangleNormal(t);
            // A triangle with no area has no direction, so its normal would not have length 1.
            ASSERT_NEAR(n.magnitude(), 1.0f, 1e-3f) << "degenerate triangle " << t;
            Vector3 centroid = (m->vertices[m->triangles[t * 3]] + m->vertices[m->triangles[t * 3 + 1]] +
                                m->vertices[m->triangles[t * 3 + 2]]) /
                               3.0f;
            // The solid shapes are convex around the origin, so an outward normal points the same
            // way as the triangle's centre. The flat ones lie in a plane through the origin, where
            // that dot product is 0, so their facing is compared with a fixed axis instead.
            if (c.type == PrimitiveType::Plane) {
                EXPECT_GT(n.y, 0.99f);
            } else if (c.type == PrimitiveType::Quad) {
                EXPECT_LT(n.z, -0.99f);  // faces a camera looking down +z
            } else {
                EXPECT_GT(Vector3::Dot(n, centroid), 0.0f) << "triangle " << t << " faces inward";
            }
        }
    }
    EXPECT_EQ(Mesh::Primitive(std::string("Teapot")), nullptr);
    // Digits must not be accepted as an enum's numeric value.
    EXPECT_EQ(Mesh::Primitive(std::string("3")), nullptr);
}

TEST(MeshTest, RendererBoundsFollowTheObjectsTransform) {
    Runtime rt;
    GameObject* go = GameObject::Create("Box");
    go->transform()->SetPosition({2, 0, 0});
    go->transform()->SetLocalScale({2, 4, 1});
    go->transform()->SetEulerAngles({0, 90, 0});
    auto* r = go->AddComponent<MeshRenderer>();
    EXPECT_EQ(r->bounds().size(), Vector3::zero());  // no mesh yet
    LogCapture logs;
    // The filter is added after the renderer, so the renderer has to pick up the mesh later. The
    // unknown name is logged and leaves the cube in place.
    auto* f = go->AddComponent<MeshFilter>();
    f->SetMeshName("Cube");
    f->SetMeshName("Teapot");
    EXPECT_EQ(f->meshName(), "Cube");
    EXPECT_TRUE(logs.Contains("unknown mesh 'Teapot'", LogType::Error));
    Bounds b = r->bounds();
    EXPECT_EQ(b.center, Vector3(2, 0, 0));
    // Scale makes the unit cube 2 by 4 by 1, and the quarter turn about y swaps x and z, giving 1
    // by 4 by 2. The position moves only the centre.
    EXPECT_EQ(b.size(), Vector3(1, 4, 2));  // turned a quarter about y
    go->SetActive(false);
    EXPECT_FALSE(r->isVisible());
}

class SpriteTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterRenderModule();
        dir = fs::temp_directory_path() / ("render_sprite_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "resources" / "Atlas" / "UI" / "Common");
        previousRoot = Resources::root();
        Resources::SetRoot(dir.string());
        PngImage img;
        img.width = 12;
        img.height = 8;
        // Four bytes per pixel, all set to 200: 12 * 8 * 4 = 384 bytes. The same image serves as a
        // single sprite and as the atlas texture, while broken.png has the right extension but not
        // the content.
        img.rgba.assign(12 * 8 * 4, 200);
        PngImage::WriteFile((dir / "resources" / "Atlas" / "UI" / "Common" / "btn_close.png").string(), img);
        PngImage::WriteFile((dir / "resources" / "Atlas" / "UI.png").string(), img);
        std::ofstream(dir / "resources" / "Atlas" / "UI" / "Common" / "broken.png") << "not a picture";
    }
    void TearDown() override {
        // The old root goes back before the folder is deleted, so Resources is not left pointing
        // at a missing one.
        Resources::SetRoot(previousRoot);
        fs::remove_all(dir);
    }
    fs::path dir;
    std::string previousRoot;
};

TEST_F(SpriteTest, NamedSpritesUseAPictureWhenOneExistsElseAPlaceholder) {
    LogCapture logs;
    Sprite* close = Sprite::Named("btn_close");
    EXPECT_EQ(Sprite::Named("btn_close"), close);
    EXPECT_TRUE(close->hasPicture());
    EXPECT_EQ(close->rect(), Rect(0, 0, 12, 8));
    Sprite* missing = Sprite::Named("icon_gem");
    EXPECT_FALSE(missing->hasPicture());
    EXPECT_EQ(missing->name(), "icon_gem");
    EXPECT_EQ(missing->placeholderColor(), Sprite::Named("icon_gem")->placeholderColor());
    EXPECT_NE(missing->placeholderColor(), close->placeholderColor());
    // A damaged picture is treated like a missing one here, apart from the logged error. Loading
    // the same file by path gives null.
    EXPECT_FALSE(Sprite::Named("broken")->hasPicture());
    EXPECT_TRUE(logs.Contains("broken.png is not a readable PNG", LogType::Error));

    JsonValue field = "btn_close";
    Sprite* read = nullptr;
    // The return value says whether the JSON was acceptable, not whether there is a sprite: a
    // string resolves by name, null is a valid "no sprite", and a number is refused.
    EXPECT_TRUE(JsonCodec<Sprite*>::Read(field, read));
    EXPECT_EQ(read, close);
    EXPECT_TRUE(JsonCodec<Sprite*>::Read(JsonValue(nullptr), read));
    EXPECT_EQ(read, nullptr);
    EXPECT_FALSE(JsonCodec<Sprite*>::Read(JsonValue(3), read));
}

TEST_F(SpriteTest, SpritesLoadFromFilesAndAtlasesListTheirs) {
    // Four entries, three sprites: a bare string resolves to the named sprite, "coin" cuts a rect
    // from the texture, "gem" has no rect and becomes a placeholder, and the last has no name, so
    // it is logged and skipped.
    std::ofstream(dir / "resources" / "Atlas" / "UI.json") << R"({ "texture": "Atlas/UI.png", "sprites": [
        "btn_close", { "name": "coin", "rect": [0, 0, 6, 4] }, { "name": "gem" }, { "rect": [0, 0, 1, 1] } ] })";
    LogCapture logs;
    auto* s = Resources::Load<Sprite>("Atlas/UI/Common/btn_close");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->name(), "btn_close");
    // 12 by 8 pixels become 0.12 by 0.08 units, which is 100 pixels to a unit.
    EXPECT_EQ(s->size(), Vector2(0.12f, 0.08f));
    EXPECT_EQ(Resources::Load<Sprite>("Atlas/UI/Common/broken"), nullptr);
    EXPECT_TRUE(logs.Contains("not a readable PNG", LogType::Error));

    auto* atlas = Resources::Load<SpriteAtlas>("Atlas/UI");
    ASSERT_NE(atlas, nullptr);
    EXPECT_EQ(atlas->spriteCount(), 3);
    EXPECT_EQ(atlas->GetSprite("btn_close"), Sprite::Named("btn_close"));
    ASSERT_NE(atlas->GetSprite("coin"), nullptr);
    EXPECT_EQ(atlas->GetSprite("coin")->rect(), Rect(0, 0, 6, 4));
    EXPECT_TRUE(atlas->GetSprite("coin")->hasPicture());
    EXPECT_FALSE(atlas->GetSprite("gem")->hasPicture());
    EXPECT_EQ(atlas->GetSprite("diamond"), nullptr);
    EXPECT_TRUE(logs.Contains("a sprite entry has no name", LogType::Error));
}

}  // namespace
}  // namespace engine
