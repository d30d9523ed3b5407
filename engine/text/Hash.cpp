/*
 * Computes MD5 digests, 32-bit FNV-1a hashes and version 4 GUID text, keeping no state between
 * calls. Md5 feeds 64-byte blocks to Md5Block, which updates a four-word state, and then adds one
 * or two padded tail blocks. The FNV functions hash UTF-16 units, so UTF-8 input is converted
 * first. The hex output is lower case.
 */
#include "engine/text/Hash.h"

#include <cstring>

#include "engine/text/Unicode.h"

namespace engine {
namespace {

constexpr std::array<uint32_t, 64> kMd5K = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};
constexpr std::array<uint32_t, 64> kMd5S = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};

// c must be 1 to 31, since shifting a 32-bit value by 32 is undefined; kMd5S holds 4 to 23.
uint32_t RotateLeft(uint32_t x, uint32_t c) {
    return (x << c) | (x >> (32 - c));
}

// Reads exactly 64 bytes from block. Words are assembled low byte first by shifts, so the result
// doesn't depend on the machine's byte order.
void Md5Block(const uint8_t* block, std::array<uint32_t, 4>& h) {
    uint32_t m[16];
    for (int i = 0; i < 16; ++i) {
        m[i] = static_cast<uint32_t>(block[i * 4]) | (static_cast<uint32_t>(block[i * 4 + 1]) << 8) |
               (static_cast<uint32_t>(block[i * 4 + 2]) << 16) |
               (static_cast<uint32_t>(block[i * 4 + 3]) << 24);
    }
    uint32_t a = h[0], b = h[1], c = h[2], d = h[3];
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t f = 0, g = 0;
        if (i < 16) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (i < 32) {
            f = (d & b) | (~d & c);
            // g picks the message word for the step: i = 16 gives 81 % 16 = 1, i = 17 gives 6.
            g = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // The order matters: d is saved before it is overwritten, and b is computed while a still
        // has its old value.
        uint32_t next = d;
        d = c;
        c = b;
        b = b + RotateLeft(a + f + kMd5K[i] + m[g], kMd5S[i]);
        a = next;
    }
    // Added to the incoming state, not stored over it, which chains each block to those before.
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
}

constexpr char kHex[] = "0123456789abcdef";

}  // namespace

std::array<uint8_t, 16> Md5(std::string_view bytes) {
    std::array<uint32_t, 4> h = {0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    size_t full = bytes.size() / 64;
    for (size_t i = 0; i < full; ++i)
        Md5Block(data + i * 64, h);
    uint8_t tail[128] = {};
    size_t rest = bytes.size() - full * 64;
    // Skipped when nothing is left, as an empty view may have a null data pointer.
    if (rest) std::memcpy(tail, data + full * 64, rest);
    tail[rest] = 0x80;
    // The 0x80 marker and the 8-byte length must fit after the rest: 55 bytes left fill one block,
    // 56 need two. Empty input still gets one tail block.
    size_t tailLen = rest + 1 + 8 <= 64 ? 64 : 128;
    uint64_t bitLength = static_cast<uint64_t>(bytes.size()) * 8;
    for (int i = 0; i < 8; ++i)
        tail[tailLen - 8 + static_cast<size_t>(i)] = static_cast<uint8_t>(bitLength >> (8 * i));
    Md5Block(tail, h);
    if (tailLen == 128) Md5Block(tail + 64, h);
    std::array<uint8_t, 16> digest{};
    for (size_t i = 0; i < 4; ++i) {
        for (size_t j = 0; j < 4; ++j)
            digest[i * 4 + j] = static_cast<uint8_t>(h[i] >> (8 * j));
    }
    return digest;
}

std::string Md5Hex(std::string_view bytes) {
    auto digest = Md5(bytes);
    std::string out;
    out.reserve(32);
    for (uint8_t b : digest) {
        out.push_back(kHex[b >> 4]);
        out.push_back(kHex[b & 0x0F]);
    }
    return out;
}

// Each 16-bit unit is mixed in whole, not as two bytes, and the multiplication wraps modulo 2^32.
// Empty text returns the starting value.
uint32_t Fnv1a32(std::u16string_view utf16) {
    uint32_t hash = 2166136261u;
    for (char16_t unit : utf16) {
        hash ^= static_cast<uint32_t>(unit);
        hash *= 16777619u;
    }
    return hash;
}

// For ASCII text this equals FNV-1a over the bytes; for other text the two generally differ, so
// the conversion must stay if hashes are stored.
uint32_t Fnv1a32Utf8(std::string_view utf8) {
    return Fnv1a32(Utf8ToUtf16(utf8));
}

std::string Fnv1a32Hex(std::string_view utf8) {
    uint32_t h = Fnv1a32Utf8(utf8);
    std::string out(8, '0');
    // Filled from the end because the lowest digit comes out first; leading zeros remain, so 0x1A
    // gives "0000001a".
    for (int i = 7; i >= 0; --i) {
        out[static_cast<size_t>(i)] = kHex[h & 0x0F];
        h >>= 4;
    }
    return out;
}

std::string GuidV4Text(std::array<uint8_t, 16> b) {
    // Sets the version and variant bits over whatever the caller passed: 0xFF becomes 0x4F here
    // and 0xBF in byte 8.
    b[6] = static_cast<uint8_t>((b[6] & 0x0F) | 0x40);
    b[8] = static_cast<uint8_t>((b[8] & 0x3F) | 0x80);
    std::string out;
    out.reserve(36);
    for (size_t i = 0; i < 16; ++i) {
        // Dashes give groups of 8-4-4-4-12 digits, 36 characters in all.
        if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
        out.push_back(kHex[b[i] >> 4]);
        out.push_back(kHex[b[i] & 0x0F]);
    }
    return out;
}

// Calls random four times and takes each result low byte first, so uniqueness rests on that
// generator. An empty function gives zero bytes and hence the same text each time.
std::string NewGuidV4(const std::function<uint32_t()>& random) {
    std::array<uint8_t, 16> bytes{};
    for (size_t i = 0; i < 4; ++i) {
        uint32_t r = random ? random() : 0;
        for (size_t j = 0; j < 4; ++j)
            bytes[i * 4 + j] = static_cast<uint8_t>(r >> (8 * j));
    }
    return GuidV4Text(bytes);
}

}  // namespace engine
