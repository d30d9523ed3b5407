/*
 * Resets the singletons before the runtime exists and again after it dies, so none made during
 * teardown survives.
 */
#include "tests/support/KernelFixture.h"

#include "framework/SingletonRegistry.h"

KernelFixture::KernelFixture() {
    SingletonRegistry::ResetAllForTests();
    runtime = std::make_unique<engine::Runtime>(std::make_shared<engine::ManualClock>());
}

KernelFixture::~KernelFixture() {
    runtime.reset();
    SingletonRegistry::ResetAllForTests();
}
