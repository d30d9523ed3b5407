#include "construction/MeteoriteMgr.h"

#include "construction/CurrencyMgr.h"
#include "construction/FactoryMgr.h"
#include "construction/TaskMgr.h"
#include "engine/core/Log.h"
#include "framework/LocalSave.h"
#include "framework/Send.h"
#include "screens/MyAdManager.h"
#include "workers/WorkerMgr.h"

std::string MeteoriteMgr::GetSaveKey(std::string_view key) {
    return "MeteoriteState_" + std::string(key) + "_" + std::to_string(FactoryMgr::Instance().GetWorldID());
}

void MeteoriteMgr::SetState(MeteoriteState value) {
    m_State = value;
    LocalSave::SetEnum(GetSaveKey(str_State), value);
}

void MeteoriteMgr::SetResearchState(MeteoriteResearchState value) {
    m_meteoriteResearchState = value;
    LocalSave::SetEnum(GetSaveKey(str_meteoriteResearchState), value);
}

void MeteoriteMgr::Init() {
    aniDillEnabled = false;
    LoadData();
    Send::RegisterMsg(SendType::RefreshMeteoriteShow, {this, &MeteoriteMgr::OnRefreshMeteoriteShow});
    RefreshMeteorite();
}

void MeteoriteMgr::LoadData() {
    int32_t stage = LocalSave::GetInt(GetSaveKey(str_State), 0);
    if (stage < 0 || stage > static_cast<int32_t>(MeteoriteState::EX06Build)) {
        const int32_t clamped = stage < 0 ? 0 : static_cast<int32_t>(MeteoriteState::EX06Build);
        engine::Log::Warning("MeteoriteMgr: saved stage " + std::to_string(stage) +
                             " is out of range, read as " + std::to_string(clamped));
        stage = clamped;
    }
    m_State = static_cast<MeteoriteState>(stage);
    int32_t research = LocalSave::GetInt(GetSaveKey(str_meteoriteResearchState), 0);
    if (research < 0 || research > static_cast<int32_t>(MeteoriteResearchState::CD)) {
        engine::Log::Warning("MeteoriteMgr: saved research state " + std::to_string(research) +
                             " is out of range, read as None");
        research = 0;
    }
    m_meteoriteResearchState = static_cast<MeteoriteResearchState>(research);
    m_researchTime = LocalSave::GetFloat(GetSaveKey(str_researchTime), 0.0f);
    m_waitTime = LocalSave::GetFloat(GetSaveKey(str_waitTime), 0.0f);
    m_researchMoney = LocalSave::GetDouble(GetSaveKey(str_researchMoney), 0.0);
}

void MeteoriteMgr::OnStart() {
    LoadData();
    StartClock();
}

void MeteoriteMgr::OnReset() {
    nowInResearcherCout = 0;
    isShow = false;
    researchClock.Stop();
    waitClock.Stop();
}

void MeteoriteMgr::RefreshMeteorite() {
    const int32_t workers = WorkerMgr::Instance().GetCanUseViewCount();
    canUseMeteorite = workers > 1;
    if (workers > 1 && m_State == MeteoriteState::None) {
        SetState(MeteoriteState::Show);
        Send::SendMsg(SendType::FirshShowMeteorite);
    }
    if (m_State >= MeteoriteState::Show && m_State <= MeteoriteState::EX05Build) {
        const BuildingItemData* part = GetBuildItemData();
        if (part != nullptr && part->IsMax()) BuildMeteoriteComplete();
    }
    if (!isShow) {
        if (m_State == MeteoriteState::None) {
            aniDillEnabled = false;
            return;
        }
        isShow = true;
    }
    if (m_State > MeteoriteState::None && m_meteoriteResearchState == MeteoriteResearchState::None)
        SetResearchState(MeteoriteResearchState::Send);
    aniDillEnabled = m_State > MeteoriteState::Show;
}

void MeteoriteMgr::BuildMeteoriteComplete() {
    SetState(static_cast<MeteoriteState>(static_cast<int32_t>(m_State) + 1));
    Send::SendMsg(SendType::BuildMeteoriteComplete, FactoryMgr::Instance().GetWorldID(), m_State);
}

bool MeteoriteMgr::HasTask() const {
    return TaskMgr::Instance().HaveExtraTask();
}

BuildingItemData* MeteoriteMgr::GetBuildItemData() const {
    if (m_State < MeteoriteState::Show || m_State > MeteoriteState::EX05Build) return nullptr;
    const FactoryInfo* world = FactoryMgr::Instance().curFactoryInfo;
    if (world == nullptr) return nullptr;
    const auto item = static_cast<BuildingUnlockedItem>(86 + static_cast<int32_t>(m_State));
    return world->buildingInfo->GetBuildingDataFromUnlockedItem(item);
}

bool MeteoriteMgr::IsBuildItemCanCost() const {
    const BuildingItemData* part = GetBuildItemData();
    return part != nullptr && CurrencyMgr::Instance().Coin() >= part->RefData->BuildCost;
}

bool MeteoriteMgr::CanBuild() const {
    return !TaskMgr::Instance().HaveExtraTask() && m_State <= MeteoriteState::EX05Build &&
           IsBuildItemCanCost();
}

bool MeteoriteMgr::BuildMeteorite() {
    BuildingItemData* part = GetBuildItemData();
    if (part == nullptr) return false;
    if (TaskMgr::Instance().HasTask(part) || part->IsMax()) {
        engine::Log::Warning("MeteoriteMgr.BuildMeteorite: stage " + RefEnumName(m_State) +
                             " is already built or being built");
        return false;
    }
    if (CurrencyMgr::Instance().Coin() < part->RefData->BuildCost) return false;
    CurrencyMgr::Instance().AddCoin(-part->RefData->BuildCost);
    TaskMgr::Instance().AddExtraTask(part, false);
    return true;
}

void MeteoriteMgr::StartClock() {
    if (m_meteoriteResearchState == MeteoriteResearchState::UnderResearch) {
        researchClock.Start(maxResearchTime, m_researchTime);
        Send::SendMsg(SendType::RefreshMeteoriteResearch);
        Send::SendMsg(SendType::RefreshMeteoriteResearchTime, 0.0f, maxResearchTime);
    } else if (m_meteoriteResearchState == MeteoriteResearchState::CD) {
        waitClock.Start(maxWaitTime, m_waitTime);
        Send::SendMsg(SendType::RefreshMeteoriteResearch);
        Send::SendMsg(SendType::RefreshMeteoriteResearchWaitTime, 0.0f, maxWaitTime);
    }
}

void MeteoriteMgr::Update(float deltaTime) {
    if (m_meteoriteResearchState == MeteoriteResearchState::CD) {
        TickWait(deltaTime);
    } else if (m_meteoriteResearchState == MeteoriteResearchState::UnderResearch) {
        TickResearch(deltaTime);
    }
}

void MeteoriteMgr::TickResearch(float deltaTime) {
    Clock& clock = researchClock;
    if (!clock.running) return;
    clock.elapsed += deltaTime;
    clock.sinceReport += deltaTime;
    if (clock.sinceReport >= 1.0f) {
        clock.sinceReport = 0.0f;
        m_researchTime = clock.elapsed;
        LocalSave::SetFloat(GetSaveKey(str_researchTime), m_researchTime);
        Send::SendMsg(SendType::RefreshMeteoriteResearchTime, clock.elapsed, maxResearchTime);
    }
    if (clock.elapsed >= clock.duration) {
        clock.Stop();
        OnResearchEnd();
    }
}

void MeteoriteMgr::TickWait(float deltaTime) {
    Clock& clock = waitClock;
    if (!clock.running) return;
    clock.elapsed += deltaTime;
    clock.sinceReport += deltaTime;
    if (clock.sinceReport >= 1.0f) {
        clock.sinceReport = 0.0f;
        m_waitTime = clock.elapsed;
        LocalSave::SetFloat(GetSaveKey(str_waitTime), m_waitTime);
        Send::SendMsg(SendType::RefreshMeteoriteResearchWaitTime, clock.elapsed, maxWaitTime);
    }
    if (clock.elapsed >= clock.duration) {
        clock.Stop();
        OnWaitEnd();
    }
}

void MeteoriteMgr::OnResearchEnd() {
    SetResearchState(MeteoriteResearchState::GetMoney);
    m_researchTime = 0.0f;
    LocalSave::SetFloat(GetSaveKey(str_researchTime), 0.0f);
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
    Send::SendMsg(SendType::RefreshMeteoriteResearchMoney);
}

void MeteoriteMgr::OnWaitEnd() {
    SetResearchState(MeteoriteResearchState::Send);
    m_waitTime = 0.0f;
    LocalSave::SetFloat(GetSaveKey(str_waitTime), 0.0f);
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
}

void MeteoriteMgr::SendResearch() {
    if (m_meteoriteResearchState != MeteoriteResearchState::Send) return;
    SetResearchState(MeteoriteResearchState::UnderResearch);
    StartClock();
}

void MeteoriteMgr::ResearchOk() {
    if (m_meteoriteResearchState != MeteoriteResearchState::GetMoney) return;
    SetResearchState(MeteoriteResearchState::CD);
    ResetResearchMoney();
    StartClock();
}

void MeteoriteMgr::ResearchSkip() {
    MyAdManager::ShowRewardAD(
        ADRewardType::MeteoriteResearchSkip,
        [this]() {
            if (m_meteoriteResearchState != MeteoriteResearchState::CD) return;
            if (waitClock.running) {
                waitClock.Stop();
                OnWaitEnd();
            }
            SetResearchState(MeteoriteResearchState::Send);
            Send::SendMsg(SendType::RefreshMeteoriteResearch);
        },
        nullptr);
}

void MeteoriteMgr::AddResearchMoney(double money) {
    if (m_meteoriteResearchState != MeteoriteResearchState::UnderResearch) return;
    m_researchMoney += money;
    LocalSave::SetDouble(GetSaveKey(str_researchMoney), m_researchMoney);
    Send::SendMsg(SendType::RefreshMeteoriteResearchMoney);
}

void MeteoriteMgr::ResetResearchMoney() {
    m_researchMoney = 0.0;
    LocalSave::SetDouble(GetSaveKey(str_researchMoney), 0.0);
    Send::SendMsg(SendType::RefreshMeteoriteResearchMoney);
}

void MeteoriteMgr::AddInResearcher() {
    nowInResearcherCout += 1;
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
}

void MeteoriteMgr::RemoveInResearcher() {
    if (nowInResearcherCout > 0) nowInResearcherCout -= 1;
    Send::SendMsg(SendType::RefreshMeteoriteResearch);
}

int32_t MeteoriteMgr::GetOreLv() const {
    if (m_State < MeteoriteState::EX02Build) return 1;
    if (m_State < MeteoriteState::EX05Build) return 2;
    return 3;
}
