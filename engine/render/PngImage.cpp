/*
 * Turns PNG bytes into RGBA pixels and back, with its own checksums and inflate. Decode walks the
 * chunks, joins the IDAT data, has an Inflater unpack it, then undoes the row filters and widens
 * each pixel to four bytes. The Inflater carries its input position, leftover bits and output from
 * block to block, and its overrun flag, once set, stays set. Failures travel up as false. Encode
 * builds the same layout with stored blocks and unfiltered rows, so it needs no compressor.
 */
#include "engine/render/PngImage.h"

#include <array>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

// Table-driven CRC-32, lowest bit first, as PNG chunks use it. The inversions on entry and exit
// cancel between calls, so passing an earlier result as crc continues it over more bytes.
uint32_t Crc32(const uint8_t* data, size_t n, uint32_t crc = 0) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (size_t i = 0; i < n; ++i)
        crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

// The checksum that ends a zlib stream: a sums the bytes starting from 1, and b sums the
// successive values of a. The single byte 97 gives a = b = 98, hence 0x00620062.
uint32_t Adler32(const uint8_t* data, size_t n) {
    uint32_t a = 1, b = 0;
    for (size_t i = 0; i < n; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

uint32_t Be32(const uint8_t* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
}

void PutBe32(std::string& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8)
        out.push_back(static_cast<char>((v >> s) & 0xFF));
}

// ---- inflate (RFC 1951) ----------------------------------------------------------------------------
struct Huffman {
    // counts[n] is the number of codes n bits long; symbols lists the used symbols by code length,
    // then by value. Canonical codes follow from these two, so the codes themselves are not
    // stored.
    std::array<int16_t, 16> counts{};
    std::vector<int16_t> symbols;
    // Each length must be below 16, with 0 for an unused symbol. Lengths {2, 1, 3, 3} give one
    // code of 1 bit, one of 2 and two of 3, so symbols becomes {1, 0, 2, 3}.
    bool Build(const uint8_t* lengths, int32_t n) {
        counts.fill(0);
        symbols.assign(static_cast<size_t>(n), 0);
        for (int32_t i = 0; i < n; ++i)
            counts[lengths[i]]++;
        counts[0] = 0;
        // left is the number of codes still free at each length and doubles with each added bit. A
        // remainder is accepted, since the fixed distance code uses only 30 of its 32 five-bit
        // codes.
        int32_t left = 1;
        for (int32_t len = 1; len < 16; ++len) {
            left <<= 1;
            left -= counts[len];
            if (left < 0) return false;  // over-subscribed
        }
        std::array<int16_t, 16> offs{};
        for (int32_t len = 1; len < 15; ++len)
            offs[len + 1] = static_cast<int16_t>(offs[len] + counts[len]);
        for (int32_t i = 0; i < n; ++i) {
            if (lengths[i] != 0) symbols[offs[lengths[i]]++] = static_cast<int16_t>(i);
        }
        return true;
    }
};

struct Inflater {
    const uint8_t* in;
    size_t size;
    size_t pos = 0;
    // Bits read from the input but not yet used, the next one lowest; fewer than 8 remain after
    // each successful Bits call.
    uint32_t bitBuf = 0;
    int32_t bitCount = 0;
    bool overrun = false;
    std::vector<uint8_t> out;

    // Takes the next need bits, lowest first, loading a byte only when too few are held. Running
    // out returns 0, which is also a valid value, so callers must check overrun.
    int32_t Bits(int32_t need) {
        uint32_t val = bitBuf;
        while (bitCount < need) {
            if (pos >= size) {
                overrun = true;
                return 0;
            }
            val |= uint32_t{in[pos++]} << bitCount;
            bitCount += 8;
        }
        bitBuf = val >> need;
        bitCount -= need;
        return static_cast<int32_t>(val & ((1u << need) - 1));
    }

    // Reads a code bit by bit; first is the lowest code of the current length and index the place
    // of its symbol. With lengths {2, 1, 3, 3}, the bits 1, 1, 0 reach code 6 with first = 6 and
    // index = 2, so symbol 2. Returns -1 at the end of input or when 15 bits match no code.
    int32_t Decode(const Huffman& h) {
        int32_t code = 0, first = 0, index = 0;
        for (int32_t len = 1; len < 16; ++len) {
            code |= Bits(1);
            if (overrun) return -1;
            int32_t count = h.counts[len];
            if (code - count < first) return h.symbols[index + (code - first)];
            index += count;
            first += count;
            first <<= 1;
            code <<= 1;
        }
        return -1;
    }

    // Unpacks one compressed block up to its end mark, symbol 256. Lower symbols are plain bytes,
    // higher ones start a copy of earlier output: 266 has base 13 and one extra bit, so a length
    // of 13 or 14.
    bool Codes(const Huffman& lit, const Huffman& dist) {
        static const int16_t lbase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                          31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static const int16_t lext[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                         2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        static const int16_t dbase[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                          33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                          1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
        static const int16_t dext[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                         6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
        for (;;) {
            int32_t sym = Decode(lit);
            if (sym < 0) return false;
            if (sym < 256) {
                out.push_back(static_cast<uint8_t>(sym));
            } else if (sym == 256) {
                return true;
            } else {
                sym -= 257;
                if (sym >= 29) return false;
                int32_t len = lbase[sym] + Bits(lext[sym]);
                int32_t ds = Decode(dist);
                if (ds < 0 || ds >= 30) return false;
                size_t d = static_cast<size_t>(dbase[ds] + Bits(dext[ds]));
                // out holds all output so far, so a distance may reach back into earlier blocks
                // but not before the first byte.
                if (overrun || d > out.size()) return false;
                // Copied byte by byte because source and target may overlap: with d = 1 and len =
                // 5 the last byte is repeated five times.
                for (int32_t i = 0; i < len; ++i)
                    out.push_back(out[out.size() - d]);
            }
        }
    }

    bool Stored() {
        // Stored data begins on a byte boundary. Fewer than 8 bits are held here, so clearing them
        // drops only padding.
        bitBuf = 0;
        bitCount = 0;
        if (pos + 4 > size) return false;
        uint32_t len = in[pos] | (uint32_t{in[pos + 1]} << 8);
        uint32_t nlen = in[pos + 2] | (uint32_t{in[pos + 3]} << 8);
        pos += 4;
        if (len != (~nlen & 0xFFFF) || pos + len > size) return false;
        out.insert(out.end(), in + pos, in + pos + len);
        pos += len;
        return true;
    }

    // Builds the format's preset codes. Symbols 286 and 287 are refused by Codes but still need
    // lengths here: leaving them out would shift the 9-bit codes of 144 to 255.
    bool Fixed() {
        uint8_t lengths[288 + 30];
        int32_t i = 0;
        for (; i < 144; ++i)
            lengths[i] = 8;
        for (; i < 256; ++i)
            lengths[i] = 9;
        for (; i < 280; ++i)
            lengths[i] = 7;
        for (; i < 288; ++i)
            lengths[i] = 8;
        Huffman lit, dist;
        lit.Build(lengths, 288);
        for (i = 0; i < 30; ++i)
            lengths[i] = 5;
        dist.Build(lengths, 30);
        return Codes(lit, dist);
    }

    bool Dynamic() {
        static const uint8_t order[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
        int32_t nlen = Bits(5) + 257, ndist = Bits(5) + 1, ncode = Bits(4) + 4;
        if (overrun || nlen > 286 || ndist > 30) return false;
        uint8_t lengths[320] = {};
        for (int32_t i = 0; i < ncode; ++i)
            lengths[order[i]] = static_cast<uint8_t>(Bits(3));
        Huffman lencode;
        if (overrun || !lencode.Build(lengths, 19)) return false;
        int32_t index = 0;
        // Literal and distance lengths form one run, so a repeat may cross from one into the
        // other. 16 repeats the previous length 3 to 6 times, 17 writes 3 to 10 zeros and 18
        // writes 11 to 138.
        while (index < nlen + ndist) {
            int32_t sym = Decode(lencode);
            if (sym < 0) return false;
            if (sym < 16) {
                lengths[index++] = static_cast<uint8_t>(sym);
                continue;
            }
            uint8_t len = 0;
            int32_t repeat;
            if (sym == 16) {
                if (index == 0) return false;
                len = lengths[index - 1];
                repeat = 3 + Bits(2);
            } else if (sym == 17) {
                repeat = 3 + Bits(3);
            } else {
                repeat = 11 + Bits(7);
            }
            if (overrun || index + repeat > nlen + ndist) return false;
            while (repeat-- > 0)
                lengths[index++] = len;
        }
        Huffman lit, dist;
        if (!lit.Build(lengths, nlen) || !dist.Build(lengths + nlen, ndist)) return false;
        return Codes(lit, dist);
    }

    bool Run() {
        int32_t last;
        do {
            last = Bits(1);
            int32_t type = Bits(2);
            if (overrun) return false;
            bool ok = type == 0 ? Stored() : type == 1 ? Fixed() : type == 2 ? Dynamic() : false;
            if (!ok || overrun) return false;
        } while (!last);
        return true;
    }
};

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Picks whichever of left, above and above left is nearest to a + b - c, ties going to a, then b.
// For 10, 20 and 12 the estimate is 18, with distances 8, 2 and 6, so 20.
uint8_t Paeth(int32_t a, int32_t b, int32_t c) {
    int32_t p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace

// Needs 24 bytes: signature 8, chunk length 4, type 4, width 4 and height 4. On failure width and
// height keep their old values.
bool PngImage::ReadSize(const std::string& bytes, int32_t& width, int32_t& height) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    if (bytes.size() < 24 || std::memcmp(p, kSignature, 8) != 0 || std::memcmp(p + 12, "IHDR", 4) != 0)
        return false;
    uint32_t w = Be32(p + 16), h = Be32(p + 20);
    if (w == 0 || h == 0 || w > 16384 || h > 16384) return false;
    width = static_cast<int32_t>(w);
    height = static_cast<int32_t>(h);
    return true;
}

bool PngImage::Decode(const std::string& bytes, PngImage& out, std::string* error) {
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.data());
    int32_t w = 0, h = 0;
    if (!ReadSize(bytes, w, h)) return Fail(error, "not a PNG header");
    int32_t depth = 0, colorType = -1;
    std::vector<uint8_t> idat, palette, trns;
    size_t pos = 8;
    bool ended = false;
    while (pos < bytes.size()) {
        // A chunk has 12 bytes besides its data: length, type and checksum. Testing for them first
        // keeps the subtraction below from wrapping.
        if (pos + 12 > bytes.size()) return Fail(error, "truncated chunk");
        uint32_t len = Be32(p + pos);
        if (len > bytes.size() - pos - 12) return Fail(error, "truncated chunk");
        const uint8_t* type = p + pos + 4;
        const uint8_t* data = p + pos + 8;
        if (Crc32(type, len + 4) != Be32(data + len)) return Fail(error, "bad chunk checksum");
        if (std::memcmp(type, "IHDR", 4) == 0) {
            if (len < 13) return Fail(error, "short header");
            depth = data[8];
            colorType = data[9];
            if (data[10] != 0 || data[11] != 0) return Fail(error, "unknown compression or filter method");
            if (data[12] != 0) return Fail(error, "interlaced pictures are not read");
        } else if (std::memcmp(type, "PLTE", 4) == 0) {
            palette.assign(data, data + len);
        } else if (std::memcmp(type, "tRNS", 4) == 0) {
            trns.assign(data, data + len);
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split between IDAT chunks at any byte, so it is joined
            // before unpacking.
            idat.insert(idat.end(), data, data + len);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            ended = true;
            break;
        }
        pos += 12 + len;
    }
    if (!ended) return Fail(error, "no end chunk");
    int32_t channels = colorType == 0   ? 1
                       : colorType == 2 ? 3
                       : colorType == 3 ? 1
                       : colorType == 4 ? 2
                       : colorType == 6 ? 4
                                        : 0;
    if (channels == 0) return Fail(error, "unknown colour type");
    if (!(depth == 8 || (depth == 16 && colorType != 3))) return Fail(error, "unsupported bit depth");
    if (colorType == 3 && palette.empty()) return Fail(error, "palette missing");
    // The low half of the first byte must name deflate (8), both bytes as one number must divide
    // by 31 (0x7801 = 31 * 991), and bit 0x20 would announce a preset dictionary, which is
    // refused.
    if (idat.size() < 6 || (idat[0] & 0x0F) != 8 || ((idat[0] << 8) | idat[1]) % 31 != 0 || (idat[1] & 0x20))
        return Fail(error, "bad zlib stream");
    Inflater inf{idat.data() + 2, idat.size() - 2};
    if (!inf.Run()) return Fail(error, "corrupt image data");
    const size_t bps = static_cast<size_t>(depth / 8);
    // An 8-bit RGB picture 100 wide has bpp 3 and stride 300; each unpacked row takes 301 bytes,
    // as a filter byte precedes it.
    const size_t bpp = static_cast<size_t>(channels) * bps;
    const size_t stride = bpp * static_cast<size_t>(w);
    if (inf.out.size() < (stride + 1) * static_cast<size_t>(h)) return Fail(error, "image data too short");
    std::vector<uint8_t> prev(stride, 0), row(stride);
    // Earlier failures leave out untouched, but a bad row filter below returns false with it
    // partly filled.
    out.width = w;
    out.height = h;
    // Colour types 0 and 2 write no alpha below, so this fill is what makes them opaque.
    out.rgba.assign(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 255);
    for (int32_t y = 0; y < h; ++y) {
        const uint8_t* src = inf.out.data() + static_cast<size_t>(y) * (stride + 1);
        uint8_t filter = src[0];
        if (filter > 4) return Fail(error, "bad row filter");
        for (size_t i = 0; i < stride; ++i) {
            // The already unfiltered bytes one pixel to the left, above, and above left; a and c
            // are 0 within the first pixel, and prev starts as zeros for the first row.
            int32_t a = i >= bpp ? row[i - bpp] : 0, b = prev[i], c = i >= bpp ? prev[i - bpp] : 0;
            int32_t x = src[1 + i];
            switch (filter) {
                case 1:
                    x += a;
                    break;
                case 2:
                    x += b;
                    break;
                case 3:
                    x += (a + b) / 2;
                    break;
                case 4:
                    x += Paeth(a, b, c);
                    break;
                default:
                    break;
            }
            // Filters work modulo 256, so the cast drops the carry: 250 + 10 becomes 4.
            row[i] = static_cast<uint8_t>(x);
        }
        for (int32_t x = 0; x < w; ++x) {
            const uint8_t* s = row.data() + static_cast<size_t>(x) * bpp;
            uint8_t* d = out.rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + x) * 4;
            // PNG stores the high byte of a 16-bit sample first, so 0x1234 is read as 0x12.
            auto sample = [&](int32_t ch) { return s[static_cast<size_t>(ch) * bps]; };
            switch (colorType) {
                case 0:
                    d[0] = d[1] = d[2] = sample(0);
                    break;
                case 4:
                    d[0] = d[1] = d[2] = sample(0), d[3] = sample(1);
                    break;
                case 2:
                    d[0] = sample(0), d[1] = sample(1), d[2] = sample(2);
                    break;
                case 6:
                    d[0] = sample(0), d[1] = sample(1), d[2] = sample(2), d[3] = sample(3);
                    break;
                case 3: {
                    size_t k = s[0];
                    // An index past the palette keeps the white of the fill; one past trns is
                    // opaque.
                    if (k * 3 + 2 < palette.size()) {
                        d[0] = palette[k * 3], d[1] = palette[k * 3 + 1], d[2] = palette[k * 3 + 2];
                    }
                    d[3] = k < trns.size() ? trns[k] : 255;
                    break;
                }
                default:
                    break;
            }
        }
        // The finished row becomes the row above. The other buffer needs no clearing, because each
        // byte is written before it is read.
        std::swap(prev, row);
    }
    return true;
}

// Expects rgba to hold width * height * 4 bytes, as rows are copied without a check.
std::string PngImage::Encode(const PngImage& image) {
    const size_t stride = static_cast<size_t>(image.width) * 4;
    std::string raw;
    raw.reserve((stride + 1) * static_cast<size_t>(image.height));
    for (int32_t y = 0; y < image.height; ++y) {
        raw.push_back('\0');  // no filter
        raw.append(reinterpret_cast<const char*>(image.rgba.data()) + static_cast<size_t>(y) * stride,
                   stride);
    }
    std::string z;
    z.push_back(static_cast<char>(0x78));
    z.push_back(static_cast<char>(0x01));
    size_t pos = 0;
    // A block's length field has 16 bits, so it holds at most 65535 bytes: a 100 by 200 picture
    // gives 401 * 200 = 80200 raw bytes, split into 65535 and 14665. Empty input still gets its
    // one closing block.
    do {
        size_t n = std::min<size_t>(65535, raw.size() - pos);
        bool last = pos + n >= raw.size();
        z.push_back(static_cast<char>(last ? 1 : 0));
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    // Taken over the raw bytes, not the blocks, and written big-endian, unlike the block lengths.
    PutBe32(z, Adler32(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));

    std::string out(reinterpret_cast<const char*>(kSignature), 8);
    auto chunk = [&out](const char* type, const std::string& data) {
        PutBe32(out, static_cast<uint32_t>(data.size()));
        std::string body = std::string(type, 4) + data;
        out += body;
        PutBe32(out, Crc32(reinterpret_cast<const uint8_t*>(body.data()), body.size()));
    };
    std::string ihdr;
    PutBe32(ihdr, static_cast<uint32_t>(image.width));
    PutBe32(ihdr, static_cast<uint32_t>(image.height));
    ihdr += std::string("\x08\x06\x00\x00\x00", 5);  // 8-bit RGBA, deflate, adaptive filters, no interlace
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", std::string());
    return out;
}

bool PngImage::ReadFile(const std::string& path, PngImage& out, std::string* error) {
    // Binary mode, because translated line ends would break the signature and the checksums.
    std::ifstream f(path, std::ios::binary);
    if (!f) return Fail(error, "cannot open file");
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    return Decode(bytes, out, error);
}

bool PngImage::WriteFile(const std::string& path, const PngImage& image) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    if (!f) return false;
    std::string bytes = Encode(image);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(f);
}

uint32_t PngImage::Pixel(int32_t x, int32_t y) const {
    // Outside the picture the result is 0, the same as a fully transparent black pixel.
    if (x < 0 || y < 0 || x >= width || y >= height) return 0;
    const uint8_t* p = rgba.data() + (static_cast<size_t>(y) * static_cast<size_t>(width) + x) * 4;
    return Be32(p);
}

}  // namespace engine
