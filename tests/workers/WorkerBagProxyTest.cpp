// The carried stack: where each item sits on foot and on the flying platform, for every material, and how
// the shown items follow the count.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "construction/EnumCurrencyType.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ObjectPool.h"
#include "framework/RefEnum.h"
#include "tests/support/KernelFixture.h"
#include "workers/FlyPlatformViewProxy.h"
#include "workers/HandProxy.h"
#include "workers/PeopleViewProxy.h"
#include "workers/WorkerMgr.h"
#include "workers/WorkerView.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;
using engine::Vector3;

// SetUp writes one model file for each of these, so a material tested below has to be listed here.
const EnumCurrencyType kMaterials[] = {
    EnumCurrencyType::Alloy,        EnumCurrencyType::Chip,       EnumCurrencyType::EnergyBar,
    EnumCurrencyType::AlloyParts,   EnumCurrencyType::AlloyPlate, EnumCurrencyType::AlloyS,
    EnumCurrencyType::PackagedChip, EnumCurrencyType::SmartChip,
};

// A worker with a hand, an animator that knows "Take" and a flying platform; the material models of scene
// theme 1 are empty objects in a resource folder of the test's own.
class WorkerBagProxyTest : public KernelFixture {
protected:
    void SetUp() override {
        // The resource root is shared by the whole process; TearDown puts this value back.
        oldRoot = engine::Resources::root();
        // The process id keeps test processes running side by side out of each other's folder.
        root = fs::temp_directory_path() / ("bag_test_" + std::to_string(::getpid()));
        fs::create_directories(root / "resources/Prefab/World_1/Mat");
        for (EnumCurrencyType m : kMaterials) {
            const std::string name = RefEnumName(m) + "_w1";
            // The stream is a temporary, closed at the end of this statement, so the file is
            // complete before it is loaded. Chip, for example, gives Chip_w1.json holding an
            // object named "Chip_w1".
            std::ofstream(root / ("resources/Prefab/World_1/Mat/" + name + ".json"))
                << "{\"name\": \"" << name << "\"}";
        }
        // The root is switched after the files are written and before the pool is initialised, so
        // the models come from this folder.
        engine::Resources::SetRoot(root.string());
        ObjectPool::Instance().Init();

        character = GameObject::Create("Astronaut_1");
        // "Take" is the only parameter it declares; TakeWrites later counts the writes to it in
        // the animator's history.
        auto controller = std::make_shared<engine::AnimatorController>();
        controller->AddParameter("Take", engine::AnimatorParameterType::Bool);
        controller->AddState("Idle", 1.0f);
        character->AddComponent<engine::Animator>()->SetRuntimeAnimatorController(controller);
        GameObject* hand = GameObject::Create("Hand");
        hand->transform()->SetParent(character->transform(), false);
        hand->transform()->SetLocalPosition(Vector3(0, 0.4f, 0.12f));
        for (const char* child : {"Col", "shadow", "Trail", "Complete"})
            GameObject::Create(child)->transform()->SetParent(character->transform(), false);

        platform = GameObject::Create("Flying platform");
        GameObject* rider = GameObject::Create("Astronaut_1");
        rider->transform()->SetParent(platform->transform(), false);
        // Together with its child "Alloy" this forms the path Mat/Alloy, the place for the load on
        // the platform.
        GameObject* mat = GameObject::Create("Mat");
        mat->transform()->SetParent(platform->transform(), false);
        GameObject* load = GameObject::Create("Alloy");
        load->transform()->SetParent(mat->transform(), false);
        GameObject::Create("Trail")->transform()->SetParent(platform->transform(), false);

        // The log lines checked in the last test carry this id.
        view.WorkerID = "Worker_7";
        // The proxies are made only once both object trees are complete, with the children already
        // attached.
        view.peopleViewProxy = std::make_unique<PeopleViewProxy>(character);
        view.handProxy = hand->AddComponent<HandProxy>();
        view.flyPlatformViewProxy = std::make_unique<FlyPlatformViewProxy>(platform);
        // Made last, after the hand and the platform it lays items on are set. It keeps a pointer
        // to the view that owns it.
        view.workerBagProxy = std::make_unique<WorkerView::WorkerBagProxy>(&view);
        bag = view.workerBagProxy.get();
    }
    void TearDown() override {
        // The flag is static and outlives the fixture, so a test that ends or fails in fly mode
        // would otherwise leave the next one flying.
        WorkerMgr::IsUseFly = false;
        engine::Resources::SetRoot(oldRoot);
        // With an error code a failed removal is ignored instead of throwing out of the clean-up.
        std::error_code ec;
        fs::remove_all(root, ec);
    }
    engine::Transform* Hand() const { return view.handProxy->transform(); }
    engine::Transform* Load() const { return view.flyPlatformViewProxy->transMatPos.Get(); }
    // Counts exact matches in the animator's history, so repeated writes of the same value are
    // seen, which reading the parameter's current value would not show.
    int32_t TakeWrites(bool value) const {
        const std::string line = std::string("SetBool Take ") + (value ? "true" : "false");
        int32_t n = 0;
        for (const auto& h : character->GetComponent<engine::Animator>()->history())
            n += h == line ? 1 : 0;
        return n;
    }

    std::string oldRoot;
    fs::path root;
    GameObject* character = nullptr;
    GameObject* platform = nullptr;
    WorkerView view;
    // Points into view.workerBagProxy, which owns it; valid only as long as the view keeps that
    // object.
    WorkerView::WorkerBagProxy* bag = nullptr;
};

TEST_F(WorkerBagProxyTest, EveryMaterialStacksInOneColumnOnFootAndTwoOnThePlatform) {
    struct Row {
        EnumCurrencyType material;
        float step;
        Vector3 start;
    };
    // Height step and first place in the hand per material.
    const Row rows[] = {
        {EnumCurrencyType::Alloy, 0.13f, {0, 0, 0.1f}},
        {EnumCurrencyType::Chip, 0.06f, {0, 0, 0.15f}},
        {EnumCurrencyType::EnergyBar, 0.08f, {0, 0, 0.1f}},
        {EnumCurrencyType::AlloyParts, 0.09f, {0, 0, 0.137f}},
        {EnumCurrencyType::AlloyPlate, 0.05f, {0, 0.038f, 0.24f}},
        {EnumCurrencyType::AlloyS, 0.16f, {0, 0, 0.14f}},
        {EnumCurrencyType::PackagedChip, 0.1f, {0, 0, 0.14f}},
        {EnumCurrencyType::SmartChip, 0.07f, {0, 0, 0.1f}},
    };
    // The same bag serves all the materials in turn, so ClearBag at the end of a round has to
    // leave it empty for the next.
    for (const Row& row : rows) {
        const std::string name = RefEnumName(row.material);
        WorkerMgr::IsUseFly = false;
        bag->AddBag(5, row.material);
        // Stops here on a wrong size, because the items are indexed right after.
        ASSERT_EQ(bag->ListBag.size(), 5u) << name;
        std::vector<GameObject*> items;
        for (int32_t i = 0; i < 5; ++i) {
            GameObject* item = bag->ListBag[static_cast<size_t>(i)].Get();
            items.push_back(item);
            EXPECT_EQ(item->name(), name + "_w1(Clone)");
            EXPECT_EQ(item->transform()->parent(), Hand()) << name << " item " << i;
            // On foot only the height grows with the index. Chip item 3 sits at 0.06 × 3 = 0.18
            // above its start, at (0, 0.18, 0.15).
            EXPECT_TRUE(item->transform()->localPosition().Equals(row.start + Vector3(0, row.step * i, 0)))
                << name << " item " << i << " at " << item->transform()->localPosition();
            EXPECT_TRUE(item->transform()->localRotation() == engine::Quaternion::identity());
        }
        // Fly mode moves the same objects onto the platform: x alternating 0.14 and -0.14, a row up every
        // two.
        WorkerMgr::IsUseFly = true;
        bag->RefreshBagView(row.material);
        // The place in hand is not added on the platform. Item 3 is second in the second row, so
        // for Chip it sits at (-0.14, 0.06, 0).
        const float x[] = {0.14f, -0.14f, 0.14f, -0.14f, 0.14f};
        const float rowsUp[] = {0, 0, 1, 1, 2};
        for (int32_t i = 0; i < 5; ++i) {
            GameObject* item = bag->ListBag[static_cast<size_t>(i)].Get();
            // Items are moved and not swapped for new ones from the pool, so the pointers noted on
            // foot must still match.
            EXPECT_EQ(item, items[static_cast<size_t>(i)]) << name;
            EXPECT_EQ(item->transform()->parent(), Load()) << name << " item " << i;
            EXPECT_TRUE(item->transform()->localPosition().Equals(Vector3(x[i], row.step * rowsUp[i], 0)))
                << name << " item " << i << " at " << item->transform()->localPosition();
        }
        // And back into the hand.
        WorkerMgr::IsUseFly = false;
        // Called without a material, it has to use the one the bag already carries.
        bag->RefreshBagView();
        EXPECT_EQ(bag->ListBag[4]->transform()->parent(), Hand());
        EXPECT_TRUE(
            bag->ListBag[4]->transform()->localPosition().Equals(row.start + Vector3(0, row.step * 4, 0)));
        bag->ClearBag();
        EXPECT_TRUE(bag->ListBag.empty()) << name;
        // The pool is asked by the clone's name, so the count covers this material alone: the five
        // items just handed back.
        EXPECT_EQ(ObjectPool::Instance().FreeCount(name + "_w1(Clone)"), 5u) << name;
    }
}

TEST_F(WorkerBagProxyTest, TheShownItemsFollowTheCountFromTheTop) {
    bag->AddBag(3, EnumCurrencyType::Chip);
    GameObject* bottom = bag->ListBag[0].Get();
    bottom->transform()->SetLocalPosition(Vector3(1, 1, 1));  // nudged; a shrinking stack leaves it alone
    GameObject* top = bag->ListBag[2].Get();
    // The top is the last entry of the list, the highest item.
    EXPECT_EQ(bag->GetLastBag(), top);

    // A negative amount takes items off the end of the list, so the bottom one keeps its place and
    // its nudge.
    bag->AddBag(-1, EnumCurrencyType::Chip);
    EXPECT_EQ(bag->BagNum, 2);
    ASSERT_EQ(bag->ListBag.size(), 2u);
    EXPECT_FALSE(top->activeSelf());  // back in the pool
    EXPECT_EQ(ObjectPool::Instance().FreeCount("Chip_w1(Clone)"), 1u);
    EXPECT_TRUE(bottom->transform()->localPosition().Equals(Vector3(1, 1, 1)));

    // Growing again takes the pooled item back for the new top; the count unchanged puts every item in place.
    bag->AddBag(1, EnumCurrencyType::Chip);
    EXPECT_EQ(bag->ListBag[2].Get(), top);
    // Index 2 at Chip's step of 0.06 gives a height of 0.12; the item is placed anew although it
    // comes back from the pool.
    EXPECT_TRUE(top->transform()->localPosition().Equals(Vector3(0, 0.12f, 0.15f)));
    bag->RefreshBagView();
    EXPECT_TRUE(bottom->transform()->localPosition().Equals(Vector3(0, 0, 0.15f)));

    // "Take" is written when carrying starts and when it ends, not on every change.
    EXPECT_EQ(TakeWrites(true), 1);
    EXPECT_EQ(TakeWrites(false), 0);
    bag->ClearBag();
    EXPECT_EQ(TakeWrites(false), 1);
    EXPECT_FALSE(bag->isTake);
    // Emptying the bag also forgets the material, so nothing of the old load is left to lay out.
    EXPECT_EQ(bag->enumCurrencyTypeNow, EnumCurrencyType::None);
}

TEST_F(WorkerBagProxyTest, CapacityDoublesInFlyModeAndAnEmptyStackHasNoTop) {
    bag->BagNumMax = 10;
    EXPECT_EQ(bag->GetBagNumMax(), 10);
    WorkerMgr::IsUseFly = true;
    // The doubling is worked out on reading: BagNumMax stays 10 while the result follows the flag.
    EXPECT_EQ(bag->GetBagNumMax(), 20);
    WorkerMgr::IsUseFly = false;

    // Asking for the top of an empty stack is allowed: it returns null and logs a line with the
    // worker's id.
    EXPECT_EQ(bag->GetLastBag(), nullptr);
    EXPECT_TRUE(log.Contains("角色获取背包最新物品位置null:Worker_7"));

    // A count without a material lays nothing out and says why.
    bag->BagNum = 2;
    bag->RefreshBagView(EnumCurrencyType::None);
    EXPECT_TRUE(bag->ListBag.empty());
    EXPECT_TRUE(log.Contains("Worker_7 has no stack layout for None"));
}

}  // namespace
