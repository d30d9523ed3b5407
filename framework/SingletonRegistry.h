#pragma once
// Keeps track of every singleton the process has created, so that tests can start each case from a blank
// game. In the game itself nothing calls `ResetAllForTests`: managers live until the process ends.
#include <cstddef>

class SingletonRegistry {
public:
    using ResetFn = void (*)();

    // Called once by each singleton type when its instance is first created (or first found).
    static void Track(ResetFn reset);

    // Test-only. Forgets every singleton: plain managers are deleted (latest first), scene-component
    // singletons forget their stored component (their objects belong to the scene, which the test tears
    // down). A reset that creates another singleton is handled too: that one is reset in the next round.
    static void ResetAllForTests();

    // How many singletons are alive now (tests check that a fixture cleaned up).
    static size_t TrackedCount();
};
