#pragma once
// Holds the game's tutorial controller for the boot object and the screens.
#include "framework/Singleton.h"
#include "framework/TutorialCtrl.h"

class TutorialMgr : public Singleton<TutorialMgr> {
    friend class Singleton<TutorialMgr>;

public:
    void Init() {}

    TutorialCtrl tutorialCtrl;

private:
    TutorialMgr() = default;
};
