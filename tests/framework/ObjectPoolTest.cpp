/*
 * Covers three kinds of pool: the shared one for template copies and plain objects, a generic one
 * for plain instances, and one for copies of a component. The common path is get, recycle, get
 * again, with pointer comparison showing whether an instance was reused or newly made. Free
 * instances are handed out oldest first, an instance must not be queued twice, and a copy
 * destroyed while it waits must be passed over. The fixture's tests share one pool instance, which
 * is initialised before each of them.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ObjectPool.h"
#include "framework/ObjectPoolComponent.h"
#include "tests/support/GameFixture.h"

namespace {

class ObjectPoolTest : public GameFixture {
protected:
    ObjectPoolTest() { ObjectPool::Instance().Init(); }
    ObjectPool& pool = ObjectPool::Instance();
};

TEST_F(ObjectPoolTest, ARecycledCopyIsHandedOutAgain) {
    engine::GameObject* first = pool.Get("Particle", "MoneyFx", false);
    ASSERT_NE(first, nullptr);
    // The copy's name, with its "(Clone)" ending, is also the key that FreeCount takes further
    // down.
    EXPECT_EQ(first->name(), "MoneyFx(Clone)");
    EXPECT_EQ(first->transform()->parent(), pool.PoolTrans());
    pool.Recycle(first, true);
    EXPECT_FALSE(first->activeSelf());
    engine::GameObject* second = pool.Get("Particle", "MoneyFx", false);
    EXPECT_EQ(second, first);
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(second->name(), "MoneyFx(Clone)");
}

TEST_F(ObjectPoolTest, OldestFirstAndANewCopyWhenTheListIsEmpty) {
    engine::GameObject* a = pool.Get("Particle", "MoneyFx", false);
    engine::GameObject* b = pool.Get("Particle", "MoneyFx", false);
    ASSERT_NE(a, b);
    pool.Recycle(a, true);
    pool.Recycle(b, true);
    // Free copies form a queue: a went back first and comes out first. With both out again the
    // list is empty, so c has to be a new copy.
    EXPECT_EQ(pool.Get("Particle", "MoneyFx", false), a);
    EXPECT_EQ(pool.Get("Particle", "MoneyFx", false), b);
    engine::GameObject* c = pool.Get("Particle", "MoneyFx", false);
    EXPECT_NE(c, a);
    EXPECT_NE(c, b);
}

TEST_F(ObjectPoolTest, RecycleWithoutResetKeepsTheParentAndResetPosZeroes) {
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    engine::GameObject* fx = pool.Get("Particle", "MoneyFx", holder->transform(), false);
    fx->transform()->SetLocalPosition({1, 2, 3});
    // With false the copy is switched off but stays under its holder. The position 1, 2, 3 set
    // above is cleared by the true passed to the next Get.
    pool.Recycle(fx, false);
    EXPECT_EQ(fx->transform()->parent(), holder->transform());
    EXPECT_FALSE(fx->activeSelf());
    engine::GameObject* again = pool.Get("Particle", "MoneyFx", holder->transform(), true);
    EXPECT_EQ(again, fx);
    EXPECT_EQ(again->transform()->localPosition(), engine::Vector3::zero());
}

TEST_F(ObjectPoolTest, AMissingTemplateGivesNullAndIsTriedAgain) {
    EXPECT_EQ(pool.Get("Particle", "NoSuchFx", false), nullptr);
    EXPECT_EQ(log.Count("Failed Load_UIPrefab from Prefab/Particle/NoSuchFx"), 1u);
    EXPECT_EQ(pool.Get("Particle", "NoSuchFx", false), nullptr);
    // The count rises from one to two, so the failed load was not cached; a template that appears
    // later could still be picked up.
    EXPECT_EQ(log.Count("Failed Load_UIPrefab from Prefab/Particle/NoSuchFx"), 2u);
}

TEST_F(ObjectPoolTest, RecyclingTwiceNeverHandsOneObjectOutTwice) {
    engine::GameObject* fx = pool.Get("Particle", "MoneyFx", false);
    pool.Recycle(fx, true);
    pool.Recycle(fx, true);
    EXPECT_TRUE(log.Contains("already in the pool", engine::LogType::Warning));
    // Had the second recycle been queued, the two Get calls below would both return fx and two
    // users would share one object.
    EXPECT_EQ(pool.FreeCount("MoneyFx(Clone)"), 1u);
    EXPECT_EQ(pool.Get("Particle", "MoneyFx", false), fx);
    EXPECT_NE(pool.Get("Particle", "MoneyFx", false), fx);
}

TEST_F(ObjectPoolTest, ACopyDestroyedWhileWaitingIsSkipped) {
    engine::GameObject* a = pool.Get("Particle", "MoneyFx", false);
    engine::GameObject* b = pool.Get("Particle", "MoneyFx", false);
    pool.Recycle(a, true);
    pool.Recycle(b, true);
    // a is at the front of the queue when it dies, so the next Get meets the dead entry first and
    // must move on to b.
    engine::Object::DestroyImmediate(a);
    EXPECT_EQ(pool.Get("Particle", "MoneyFx", false), b);
}

struct Spark {
    int32_t uses = 0;
};

TEST_F(ObjectPoolTest, PlainObjectsComeBackAndAreNeverOutTwice) {
    std::shared_ptr<Spark> a = pool.GetObj<Spark>("Fx", "Spark");
    pool.RecycleObj(a);
    pool.RecycleObj(a);  // a second give-back is ignored
    EXPECT_EQ(pool.GetObj<Spark>("Fx", "Spark"), a);
    // The copy returned on the line before was not kept in a variable, but it still counts as out,
    // because only RecycleObj makes it free. So a different object comes back.
    EXPECT_NE(pool.GetObj<Spark>("Fx", "Spark"), a);
    pool.RecycleObj(std::make_shared<Spark>());  // never handed out: not taken
    EXPECT_NE(pool.GetObj<Spark>("Fx", "Spark"), nullptr);
}

TEST(GenericObjectPool, RecycleAllQueuesEachInstanceOnceAndRunsTheCallbacks) {
    TK::Util::ObjectPool<Spark> sparks;
    int32_t recycled = 0;
    sparks.onGet = [](Spark& s) { ++s.uses; };
    sparks.onRecycle = [&recycled](Spark&) { ++recycled; };
    auto a = sparks.Get();
    auto b = sparks.Get();
    sparks.Recycle(a);
    sparks.RecycleAll();  // only b is still out
    sparks.Recycle(b);    // already back: ignored
    sparks.Recycle(nullptr);
    // One callback for a from Recycle and one for b from RecycleAll. The repeated give-back of b
    // and the null one run none.
    EXPECT_EQ(recycled, 2);
    ASSERT_EQ(sparks.pool.size(), 2u);
    EXPECT_TRUE(sparks.activeInstances.empty());
    auto first = sparks.Get();
    auto second = sparks.Get();
    EXPECT_EQ(first, a);  // oldest first
    EXPECT_EQ(second, b);
    EXPECT_NE(sparks.Get(), a);  // the queue is empty: a new one
    // onGet ran for a on its first hand-out and on its reuse, which makes two; recycling does not
    // reset the object's own fields.
    EXPECT_EQ(a->uses, 2);
}

TEST_F(ObjectPoolTest, ComponentPoolReactivatesCopiesAndSkipsDestroyedOnes) {
    engine::GameObject* prefab = engine::GameObject::Create("Spark");
    TK::Util::ObjectPoolComponent<engine::Transform> sparks(prefab->transform());
    ASSERT_NE(sparks.Folder(), nullptr);
    // The folder is named after the component type, not after the prefab "Spark".
    EXPECT_EQ(sparks.Folder()->gameObject()->name(), "TransformPool");
    engine::Transform* a = sparks.Get();
    engine::Transform* b = sparks.Get();
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a, b);
    sparks.RecycleAll();
    sparks.RecycleAll();
    // The second RecycleAll finds nothing out, so the queue still holds two entries and not four.
    EXPECT_EQ(sparks.pool.size(), 2u);
    EXPECT_FALSE(a->gameObject()->activeSelf());
    EXPECT_EQ(a->parent(), sparks.Folder());
    engine::Object::DestroyImmediate(a->gameObject());
    engine::Transform* again = sparks.Get();
    EXPECT_EQ(again, b);
    EXPECT_TRUE(b->gameObject()->activeSelf());
    // The single Get took both entries off the queue: the destroyed a was dropped and b was handed
    // out.
    EXPECT_TRUE(sparks.pool.empty());
}

}  // namespace
