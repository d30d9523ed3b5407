/*
 * Pins how type names are shortened: qualifiers before the outer name go, as a::b::C becomes C,
 * while those inside template arguments stay.
 */
#include "framework/TypeName.h"

#include <gtest/gtest.h>

namespace Publisher {
struct AdManager {};
}  // namespace Publisher
struct CoDelegatorLike {};
template <class T>
struct Wrapper {};

namespace {

TEST(TypeNameTest, DropsNamespacesButKeepsTemplateArguments) {
    EXPECT_EQ(TypeName::Of<CoDelegatorLike>(), "CoDelegatorLike");
    EXPECT_EQ(TypeName::Of<Publisher::AdManager>(), "AdManager");
    EXPECT_EQ(TypeName::Of<Wrapper<Publisher::AdManager>>(), "Wrapper<Publisher::AdManager>");
    EXPECT_EQ(TypeName::Strip("a::b::C"), "C");
}

}  // namespace
