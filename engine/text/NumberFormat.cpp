/*
 * Turns integers, floating-point values and booleans into text, and rounds floating-point values
 * on their decimal digits. Apart from hexadecimal output, NaN and the infinities, a number is
 * expanded into a Decimal, rounded there and then handed to a layout function. AppendFormatted
 * picks the route: an empty format takes the default layout, a letter with optional digits a
 * standard one, and other text a custom pattern, which is analysed first and then walked again to
 * write it. Rounding comes before layout, because the layout functions only read digits and fill
 * gaps with zeros. The ToString functions log a format that does not suit the value, while
 * AppendNumber reports it through its result.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/text/Enum.h"

namespace engine {

ENGINE_ENUM_NAMES(MidpointRounding, ToEven, AwayFromZero, ToZero, ToNegativeInfinity, ToPositiveInfinity)

namespace {

// A decimal number 0.d1d2d3... x 10^scale (scale = count of integer digits), with no leading or trailing zero
// digits; zero has no digits.
struct Decimal {
    // ASCII digits, most significant first. 123.45 is "12345" with scale 3, 1200 is "12" with
    // scale 4, and 0.0012 is "12" with scale -2.
    std::string digits;
    int32_t scale = 0;
    // Can stay true when the value is zero, either from a negative zero or after rounding, so code
    // that writes a sign also checks IsZero.
    bool negative = false;
    bool IsZero() const { return digits.empty(); }
};

// Restores the rule that digits neither start nor end with '0'. Dropping a leading zero moves the
// point, so scale falls with it; dropping a trailing zero changes nothing else. "00120" with scale
// 3 becomes "12" with scale 1, which is still 1.2.
void TrimZeros(Decimal& d) {
    size_t lead = 0;
    while (lead < d.digits.size() && d.digits[lead] == '0')
        ++lead;
    if (lead > 0) {
        d.digits.erase(0, lead);
        d.scale -= static_cast<int32_t>(lead);
    }
    while (!d.digits.empty() && d.digits.back() == '0')
        d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Every digit of a finite double's binary value (a double has a finite decimal expansion).
Decimal ExactDecimal(double v) {
    Decimal d;
    d.negative = std::signbit(v);
    double a = std::fabs(v);
    // Zero has to leave here: the bit count below needs a mantissa with at least one bit set.
    if (a == 0) return d;
    uint64_t bits = std::bit_cast<uint64_t>(a);
    int32_t biased = static_cast<int32_t>((bits >> 52) & 0x7FF);
    uint64_t mantissa = bits & ((uint64_t{1} << 52) - 1);
    // Exponent of a subnormal, which has no hidden leading bit. A normal value gets that bit added
    // below and takes its exponent from the biased field.
    int32_t exponent = -1074;
    if (biased != 0) {
        mantissa |= uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    // Shifts the trailing zero bits of the mantissa into the exponent, as if the mantissa had been
    // made odd. 0.75 becomes 3 x 2^-2, so exactly two decimals are requested and nothing is
    // rounded.
    exponent += std::countr_zero(mantissa);
    // With an odd mantissa, a negative binary exponent -k gives exactly k decimals.
    int32_t decimals = exponent < 0 ? -exponent : 0;
    // Large enough for any finite double: at most 309 integer digits, or 1074 decimals after a
    // short integer part, so the conversion cannot run out of room.
    char buf[1600];
    auto res = std::to_chars(buf, buf + sizeof(buf), a, std::chars_format::fixed, decimals);
    d.digits.reserve(static_cast<size_t>(res.ptr - buf));
    int32_t integerDigits = -1;
    for (const char* p = buf; p < res.ptr; ++p) {
        if (*p == '.') {
            integerDigits = static_cast<int32_t>(d.digits.size());
        } else {
            d.digits.push_back(*p);
        }
    }
    // Text without a point is all integer digits. For 0.75 the digits collected are "075" with
    // scale 1, and trimming turns them into "75" with scale 0.
    d.scale = integerDigits < 0 ? static_cast<int32_t>(d.digits.size()) : integerDigits;
    TrimZeros(d);
    return d;
}

// Takes the magnitude apart from the sign, so the lowest int64_t fits as well. 120 is stored as
// "12" with scale 3, and readers get the lost zero back through DigitAt.
Decimal UnsignedDecimal(uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof(buf), magnitude);
    d.digits.assign(buf, res.ptr);
    d.scale = static_cast<int32_t>(d.digits.size());
    TrimZeros(d);
    return d;
}

// The shortest digits that read back as the same value.
template <class T>
Decimal ShortestDecimal(T v) {
    Decimal d;
    d.negative = std::signbit(v);
    T a = std::fabs(v);
    if (a == 0) return d;
    char buf[64];
    // Without a precision, to_chars gives the shortest text that reads back as the same T. This is
    // why the function is a template: a float 0.1 gives the single digit 1, where its value
    // widened to double would need many more.
    auto res = std::to_chars(buf, buf + sizeof(buf), a, std::chars_format::scientific);
    const char* p = buf;
    for (; p < res.ptr && *p != 'e'; ++p) {
        if (*p != '.') d.digits.push_back(*p);
    }
    int32_t exponent = 0;
    if (p < res.ptr) {
        ++p;
        bool neg = *p == '-';
        // from_chars does not accept a leading '+', so the sign is stepped over and applied by
        // hand.
        if (*p == '+' || *p == '-') ++p;
        std::from_chars(p, res.ptr, exponent);
        if (neg) exponent = -exponent;
    }
    // Scientific text has one digit before the point, while Decimal has none, hence the one added.
    // 1.25e+02 becomes "125" with scale 3.
    d.scale = exponent + 1;
    TrimZeros(d);
    return d;
}

// Keeps the first `keep` digits (keep may be <= 0 or past the end) and rounds by `mode`.
void RoundDigits(Decimal& d, int32_t keep, MidpointRounding mode) {
    const int32_t n = static_cast<int32_t>(d.digits.size());
    // Past this line at least one non-zero digit is dropped, because digits are trimmed. The
    // directed modes below rely on that and need only the sign to choose a direction.
    if (d.IsZero() || keep >= n) return;
    bool up = false;
    switch (mode) {
        case MidpointRounding::ToZero:
            up = false;
            break;
        case MidpointRounding::ToPositiveInfinity:
            up = !d.negative;
            break;
        case MidpointRounding::ToNegativeInfinity:
            up = d.negative;
            break;
        case MidpointRounding::ToEven:
        case MidpointRounding::AwayFromZero:
            // The first digit lies at least one place below the first dropped position, so the
            // value is under a tenth of the last kept unit and cannot reach half of it.
            if (keep < 0) {
                up = false;
            } else {
                char r = d.digits[static_cast<size_t>(keep)];
                bool rest = keep + 1 < n;  // trailing zeros are trimmed, so any further digit is non-zero
                if (r != '5') {
                    up = r > '5';
                } else if (rest || mode == MidpointRounding::AwayFromZero) {
                    up = true;
                } else {
                    // An exact tie goes to the even neighbour: 2.5 to a whole number keeps 2, and
                    // 3.5 goes up to 4. With no kept digit the neighbour is 0, so 0.5 becomes 0.
                    int prev = keep > 0 ? d.digits[static_cast<size_t>(keep - 1)] - '0' : 0;
                    up = (prev & 1) != 0;
                }
            }
            break;
    }
    // No original digit survives, so the result is zero or one unit of the last kept place. 0.7 to
    // a whole number (scale 0, keep 0) gives "1" with scale 1; 0.003 rounded up to one decimal
    // (scale -2, keep -1) gives "1" with scale 0, which is 0.1.
    if (keep <= 0) {
        if (up) {
            d.digits = "1";
            d.scale = d.scale - keep + 1;
        } else {
            d.digits.clear();
            d.scale = 0;
        }
        return;
    }
    d.digits.resize(static_cast<size_t>(keep));
    if (up) {
        int32_t i = keep - 1;
        // Carries through trailing nines. 9.996 to two decimals keeps "999", which turns into
        // "000", gains a leading 1 and a larger scale, and is trimmed to "1" with scale 2, or 10.
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') {
            d.digits[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.scale;
        } else {
            ++d.digits[static_cast<size_t>(i)];
        }
    }
    TrimZeros(d);
}

// Positions outside the stored digits read as '0'. This covers zeros trimmed from the end as well
// as those between the point and the first digit, where the index is negative.
char DigitAt(const Decimal& d, int32_t index) {
    return (index >= 0 && index < static_cast<int32_t>(d.digits.size()))
               ? d.digits[static_cast<size_t>(index)]
               : '0';
}

// minDigits pads but never cuts: exponent 5 with three digits gives "005", and 120 with two stays
// "120". A negative exponent gets its '-' whatever plusSign says.
void AppendExponent(std::string& out, int32_t exponent, char expChar, int32_t minDigits, bool plusSign) {
    out.push_back(expChar);
    if (exponent < 0) {
        out.push_back('-');
    } else if (plusSign) {
        out.push_back('+');
    }
    char buf[16];
    auto res = std::to_chars(buf, buf + sizeof(buf), exponent < 0 ? -exponent : exponent);
    int32_t len = static_cast<int32_t>(res.ptr - buf);
    for (int32_t i = len; i < minDigits; ++i)
        out.push_back('0');
    out.append(buf, res.ptr);
}

// A negative value that was rounded to zero shows no sign, so -0.001 with two decimals is written
// as "0.00".
void AppendSign(std::string& out, const Decimal& d) {
    if (d.negative && !d.IsZero()) out.push_back('-');
}

// Fixed-point layout of an already rounded number.
void AppendFixed(std::string& out, const Decimal& d, int32_t decimals, bool grouping) {
    AppendSign(out, d);
    if (d.scale <= 0) {
        out.push_back('0');
    } else {
        for (int32_t i = 0; i < d.scale; ++i) {
            // A comma goes before a digit when the count of integer digits still to write is a
            // multiple of three. For 1234567 that is at i = 1 (six left) and i = 4 (three left).
            if (grouping && i > 0 && (d.scale - i) % 3 == 0) out.push_back(',');
            out.push_back(DigitAt(d, i));
        }
    }
    if (decimals > 0) {
        out.push_back('.');
        // Starts at index d.scale, the first digit after the point. For 0.05 the scale is -1, so
        // index -1 gives '0' and index 0 gives '5'.
        for (int32_t j = 0; j < decimals; ++j)
            out.push_back(DigitAt(d, d.scale + j));
    }
}

// Expects d already rounded to decimals + 1 digits, since digits beyond that are simply not
// written. 1234.5 with two decimals arrives as "123" with scale 4 and becomes 1.23E+003 when three
// exponent digits are asked for.
void AppendScientific(std::string& out, const Decimal& d, int32_t decimals, char expChar,
                      int32_t minExpDigits) {
    AppendSign(out, d);
    out.push_back(d.IsZero() ? '0' : d.digits[0]);
    if (decimals > 0) {
        out.push_back('.');
        for (int32_t j = 1; j <= decimals; ++j)
            out.push_back(DigitAt(d, j));
    }
    AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, expChar, minExpDigits, true);
}

// General layout: plain digits unless the exponent is >= maxDigits or < -4.
void AppendGeneral(std::string& out, const Decimal& d, int32_t maxDigits, char expChar) {
    if (d.IsZero()) {
        out.push_back('0');
        return;
    }
    AppendSign(out, d);
    const int32_t n = static_cast<int32_t>(d.digits.size());
    // The exponent is scale - 1, so both limits look one off from the rule above. 0.0001 has scale
    // -3 and stays plain; 0.00001 has scale -4 and becomes 1E-05.
    if (d.scale > maxDigits || d.scale < -3) {
        out.push_back(d.digits[0]);
        if (n > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        AppendExponent(out, d.scale - 1, expChar, 2, true);
        return;
    }
    if (d.scale <= 0) {
        out.append("0.");
        out.append(static_cast<size_t>(-d.scale), '0');
        out.append(d.digits);
        return;
    }
    for (int32_t i = 0; i < d.scale; ++i)
        out.push_back(DigitAt(d, i));
    if (n > d.scale) {
        out.push_back('.');
        out.append(d.digits, static_cast<size_t>(d.scale), std::string::npos);
    }
}

// ---- custom patterns
// ------------------------------------------------------------------------------------------

// A custom pattern's sections, split at ';' outside quotes and escapes: positive, negative, zero. Sections
// past the third are counted but never used.
struct Sections {
    // Views into the caller's format text, which must outlive this object.
    std::string_view part[3];
    int count = 1;

    // A section that is absent reads as empty, so callers treat it like one left blank between two
    // semicolons.
    std::string_view operator[](int index) const { return index < count && index < 3 ? part[index] : ""; }
};

Sections SplitSections(std::string_view format) {
    Sections sections;
    size_t start = 0;
    char quote = 0;
    auto close = [&](size_t end) {
        // The count keeps rising past three, so this check is what keeps the write inside the
        // array.
        if (sections.count <= 3) sections.part[sections.count - 1] = format.substr(start, end - start);
    };
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        // Inside quotes only the same quote character has meaning; a backslash or ';' there is
        // plain text. A quote that is never closed takes in the rest of the format.
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\\') {
            ++i;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == ';') {
            close(i);
            ++sections.count;
            start = i + 1;
        }
    }
    // The last section has no ';' after it, so it is closed here. A format without any ';' becomes
    // a single section.
    close(format.size());
    return sections;
}

struct PatternInfo {
    int32_t intCount = 0;   // digit placeholders before the point
    int32_t minInt = 0;     // placeholders from the first '0' to the point
    int32_t fracCount = 0;  // digit placeholders after the point
    int32_t minFrac = 0;    // 1-based position of the last '0' after the point
    // Power of ten applied to the value before rounding: plus 2 for each '%', plus 3 for each per
    // mille sign, minus 3 for each comma that scales by a thousand.
    int32_t scaleAdjust = 0;
    bool grouping = false;
    bool scientific = false;
};

const std::string_view kPerMille = "\xE2\x80\xB0";

// Reads an exponent marker at format[i] ('E' or 'e', an optional sign, at least one '0'); returns its length.
size_t ExponentLength(std::string_view f, size_t i, int32_t* minDigits, bool* plusSign) {
    size_t j = i + 1;
    bool plus = false;
    if (j < f.size() && (f[j] == '+' || f[j] == '-')) {
        plus = f[j] == '+';
        ++j;
    }
    size_t zeros = 0;
    while (j + zeros < f.size() && f[j + zeros] == '0')
        ++zeros;
    // Without a zero after it, the letter is no exponent marker, and a length of 0 tells callers
    // to treat it as ordinary text. "E+00" gives length 4 with two digits.
    if (zeros == 0) return 0;
    if (minDigits) *minDigits = static_cast<int32_t>(zeros);
    if (plusSign) *plusSign = plus;
    return j + zeros - i;
}

// Collects what must be known before the first character is written. It has to skip quotes,
// escapes and the exponent marker just as EmitPattern does; otherwise the placeholder counts would
// not match the placeholders met while writing.
PatternInfo Analyse(std::string_view f) {
    PatternInfo info;
    bool afterPoint = false;
    int32_t firstZero = -1;
    int32_t thousandPos = -1;
    int32_t thousandCount = 0;
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        switch (c) {
            case '#':
                if (afterPoint) {
                    ++info.fracCount;
                } else {
                    ++info.intCount;
                }
                break;
            case '0':
                if (afterPoint) {
                    ++info.fracCount;
                    info.minFrac = info.fracCount;
                } else {
                    // Remembers how many placeholders precede the first '0', since every later one
                    // forces a digit too. "#0##" has four placeholders with the first zero at 1,
                    // so minInt is 3.
                    if (firstZero < 0) firstZero = info.intCount;
                    ++info.intCount;
                }
                break;
            case '.':
                if (!afterPoint && !info.scientific) afterPoint = true;
                break;
            case ',':
                // A comma's meaning depends on what follows, so its position is kept as the number
                // of integer placeholders passed. Adjacent commas share a position and are counted
                // as one run; a comma at a new position shows that digits followed the earlier
                // run, which makes that run a grouping mark.
                if (!afterPoint && info.intCount > 0) {
                    if (thousandPos >= 0) {
                        if (thousandPos == info.intCount) {
                            ++thousandCount;
                            break;
                        }
                        info.grouping = true;
                    }
                    thousandPos = info.intCount;
                    thousandCount = 1;
                }
                break;
            case '%':
                info.scaleAdjust += 2;
                break;
            case '\\':
                ++i;
                break;
            case '\'':
            case '"': {
                size_t close = f.find(c, i + 1);
                i = close == std::string_view::npos ? f.size() : close;
                break;
            }
            case 'E':
            case 'e': {
                size_t len = info.scientific ? 0 : ExponentLength(f, i, nullptr, nullptr);
                if (len > 0) {
                    info.scientific = true;
                    // Steps over the marker's own zeros, which would otherwise be counted as digit
                    // placeholders.
                    i += len - 1;
                }
                break;
            }
            default:
                if (f.compare(i, kPerMille.size(), kPerMille) == 0) {
                    info.scaleAdjust += 3;
                    i += kPerMille.size() - 1;
                }
                break;
        }
    }
    if (thousandPos >= 0) {
        // A last run with no integer placeholder after it scales the value; one with digits after
        // it groups them. "0,," divides by a million, so 12345678 shows as 12, while "#,##0" turns
        // grouping on.
        if (thousandPos == info.intCount) {
            info.scaleAdjust -= 3 * thousandCount;
        } else {
            info.grouping = true;
        }
    }
    info.minInt = firstZero < 0 ? 0 : info.intCount - firstZero;
    return info;
}

// Writes an already rounded number through one section of a custom pattern.
void EmitPattern(std::string& out, std::string_view f, const PatternInfo& info, const Decimal& d, bool sign) {
    // Integer digits (with the leading zeros the pattern asks for) and the fraction digits to show.
    std::string intDigits;
    std::string fracDigits;
    int32_t exponent = 0;
    // The integer placeholders take the leading digits and the exponent makes up the difference.
    // 1234.5 through "00.0E+0" arrives as "123" with scale 4, giving "12", "3" and exponent 4 - 2
    // = 2, so 12.3E+2.
    if (info.scientific) {
        for (int32_t i = 0; i < info.intCount; ++i)
            intDigits.push_back(DigitAt(d, i));
        for (int32_t j = 0; j < info.fracCount; ++j)
            fracDigits.push_back(DigitAt(d, info.intCount + j));
        exponent = d.IsZero() ? 0 : d.scale - info.intCount;
        size_t lead = 0;
        while (lead < intDigits.size() && static_cast<int32_t>(intDigits.size() - lead) > info.minInt &&
               intDigits[lead] == '0')
            ++lead;
        intDigits.erase(0, lead);
    } else {
        for (int32_t i = 0; i < d.scale; ++i)
            intDigits.push_back(DigitAt(d, i));
        for (int32_t j = 0; j < info.fracCount; ++j)
            fracDigits.push_back(DigitAt(d, d.scale + j));
    }
    if (static_cast<int32_t>(intDigits.size()) < info.minInt)
        intDigits.insert(0, static_cast<size_t>(info.minInt) - intDigits.size(), '0');
    // Zeros at the end are dropped down to the last '0' placeholder. 1.5 through "0.0##" starts
    // with "500" and keeps "5".
    while (static_cast<int32_t>(fracDigits.size()) > info.minFrac && fracDigits.back() == '0')
        fracDigits.pop_back();

    // The minus goes before everything in the section, literals included: -5 through "$0.00" gives
    // "-$5.00".
    if (sign) out.push_back('-');
    const int32_t intLen = static_cast<int32_t>(intDigits.size());
    int32_t intSeen = 0;   // integer placeholders passed
    int32_t fracSeen = 0;  // fraction placeholders passed
    bool afterPoint = false;
    bool exponentDone = false;
    auto emitIntDigit = [&](int32_t index) {
        out.push_back(intDigits[static_cast<size_t>(index)]);
        // Number of integer digits still to come after this one. Counting from the right keeps the
        // commas in place whatever number of digits the value has.
        int32_t place = intLen - 1 - index;
        if (info.grouping && place > 0 && place % 3 == 0) out.push_back(',');
    };
    for (size_t i = 0; i < f.size(); ++i) {
        char c = f[i];
        switch (c) {
            case '#':
            case '0':
                if (afterPoint) {
                    if (fracSeen < static_cast<int32_t>(fracDigits.size()))
                        out.push_back(fracDigits[static_cast<size_t>(fracSeen)]);
                    ++fracSeen;
                } else {
                    // Integer places to the right of this placeholder. 1234 through "#0" has place
                    // 1 at the first placeholder, which writes 4 - 1 = 3 digits, and the second
                    // writes the 4. A value shorter than the pattern writes nothing until place
                    // falls below intLen.
                    int32_t place = info.intCount - 1 - intSeen;
                    if (intSeen == 0) {
                        // The first placeholder takes every digit the pattern has no room for.
                        for (int32_t k = 0; k < intLen - place; ++k)
                            emitIntDigit(k);
                    } else if (place < intLen) {
                        emitIntDigit(intLen - 1 - place);
                    }
                    ++intSeen;
                }
                break;
            case '.':
                if (!afterPoint && !(info.scientific && exponentDone)) {
                    // With no integer placeholder, the integer digits go before the point (".00" of 12.3).
                    if (intSeen == 0) {
                        for (int32_t k = 0; k < intLen; ++k)
                            emitIntDigit(k);
                    }
                    afterPoint = true;
                    // The point is left out when no fraction digits remain, so 3 through "0.##" is
                    // "3".
                    if (!fracDigits.empty()) out.push_back('.');
                }
                break;
            case ',':
                // Writes nothing: grouping and scaling were settled by Analyse, and the separators
                // come from emitIntDigit.
                break;
            case '%':
                out.push_back('%');
                break;
            case '\\':
                if (i + 1 < f.size()) out.push_back(f[++i]);
                break;
            case '\'':
            case '"': {
                size_t close = f.find(c, i + 1);
                size_t end = close == std::string_view::npos ? f.size() : close;
                out.append(f.substr(i + 1, end - i - 1));
                i = end;
                break;
            }
            case 'E':
            case 'e': {
                int32_t minDigits = 1;
                bool plus = false;
                size_t len = (info.scientific && !exponentDone) ? ExponentLength(f, i, &minDigits, &plus) : 0;
                if (len > 0) {
                    AppendExponent(out, exponent, c, minDigits, plus);
                    exponentDone = true;
                    i += len - 1;
                } else {
                    out.push_back(c);
                }
                break;
            }
            default:
                // Copies one byte at a time, which carries multi-byte UTF-8 characters, the per
                // mille sign among them, through unchanged.
                out.push_back(c);
                break;
        }
    }
}

void AppendCustom(std::string& out, const Decimal& exact, std::string_view format) {
    const Sections sections = SplitSections(format);
    int section = 0;
    // Chosen from the value before rounding. An empty negative section is passed over, and the
    // first section is then used with a minus sign.
    if (exact.negative && !exact.IsZero() && sections.count >= 2 && !sections[1].empty()) section = 1;
    std::string_view f = sections[section];
    PatternInfo info = Analyse(f);
    Decimal d = exact;
    if (!d.IsZero()) {
        // Scaling has to come before rounding, so that the digits shown are the ones rounded.
        // 0.1256 through "0.0%" moves to scale 2, keeps three digits and shows 12.6%.
        d.scale += info.scaleAdjust;
        RoundDigits(d, info.scientific ? info.intCount + info.fracCount : d.scale + info.fracCount,
                    MidpointRounding::AwayFromZero);
    }
    // Rounding can remove the whole value after the negative section was chosen. -0.001 through
    // "0.00;(0.00)" is written by the first section as "0.00", without parentheses.
    if (d.IsZero() && !exact.IsZero()) {
        // A value that shows as zero takes the zero section, or else the first one (never the negative one).
        if (sections.count >= 3 && !sections[2].empty()) {
            f = sections[2];
        } else if (section == 1) {
            f = sections[0];
        } else {
            EmitPattern(out, f, info, d, false);
            return;
        }
        // The replacement section needs its own analysis, because info describes the section
        // chosen earlier.
        EmitPattern(out, f, Analyse(f), Decimal{}, false);
        return;
    }
    if (exact.IsZero() && sections.count >= 3 && !sections[2].empty()) {
        f = sections[2];
        EmitPattern(out, f, Analyse(f), Decimal{}, false);
        return;
    }
    // The negative section supplies its own marks, so no minus is added there: -5 through
    // "0.00;(0.00)" gives "(5.00)".
    EmitPattern(out, f, info, d, section == 0 && d.negative && !d.IsZero());
}

// ---- dispatch
// -------------------------------------------------------------------------------------------------

struct Number {
    // Tells which one of the value fields below is set; the others keep their zero defaults.
    enum class Kind { Signed, Unsigned, Double, Float } kind = Kind::Signed;
    int64_t i = 0;
    uint64_t u = 0;
    double d = 0;
    float f = 0;
    // Width of the source integer type. It matters for hexadecimal output, where a negative value
    // has to be cut to that width.
    int bits = 64;

    bool IsInteger() const { return kind == Kind::Signed || kind == Kind::Unsigned; }
    Decimal Exact() const {
        switch (kind) {
            case Kind::Signed: {
                // Negates in unsigned arithmetic, because -i would overflow for the lowest
                // int64_t.
                uint64_t mag = i < 0 ? uint64_t{0} - static_cast<uint64_t>(i) : static_cast<uint64_t>(i);
                return UnsignedDecimal(mag, i < 0);
            }
            case Kind::Unsigned:
                return UnsignedDecimal(u, false);
            case Kind::Double:
                return ExactDecimal(d);
            case Kind::Float:
                return ExactDecimal(static_cast<double>(f));
        }
        return {};
    }
    // Few enough digits to hide binary noise: the double sum 0.1 + 0.2 shows as 0.3.
    int32_t DefaultGeneralDigits() const { return kind == Kind::Float ? 7 : 15; }
};

struct StandardFormat {
    char letter = 0;
    // -1 means that no precision was written, which the callers tell apart from an explicit 0.
    int32_t precision = -1;
};

// Checks only the shape, a letter and then digits, not whether the letter is known. "Q2" therefore
// succeeds here and is turned down later by AppendFormatted, while "0.00" or "#" fails and is read
// as a custom pattern.
bool ParseStandard(std::string_view format, StandardFormat& out) {
    if (format.empty()) return false;
    char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // Leaves at most nine digits, so the precision built below stays within int32_t.
    if (format.size() > 10) return false;
    int32_t precision = -1;
    if (format.size() > 1) {
        precision = 0;
        for (size_t k = 1; k < format.size(); ++k) {
            if (format[k] < '0' || format[k] > '9') return false;
            precision = precision * 10 + (format[k] - '0');
        }
    }
    out.letter = c;
    out.precision = std::min<int32_t>(precision, 999);
    return true;
}

void AppendDefault(std::string& out, const Number& n) {
    Decimal d = n.Exact();
    if (n.IsInteger()) {
        // Setting the limit to the number's own integer digit count keeps integers out of exponent
        // form, however long. The floor of 1 is for zero, whose scale is 0.
        AppendGeneral(out, d, std::max<int32_t>(d.scale, 1), 'E');
        return;
    }
    int32_t digits = n.DefaultGeneralDigits();
    RoundDigits(d, digits, MidpointRounding::AwayFromZero);
    AppendGeneral(out, d, digits, 'E');
}

bool AppendHex(std::string& out, const Number& n, bool upper, int32_t precision) {
    uint64_t v = n.kind == Number::Kind::Signed ? static_cast<uint64_t>(n.i) : n.u;
    // Removes the sign extension from widening to 64 bits, so -1 as a 32-bit value gives eight f
    // digits, not sixteen. The width check is needed because a shift by 64 is undefined.
    if (n.bits < 64) v &= (uint64_t{1} << n.bits) - 1;
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof(buf), v, 16);
    int32_t len = static_cast<int32_t>(res.ptr - buf);
    for (int32_t k = len; k < precision; ++k)
        out.push_back('0');
    for (const char* p = buf; p < res.ptr; ++p) {
        out.push_back(upper && *p >= 'a' ? static_cast<char>(*p - 'a' + 'A') : *p);
    }
    return true;
}

// Appends text in every case. The result is false when a standard letter is unknown or does not
// suit the kind of number, and the default form is written instead.
bool AppendFormatted(std::string& out, const Number& n, std::string_view format) {
    // NaN and the infinities have no decimal expansion, so they are written before any format is
    // looked at, even an unsuitable one.
    if (!n.IsInteger()) {
        double v = n.kind == Number::Kind::Double ? n.d : static_cast<double>(n.f);
        if (std::isnan(v)) {
            out.append("NaN");
            return true;
        }
        if (std::isinf(v)) {
            out.append(v < 0 ? "-Infinity" : "Infinity");
            return true;
        }
    }
    if (format.empty()) {
        AppendDefault(out, n);
        return true;
    }
    StandardFormat sf;
    if (!ParseStandard(format, sf)) {
        AppendCustom(out, n.Exact(), format);
        return true;
    }
    const int32_t p = sf.precision;
    const bool upper = sf.letter >= 'A' && sf.letter <= 'Z';
    switch (sf.letter) {
        case 'G':
        case 'g': {
            Decimal d = n.Exact();
            // "G0" acts like "G". Integers then keep all their digits, while floating-point values
            // are rounded to their default count.
            if (p <= 0) {
                if (n.IsInteger()) {
                    AppendGeneral(out, d, std::max<int32_t>(d.scale, 1), upper ? 'E' : 'e');
                } else {
                    RoundDigits(d, n.DefaultGeneralDigits(), MidpointRounding::AwayFromZero);
                    AppendGeneral(out, d, n.DefaultGeneralDigits(), upper ? 'E' : 'e');
                }
            } else {
                // The precision is both the digits kept and the limit for plain layout, for
                // integers as well: G3 of 1234.5 is 1.23E+03, and G2 of 1234 is 1.2E+03.
                RoundDigits(d, p, MidpointRounding::AwayFromZero);
                AppendGeneral(out, d, p, upper ? 'E' : 'e');
            }
            return true;
        }
        case 'R':
        case 'r': {
            if (n.IsInteger()) break;
            Decimal d = n.kind == Number::Kind::Double ? ShortestDecimal(n.d) : ShortestDecimal(n.f);
            int32_t floor = n.kind == Number::Kind::Double ? 15 : 7;
            // The limit rises with the digit count, so 1234567890123456.0, with 16 digits, stays
            // plain. 1E+15 has one digit and scale 16, so it is over the floor of 15 and takes an
            // exponent.
            AppendGeneral(out, d, std::max<int32_t>(static_cast<int32_t>(d.digits.size()), floor),
                          upper ? 'E' : 'e');
            return true;
        }
        case 'F':
        case 'f':
        case 'N':
        case 'n': {
            int32_t decimals = p < 0 ? 2 : p;
            Decimal d = n.Exact();
            // Adding the scale turns a count of decimals into a count of digits. Ties are judged
            // on the exact binary value: 0.125 with two decimals gives 0.13, but 2.675 is stored
            // slightly low and gives 2.67.
            RoundDigits(d, d.scale + decimals, MidpointRounding::AwayFromZero);
            AppendFixed(out, d, decimals, sf.letter == 'N' || sf.letter == 'n');
            return true;
        }
        case 'E':
        case 'e': {
            int32_t decimals = p < 0 ? 6 : p;
            Decimal d = n.Exact();
            RoundDigits(d, decimals + 1, MidpointRounding::AwayFromZero);
            AppendScientific(out, d, decimals, upper ? 'E' : 'e', 3);
            return true;
        }
        case 'D':
        case 'd': {
            if (!n.IsInteger()) break;
            Decimal d = n.Exact();
            AppendSign(out, d);
            // Uses scale rather than the stored digits, because 1200 is held as "12". The sign is
            // not counted in the padding: D5 of -42 is "-00042".
            int32_t len = std::max<int32_t>(d.scale, 1);
            for (int32_t k = len; k < p; ++k)
                out.push_back('0');
            for (int32_t k = 0; k < len; ++k)
                out.push_back(DigitAt(d, k));
            return true;
        }
        case 'X':
        case 'x':
            if (!n.IsInteger()) break;
            return AppendHex(out, n, upper, p);
        default:
            break;
    }
    // Reached by the breaks above, for an unknown letter or one meant for another kind, such as
    // 'D' with a double.
    AppendDefault(out, n);
    return false;
}

void LogBadFormat(std::string_view format, const std::string& shown) {
    std::string line = "Number format \"";
    line.append(format);
    line.append("\" is not valid for this value; wrote ");
    line.append(shown);
    Log::Error(line);
}

// Text is returned even for an unsuitable format; the log line quotes both the format and the text
// written in its place.
std::string FormatOrLog(const Number& n, std::string_view format) {
    std::string out;
    if (!AppendFormatted(out, n, format)) LogBadFormat(format, out);
    return out;
}

Number Signed(int64_t v, int bits) {
    Number n;
    n.kind = Number::Kind::Signed;
    n.i = v;
    n.bits = bits;
    return n;
}
Number Unsigned(uint64_t v, int bits) {
    Number n;
    n.kind = Number::Kind::Unsigned;
    n.u = v;
    n.bits = bits;
    return n;
}
Number FromDouble(double v) {
    Number n;
    n.kind = Number::Kind::Double;
    n.d = v;
    return n;
}
Number FromFloat(float v) {
    Number n;
    n.kind = Number::Kind::Float;
    n.f = v;
    return n;
}

template <class T>
T RoundExact(T x, int32_t digits, MidpointRounding mode) {
    if (!std::isfinite(x)) return x;
    // An out-of-range request is logged and clamped, and rounding still goes ahead.
    if (digits < 0 || digits > 15) {
        Log::Error("Round: digits must be 0..15, got " + std::to_string(digits));
        digits = std::clamp<int32_t>(digits, 0, 15);
    }
    Decimal d = ExactDecimal(static_cast<double>(x));
    // Stored digits minus scale is the number of decimals the value really has. Returning x itself
    // avoids a trip through text and keeps a negative zero as it is.
    if (d.IsZero() || static_cast<int32_t>(d.digits.size()) - d.scale <= digits) return x;  // already exact
    RoundDigits(d, d.scale + digits, mode);
    // Keeps the sign when the result vanishes, so -0.3 to a whole number gives negative zero.
    if (d.IsZero()) return std::copysign(T(0), x);
    // Writes the Decimal as "0.digits" with scale as the exponent and parses it back, which gives
    // the T nearest to the rounded decimal. 2.375 to two decimals becomes "0.238e1".
    std::string text;
    text.reserve(d.digits.size() + 16);
    if (d.negative) text.push_back('-');
    text.append("0.");
    text.append(d.digits);
    text.push_back('e');
    text.append(std::to_string(d.scale));
    // Starts as x because from_chars leaves its target alone on failure, so a failed parse would
    // return the value unrounded.
    T result = x;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

}  // namespace

std::string ToString(int32_t value, std::string_view format) {
    return FormatOrLog(Signed(value, 32), format);
}
std::string ToString(int64_t value, std::string_view format) {
    return FormatOrLog(Signed(value, 64), format);
}
std::string ToString(uint32_t value, std::string_view format) {
    return FormatOrLog(Unsigned(value, 32), format);
}
std::string ToString(uint64_t value, std::string_view format) {
    return FormatOrLog(Unsigned(value, 64), format);
}
std::string ToString(double value, std::string_view format) {
    return FormatOrLog(FromDouble(value), format);
}
std::string ToString(float value, std::string_view format) {
    return FormatOrLog(FromFloat(value), format);
}
std::string ToString(bool value) {
    return value ? "True" : "False";
}

namespace detail {
// Takes the width from the caller, so narrower integer types widened to 64 bits still get
// hexadecimal digits of their own size.
std::string SignedToString(int64_t value, int bits, std::string_view format) {
    return FormatOrLog(Signed(value, bits), format);
}
std::string UnsignedToString(uint64_t value, int bits, std::string_view format) {
    return FormatOrLog(Unsigned(value, bits), format);
}
}  // namespace detail

// Adds to the end of out and does not log. On false the default form has already been appended, so
// a caller that wants other text must cut it off again.
bool AppendNumber(std::string& out, int64_t value, std::string_view format, int bits) {
    return AppendFormatted(out, Signed(value, bits), format);
}
bool AppendNumber(std::string& out, uint64_t value, std::string_view format, int bits) {
    return AppendFormatted(out, Unsigned(value, bits), format);
}
bool AppendNumber(std::string& out, double value, std::string_view format) {
    return AppendFormatted(out, FromDouble(value), format);
}
bool AppendNumber(std::string& out, float value, std::string_view format) {
    return AppendFormatted(out, FromFloat(value), format);
}

double Round(double x, int32_t digits, MidpointRounding mode) {
    // Whole-number rounding of a finite double needs no decimal digits, so it uses the library
    // functions directly. Other digit counts, NaN and the infinities go on to RoundExact.
    if (digits == 0 && std::isfinite(x)) {
        switch (mode) {
            case MidpointRounding::ToEven: {
                double r = std::round(x);
                // std::round sends ties away from zero, so exact ties are redone on half the
                // value: 2.5 gives 2 x round(1.25) = 2, and 3.5 gives 2 x round(1.75) = 4.
                if (std::fabs(x - std::trunc(x)) == 0.5) r = 2.0 * std::round(x / 2.0);
                return r;
            }
            case MidpointRounding::AwayFromZero:
                return std::round(x);
            case MidpointRounding::ToZero:
                return std::trunc(x);
            case MidpointRounding::ToNegativeInfinity:
                return std::floor(x);
            case MidpointRounding::ToPositiveInfinity:
                return std::ceil(x);
        }
    }
    return RoundExact(x, digits, mode);
}
double Round(double x, MidpointRounding mode) {
    return Round(x, 0, mode);
}
float Round(float x, int32_t digits, MidpointRounding mode) {
    // The float is widened exactly for the digit work, and the result is parsed as a float, so it
    // is not rounded a second time through double.
    return RoundExact(x, digits, mode);
}
float Round(float x, MidpointRounding mode) {
    return RoundExact(x, 0, mode);
}

}  // namespace engine
