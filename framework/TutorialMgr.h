#pragma once
// Holds the game's tutorial controller for the boot object and the screens. `Init` (the boot's
// initialisation pass) makes the controller: it reads the saved progress and counts this start.
#include "framework/Singleton.h"
#include "framework/TutorialCtrl.h"

class TutorialMgr : public Singleton<TutorialMgr> {
    friend class Singleton<TutorialMgr>;

public:
    void Init() { tutorialCtrl.Create(); }

    TutorialCtrl tutorialCtrl;

private:
    TutorialMgr() = default;
};
