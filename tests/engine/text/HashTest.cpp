/*
 * Checks the hashes and ids against fixed texts. MD5 and FNV-1a are compared with known digests,
 * and random ids with the layout of a version 4 GUID. The random source is handed in by the
 * caller, which makes the ids repeatable.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/text/Hash.h"
#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

TEST(HashTest, Md5KnownDigests) {
    // MD5 works on blocks of 64 bytes and adds at least one marker byte and an 8-byte length. 55
    // bytes fill one block exactly (55 + 1 + 8 = 64), 56 spill into a second, and 64 leave a block
    // made of padding only.
    const std::pair<std::string, const char*> cases[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"a", "0cc175b9c0f1b6a831c399e269772661"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},  // padding fits the last block
        {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},  // padding needs one more block
        {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
        {"1234567890123456789012345678901234567890123456789012345678901234567890123456789"
         "0",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"\xE4\xB8\xAD\xE6\x96\x87", "a7bac2239fcdcb3a067903d8077c4a07"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(Md5Hex(text), expected) << text.size();
    auto raw = Md5("abc");
    // The first and last bytes match both ends of the hex text for "abc" above, which fixes the
    // byte order.
    EXPECT_EQ(raw[0], 0x90);
    EXPECT_EQ(raw[15], 0x72);
}

TEST(HashTest, Fnv1aOverUtf16CodeUnits) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "811c9dc5"},
        {"a", "e40c292c"},
        {"foobar", "bf9cf968"},
        {"\xC3\xA9", "6c0b6c44"},          // one code unit, not two bytes
        {"\xF0\x9F\x98\x80", "cb31c4b8"},  // a surrogate pair
        {"unitA=12.5;unitB=0;", "42407ca6"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(Fnv1a32Hex(text), expected) << text;
        // The number and its hex text must agree; x8 keeps leading zeros, so the text has eight
        // digits.
        EXPECT_EQ(ToString(Fnv1a32Utf8(text), "x8"), expected) << text;
    }
    EXPECT_EQ(Fnv1a32(u"foobar"), 0xbf9cf968u);
}

TEST(HashTest, GuidV4FromTheGivenRandomSource) {
    // All zeros and all ones show which bits are forced: the version digit is 4 in both, and the
    // next group starts with 8 or b because its top two bits are fixed to 10.
    std::array<uint8_t, 16> zeros{};
    std::array<uint8_t, 16> ones;
    ones.fill(0xFF);
    EXPECT_EQ(GuidV4Text(zeros), "00000000-0000-4000-8000-000000000000");
    EXPECT_EQ(GuidV4Text(ones), "ffffffff-ffff-4fff-bfff-ffffffffffff");
    uint32_t state = 1;
    // The state is captured by reference, so each call moves it on, and setting it back to 1 below
    // replays the same sequence.
    auto random = [&state] {
        state = state * 1664525u + 1013904223u;
        return state;
    };
    std::string a = NewGuidV4(random);
    std::string b = NewGuidV4(random);
    EXPECT_NE(a, b);
    // ASSERT stops the test before the fixed positions below are read from a text that is too
    // short.
    ASSERT_EQ(a.size(), 36u);
    EXPECT_EQ(a[8], '-');
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    state = 1;
    EXPECT_EQ(NewGuidV4(random), a);  // the same source gives the same id
    EXPECT_NE(a, kEmptyGuid);
}

}  // namespace
}  // namespace engine
