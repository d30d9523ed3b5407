#pragma once
// A headless stand-in for the worker and view subsystems, so tests and benchmarks can run construction from
// the shipped tables: fake workers take jobs from the build-task list, take the asked material unit by unit
// from the facility stocks and deliver one unit per frame; stocks are filled by hand in place of lifts and
// machines. `ConstructionGame` boots the construction managers in their start-up order, steps frames,
// quits (save and flush) and performs the model side of the move to the next world.
#include <cstdint>
#include <memory>
#include <vector>

#include "construction/BuildItemData.h"
#include "construction/FactoryMgr.h"
#include "construction/ITaskWorker.h"
#include "framework/Send.h"

class FakeWorker : public ITaskWorker {
public:
    FakeWorker(int32_t id, int32_t bag) : id_(id), bag_(bag) {}

    int32_t ID() const override { return id_; }
    void SetID(int32_t value) override { id_ = value; }
    int32_t GetBagCapacity() const override { return bag_; }
    int32_t GetRemainBagCapacity() const override { return bag_ - carried_; }

    // One frame: deliver one carried unit, or, when the bag is empty, ask for work and fill the bag.
    void Step();
    // Back to idle with an empty bag (the job it served finished).
    void Reset();

    bool servesMeteorite = false;
    int32_t carried() const { return carried_; }

private:
    int32_t id_;
    int32_t bag_;
    int32_t carried_ = 0;
};

class FakeWorkerSet {
public:
    // `meteoriteWorkers` of the workers serve the meteorite's extra jobs (while it has one).
    FakeWorkerSet(int32_t count, int32_t bagCapacity, int32_t meteoriteWorkers = 0);
    ~FakeWorkerSet();
    FakeWorkerSet(const FakeWorkerSet&) = delete;
    FakeWorkerSet& operator=(const FakeWorkerSet&) = delete;

    void Step();
    std::vector<std::unique_ptr<FakeWorker>> workers;

private:
    void OnBuildTaskFinish(const MsgArgs& args);
};

// Stock in place of lifts and machines.
class Stock {
public:
    // Adds units of a material to the current world's facility that holds it (no capacity check).
    static void Put(EnumCurrencyType type, int32_t count);
    // Adds what a job still misses of each material.
    static void PutFor(const IBuildData* job);
    static int32_t Of(EnumCurrencyType type) { return FactoryMgr::Instance().GetMatRemainCount(type); }
};

class ConstructionGame {
public:
    ConstructionGame() = default;
    ~ConstructionGame();
    ConstructionGame(const ConstructionGame&) = delete;
    ConstructionGame& operator=(const ConstructionGame&) = delete;

    // Loads the shipped tables (when not loaded) and boots the wallet, worlds, build-task list and mine; from
    // then on NextWorld performs the model steps of the world change (the world view's part).
    void Boot(int32_t workerCount = 10, int32_t bagCapacity = 10);
    // One frame: steps the current runtime (when there is one) by `deltaTime`, then the construction
    // managers in the boot object's order, then the fake workers.
    void Frame(float deltaTime);
    // Frames until `done` holds; false when it did not within `maxFrames`.
    template <class F>
    bool RunUntil(F done, int32_t maxFrames, float deltaTime = 1.0f) {
        for (int32_t i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame(deltaTime);
        }
        return done();
    }
    // What quitting the game does for construction: TrySaveData, then the store is flushed.
    static void Quit();
    // The player's road to the next world: opens the next-world window, presses Go and runs frames of 0.1 s
    // until the world mask has sent NextWorld and the world changed (at most 10 s of frames). True when the
    // world changed; with too few coins the window does nothing and is closed again.
    bool BuyNextWorld();
    // The model steps of the world change, as the world view runs them on NextWorld.
    void ChangeWorld();

    std::unique_ptr<FakeWorkerSet> workers;
    int32_t worldChanges = 0;

private:
    void OnNextWorld(const MsgArgs& args);
};
