#include "screens/KVMsgTipWindow.h"

#include "engine/core/Log.h"
#include "framework/Singleton.h"

namespace {
class TipState : public Singleton<TipState> {
public:
    std::vector<std::string> shown;
};
}  // namespace

void KVMsgTipWindow::ShowTip(std::string_view key, const std::vector<std::string>& /*args*/) {
    TipState::Instance().shown.emplace_back(key);
    engine::Log::Info("Tip: " + std::string(key));
}

const std::vector<std::string>& KVMsgTipWindow::Shown() {
    return TipState::Instance().shown;
}
