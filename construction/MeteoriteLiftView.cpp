/*
 * Runs the ore lift as a loop of three states: ores are launched on a clock and fill the platform,
 * the full platform travels down, and the money of the trip then waits to be collected. Only the
 * first step follows from a condition checked here; Wait, WaitDown and Collect move the trip on
 * when called, and calls in the wrong state are ignored. An ore is counted in objOreList while it
 * flies and in oreList once it lies on the platform. Update feeds the frame time to this machine
 * first and then to the platform controller.
 */
#include "construction/MeteoriteLiftView.h"

#include <string>

#include "construction/CurrencyMgr.h"
#include "construction/MeteoriteMgr.h"
#include "construction/MeteoritesCUI.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "framework/LocalAssetMgr.h"
#include "framework/ObjectPool.h"
#include "framework/ResourceType.h"
#include "framework/Send.h"
#include "research/ResearcherMgr.h"

namespace {

// Effects are drawn through the renderers of their objects: they show while the effect plays.
void PlayEffect(engine::ParticleSystem* effect, bool play) {
    if (effect == nullptr) return;
    if (play) {
        effect->Play();
    } else {
        effect->Stop();
    }
    for (engine::MeshRenderer* r : effect->gameObject()->GetComponentsInChildren<engine::MeshRenderer>(true))
        r->SetEnabled(play);
}

void SetShown(engine::Transform* t, bool shown) {
    if (t != nullptr) t->gameObject()->SetActive(shown);
}

}  // namespace

MeteoriteLiftView::MeteoriteLiftView(engine::GameObject* lift, MeteoritesCUI* cui,
                                     engine::Transform* oreStart, engine::Transform* oreEnd)
    : transOreStart(oreStart), transOreEnd(oreEnd), meteoritesCUI(cui) {
    if (lift != nullptr) {
        gameObject = engine::Ref<engine::GameObject>(lift);
        transform = engine::Ref<engine::Transform>(lift->transform());
        // Slots and renderers are added in pairs, so one index serves both lists. A slot without a
        // renderer still gets an entry, which RefreshView tests.
        if (engine::Transform* slots = lift->transform()->Find("OreL3")) {
            for (int32_t i = 0; i < slots->childCount(); ++i) {
                engine::Transform* slot = slots->GetChild(i);
                transOrePos.emplace_back(slot);
                meshRenderers.emplace_back(slot->gameObject()->GetComponent<engine::MeshRenderer>());
            }
        }
        transDollar = lift->transform()->Find("Dollar");
        for (int32_t i = 0; i < lift->transform()->childCount(); ++i) {
            engine::Transform* child = lift->transform()->GetChild(i);
            auto* effect = child->gameObject()->GetComponent<engine::ParticleSystem>();
            if (effect == nullptr) continue;
            const std::string& name = child->gameObject()->name();
            // Effects are sorted by a part of their object's name, in child order. MidFire picks
            // flames by their index, so reordering these children in the model changes which ones
            // it plays.
            if (name.find("Sparks") != std::string::npos) parSparks.emplace_back(effect);
            if (name.find("Flame") != std::string::npos) parFire.emplace_back(effect);
        }
        posY_ = lift->transform()->localPosition().y;
        // 63 is Capacity() at stage 8: 9 * (8 - 1). With fewer slots the surplus ores still count
        // but have no place to show.
        if (static_cast<int32_t>(transOrePos.size()) < 63)
            engine::Log::Warning("MeteoriteLiftView: " + std::to_string(transOrePos.size()) +
                                 " ore slots under OreL3, a full platform holds up to 63");
    }
    // Without a lift object (the institute could not be loaded, which the pool has logged) the lift still
    // runs its clocks and money, it only shows nothing.
    SetShown(transDollar.Get(), false);
    liftPlatCtrl = std::make_unique<LiftPlatCtrl>(this);
    if (meteoritesCUI != nullptr) meteoritesCUI->SetActive(false);
    PlayFire(false);
    PlaySparks(false);

    // The state actions get no time argument, so they read frameTime_, which Update sets
    // beforehand.
    fsm.AddState(
        MeteoriteLiftState::WaitOre,
        engine::fsm::State::Options{.onLogic = [this](engine::fsm::State&) { RunOreClock(frameTime_); }});
    fsm.AddState(MeteoriteLiftState::OreDown, engine::fsm::State::Options{
                                                  .onEnter =
                                                      [this](engine::fsm::State&) {
                                                          // Both values restart on entry, so canUp stays false
                                                          // until upTimeMax of frame time has passed in this
                                                          // trip.
                                                          canUp = false;
                                                          upTime = 0.0f;
                                                      },
                                                  .onLogic =
                                                      [this](engine::fsm::State&) {
                                                          upTime += frameTime_;
                                                          if (upTime >= upTimeMax) canUp = true;
                                                      },
                                              });
    fsm.AddState(MeteoriteLiftState::WaitCollect,
                 engine::fsm::State::Options{
                     .onEnter =
                         [this](engine::fsm::State&) {
                             Send::SendMsg(SendType::MeteoriteLiftWaitCollect);
                             if (meteoritesCUI != nullptr) {
                                 // The panel is refreshed before it is shown; Wait has to have set
                                 // oreMoney by then.
                                 meteoritesCUI->RefreshView();
                                 meteoritesCUI->SetActive(true);
                             }
                         },
                 });
    fsm.AddTransition(MeteoriteLiftState::WaitOre, MeteoriteLiftState::OreDown, [this] {
        const int32_t capacity = Capacity();
        // At stages 0 and 1 the capacity is 0, and an empty platform would satisfy 0 >= 0; the
        // first test keeps the lift from leaving with nothing.
        return capacity > 0 && static_cast<int32_t>(oreList.size()) >= capacity;
    });
    fsm.SetStartState(MeteoriteLiftState::WaitOre);
}

// The flag drops first so that an arrival callback returns before using the destroyed view; the
// moves are then killed from a swapped-out list that no callback can alter.
MeteoriteLiftView::~MeteoriteLiftView() {
    *alive_ = false;
    std::vector<engine::Tween> moves;
    moves.swap(tweenList);
    for (auto& move : moves)
        move.Kill();
}

// Nine ores per stage above the first: stage 2 holds 9, stage 4 holds 27, and stages 0 and 1 hold
// none.
int32_t MeteoriteLiftView::Capacity() {
    const int32_t stage = static_cast<int32_t>(MeteoriteMgr::Instance().State());
    return stage > 1 ? 9 * (stage - 1) : 0;
}

// Picks the ore level for a draw between 0 and 1. Below stage 4 it is level 1; stages 4 to 6 split
// evenly between 1 and 2; from stage 7 on it is 30% level 1, 30% level 2 and 40% level 3. A draw
// of 0.55 thus gives level 2 at stage 5 and at stage 7.
int32_t MeteoriteLiftView::OreLevel(float draw) {
    const int32_t stage = static_cast<int32_t>(MeteoriteMgr::Instance().State());
    if (stage < 4) return 1;
    if (stage <= 6) return draw < 0.5f ? 1 : 2;
    if (draw < 0.3f) return 1;
    return draw < 0.6f ? 2 : 3;
}

// The platform's start state is chosen before its Init, which enters it; the lift's own machine
// follows.
void MeteoriteLiftView::SetData() {
    liftPlatCtrl->fsm.SetStartState(LiftPlatState::InitDown);
    liftPlatCtrl->Init();
    fsm.Init();
}

void MeteoriteLiftView::Update(float deltaTime) {
    // Stored before OnLogic, because the ore clock and the trip timer read it there.
    frameTime_ = deltaTime;
    fsm.OnLogic();
    liftPlatCtrl->Update();
}

void MeteoriteLiftView::RunOreClock(float deltaTime) {
    oreTime += deltaTime;
    if (oreTime < oreTimeMax) return;
    // The interval is subtracted rather than the clock zeroed, so the excess counts toward the
    // next ore: with an interval of 1.0, a clock at 1.05 continues from 0.05. One call launches at
    // most one ore, however long the frame was.
    oreTime -= oreTimeMax;
    // A full platform launches nothing; the clock keeps cycling.
    if (static_cast<int32_t>(oreList.size() + objOreList.size()) >= Capacity()) return;
    LaunchOre();
}

// Sends one ore along the belt. Its level is drawn now and carried by the callback, since the
// platform list stores levels, not objects.
void MeteoriteLiftView::LaunchOre() {
    const int32_t level = OreLevel(engine::Random::value());
    engine::Transform* start = transOreStart.Get();
    engine::Transform* end = transOreEnd.Get();
    engine::GameObject* ore = ObjectPool::Instance().Get("Meteorite", "OreL" + std::to_string(level), false);
    if (ore == nullptr || start == nullptr || end == nullptr) {
        // Without a model or a belt the ore still arrives, so the lift does not stall.
        if (ore != nullptr) ObjectPool::Instance().Recycle(ore, false);
        oreList.push_back(level);
        RefreshView();
        return;
    }
    // The model is put at the start before the move is created, because a pooled object may still
    // stand where it was last used.
    ore->transform()->SetPosition(start->position());
    engine::Ref<engine::GameObject> handle(ore);
    std::shared_ptr<bool> alive = alive_;
    engine::Tween move = engine::DOMove(ore->transform(), end->position(), oreFlyTime);
    move.SetEase(engine::Ease::Linear).OnComplete([this, alive, handle, level] {
        // The callback owns a share of the flag, so the flag can still be read after the view is
        // gone; it must be tested before any member is used.
        if (!*alive) return;
        // The ore leaves the flying list and joins the platform list in one go: 5 lying and 3
        // flying become 6 and 2, so the sum RunOreClock checks stays the same.
        OnOreArrived(handle.Get());
        oreList.push_back(level);
        RefreshView();
    });
    // objOreList and tweenList are parallel: they are added to together here and erased at the
    // same index on arrival.
    objOreList.push_back(handle);
    tweenList.push_back(move);
}

// Drops the ore and its move, then gives the model back to the pool. The pool may already be gone
// at shutdown, hence the HasInstance test.
void MeteoriteLiftView::OnOreArrived(engine::GameObject* ore) {
    for (size_t i = 0; i < objOreList.size(); ++i) {
        if (objOreList[i].Get() != ore) continue;
        objOreList.erase(objOreList.begin() + static_cast<std::ptrdiff_t>(i));
        tweenList.erase(tweenList.begin() + static_cast<std::ptrdiff_t>(i));
        break;
    }
    if (ore != nullptr && ObjectPool::HasInstance()) ObjectPool::Instance().Recycle(ore, false);
}

// Material names count from 0, so ore level 1 loads "LV0" and level 3 loads "LV2". The result is
// kept per level even when it is null, so the load is asked for once.
engine::Material* MeteoriteLiftView::OreMaterial(int32_t level) {
    auto found = oreMatDict.find(level);
    if (found != oreMatDict.end()) return found->second.Get();
    engine::Material* material = LocalAssetMgr::Instance().Load_Material("LV" + std::to_string(level - 1));
    oreMatDict[level] = engine::Ref<engine::Material>(material);
    return material;
}

// Slot i shows the ore at index i of oreList, and slots past the end are hidden. Without a
// material the slot keeps the one it had.
void MeteoriteLiftView::RefreshView() {
    for (size_t i = 0; i < transOrePos.size(); ++i) {
        const bool shown = i < oreList.size();
        SetShown(transOrePos[i].Get(), shown);
        if (!shown) continue;
        engine::MeshRenderer* renderer = meshRenderers[i].Get();
        engine::Material* material = OreMaterial(oreList[i]);
        if (renderer != nullptr && material != nullptr) renderer->SetSharedMaterial(material);
    }
}

// Moves are killed before their ores are recycled, so no tween goes on moving a model the pool may
// hand out again. Uncollected oreMoney cannot be paid afterwards, because Collect demands the
// WaitCollect state.
void MeteoriteLiftView::ClearData() {
    SetShown(transDollar.Get(), false);
    std::vector<engine::Tween> moves;
    moves.swap(tweenList);
    for (auto& move : moves)
        move.Kill();
    std::vector<engine::Ref<engine::GameObject>> ores;
    ores.swap(objOreList);
    for (auto& ore : ores) {
        if (ore && ObjectPool::HasInstance()) ObjectPool::Instance().Recycle(ore.Get(), false);
    }
    oreList.clear();
    RefreshView();
    if (meteoritesCUI != nullptr) meteoritesCUI->SetActive(false);
    // The next world's lift starts as a fresh one: platform at the top, clocks at zero.
    oreTime = 0.0f;
    upTime = 0.0f;
    canUp = false;
    fsm.Reset();
    liftPlatCtrl->Recycle();
    SetPosY(liftPlatCtrl->upHigh);
    // The silent reset runs no exit action: a trip cut short would leave its flames and sparks on.
    PlayFire(false);
    PlaySparks(false);
}

void MeteoriteLiftView::Collect(float mul) {
    // Only money waiting on top is paid: a late reward (after a world change or a second press) finds none.
    if (State() != MeteoriteLiftState::WaitCollect) {
        engine::Log::Info("MeteoriteLiftView: collect ignored, no ore money is waiting");
        return;
    }
    // The multiplier scales the whole sum: 100 waiting with a mul of 2 pays 200.
    CurrencyMgr::Instance().AddCoin(static_cast<float>(oreMoney * static_cast<double>(mul)));
    Send::SendMsg(SendType::ShowFlyCoin, ResourceType::Gold);
    oreMoney = 0.0;
    if (meteoritesCUI != nullptr) meteoritesCUI->SetActive(false);
    SetShown(transDollar.Get(), false);
    // No transition leads out of WaitCollect, so the change is requested directly. Once it is
    // done, a second press is stopped by the check at the top.
    fsm.RequestStateChange(MeteoriteLiftState::WaitOre, true);
}

void MeteoriteLiftView::SetPosY(float value) {
    // The height is kept even when there is no lift object to move; x and z of the object stay as
    // they are.
    posY_ = value;
    if (engine::Transform* t = transform.Get()) {
        engine::Vector3 p = t->localPosition();
        p.y = value;
        t->SetLocalPosition(p);
    }
}

// Turns the load into money in the middle of the trip: the ores vanish and the dollar model takes
// their place. A reward gold of 500 makes the trip worth 100. The lift stays in OreDown until
// WaitDown is called.
void MeteoriteLiftView::Wait() {
    if (State() != MeteoriteLiftState::OreDown) return;
    // The round trip's worth is fixed here, whatever the ores carried.
    oreMoney = ResearcherMgr::Instance().GetRewardGold() / 5.0;
    oreList.clear();
    RefreshView();
    SetShown(transDollar.Get(), true);
}

// Ends the trip and opens collection; in the other two states the call has no effect.
void MeteoriteLiftView::WaitDown() {
    if (State() == MeteoriteLiftState::OreDown) fsm.RequestStateChange(MeteoriteLiftState::WaitCollect, true);
}

void MeteoriteLiftView::PlayFire(bool value) {
    for (auto& effect : parFire)
        PlayEffect(effect.Get(), value);
}

void MeteoriteLiftView::MidFire(bool value) {
    // Only the first and fourth flames found; an index the model does not have is skipped.
    for (size_t i : {size_t{0}, size_t{3}}) {
        if (i < parFire.size()) PlayEffect(parFire[i].Get(), value);
    }
}

void MeteoriteLiftView::PlaySparks(bool value) {
    for (auto& effect : parSparks)
        PlayEffect(effect.Get(), value);
}
