/*
 * Expands a composite format string in a single left-to-right pass. FormatList copies literal
 * text, picks each item apart by hand and gives the item's format part to FormatArg::AppendTo,
 * which switches on the boxed kind and writes straight into the same output string. A problem
 * doesn't end the call: the scan keeps the first one and logs it after the loop, together with the
 * whole format text.
 */
#include "engine/text/Format.h"

#include "engine/core/Log.h"
#include "engine/text/NumberFormat.h"

namespace engine {
namespace {

// Skips UTF-8 continuation bytes (10xxxxxx), so a two-byte "é" counts as one.
size_t CodePoints(std::string_view s, size_t from) {
    size_t n = 0;
    for (size_t i = from; i < s.size(); ++i) {
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) ++n;
    }
    return n;
}

}  // namespace

// Absent, Bool and Text ignore the format and return true, so an empty optional under "F1" prints
// nothing and is not reported.
bool FormatArg::AppendTo(std::string& out, std::string_view format) const {
    switch (kind_) {
        case Kind::Absent:
            return true;
        case Kind::Signed:
            return AppendNumber(out, i_, format, bits_);
        case Kind::Unsigned:
            return AppendNumber(out, u_, format, bits_);
        case Kind::Double:
            return AppendNumber(out, d_, format);
        case Kind::Float:
            return AppendNumber(out, f_, format);
        case Kind::Bool:
            out.append(i_ ? "True" : "False");
            return true;
        case Kind::Text:
            out.append(text_);
            return true;
        case Kind::Enum: {
            if (format.empty() || format == "G" || format == "g" || format == "F" || format == "f") {
                if (hasName_) {
                    out.append(text_);
                } else {
                    AppendNumber(out, i_, {}, bits_);
                }
                return true;
            }
            if (format == "D" || format == "d") return AppendNumber(out, i_, {}, bits_);
            if (format == "X" || format == "x") {
                // Eight digits whatever the enum's size; bits_ still passes on the real width.
                return AppendNumber(out, i_, format == "X" ? "X8" : "x8", bits_);
            }
            // Unknown enum format: the default form is written, and false lets FormatList report
            // it.
            if (hasName_) {
                out.append(text_);
            } else {
                AppendNumber(out, i_, {}, bits_);
            }
            return false;
        }
        case Kind::DateTime:
            return DateTime(i_, dateKind_).AppendTo(out, format);
        case Kind::TimeSpan:
            return TimeSpan(i_).AppendTo(out, format);
    }
    return true;
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16 * args.size());
    std::string problem;
    // Later problems are dropped, which keeps the log to one line per call.
    auto report = [&](std::string what) {
        if (problem.empty()) problem = std::move(what);
    };
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out.push_back('}');
                i += 2;
            } else {
                report("unmatched '}' at " + std::to_string(i));
                out.push_back('}');
                ++i;
            }
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        // A format item.
        const size_t start = i;
        // The item ends at the first '}', so its format part cannot hold one. In "{{{0}}}" the
        // first two braces give "{", then "{0}" is the item, and the last two give "}".
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) {
            report("unclosed '{' at " + std::to_string(i));
            out.append(format.substr(i));
            break;
        }
        std::string_view item = format.substr(i + 1, close - i - 1);
        // Moved past the item before any check, so each `continue` below resumes after it instead
        // of reading the same item again.
        i = close + 1;
        auto malformed = [&] {
            report("malformed item \"" + std::string(format.substr(start, close + 1 - start)) + "\"");
            out.append(format.substr(start, close + 1 - start));
        };
        size_t p = 0;
        auto skipSpaces = [&] {
            while (p < item.size() && item[p] == ' ')
                ++p;
        };
        skipSpaces();
        size_t index = 0;
        size_t digits = 0;
        // At most seven digits, so index cannot overflow; an eighth stays unread and makes the
        // item malformed below.
        while (p < item.size() && item[p] >= '0' && item[p] <= '9' && digits < 7) {
            index = index * 10 + static_cast<size_t>(item[p] - '0');
            ++p;
            ++digits;
        }
        if (digits == 0) {
            malformed();
            continue;
        }
        skipSpaces();
        int64_t alignment = 0;
        if (p < item.size() && item[p] == ',') {
            ++p;
            skipSpaces();
            bool left = false;
            if (p < item.size() && item[p] == '-') {
                left = true;
                ++p;
            }
            size_t alignDigits = 0;
            // Six digits cap the padding at 999,999 characters.
            while (p < item.size() && item[p] >= '0' && item[p] <= '9' && alignDigits < 6) {
                alignment = alignment * 10 + (item[p] - '0');
                ++p;
                ++alignDigits;
            }
            if (alignDigits == 0) {
                malformed();
                continue;
            }
            if (left) alignment = -alignment;
            skipSpaces();
        }
        std::string_view argFormat;
        if (p < item.size() && item[p] == ':') {
            // Everything after the first colon belongs to the format, further colons and blanks
            // included: "{0:h:mm tt}" passes "h:mm tt".
            argFormat = item.substr(p + 1);
            p = item.size();
        }
        // Anything left over, as in "{0 x}", makes the item malformed.
        if (p != item.size()) {
            malformed();
            continue;
        }
        if (index >= args.size()) {
            report("argument " + std::to_string(index) + " is missing (" + std::to_string(args.size()) +
                   " given)");
            out.append(format.substr(start, close + 1 - start));
            continue;
        }
        // The argument is written first and measured afterwards; this offset marks where it begins
        // and where left padding goes in.
        const size_t before = out.size();
        if (!args[index].AppendTo(out, argFormat)) {
            report("format \"" + std::string(argFormat) + "\" does not suit argument " + std::to_string(index));
        }
        const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
        const size_t written = CodePoints(out, before);
        // For "{1,4}" and 7, one code point is written and three blanks are inserted. Longer text
        // is never cut.
        if (written < width) {
            if (alignment > 0) {
                out.insert(before, width - written, ' ');
            } else {
                out.append(width - written, ' ');
            }
        }
    }
    if (!problem.empty()) {
        Log::Error("Format: " + problem + " in \"" + std::string(format) + "\"");
    }
    return out;
}

}  // namespace engine
