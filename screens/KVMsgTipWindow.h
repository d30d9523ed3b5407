#pragma once
// The transient tip window. Until the window exists a tip is logged ("Tip: " + key) and remembered, which is
// all its callers rely on.
#include <string>
#include <string_view>
#include <vector>

class KVMsgTipWindow {
public:
    static void ShowTip(std::string_view key, const std::vector<std::string>& args);
    // The keys shown so far, oldest first.
    static const std::vector<std::string>& Shown();
};
