#pragma once
// The store-review prompt: asks the platform's review class to show its prompt. Nothing comes back and a
// missing class is not an error the game hears about.
class KVRateMgr {
public:
    static void ShowRate();
};
