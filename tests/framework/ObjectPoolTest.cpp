#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ObjectPool.h"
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
    EXPECT_EQ(log.Count("Failed Load_UIPrefab from Prefab/Particle/NoSuchFx"), 2u);
}

TEST_F(ObjectPoolTest, RecyclingTwiceNeverHandsOneObjectOutTwice) {
    engine::GameObject* fx = pool.Get("Particle", "MoneyFx", false);
    pool.Recycle(fx, true);
    pool.Recycle(fx, true);
    EXPECT_TRUE(log.Contains("already in the pool", engine::LogType::Warning));
    EXPECT_EQ(pool.FreeCount("MoneyFx(Clone)"), 1u);
    EXPECT_EQ(pool.Get("Particle", "MoneyFx", false), fx);
    EXPECT_NE(pool.Get("Particle", "MoneyFx", false), fx);
}

TEST_F(ObjectPoolTest, ACopyDestroyedWhileWaitingIsSkipped) {
    engine::GameObject* a = pool.Get("Particle", "MoneyFx", false);
    engine::GameObject* b = pool.Get("Particle", "MoneyFx", false);
    pool.Recycle(a, true);
    pool.Recycle(b, true);
    engine::Object::DestroyImmediate(a);
    EXPECT_EQ(pool.Get("Particle", "MoneyFx", false), b);
}

}  // namespace
