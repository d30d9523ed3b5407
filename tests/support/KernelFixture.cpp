#include "tests/support/KernelFixture.h"

#include "framework/SingletonRegistry.h"

KernelFixture::KernelFixture() {
    SingletonRegistry::ResetAllForTests();
}

KernelFixture::~KernelFixture() {
    SingletonRegistry::ResetAllForTests();
}
