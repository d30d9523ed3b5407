/*
 * Builds spans from fractional unit counts and writes spans as text. The From functions share
 * Interval, which scales to ticks, rounds and clamps. Both ToString forms go through AppendTo,
 * which splits the magnitude into days, hours, minutes, seconds and a tick fraction, then writes a
 * standard layout or walks a custom pattern. AppendTo reports a bad pattern only through its
 * result, and the ToString that takes a format turns that into a log line.
 */
#include "engine/text/TimeSpan.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

TimeSpan Interval(double value, double ticksPerUnit, const char* what) {
    // NaN has to go first: it fails both range comparisons below and would reach the integer cast,
    // which is undefined for it.
    if (std::isnan(value)) {
        Log::Error(std::string("TimeSpan::") + what + ": value is NaN, using zero");
        return TimeSpan::Zero();
    }
    // std::round takes halves away from zero, so 2.5 ticks become 3 and -2.5 become -3.
    double ticks = std::round(value * ticksPerUnit);
    // The limit is 2^63, one above the largest int64_t, which a double cannot hold exactly; hence
    // >= rather than >. Positive infinity lands here too.
    if (ticks >= 9.2233720368547758e18) {
        Log::Error(std::string("TimeSpan::") + what + ": value too large, using the longest span");
        return TimeSpan::MaxValue();
    }
    if (ticks <= -9.2233720368547758e18) {
        Log::Error(std::string("TimeSpan::") + what + ": value too small, using the shortest span");
        return TimeSpan::MinValue();
    }
    return TimeSpan(static_cast<int64_t>(ticks));
}

// The width is a minimum: 5 at width 2 gives "05", while 123 stays "123".
void AppendPadded(std::string& out, uint64_t value, int32_t width) {
    std::string digits = std::to_string(value);
    for (int32_t i = static_cast<int32_t>(digits.size()); i < width; ++i)
        out.push_back('0');
    out.append(digits);
}

// Fraction of a second (0..9,999,999 ticks) as `count` digits, truncated.
std::string FractionDigits(int64_t fraction, int32_t count) {
    // Padding to seven digits first keeps the place values: 50,000 ticks (5 ms) become "0050000",
    // and a count of 3 then gives "005".
    std::string all;
    AppendPadded(all, static_cast<uint64_t>(fraction), 7);
    return all.substr(0, static_cast<size_t>(count));
}

}  // namespace

TimeSpan TimeSpan::FromDays(double value) {
    return Interval(value, static_cast<double>(TicksPerDay), "FromDays");
}
TimeSpan TimeSpan::FromHours(double value) {
    return Interval(value, static_cast<double>(TicksPerHour), "FromHours");
}
TimeSpan TimeSpan::FromMinutes(double value) {
    return Interval(value, static_cast<double>(TicksPerMinute), "FromMinutes");
}
TimeSpan TimeSpan::FromSeconds(double value) {
    return Interval(value, static_cast<double>(TicksPerSecond), "FromSeconds");
}
TimeSpan TimeSpan::FromMilliseconds(double value) {
    return Interval(value, static_cast<double>(TicksPerMillisecond), "FromMilliseconds");
}

std::string TimeSpan::ToString() const {
    std::string out;
    AppendTo(out, "c");
    return out;
}

std::string TimeSpan::ToString(std::string_view format) const {
    std::string out;
    // Text written before or after the bad spot is kept, so the caller still gets a string and the
    // log shows it.
    if (!AppendTo(out, format)) {
        Log::Error("TimeSpan format \"" + std::string(format) + "\" is not valid; wrote " + out);
    }
    return out;
}

bool TimeSpan::AppendTo(std::string& out, std::string_view format) const {
    const bool negative = ticks_ < 0;
    // Magnitude without overflow for the most negative span.
    const uint64_t mag =
        negative ? uint64_t{0} - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    // The parts come from the magnitude, so none is negative. For 937,845,000,000 ticks: 1 day, 26
    // % 24 = 2 hours, 1563 % 60 = 3 minutes, 93784 % 60 = 4 seconds and a fraction of 5,000,000.
    // "c" writes that as "1.02:03:04.5000000", "g" as "1:2:03:04.5" and "G" as
    // "1:02:03:04.5000000".
    const uint64_t days = mag / TicksPerDay;
    const int32_t hours = static_cast<int32_t>(mag / TicksPerHour % 24);
    const int32_t minutes = static_cast<int32_t>(mag / TicksPerMinute % 60);
    const int32_t seconds = static_cast<int32_t>(mag / TicksPerSecond % 60);
    const int64_t fraction = static_cast<int64_t>(mag % TicksPerSecond);

    if (format.empty() || format == "c" || format == "t" || format == "T") {
        if (negative) out.push_back('-');
        if (days > 0) {
            out.append(std::to_string(days));
            out.push_back('.');
        }
        AppendPadded(out, static_cast<uint64_t>(hours), 2);
        out.push_back(':');
        AppendPadded(out, static_cast<uint64_t>(minutes), 2);
        out.push_back(':');
        AppendPadded(out, static_cast<uint64_t>(seconds), 2);
        // The fraction is either left out or written with its full seven digits, trailing zeros
        // included.
        if (fraction > 0) {
            out.push_back('.');
            out.append(FractionDigits(fraction, 7));
        }
        return true;
    }
    if (format == "g" || format == "G") {
        if (negative) out.push_back('-');
        if (days > 0 || format == "G") {
            out.append(std::to_string(days));
            out.push_back(':');
        }
        if (format == "G") {
            AppendPadded(out, static_cast<uint64_t>(hours), 2);
        } else {
            out.append(std::to_string(hours));
        }
        out.push_back(':');
        AppendPadded(out, static_cast<uint64_t>(minutes), 2);
        out.push_back(':');
        AppendPadded(out, static_cast<uint64_t>(seconds), 2);
        if (format == "G") {
            out.push_back('.');
            out.append(FractionDigits(fraction, 7));
        } else if (fraction > 0) {
            std::string f = FractionDigits(fraction, 7);
            // The fraction is above zero here, so at least one digit remains and the point is
            // never left without digits.
            while (!f.empty() && f.back() == '0')
                f.pop_back();
            out.push_back('.');
            out.append(f);
        }
        return true;
    }

    // A bad piece clears ok but the walk goes on, so the rest of the pattern is still written.
    // Single letters other than the standard ones, such as "h", also arrive here.
    bool ok = true;
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        switch (c) {
            case 'd':
                if (run > 8) ok = false;
                // Days appear only where the pattern asks for them; hours are already reduced
                // modulo 24, so a span of 25 hours written with "hh" gives "01".
                AppendPadded(out, days, static_cast<int32_t>(run));
                i += run;
                break;
            case 'h':
            case 'm':
            case 's': {
                if (run > 2) ok = false;
                int32_t v = c == 'h' ? hours : (c == 'm' ? minutes : seconds);
                // A run of three or more letters still writes two digits, although the pattern is
                // reported as bad.
                AppendPadded(out, static_cast<uint64_t>(v), run >= 2 ? 2 : 1);
                i += run;
                break;
            }
            case 'f':
            case 'F': {
                if (run > 7) ok = false;
                // Only seven digits exist, so a longer run is cut to seven.
                std::string f = FractionDigits(fraction, static_cast<int32_t>(run > 7 ? 7 : run));
                // Trimming may leave nothing, and a point written by an earlier escape stays: 4
                // seconds with "ss\.FF" gives "04.".
                if (c == 'F') {
                    while (!f.empty() && f.back() == '0')
                        f.pop_back();
                }
                out.append(f);
                i += run;
                break;
            }
            case '\\':
                if (i + 1 < format.size()) {
                    out.push_back(format[i + 1]);
                    i += 2;
                } else {
                    ok = false;
                    ++i;
                }
                break;
            case '\'':
            case '"': {
                // Only the same quote character closes the literal, so the other kind can appear
                // inside it.
                size_t close = format.find(c, i + 1);
                if (close == std::string_view::npos) {
                    ok = false;
                    // Without a closing quote the rest of the pattern is written as literal text
                    // and the loop ends.
                    out.append(format.substr(i + 1));
                    i = format.size();
                } else {
                    out.append(format.substr(i + 1, close - i - 1));
                    i = close + 1;
                }
                break;
            }
            case '%':
                // "%h" marks a one-letter custom pattern.
                ++i;
                break;
            default:
                // Any other character must be quoted or escaped in a span pattern.
                ok = false;
                // The character is still written: "hh:mm" gives text such as "23:59" but returns
                // false, because ":" needs a backslash or quotes.
                out.push_back(c);
                ++i;
                break;
        }
    }
    return ok;
}

}  // namespace engine
