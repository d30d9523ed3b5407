/*
 * Turns the window type and animation enums into their enumerator names, with an empty string for
 * values outside the enum.
 */
#include "framework/WindowInfo.h"

const char* EnumName(WindowType v) {
    switch (v) {
        case WindowType::Normal:
            return "Normal";
        case WindowType::Modal:
            return "Modal";
        case WindowType::Tips:
            return "Tips";
        case WindowType::System:
            return "System";
    }
    // Reached when an integer without a matching enumerator was cast to the type, for example 7.
    return "";
}

const char* EnumName(OpenAnimType v) {
    switch (v) {
        case OpenAnimType::None:
            return "None";
        case OpenAnimType::Position:
            return "Position";
        case OpenAnimType::Scale:
            return "Scale";
        case OpenAnimType::Alpha:
            return "Alpha";
        case OpenAnimType::ScaleAndAlpha:
            return "ScaleAndAlpha";
        case OpenAnimType::Custom:
            return "Custom";
    }
    // As above, a value such as 9 ends here instead of running off the end of the function.
    return "";
}
