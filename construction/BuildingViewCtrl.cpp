/*
 * Builds and updates the scene views of a world's building parts. BuildingViewCtrl::GetView is the
 * centre: it fetches the building's object from the pool, decides for each listed part whether it
 * gets its own view, a merged model or nothing, and records the answer in ViewDic, null included.
 * A BuildingView then cuts its object into pieces and sets their states from the part's progress.
 * Events about a unit reach its view through ViewOfUnit, and a finished part may trade views for a
 * merged model. Handing models back to the pool is the work of the ClearData methods, not of the
 * destructors.
 */
#include "construction/BuildingViewCtrl.h"

#include <string>

#include "construction/BuildItemData.h"
#include "construction/BuildUI.h"
#include "construction/BuildViewItem.h"
#include "construction/BuildViewItemChild.h"
#include "construction/BuildingData.h"
#include "construction/BuildingInfo.h"
#include "construction/BuildingItemData.h"
#include "construction/BuildingUIPos.h"
#include "construction/FactoryInfo.h"
#include "construction/FactoryMgr.h"
#include "construction/GroundViewItem.h"
#include "construction/MeteoriteMgr.h"
#include "construction/MeteoriteViewProxy.h"
#include "construction/RefBuildingData.h"
#include "construction/RefBuildingItemData.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/text/Enum.h"
#include "framework/ObjectPool.h"
#include "framework/Send.h"
#include "publisher/services/SDKBundle.h"

namespace {

using engine::GameObject;
using engine::Transform;
using engine::Vector3;

std::string Name(BuildingUnlockedItem item) {
    return std::string(engine::EnumName(item));
}

std::string Name(BuildingType type) {
    return std::string(engine::EnumName(type));
}

std::string ThemeSuffix(int32_t theme) {
    return "_w" + std::to_string(theme);
}

int32_t CurrentTheme() {
    return FactoryMgr::Instance().CurFactoryID();
}

// Removes every occurrence, including one formed by joining the text around an earlier cut,
// because the search restarts from the beginning. An empty `what` would match at 0 forever, hence
// the early return.
void Erase(std::string& text, const std::string& what) {
    if (what.empty()) return;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what))
        text.erase(at, what.size());
}

const RefBuildingData* BuildingRow(BuildingType type) {
    return RefBuildingData::GetRef(type);
}

// A type without a row counts as not extra.
bool IsExtra(BuildingType type) {
    const RefBuildingData* row = BuildingRow(type);
    return row != nullptr && row->IsExtra;
}

// The stage object of a meteorite stage inside the mine's project object.
const char* StageChild(BuildingType type) {
    switch (type) {
        case BuildingType::BaseBuild:
            return "Basic";
        case BuildingType::EX01Build:
            return "EX01";
        case BuildingType::EX02Build:
            return "EX02";
        case BuildingType::EX03Build:
            return "EX03";
        case BuildingType::EX04Build:
            return "EX04";
        case BuildingType::EX05Build:
            return "EX05";
        case BuildingType::EX06Build:
            return "EX06";
        default:
            // GetView uses this null to tell that a type is no meteorite stage.
            // CreateMeteoriteView depends on that check, since it makes a string from the result.
            return nullptr;
    }
}

std::unique_ptr<BuildViewItem> MakePiece(BuildViewCompType kind, GameObject* go) {
    switch (kind) {
        case BuildViewCompType::Wall:
            return std::make_unique<WallViewItem>(go);
        case BuildViewCompType::Ground:
            return std::make_unique<GroundViewItem>(go);
        case BuildViewCompType::WallGround:
            return std::make_unique<WallGroundViewItem>(go);
        case BuildViewCompType::Normal:
            break;
    }
    // Reached by Normal and by a value that matches none of the cases.
    return std::make_unique<BuildViewItemChild>(go);
}

void PlayParticles(GameObject* go) {
    for (engine::ParticleSystem* p : go->GetComponentsInChildren<engine::ParticleSystem>(true))
        p->Play();
}

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// BuildingView

BuildingView::BuildingView(GameObject* go) : gameObject(go), buildUI(std::make_unique<BuildUI>()) {
    if (go == nullptr) return;
    transform = go->transform();
    for (Transform* child : go->transform()->children())
        transList.emplace_back(child);
}

// Defined here because the header only forward-declares BuildUI and BuildViewItem, and destroying
// their unique_ptrs needs the complete types.
BuildingView::~BuildingView() = default;

void BuildingView::SetData(BuildingItemData* part, Vector3 centre) {
    BuildingData = part;
    BuildData = part;
    // A view that is bound again keeps its pieces; `views` points into buildingViewItems, so the
    // two lists must stay in step.
    if (buildingViewItems.empty()) MakePieces();
    for (size_t i = 0; i < views.size(); ++i)
        views[i]->SetData(part, static_cast<int32_t>(i));
    midPos = centre;
    // Both anchors start at the building's centre. This has to exist before RefreshView, which
    // moves it to the current piece and skips the move when it is null.
    uiPos_ = std::make_shared<BuildingUIPos>(midPos, midPos);
    buildUI->SetData(part != nullptr ? part->buildItemData() : nullptr, uiPos_);
    buildUI->HideUI();
    RefreshView();
    // Shown last, when the pieces already have their states.
    if (GameObject* go = gameObject.Get()) go->SetActive(true);
}

void BuildingView::MakePieces() {
    GameObject* go = gameObject.Get();
    if (go == nullptr || BuildingData == nullptr) return;
    const RefBuildingItemData* row = BuildingData->RefData;
    auto add = [&](GameObject* pieceGo) {
        std::unique_ptr<BuildViewItem> piece = IsExtra(row->BuildingType)
                                                   ? std::make_unique<WallGroundViewItem>(pieceGo)
                                                   : MakePiece(row->BuildViewCompType, pieceGo);
        // A piece that is no BuildingViewItem is dropped and destroyed here. The raw pointer stays
        // valid after the move, which hands over ownership without moving the piece itself.
        if (auto* typed = dynamic_cast<BuildingViewItem*>(piece.get())) {
            views.push_back(typed);
            buildingViewItems.push_back(std::move(piece));
        }
    };
    // A meteorite stage already holds its models, so its pieces are the direct children of each
    // proxy. Nothing is taken from the pool and objBuilds stays empty.
    if (IsExtra(row->BuildingType)) {
        for (MeteoriteViewProxy* proxy : go->GetComponentsInChildren<MeteoriteViewProxy>(true)) {
            for (Transform* child : proxy->transform()->children())
                add(child->gameObject());
        }
        return;
    }
    const std::string suffix = ThemeSuffix(CurrentTheme());
    for (const engine::Ref<Transform>& marker : transList) {
        Transform* at = marker.Get();
        if (at == nullptr) continue;
        // The model is named after its marker and the theme: a marker "Wall1" in theme 2 asks for
        // "Wall1_w2". A missing model costs just this piece, so the row becomes shorter and later
        // pieces move up.
        GameObject* model = ObjectPool::Instance().Get(
            BuildingViewCtrl::SPACE_FOLDER, at->gameObject()->name() + suffix, go->transform(), false);
        if (model == nullptr) {
            engine::Log::Error("BuildingView: no piece model \"" + at->gameObject()->name() + suffix +
                               "\" for " + Name(row->BuildingUnlockedItem) + "; piece skipped");
            continue;
        }
        model->transform()->SetPositionAndRotation(at->position(), at->rotation());
        objBuilds.emplace_back(model);
    }
    // Runs after the models are placed, so that tagged models now under the part are picked up
    // too. Child order becomes piece order, and with it the order in which pieces show finished.
    for (Transform* child : go->transform()->children()) {
        if (child->gameObject()->CompareTag("BuildingItem")) add(child->gameObject());
    }
}

void BuildingView::RefreshView() {
    if (BuildingData == nullptr) return;
    const BuildItemData* unit = BuildingData->buildItemData();
    const int32_t count = static_cast<int32_t>(views.size());
    // A locked part has all its pieces locked, with the anchor on the first one. States are set
    // only where they differ.
    if (unit->State() == BuildingState::Lock) {
        for (BuildingViewItem* piece : views) {
            if (piece->buildingState != BuildingState::Lock) piece->SetState(BuildingState::Lock);
        }
        anchorIndex_ = count > 0 ? 0 : -1;
    } else {
        // A part that costs nothing counts as fully delivered (progress 1), never as NaN.
        const auto reached =
            static_cast<int32_t>(BuildingData->GetProgress() * static_cast<float>(BuildingData->MaxLevel));
        // The product is truncated, so a piece counts once its whole share is reached. With
        // progress 0.5, MaxLevel 5 and five pieces, 2.5 becomes 2: pieces 0 and 1 are finished, 2
        // to 4 are under construction and the anchor is 2. At progress 1 `reached` is 5, past the
        // end, and the anchor stays on piece 4.
        for (int32_t i = 0; i < count; ++i) {
            if (i < reached) {
                views[i]->SetState(BuildingState::BuildOver);
            } else if (views[i]->buildingState != BuildingState::Building) {
                views[i]->SetState(BuildingState::Building);
            }
        }
        anchorIndex_ = count == 0 ? -1 : (reached < count ? std::max(reached, 0) : count - 1);
    }
    if (anchorIndex_ >= 0 && uiPos_) {
        const Vector3 at = GetLevelPos(anchorIndex_);
        uiPos_->SetData(at, at);
        // The anchors must be moved first, as the panel is placed from them.
        buildUI->SetPos();
    }
}

// The pieces are brought up to date before anything is sent, so the finished part is already on
// screen when the messages go out. An extra building also sends RefreshMeteoriteShow.
void BuildingView::EndBuild() {
    buildUI->HideUI();
    RefreshView();
    if (BuildingData == nullptr) return;
    const BuildingType type = BuildingData->RefData->BuildingType;
    const bool extra = IsExtra(type);
    Send::SendMsg(SendType::BuildingUnlock, static_cast<int32_t>(FactoryMgr::Instance().GetWorldID()), extra,
                  BuildingData->RefData->BuildingUnlockedItem);
    SDKBundle::LevelTotalEvent();
    Send::SendMsg(SendType::RefreshBuildProgress);
    if (extra) Send::SendMsg(SendType::RefreshMeteoriteShow);
}

void BuildingView::ClearData() {
    for (const auto& piece : buildingViewItems) {
        if (piece->buildUI) piece->buildUI->ClearData();
    }
    buildUI->ClearData();
    // Avoids asking for the pool when it no longer exists, for example during shutdown. The list
    // is emptied either way, so a second call cannot recycle the same model twice.
    if (ObjectPool::HasInstance()) {
        for (const engine::Ref<GameObject>& model : objBuilds) {
            if (GameObject* go = model.Get()) ObjectPool::Instance().Recycle(go, true);
        }
    }
    objBuilds.clear();
    if (GameObject* go = gameObject.Get()) go->SetActive(false);
}

void BuildingView::RefreshGraphAll() {
    for (BuildingViewItem* piece : views)
        piece->RefreshGraph();
}

void BuildingView::RefreshGraph(int32_t index) {
    if (index >= 0 && index < static_cast<int32_t>(views.size())) views[index]->RefreshGraph();
}

// Without pieces this is the building's centre. A level outside the row, negative included, gives
// the last piece: with three pieces both 5 and -1 select index 2. A piece answers with its mid
// transform, then its own transform, and the centre is the last resort.
Vector3 BuildingView::GetLevelPos(int32_t level) const {
    if (views.empty()) return midPos;
    const size_t at = level >= 0 && level < static_cast<int32_t>(views.size()) ? static_cast<size_t>(level)
                                                                               : views.size() - 1;
    const BuildingViewItem* piece = views[at];
    if (Transform* mid = piece->GetTransMid()) return mid->position();
    if (Transform* t = piece->transform.Get()) return t->position();
    return midPos;
}

// ---------------------------------------------------------------------------------------------------------
// BuildingViewCtrl

BuildingViewCtrl::BuildingViewCtrl(GameObject* world, FactoryView* owner)
    : gameObject(world), factoryView(owner) {
    if (world != nullptr) transform = world->transform();
}

BuildingViewCtrl::~BuildingViewCtrl() = default;

std::string BuildingViewCtrl::AnchorName(BuildingUnlockedItem part, BuildingType type) {
    std::string name = Name(part);
    // The building's name has to go before the underscores, because it may contain some:
    // "Ring_support_Base" becomes "_Base" and then "Base". With the underscores removed first,
    // "Ring_support" would no longer be found.
    Erase(name, Name(type));
    Erase(name, "_");
    return name;
}

std::optional<BuildingUnlockedItem> BuildingViewCtrl::FrameOf(BuildingUnlockedItem floor) {
    const std::string name = Name(floor);
    // Rooms with a number ("RestRoom_1_Floor") keep their first two words, the others their first.
    const size_t first = name.find('_');
    if (first == std::string::npos) return std::nullopt;
    size_t cut = first;
    const size_t second = name.find('_', first + 1);
    // In "RestRoom_1_Floor" the underscores are at 8 and 10 with "1" between them, so the cut
    // moves to 10 and gives "RestRoom_1_Frame". "Cloister_Floor" has no second underscore and is
    // cut at 8.
    if (second != std::string::npos && name.compare(first + 1, second - first - 1, "Floor") != 0)
        cut = second;
    const std::string frame = name.substr(0, cut) + "_Frame";
    // The built name may not exist: "MainRoom_Computer" gives "MainRoom_Frame", which is no part,
    // so the result is none.
    std::optional<BuildingUnlockedItem> item = engine::EnumParse<BuildingUnlockedItem>(frame, false);
    if (!item || *item == BuildingUnlockedItem::None) return std::nullopt;
    return item;
}

// An empty result means that the part keeps its view and gets no merged model. Otherwise the
// finished part is in the list itself. A floor takes its frame with it, a wall or the ring support
// just itself, and the last part of the tower or the energy center takes the whole building.
std::vector<BuildingUnlockedItem> BuildingViewCtrl::MergeClears(BuildingUnlockedItem finished) {
    using B = BuildingUnlockedItem;
    switch (finished) {
        case B::Cloister_Floor:
        case B::WorkRoom_Floor:
        case B::ResearchRoom_Floor:
        case B::RestRoom_1_Floor:
        case B::RestRoom_2_Floor:
        case B::RestRoom_3_Floor:
        case B::GrowRoom_1_Floor:
        case B::GrowRoom_2_Floor: {
            std::vector<B> cleared;
            if (std::optional<B> frame = FrameOf(finished)) cleared.push_back(*frame);
            cleared.push_back(finished);
            return cleared;
        }
        case B::Cloister_Wall:
        case B::WorkRoom_Wall:
        case B::RestRoom_1_Wall:
        case B::RestRoom_2_Wall:
        case B::RestRoom_3_Wall:
        case B::GrowRoom_1_Wall:
        case B::GrowRoom_2_Wall:
        case B::ResearchRoom_Wall:
        case B::Ring_support_Base:
            return {finished};
        case B::CommsTower_Transmitter:
            return {B::CommsTower_Frame,    B::CommsTower_Floor,      B::CommsTower_SolarPanel,
                    B::CommsTower_Fence,    B::CommsTower_TowerBase,  B::CommsTower_TowerFrame,
                    B::CommsTower_TowerTop, B::CommsTower_Transmitter};
        case B::EnergyCenter_EnergyTop:
            return {B::EnergyCenter_EnergyBase, B::EnergyCenter_EnergyFrame, B::EnergyCenter_EnergyRing,
                    B::EnergyCenter_EnergyCore, B::EnergyCenter_EnergyTop};
        default:
            return {};
    }
}

void BuildingViewCtrl::SetData(BuildingInfo* info) {
    buildingInfo = info;
    if (info == nullptr) return;
    // GetView makes the views of the whole building, so one unlocked part is enough to bring its
    // locked neighbours in. Later parts of that building then find their entries in ViewDic.
    for (const auto& [item, part] : info->BuildingItemDataDic) {
        if (part != nullptr && part->buildItemData()->State() != BuildingState::Lock) GetView(item);
    }
}

// Chooses how a part appears when its building is first made. Needs a part and buildingInfo that
// are not null, which GetView checks beforehand.
BuildingViewCtrl::Outcome BuildingViewCtrl::Decide(BuildingItemData* part, BuildingType type) const {
    const int32_t typeValue = static_cast<int32_t>(type);
    // Merging covers theme 1 and the types Cloister (1) to EnergyCenter (11). MainRoom (12) and
    // the later ones keep separate views.
    if (CurrentTheme() != 1 || typeValue < 1 || typeValue > 11) return Outcome::Normal;
    const BuildingUnlockedItem item = part->RefData->BuildingUnlockedItem;
    const bool isDone = part->buildItemData()->State() == BuildingState::BuildOver;
    if (type == BuildingType::CommsTower || type == BuildingType::EnergyCenter) {
        const BuildingUnlockedItem top = type == BuildingType::CommsTower
                                             ? BuildingUnlockedItem::CommsTower_Transmitter
                                             : BuildingUnlockedItem::EnergyCenter_EnergyTop;
        if (!buildingInfo->IsBuildingTypeUnLockAll(type, true)) return Outcome::Normal;
        // One merged model, placed for the top part, stands for the whole building, so the other
        // parts show nothing.
        return item == top ? Outcome::Merged : Outcome::Empty;
    }
    if (type == BuildingType::Ring_support) return isDone ? Outcome::Merged : Outcome::Normal;
    const bool all = buildingInfo->IsBuildingTypeUnlockAll(type, true);
    // Frame and floor change together when the whole room is unlocked, with the floor's merged
    // model covering both. A wall depends on its own state alone, and other segments such as doors
    // keep their views.
    switch (part->RefData->BuildSegmType) {
        case BuildSegmType::Frame:
            return all ? Outcome::Empty : Outcome::Normal;
        case BuildSegmType::Floor:
            return all ? Outcome::Merged : Outcome::Normal;
        case BuildSegmType::Wall:
            return isDone ? Outcome::Merged : Outcome::Normal;
        default:
            return Outcome::Normal;
    }
}

Transform* BuildingViewCtrl::BuildingObject(BuildingType type) {
    auto found = DicBuildingObj.find(type);
    // A cached entry whose object is gone is fetched again. A failed fetch is not cached here.
    if (found != DicBuildingObj.end() && found->second.Get() != nullptr) return found->second.Get();
    const std::string name = Name(type) + ThemeSuffix(CurrentTheme());
    GameObject* go = ObjectPool::Instance().Get(SPACE_FOLDER, name, transform.Get(), false);
    if (go == nullptr) {
        engine::Log::Error("BuildingViewCtrl: no building object \"" + name + "\"; its parts get no views");
        return nullptr;
    }
    DicBuildingObj[type] = go->transform();
    Transform* mid = go->transform()->Find("point");
    if (mid == nullptr) engine::Log::Warning("BuildingViewCtrl: \"" + name + "\" has no \"point\"");
    // Written together with DicBuildingObj, so a building that was found has a centre to look up.
    // Without a "point" child the building's own transform serves.
    DicBuildingMid[type] = mid != nullptr ? mid : go->transform();
    return go->transform();
}

void BuildingViewCtrl::PlaceMerge(BuildingUnlockedItem part, Transform* building) {
    // The theme is fixed in the name because both callers get here in theme 1 alone:
    // Cloister_Floor gives "Cloister_Floor_Merge_w1".
    const std::string name = Name(part) + "_Merge_w1";
    GameObject* merged = ObjectPool::Instance().Get(MERGE_FOLDER, name, building, false);
    if (merged == nullptr) {
        engine::Log::Error("BuildingViewCtrl: no merged model \"" + name + "\"; skipped");
        return;
    }
    PlayParticles(merged);
    // Remembered so that ClearData can return it to the pool.
    MergeObjs.emplace_back(merged);
}

void BuildingViewCtrl::CreateMeteoriteView(BuildingItemData* part, BuildingType type) {
    const BuildingUnlockedItem item = part->RefData->BuildingUnlockedItem;
    // Entered before the search, so that a missing stage is remembered and GetView does not search
    // and log again.
    ViewDic[item] = nullptr;
    GameObject* project = MeteoriteMgr::Instance().objMeteoriteProject.Get();
    Transform* stage = project != nullptr ? project->transform()->Find(StageChild(type)) : nullptr;
    if (stage == nullptr) {
        engine::Log::Error("BuildingViewCtrl: no meteorite stage \"" + std::string(StageChild(type)) +
                           "\" for " + Name(item) + "; no view");
        return;
    }
    auto view = std::make_unique<BuildingView>(stage->gameObject());
    view->Init();
    view->SetData(part, stage->position());
    ViewDic[item] = std::move(view);
}

BuildingView* BuildingViewCtrl::GetView(BuildingUnlockedItem item) {
    // A null entry is an answer as well: the part was merged away or its content is missing. It
    // holds until ClearData empties the map.
    if (auto found = ViewDic.find(item); found != ViewDic.end()) return found->second.get();
    if (buildingInfo == nullptr) return nullptr;
    BuildingItemData* asked = buildingInfo->GetBuildingDataFromUnlockedItem(item);
    if (asked == nullptr) return nullptr;
    const BuildingType type = asked->RefData->BuildingType;
    if (StageChild(type) != nullptr && IsExtra(type)) {
        CreateMeteoriteView(asked, type);
        return ViewDic[item].get();
    }
    Transform* building = BuildingObject(type);
    if (building == nullptr) {
        // Remembers the failure for the asked part alone; another part of this building tries the
        // pool again.
        ViewDic[item] = nullptr;
        return nullptr;
    }
    // A building without a listing gets a view for the asked part only.
    std::vector<BuildingUnlockedItem> parts{item};
    if (auto list = buildingInfo->BuildingListData.find(type); list != buildingInfo->BuildingListData.end())
        parts = list->second;
    for (BuildingUnlockedItem each : parts) {
        if (ViewDic.count(each) != 0) continue;
        BuildingItemData* part = buildingInfo->GetBuildingDataFromUnlockedItem(each);
        if (part == nullptr) continue;
        // Entered before the decision, so that every `continue` below leaves the part recorded as
        // having no view.
        ViewDic[each] = nullptr;
        switch (Decide(part, type)) {
            case Outcome::Empty:
                continue;
            case Outcome::Merged:
                PlaceMerge(each, building);
                continue;
            case Outcome::Normal:
                break;
        }
        const std::string name = Name(each) + ThemeSuffix(CurrentTheme());
        const std::string anchorName = AnchorName(each, type);
        // The anchor is looked up before the pool is asked, so a part without an anchor takes no
        // object. RestRoom_1_Bed in theme 2 needs the anchor "Bed" and the object
        // "RestRoom_1_Bed_w2".
        Transform* anchor = building->Find(anchorName);
        if (anchor == nullptr) {
            engine::Log::Error("BuildingViewCtrl: \"" + building->gameObject()->name() +
                               "\" has no anchor \"" + anchorName + "\" for " + Name(each) + "; no view");
            continue;
        }
        GameObject* partGo = ObjectPool::Instance().Get(SPACE_FOLDER, name, building, false);
        if (partGo == nullptr) {
            engine::Log::Error("BuildingViewCtrl: no part object \"" + name + "\"; no view");
            continue;
        }
        partGo->transform()->SetPositionAndRotation(anchor->position(), anchor->rotation());
        Transform* mid = DicBuildingMid[type].Get();
        BuildingView* made =
            CreateView(part, partGo, mid != nullptr ? mid->position() : building->position());
        // CreateView may return a view the map already owns, and resetting the pointer to itself
        // would delete that view.
        if (ViewDic[each].get() != made) ViewDic[each].reset(made);
    }
    // Looked up again, since the asked part may be absent from its building's list and then has no
    // entry.
    auto found = ViewDic.find(item);
    return found != ViewDic.end() ? found->second.get() : nullptr;
}

// Binds the existing view again, or returns a new one that no one owns yet: the caller must store
// it in ViewDic, as GetView does.
BuildingView* BuildingViewCtrl::CreateView(BuildingItemData* part, GameObject* itemGo, Vector3 midPos) {
    const BuildingUnlockedItem item = part->RefData->BuildingUnlockedItem;
    if (auto found = ViewDic.find(item); found != ViewDic.end() && found->second) {
        found->second->SetData(part, midPos);
        return found->second.get();
    }
    auto* view = new BuildingView(itemGo);
    view->Init();
    view->SetData(part, midPos);
    return view;
}

BuildingView* BuildingViewCtrl::ViewOfUnit(BuildItemData* unit) {
    // Facility units have no view here. For a building part this goes through GetView, so an event
    // can be what first creates the building's views.
    if (unit == nullptr || buildingInfo == nullptr || unit->GetBuildType() != BuildType::Building)
        return nullptr;
    BuildingItemData* part = buildingInfo->GetBuildingDataFromBuildItem(unit);
    return part != nullptr ? GetView(part->RefData->BuildingUnlockedItem) : nullptr;
}

void BuildingViewCtrl::RefreshBuildStateView(BuildItemData* unit) {
    if (BuildingView* view = ViewOfUnit(unit)) view->RefreshView();
}

void BuildingViewCtrl::OnBuildCurrencyChange(BuildItemData* unit) {
    if (BuildingView* view = ViewOfUnit(unit)) view->buildUI->RefreshCurrency();
}

void BuildingViewCtrl::OnWaitBuildTimeChange(BuildItemData* unit) {
    if (BuildingView* view = ViewOfUnit(unit)) view->buildUI->RefreshBuildTime();
}

void BuildingViewCtrl::OnShowBuildUI(BuildItemData* unit) {
    if (BuildingView* view = ViewOfUnit(unit)) view->buildUI->ShowUI();
}

void BuildingViewCtrl::OnCheckBuildEnd(BuildItemData* unit) {
    BuildingView* view = ViewOfUnit(unit);
    if (view == nullptr) return;
    // Must come before the clearing below, which destroys this view when it is in the list. The
    // part belongs to the building info, so it is still usable afterwards, while `view` is not.
    view->EndBuild();
    BuildingItemData* part = view->BuildingData;
    const BuildingType type = part->RefData->BuildingType;
    if (IsExtra(type) || CurrentTheme() != 1) return;
    const BuildingUnlockedItem finished = part->RefData->BuildingUnlockedItem;
    const std::vector<BuildingUnlockedItem> cleared = MergeClears(finished);
    if (cleared.empty()) return;
    for (BuildingUnlockedItem each : cleared) {
        auto found = ViewDic.find(each);
        if (found == ViewDic.end() || !found->second) continue;
        // ClearData gives the piece models back, which the destructor would not do. The null entry
        // left by the reset keeps GetView from making the view anew. For Cloister_Floor the frame
        // and floor views go, and the floor's merged model takes their place.
        found->second->ClearData();
        found->second.reset();
    }
    if (Transform* building = BuildingObject(type)) PlaceMerge(finished, building);
}

void BuildingViewCtrl::OnHideBuildUIAll() {
    if (buildingInfo == nullptr) return;
    for (const auto& [item, part] : buildingInfo->BuildingItemDataDic) {
        // GetView also makes views that do not exist yet, so this call can build whole buildings,
        // locked ones included. Merged parts give null and are skipped.
        if (BuildingView* view = GetView(item)) view->buildUI->HideUI();
    }
}

void BuildingViewCtrl::ClearData() {
    // Views go first, so that piece models return to the pool before the building objects above
    // them do. Merged models also precede their buildings.
    for (auto& [item, view] : ViewDic) {
        if (view) view->ClearData();
    }
    if (ObjectPool::HasInstance()) {
        for (const engine::Ref<GameObject>& merged : MergeObjs) {
            if (GameObject* go = merged.Get()) ObjectPool::Instance().Recycle(go, false);
        }
        for (auto& [type, building] : DicBuildingObj) {
            if (Transform* t = building.Get()) ObjectPool::Instance().Recycle(t->gameObject(), false);
        }
    }
    // The maps are emptied even without a pool. Dropping the null entries in ViewDic lets the next
    // GetView decide afresh, and buildingInfo is kept.
    MergeObjs.clear();
    DicBuildingObj.clear();
    DicBuildingMid.clear();
    ViewDic.clear();
}
