#include "framework/SingletonRegistry.h"

#include <vector>

namespace {

std::vector<SingletonRegistry::ResetFn>& Tracked() {
    static std::vector<SingletonRegistry::ResetFn> tracked;
    return tracked;
}

}  // namespace

void SingletonRegistry::Track(ResetFn reset) {
    Tracked().push_back(reset);
}

void SingletonRegistry::ResetAllForTests() {
    // A manager's destructor may touch another manager and so create it again; a few rounds settle that.
    for (int round = 0; round < 8 && !Tracked().empty(); ++round) {
        std::vector<ResetFn> batch;
        batch.swap(Tracked());
        for (auto it = batch.rbegin(); it != batch.rend(); ++it) {
            (*it)();
        }
    }
}

size_t SingletonRegistry::TrackedCount() {
    return Tracked().size();
}
