/*
 * Binds a lift template to a storage facility and runs two state machines side by side:
 * LiftPlatCtrl moves the platform, fsm sends its load to the stock. They meet at two points:
 * arrival at the top triggers DownLoad, and NeedDown holds the platform there until fsm is back in
 * Exit and the stock is empty. Stock is booked when a flight lands, not when it starts, and
 * sequencesGet holds the flights still in the air. Init must run before SetData, which checks the
 * positions Init collected.
 */
#include "construction/LiftPlatformView.h"

#include <algorithm>
#include <string>

#include "construction/FacilityStorageData.h"
#include "construction/FactoryMgr.h"
#include "construction/FlyItemMgr.h"
#include "engine/core/Log.h"
#include "framework/TimeState.h"
#include "framework/TutorialMgr.h"

namespace {

using UnloadWait = Tarvik::TimeState<PutGetState, LiftPlatTrigger>;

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

void SetActive(engine::Transform* t, bool active) {
    if (t != nullptr) t->gameObject()->SetActive(active);
}

}  // namespace

LiftPlatformView::LiftPlatformView(engine::GameObject* go) : FacilityView(go) {
    // The controller only stores this pointer here; its first call back into the view comes from
    // liftPlatCtrl->Init in SetData.
    liftPlatCtrl = std::make_unique<LiftPlatCtrl>(this);
}

LiftPlatformView::~LiftPlatformView() {
    // Flights still in the air must not land on a view that is gone: they are cancelled (their models go
    // back to the pool). A view cleared normally has landed them already.
    *alive_ = false;
    // Moved out of the member first, so nothing a kill sets off can change the list being walked.
    std::vector<engine::Sequence> flights;
    flights.swap(sequencesGet);
    for (auto& flight : flights)
        flight.Kill();
}

void LiftPlatformView::Init() {
    engine::Transform* root = transform.Get();
    if (root == nullptr) return;
    transStorage = root->Find("Model/Storage");
    transLift = root->Find("Model/Space_lift");
    transQuantity = root->Find("Quantity");
    if (engine::Transform* t = root->Find("Quantity/Canvas/title"))
        txtContent = t->gameObject()->GetComponent<engine::Text>();
    transLiftStorage = root->Find("Model/Space_lift/Storage");
    transLostContact = root->Find("LostContact");
    // Child order matters: RefreshLiftView shows the first `count` children, and StartFlight takes
    // unit n from index n - 1.
    transLiftItems.clear();
    if (engine::Transform* load = transLiftStorage.Get()) {
        for (int32_t i = 0; i < load->childCount(); ++i)
            transLiftItems.emplace_back(load->GetChild(i));
    }
    transItems.clear();
    if (engine::Transform* stock = transStorage.Get()) {
        for (int32_t i = 0; i < stock->childCount(); ++i)
            transItems.emplace_back(stock->GetChild(i));
    }
    parSparks.clear();
    parFire.clear();
    if (engine::Transform* lift = transLift.Get()) {
        for (int32_t i = 0; i < lift->childCount(); ++i) {
            engine::Transform* child = lift->GetChild(i);
            const std::string& name = child->gameObject()->name();
            auto* effect = child->gameObject()->GetComponent<engine::ParticleSystem>();
            if (effect == nullptr) continue;
            if (name.find("Sparks") != std::string::npos) parSparks.emplace_back(effect);
            // The order of the flames counts too, since MidFire picks them by index.
            if (name.find("Flame") != std::string::npos) parFire.emplace_back(effect);
        }
    }
    liftMaxNum = static_cast<int32_t>(transLiftItems.size());
    // Effects start off: they show only while the lift moves.
    PlayFire(false);
    PlaySparks(false);

    // The unloading run.
    fsm.AddState(PutGetState::Exit,
                 engine::fsm::State::Options{
                     .onEnter = [this](engine::fsm::State&) { CompleteFlights(); },
                     .onExit =
                         [this](engine::fsm::State&) {
                             // Leaving Exit begins a new run. The counters are set here, before
                             // the entry of Work sends the first flight, which already reads
                             // putCount.
                             addCount = 0;
                             putCount = liftFacilityData != nullptr ? liftFacilityData->maxNum : 0;
                         },
                 });
    fsm.AddState(PutGetState::Work,
                 engine::fsm::State::Options{.onEnter = [this](engine::fsm::State&) { StartFlight(); }});
    fsm.AddState(PutGetState::Wait, std::make_unique<UnloadWait>([] { return interval; }));
    fsm.SetStartState(PutGetState::Exit);
    fsm.AddTriggerTransition(LiftPlatTrigger::DownLoad, PutGetState::Exit, PutGetState::Work);
    fsm.AddTransition(PutGetState::Work, PutGetState::Wait);
    // putCount reaches 0 while the last flights are still in the air, because a flight takes 0.6 s
    // and the interval is 0.1 s. Until they land neither transition applies and the machine stays
    // in Wait.
    fsm.AddTransition(PutGetState::Wait, PutGetState::Exit,
                      [this] { return sequencesGet.empty() && putCount == 0; });
    fsm.AddTransition(PutGetState::Wait, PutGetState::Work, [this] { return putCount > 0; });
}

void LiftPlatformView::SetData(FacilityData* facility) {
    // Gives null for a facility of another kind, which the check below logs and leaves standing
    // still.
    liftFacilityData = dynamic_cast<FacilityStorageData*>(facility);
    BindItem(facility);
    // Lifts rise into view rather than squash: their first show is used up at once.
    facilityViewItem->SetFirstShow(false);
    RefreshData();
    RefreshView();

    // Cleared before the checks, so an early return also stops a lift that ran under an earlier
    // binding.
    running_ = false;
    if (liftFacilityData == nullptr) {
        engine::Log::Error("LiftPlatformView: " + (gameObject ? gameObject->name() : std::string("?")) +
                           " is bound to a facility without a stock; lift not started");
        return;
    }
    // GetLastStorageTrans counts back five places from the end once the stock is full; with fewer
    // positions that index could fall below 0.
    if (static_cast<int32_t>(transItems.size()) < MinStoragePositions) {
        engine::Log::Error("LiftPlatformView: " + (gameObject ? gameObject->name() : std::string("?")) +
                           " has " + std::to_string(transItems.size()) +
                           " stock positions under Model/Storage, needs at least " +
                           std::to_string(MinStoragePositions) + "; lift not started");
        return;
    }
    // During the tutorial the lift starts loaded at the bottom, so the player sees it rise. A
    // built facility starts with an empty platform at the top, which sinks once the stock is used
    // up. At level 0 the platform enters Down but holds at the top, because Update does not step
    // it until the level is above 0.
    if (TutorialMgr::Instance().tutorialCtrl.IsRunning()) {
        liftPlatCtrl->fsm.SetStartState(LiftPlatState::Wait);
    } else if (liftFacilityData->Level() != 0) {
        liftPlatCtrl->fsm.SetStartState(LiftPlatState::InitDown);
    } else {
        liftPlatCtrl->fsm.SetStartState(LiftPlatState::Down);
    }
    // The unloading machine starts first, so it is already in Exit when the motion begins to ask
    // NeedDown.
    fsm.Init();
    liftPlatCtrl->Init();
    running_ = true;
}

// liftFacilityData keeps its value here, so the landings forced below still add their units to the
// stock.
void LiftPlatformView::ClearData() {
    FacilityView::ClearData();
    liftPlatCtrl->Recycle();
    // The load in the air lands now, while this view and its stock are still there.
    CompleteFlights();
    fsm.Reset();
    running_ = false;
}

void LiftPlatformView::RefreshData() {
    if (facilityData != nullptr) productTime = facilityData->CreateTime;
}

void LiftPlatformView::RefreshView() {
    if (liftFacilityData != nullptr) {
        const int32_t stock = liftFacilityData->Storage();
        // A stock larger than the number of models shows them all; the counter still gives the
        // full figure.
        for (size_t i = 0; i < transItems.size(); ++i)
            SetActive(transItems[i].Get(), static_cast<int32_t>(i) < stock);
        const bool built = liftFacilityData->Level() != 0;
        bool counter = false;
        switch (liftFacilityData->buildItemData()->State()) {
            case BuildingState::Building:
            case BuildingState::WaitBuildOver:
                SetActive(transLostContact.Get(), false);
                // An upgrade of a built facility keeps its counter, while a first construction
                // hides it.
                counter = built;
                break;
            case BuildingState::BuildOver:
                SetActive(transLostContact.Get(), false);
                counter = true;
                break;
            case BuildingState::Lock:
                SetActive(transLostContact.Get(), true);
                counter = false;
                break;
        }
        SetActive(transQuantity.Get(), counter);
        if (counter) {
            if (engine::Text* text = txtContent.Get()) text->SetText(std::to_string(stock));
        }
    }
    FacilityView::RefreshView();
}

void LiftPlatformView::Update() {
    if (!running_ || liftFacilityData == nullptr || liftFacilityData->Level() <= 0) return;
    // The motion steps first, so a DownLoad given on arrival is there when the unloading machine
    // steps in the same frame.
    liftPlatCtrl->Update();
    fsm.OnLogic();
}

engine::Transform* LiftPlatformView::GetLastStorageTrans(int32_t offset) {
    const auto n = static_cast<int32_t>(transItems.size());
    if (n == 0 || liftFacilityData == nullptr) return nullptr;
    const int32_t i = liftFacilityData->Storage() + offset;
    if (i < 0) return nullptr;
    if (i < n) return transItems[static_cast<size_t>(i)].Get();
    // Past the top, the indices n - 5 to n - 2 take turns. With 20 positions, a stock of 18 and an
    // offset of 3, i is 21 and the result is 15 + 21 % 4 = 16.
    const int32_t cycled = n - 5 + (i % GROUP_COUNT);
    if (cycled < 0 || cycled >= n) return nullptr;
    return transItems[static_cast<size_t>(cycled)].Get();
}

engine::Transform* LiftPlatformView::GetLiftTran(int32_t num) {
    if (liftMaxNum <= 0) return nullptr;
    // A load larger than the number of models uses the top model for the surplus units.
    return transLiftItems[static_cast<size_t>(std::clamp(num, 0, liftMaxNum - 1))].Get();
}

void LiftPlatformView::RefreshLiftView(int32_t count) {
    for (size_t i = 0; i < transLiftItems.size(); ++i)
        SetActive(transLiftItems[i].Get(), static_cast<int32_t>(i) < count);
}

void LiftPlatformView::AddBaseMat() {
    if (liftFacilityData == nullptr) return;
    liftFacilityData->AddStorage(liftFacilityData->maxNum, false);
    RefreshView();
}

// Runs on each entry of Work. The units leave the lift's display and putCount at take-off but
// reach the stock only in the landing callback, so in between they are counted in neither.
void LiftPlatformView::StartFlight() {
    engine::Transform* start = GetLiftTran(putCount - 1);
    // Flights in the air are not in Storage() yet, so their number serves as the offset: with 3 in
    // stock and 2 in the air, this one aims at index 5.
    engine::Transform* end = GetLastStorageTrans(static_cast<int32_t>(sequencesGet.size()));
    const int32_t factory = FactoryMgr::Instance().CurFactoryID();
    EnumCurrencyType material = EnumCurrencyType::None;
    if (facilityData != nullptr && !facilityData->RefData->ListProdction.empty())
        material = facilityData->RefData->ListProdction[0].EnumCurrencyType;
    const std::string name = std::string(EnumName(material)) + "_w" + std::to_string(factory);
    const std::string folder = "World_" + std::to_string(factory) + "/Mat";

    addCount += 1;
    const int32_t addCountTemp = addCount;
    int32_t endPutCount = 1;
    // Bounds the length of a run. A load of 40 sends 14 single units and then the remaining 26 in
    // flight 15; a load of 10 is used up after ten flights and never gets here.
    if (addCount >= putCountMax) {
        RefreshLiftView(0);
        endPutCount = putCount;
        putCount = 0;
    } else {
        RefreshLiftView(putCount - 1);
        putCount -= 1;
    }
    // The callback may run after the view is destroyed. It tests this flag before touching any
    // member: false means destruction has begun, expired means it is over.
    std::weak_ptr<bool> alive = alive_;
    engine::Sequence flight = FlyItemMgr::Instance().FlyThing(
        start, end, flyTime, name, folder,
        [this, alive, addCountTemp, endPutCount](engine::Sequence self) {
            if (alive.expired() || !*alive.lock()) return;
            // Uses the number captured at take-off, because addCount has usually moved on by the
            // time this flight lands.
            const int32_t units = addCountTemp < putCountMax ? 1 : endPutCount;
            if (liftFacilityData != nullptr) liftFacilityData->AddStorage(units, false);
            RefreshView();
            // The flight must leave the list on landing, since Wait cannot pass to Exit while an
            // entry remains.
            auto it = std::find(sequencesGet.begin(), sequencesGet.end(), self);
            if (it != sequencesGet.end()) sequencesGet.erase(it);
        },
        1.2f);
    sequencesGet.push_back(flight);
}

void LiftPlatformView::CompleteFlights() {
    // Completing runs each landing, which takes its flight out of the list: work on a copy.
    std::vector<engine::Sequence> flights = sequencesGet;
    for (auto& flight : flights)
        flight.Complete();
    sequencesGet.clear();
}

void LiftPlatformView::SetPosY(float value) {
    engine::Transform* lift = transLift.Get();
    if (lift == nullptr) return;
    engine::Vector3 p = lift->localPosition();
    p.y = value;
    lift->SetLocalPosition(p);
}

void LiftPlatformView::Wait() {
    RefreshLiftView(liftMaxNum);
}

void LiftPlatformView::WaitDown() {
    RefreshLiftView(0);
    // The first run's guide lets the camera go once the first load is up.
    TutorialMgr::Instance().tutorialCtrl.CheckFeatureNext(BaseTutorialState::FollowUp);
    // The trigger is registered from Exit only. NeedDown let the platform leave the top only in
    // that state, so the machine is ready for the next load.
    fsm.Trigger(LiftPlatTrigger::DownLoad);
}

void LiftPlatformView::InitDown() {
    // Unlike WaitDown this sends no DownLoad: a lift that starts at the top has nothing to unload.
    RefreshLiftView(0);
}

void LiftPlatformView::PlayFire(bool value) {
    for (auto& effect : parFire)
        PlayEffect(effect.Get(), value);
}

void LiftPlatformView::MidFire(bool value) {
    for (size_t i : {size_t{0}, size_t{3}}) {
        if (i < parFire.size()) PlayEffect(parFire[i].Get(), value);
    }
}

void LiftPlatformView::PlaySparks(bool value) {
    for (auto& effect : parSparks)
        PlayEffect(effect.Get(), value);
}

bool LiftPlatformView::NeedUp() {
    return liftFacilityData != nullptr && liftFacilityData->NeedAdd();
}

bool LiftPlatformView::NeedDown() {
    // An empty stock alone is not enough: it is also empty on arrival, before the first flight has
    // landed. Requiring Exit keeps the platform up until the whole load is delivered.
    return liftFacilityData != nullptr && liftFacilityData->Storage() <= 0 &&
           fsm.ActiveStateId() == PutGetState::Exit;
}
