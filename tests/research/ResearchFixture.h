#pragma once
// Research institute tests run the whole game from the boot object: `Boot()` starts a fresh install,
// `Restart()` is the next run of the game on the same store, `ChangeWorld()` the model steps of the move to
// the next world (the reset pass, the new world, the start pass). `Counter` records the messages of one kind
// and `Journal` the order of several.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "construction/BuildingInfo.h"
#include "construction/CurrencyMgr.h"
#include "construction/FactoryMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "framework/RefDataMgr.h"
#include "framework/Send.h"
#include "framework/SingletonRegistry.h"
#include "tests/support/GameFixture.h"

class ResearchFixture : public GameFixture {
protected:
    // `beforeBoot` runs on the new run's blank bus, so it can listen to what the start-up sends.
    void Restart(const std::function<void()>& beforeBoot = {}) {
        runtime->SendApplicationQuit();
        NextRun(beforeBoot);
    }

    void ChangeWorld() { NextWorld(); }

    static BuildingInfo& Buildings() { return *FactoryMgr::Instance().curFactoryInfo->buildingInfo; }
    // Every part of one building of the current world, finished the developer's way (each completion asks
    // the researchers to be topped up, as a finished part does).
    static void FinishBuilding(BuildingType type) {
        for (BuildingData* building : Buildings().BuildingDataList) {
            if (building->config->BuildingType != type) continue;
            for (BuildingItemData* part : building->buildingItemDatas) {
                if (!part->IsMax()) part->BuildAll();
            }
        }
    }
    static void GiveCoins(float coins) { CurrencyMgr::Instance().AddCoin(coins); }

    struct Counter {
        explicit Counter(SendType kind) {
            Send::RegisterMsg(kind, BroadcastCallBack(this, "count", [this](const MsgArgs& a) {
                                  count += 1;
                                  all.push_back(a);
                              }));
        }
        ~Counter() {
            if (Send::HasInstance()) Send::UnregisterAll(this);
        }
        int count = 0;
        std::vector<MsgArgs> all;
    };

    // The kinds sent from now on, in order, among those asked for.
    struct Journal {
        explicit Journal(std::vector<SendType> kinds) {
            for (SendType kind : kinds) {
                Send::RegisterMsg(kind,
                                  BroadcastCallBack(this, std::string(EnumName(kind)),
                                                    [this, kind](const MsgArgs&) { sent.push_back(kind); }));
            }
        }
        ~Journal() {
            if (Send::HasInstance()) Send::UnregisterAll(this);
        }
        std::vector<SendType> sent;
    };
};
