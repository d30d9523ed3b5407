#include "publisher/services/KVCoDelegator.h"

#include <vector>

#include "PublisherFixture.h"
#include "engine/routine/Routine.h"

using namespace Korvel::Bundles::Internal;

namespace {

class KVCoDelegatorTest : public pubtest::PublisherFixture {};

engine::Routine Count(int* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

// The layer's host stops a routine by its handle, by the routine object it was started from and by name;
// each form leaves the others running, and the host stays hidden and unsaved.
TEST_F(KVCoDelegatorTest, StopsByHandleByRoutineObjectAndByName) {
    int byHandle = 0, byObject = 0, byName = 0, byName2 = 0, untouched = 0;
    engine::RoutineHandle handle = KVCoDelegator::StartRoutine(Count(&byHandle));
    engine::Routine kept = Count(&byObject);
    KVCoDelegator::StartRoutine(kept);
    KVCoDelegator::StartRoutine(Count(&byName).Named("RequestRoutine"));
    KVCoDelegator::StartRoutine(Count(&byName2).Named("RequestRoutine"));
    KVCoDelegator::StartRoutine(Count(&untouched).Named("Other"));
    auto counts = [&] { return std::vector<int>{byHandle, byObject, byName, byName2, untouched}; };
    EXPECT_EQ(counts(), (std::vector<int>{1, 1, 1, 1, 1}));

    KVCoDelegator::StopRoutine(handle);
    Step();
    EXPECT_EQ(counts(), (std::vector<int>{1, 2, 2, 2, 2}));
    KVCoDelegator::StopRoutine(kept);
    Step();
    EXPECT_EQ(counts(), (std::vector<int>{1, 2, 3, 3, 3}));
    KVCoDelegator::StopRoutine("RequestRoutine");
    Step();
    EXPECT_EQ(counts(), (std::vector<int>{1, 2, 3, 3, 4}));
    EXPECT_EQ(KVCoDelegator::Instance()->gameObject()->hideFlags(), engine::HideFlags::HideAndDontSave);
}

}  // namespace
