#pragma once
// The reveal window that celebrates a finished building or facility level. Until the window exists an opening
// is remembered with its description and icon.
#include <string>
#include <string_view>
#include <vector>

class RevealWindow {
public:
    struct Opening {
        std::string description;
        std::string icon;
    };
    static void OpenThis(std::string_view description, std::string_view icon);
    static const std::vector<Opening>& Openings();
};
