#pragma once
// The game's tutorial controller. Until the tutorial stands it never runs: starting it does nothing and it
// reports no step in progress, so the boot, the timed offers and the main screen behave as after the
// tutorial.
class TutorialCtrl {
public:
    // Starts the tutorial on the first start of the game.
    void StartBattle() { started = true; }
    bool IsRunning() const { return false; }

    bool started = false;
};
