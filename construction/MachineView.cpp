/*
 * Runs the work cycle of a machine and keeps its models in step with its record. Init looks up the
 * template's parts and builds a two-state machine; BindMachine then attaches the record, the pile
 * and the interval, and Update drives the cycle. AddMaterial raises the input count, which lets
 * the cycle enter Work; FuncStorage ends the batch by launching a product flight, and the flight's
 * landing adds to the pile. Flights are kept in FlyItemSequences so that they can be killed when
 * the view is cleared or destroyed.
 */
#include "construction/MachineView.h"

#include <algorithm>
#include <string>

#include "construction/FacilityViewCtrl.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/FlyItemMgr.h"
#include "construction/MachineStorageData.h"
#include "construction/MatProxies.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/ObjectPool.h"

namespace {

// Null when the root, the child or the component is missing, so callers store the result and test
// it at use.
template <class T>
T* At(engine::Transform* root, const char* path) {
    engine::Transform* t = root != nullptr ? root->Find(path) : nullptr;
    return t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr;
}

std::string MatFolder(int32_t factory) {
    return "World_" + std::to_string(factory) + "/Mat";
}

// The factory number is part of both folder and name: for factory 2 the folder is "World_2/Mat"
// and the name ends in "_w2".
std::string MatName(EnumCurrencyType type, int32_t factory) {
    return std::string(EnumName(type)) + "_w" + std::to_string(factory);
}

// A pooled material model sitting on an anchor, at the anchor's own place.
engine::Transform* PlaceOn(engine::Transform* anchor, EnumCurrencyType type, int32_t factory) {
    if (anchor == nullptr || type == EnumCurrencyType::None) return nullptr;
    engine::GameObject* go =
        ObjectPool::Instance().Get(MatFolder(factory), MatName(type, factory), anchor, true);
    return go != nullptr ? go->transform() : nullptr;
}

}  // namespace

MachineView::MachineView(engine::GameObject* go) : FacilityView(go) {}

// The flag drops first so that a landing callback that still runs returns before touching the
// view. The list is swapped out before the kills, so nothing a kill triggers can change the vector
// being looped over.
MachineView::~MachineView() {
    *alive_ = false;
    std::vector<engine::Sequence> flights;
    flights.swap(FlyItemSequences);
    for (auto& flight : flights)
        flight.Kill();
}

// Needs the view's transform; without it nothing is looked up and no work cycle is built. Parts
// missing from the template leave empty references, which the later code tests before use.
void MachineView::Init() {
    engine::Transform* root = transform.Get();
    if (root == nullptr) return;
    transStorage = root->Find("Model/Storage");
    if (engine::Transform* model = root->Find("Model"))
        ani = model->gameObject()->GetComponent<engine::Animator>();
    parSpark = At<engine::ParticleSystem>(root, "Model/Sparkss");
    parSmoke = At<engine::ParticleSystem>(root, "Model/SmokeDark");
    parLvUp = At<engine::ParticleSystem>(root, "Model/HealOnce");
    // The anchor's own mesh is switched off because BindMachine puts a pooled model on it; the
    // anchor object itself is kept for its place and rotation.
    if (auto* raw = root->gameObject()->GetComponentInChildren<RawMatProxy>(true)) {
        transMat = raw->transform();
        if (auto* r = raw->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
    }
    if (auto* pro = root->gameObject()->GetComponentInChildren<ProMatProxy>(true)) {
        transPro = pro->transform();
        if (auto* r = pro->gameObject()->GetComponent<engine::MeshRenderer>()) r->SetEnabled(false);
    }
    mFModel = At<engine::MeshFilter>(root, "Model");
    mFCrush = At<engine::MeshFilter>(root, "Model/Crusher");
    mFModel_TransP = At<engine::MeshFilter>(root, "Transparent/Model");
    mFCrush_TransP = At<engine::MeshFilter>(root, "Transparent/Model/Crusher");
    BuildWorkCycle();
    fsm.Init();
    // The animator runs only during Work: entering that state enables it and leaving disables it.
    if (engine::Animator* a = ani.Get()) a->SetEnabled(false);
}

// The states capture this and are added once; the flag keeps a second Init from adding them again.
void MachineView::BuildWorkCycle() {
    if (fsmBuilt_) return;
    fsmBuilt_ = true;
    fsm.AddState(MachineState::None);
    fsm.AddState(MachineState::Work, engine::fsm::State::Options{
                                         .onEnter =
                                             [this](engine::fsm::State&) {
                                                 if (engine::Transform* mat = transMat.Get())
                                                     mat->gameObject()->SetActive(true);
                                                 if (engine::Animator* a = ani.Get()) a->SetEnabled(true);
                                                 // Both values restart with the batch, so time left
                                                 // over from the last one is not carried on.
                                                 workElapsed_ = 0.0f;
                                                 batchDone_ = false;
                                             },
                                         .onLogic =
                                             [this](engine::fsm::State& state) {
                                                 if (!batchDone_) {
                                                     workElapsed_ += engine::Time::deltaTime();
                                                     // Strictly above: with an interval of 0.8, a frame
                                                     // that brings the sum to exactly 0.8 still animates
                                                     // at Progress 1, and the next one ends the batch.
                                                     // Progress therefore does not pass 1.
                                                     if (workElapsed_ > productTime) {
                                                         if (engine::Transform* pro = transPro.Get())
                                                             pro->gameObject()->SetActive(false);
                                                         FuncStorage();
                                                         // Work may be held for further frames after this;
                                                         // the flag stops FuncStorage from taking a second
                                                         // batch of input in the same stay.
                                                         batchDone_ = true;
                                                     } else if (engine::Animator* a = ani.Get()) {
                                                         a->SetFloat("Progress", workElapsed_ / productTime);
                                                     }
                                                 }
                                                 // One batch per stay: the machine leaves as soon as its
                                                 // transition is waiting.
                                                 if (batchDone_ && state.fsm() != nullptr)
                                                     state.fsm()->StateCanExit();
                                             },
                                         .onExit =
                                             [this](engine::fsm::State&) {
                                                 if (engine::Animator* a = ani.Get()) a->SetEnabled(false);
                                             },
                                         .canExit = [this](engine::fsm::State&) { return batchDone_; },
                                         .needsExitTime = true,
                                     });
    fsm.SetStartState(MachineState::None);
    // Work starts once the input covers a full batch: if a batch takes 2 units, 1 delivered unit
    // waits and the second starts the machine. Units beyond the batch stay in TempStorage for the
    // next round.
    fsm.AddTransition(MachineState::None, MachineState::Work, [this] {
        return machineStorageData != nullptr &&
               machineStorageData->TempStorage >= machineStorageData->GetRawMatNum();
    });
    // Has no condition of its own; canExit holds it back until batchDone_ is set. The machine
    // passes through None between batches, where the input is checked again.
    fsm.AddTransition(MachineState::Work, MachineState::None);
}

// Attaches a facility record to the view and may be called again for another one. The order
// matters: the material types come from the record, the pile needs machineStorageData to be set,
// and the work cycle starts last, when productTime and the pile are ready. A null facility leaves
// the view without a machine record, and Work is then not entered.
void MachineView::BindMachine(FacilityData* facility) {
    facilityData = facility;
    BuildData = facility;
    // Null for a record of another kind; the methods here that use machineStorageData test it
    // first.
    machineStorageData = dynamic_cast<MachineStorageData*>(facility);
    if (facility != nullptr && machineStorageData == nullptr)
        engine::Log::Error("MachineView: facility " + std::string(EnumName(facility->RefData->FacilityType)) +
                           " has no machine record; the machine will not work");
    facilityViewItem = std::make_unique<FacilityViewItem>(gameObject.Get());
    buildViewItem = facilityViewItem.get();
    if (machineStorageData != nullptr) {
        const int32_t factory = machineStorageData->factoryInfo->FactoryID;
        // The models stay on their anchors from one binding to the next.
        if (transMatModel.Get() == nullptr)
            transMatModel = PlaceOn(transMat.Get(), machineStorageData->EnumCurrencyTypeRaw, factory);
        // The raw model stays hidden until the first batch enters Work.
        if (engine::Transform* mat = transMat.Get()) mat->gameObject()->SetActive(false);
        if (transProModel.Get() == nullptr)
            transProModel = PlaceOn(transPro.Get(), machineStorageData->EnumCurrencyTypeProduct, factory);
        if (engine::Transform* pro = transPro.Get()) pro->gameObject()->SetActive(false);
    }
    facilityViewItem->SetData(facility);
    if (BuildUI* panel = buildUI())
        panel->SetData(facility != nullptr ? facility->buildItemData() : nullptr,
                       facilityViewItem->ListBuildingUIPos);
    // The old pile gives its models back before it is replaced; the new one starts empty and is
    // filled from the saved count by the refreshes below.
    if (machineBagProxy) machineBagProxy->ClearBag();
    machineBagProxy = std::make_unique<MachineBagProxy>(this);
    RefreshData();
    RefreshView();
    machineBagProxy->RefreshBagView();
    fsm.Init();
}

void MachineView::SetData(FacilityData* facility) {
    BindMachine(facility);
}

// Flights are killed before the record is cleared, so no later landing subtracts from a flyStorage
// that is already zero. The pile is redrawn last, when the count it follows is 0, which sends its
// models back.
void MachineView::ClearData() {
    FacilityView::ClearData();
    taskWorker = nullptr;
    // Products in the air are lost with the world; their models go back to the pool.
    std::vector<engine::Sequence> flights;
    flights.swap(FlyItemSequences);
    for (auto& flight : flights)
        flight.Kill();
    fsm.Reset();
    if (machineStorageData != nullptr) machineStorageData->Clear();
    if (machineBagProxy) machineBagProxy->RefreshBagView();
}

// Copies the interval that SetLevelData worked out. Until this runs after a level change, the
// cycle keeps the old interval.
void MachineView::RefreshData() {
    if (facilityData != nullptr) productTime = facilityData->CreateTime;
}

void MachineView::RefreshView() {
    FacilityView::RefreshView();
    if (machineBagProxy) machineBagProxy->RefreshBagView();
    RefreshModel();
}

// Does nothing without a record, a template for the current step or a mesh at the path, so the
// targets keep the mesh they had. Null targets are skipped, which lets a template leave out a
// part.
void MachineView::CopyMesh(const char* childPath, std::initializer_list<engine::MeshFilter*> targets) {
    if (facilityData == nullptr) return;
    const engine::GameObjectTemplate* model =
        FacilityViewCtrl::GetModelObj(facilityData->RefData->FacilityType, facilityData->GetCurStep());
    if (model == nullptr) return;
    engine::Mesh* mesh = FacilityViewCtrl::TemplateMesh(model, childPath);
    if (mesh == nullptr) return;
    for (engine::MeshFilter* target : targets) {
        if (target != nullptr) target->SetSharedMesh(mesh);
    }
}

// The body and its ghost are given the same mesh in one call, and so are the two crushers, so the
// pairs cannot differ in step.
void MachineView::RefreshModel() {
    CopyMesh("Model", {mFModel.Get(), mFModel_TransP.Get()});
    CopyMesh("Model/Crusher", {mFCrush.Get(), mFCrush_TransP.Get()});
}

void MachineView::Update() {
    fsm.OnLogic();
}

// Null before the first binding, when there is no pile yet.
engine::Transform* MachineView::GetLastStorageTrans(int32_t offset) {
    return machineBagProxy ? machineBagProxy->GetLastTrans(offset) : nullptr;
}

void MachineView::AddStorage(int32_t num) {
    if (machineStorageData != nullptr) machineStorageData->AddStorage(num, true);
}

// Raises only the unsaved input count; the work cycle notices it on a later Update.
void MachineView::AddMaterial(int32_t num) {
    if (machineStorageData != nullptr) machineStorageData->AddTempStorage(num);
}

// Called by the work cycle at the end of a batch. Input is used up at once, while the products
// count as in flight until the model lands. Without a record or a pile it returns before taking
// any input.
void MachineView::FuncStorage() {
    MachineStorageData* machine = machineStorageData;
    if (machine == nullptr || !machineBagProxy) return;
    machine->TempStorage -= machine->GetRawMatNum();
    // The saved count is also the index of the next place: with 4 products on the pile, indices 0
    // to 3 are taken and index 4 is the third row of the -x column. Products still in flight are
    // not counted here.
    engine::Vector3 target = machineBagProxy->GetBagPos(machine->Storage());
    // GetBagPos is local to the pile, while the flight runs between world positions.
    if (engine::Transform* pile = transStorage.Get()) target = pile->TransformPoint(target);
    const int32_t n = machine->GetProductionNum();
    engine::Vector3 from;
    engine::Vector3 fromRot;
    if (engine::Transform* pro = transPro.Get()) {
        from = pro->position();
        fromRot = pro->eulerAngles();
    }
    const int32_t factory = FactoryMgr::Instance().CurFactoryID();
    // The callback holds the flag weakly, so it can tell that the view is gone before it uses
    // this.
    std::weak_ptr<bool> alive = alive_;
    engine::Sequence flight = FlyItemMgr::Instance().FlyThing(
        from, fromRot, target, machineBagProxy->GetBagRot(), 0.5f,
        MatName(machine->EnumCurrencyTypeProduct, factory), MatFolder(factory),
        [this, alive, n](engine::Sequence self) {
            if (alive.expired() || !*alive.lock() || machineStorageData == nullptr) return;
            // The units move from flight to pile: with 4 stored and 1 flying, the total workers
            // count on is 5 before and after. Only a pile at capacity makes it drop.
            machineStorageData->AddFlyStorage(-n);
            if (machineBagProxy) machineBagProxy->AddBag(n);
            // The finished flight leaves the list, so the list holds just those still to be
            // killed. The check covers a flight whose list was already swapped out.
            auto it = std::find(FlyItemSequences.begin(), FlyItemSequences.end(), self);
            if (it != FlyItemSequences.end()) FlyItemSequences.erase(it);
        },
        0.2f);
    // From here GetAssumeStorageNum includes the batch again, after its input was subtracted
    // above.
    machine->AddFlyStorage(n);
    FlyItemSequences.push_back(flight);
}
