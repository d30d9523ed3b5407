// Template values and saved records share one JSON layer: a field read from a document parsed by the store
// and written back goes through the same value type.
#include "engine/assets/JsonCodec.h"

#include <gtest/gtest.h>

#include "engine/store/Json.h"

namespace engine {
namespace {

TEST(JsonCodecTest, FieldsRoundTripThroughTheStoresParser) {
    const JsonParseResult doc = Json::Parse(R"({"pos":[1,2,3],"tint":"#FF000080","bad":[1,"x",3]})");
    ASSERT_TRUE(doc.ok());
    Vector3 pos;
    ASSERT_TRUE(JsonCodec<Vector3>::Read(*Json::Find(doc.value, "pos"), pos));
    EXPECT_EQ(pos, Vector3(1, 2, 3));
    Color tint;
    ASSERT_TRUE(JsonCodec<Color>::Read(*Json::Find(doc.value, "tint"), tint));
    EXPECT_NEAR(tint.a, 128.0f / 255.0f, 1e-3f);
    EXPECT_FALSE(JsonCodec<Vector3>::Read(*Json::Find(doc.value, "bad"), pos));
    EXPECT_EQ(Json::Dump(JsonCodec<Vector3>::Write(pos)), "[1.0,2.0,3.0]");
}

}  // namespace
}  // namespace engine
