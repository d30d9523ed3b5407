#include "screens/RevealWindow.h"

#include "framework/Singleton.h"

namespace {
class RevealState : public Singleton<RevealState> {
public:
    std::vector<RevealWindow::Opening> openings;
};
}  // namespace

void RevealWindow::OpenThis(std::string_view description, std::string_view icon) {
    RevealState::Instance().openings.push_back({std::string(description), std::string(icon)});
}

const std::vector<RevealWindow::Opening>& RevealWindow::Openings() {
    return RevealState::Instance().openings;
}
