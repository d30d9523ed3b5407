/*
 * Checks the transform hierarchy on live game objects: how world poses follow from parents, how
 * reparenting and sibling order behave, how lookups by path work, and what happens when a
 * component takes the transform's place. The fixture supplies a runtime, whose active scene holds
 * the roots, and a log capture for the error cases. Expected positions follow from scale, then
 * rotation, then translation at each level.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

class TransformTest : public ::testing::Test {
protected:
    Transform* Make(const char* name, Transform* parent = nullptr) {
        Transform* t = GameObject::Create(name)->transform();
        // Passing false keeps the local values, so the new object takes its place relative to the
        // parent.
        if (parent) t->SetParent(parent, false);
        return t;
    }
    // Declared before the runtime, so it is built first and destroyed last and still captures
    // while the runtime shuts down.
    LogCapture log;
    Runtime rt;
};

TEST_F(TransformTest, WorldPoseComposesThroughParents) {
    Transform* p = Make("p");
    p->SetPosition({10, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 90, 0));
    p->SetLocalScale({2, 2, 2});
    Transform* c = Make("c", p);
    c->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is scaled to (0, 0, 2), turned to (2, 0, 0) and moved by the parent's
    // (10, 0, 0).
    EXPECT_EQ(c->position(), Vector3(12, 0, 0));
    EXPECT_EQ(c->forward(), Vector3::right());
    EXPECT_EQ(c->lossyScale(), Vector3(2, 2, 2));
    EXPECT_EQ(p->TransformPoint({0, 1, 1}), Vector3(12, 2, 0));
    EXPECT_EQ(p->InverseTransformPoint({12, 2, 0}), Vector3(0, 1, 1));
    EXPECT_EQ(p->TransformDirection(Vector3::forward()), Vector3::right());
    // TransformVector applies the scale of 2, while TransformDirection above only rotates.
    EXPECT_EQ(p->TransformVector(Vector3::forward()), Vector3(2, 0, 0));
    EXPECT_EQ(c->localToWorldMatrix().MultiplyPoint3x4(Vector3::zero()), Vector3(12, 0, 0));
    c->SetPosition({10, 4, 0});
    // Going back undoes the steps in reverse: (10, 4, 0) less the parent's position is (0, 4, 0),
    // which the turn about y leaves alone and the scale halves.
    EXPECT_EQ(c->localPosition(), Vector3(0, 2, 0));
}

TEST_F(TransformTest, SetParentKeepsOrResetsWorldPose) {
    Transform* p = Make("p");
    p->SetPosition({5, 0, 0});
    p->SetRotation(Quaternion::Euler(0, 0, 90));
    Transform* kept = Make("kept");
    kept->SetPosition({1, 1, 1});
    // With true the local values are recomputed so that the world pose stays as it was.
    kept->SetParent(p, true);
    EXPECT_EQ(kept->position(), Vector3(1, 1, 1));
    EXPECT_EQ(kept->rotation(), Quaternion::identity());
    Transform* moved = Make("moved");
    moved->SetLocalPosition({1, 0, 0});
    moved->SetParent(p, false);
    EXPECT_EQ(moved->localPosition(), Vector3(1, 0, 0));
    // The local values are kept, so the parent's quarter turn about z sends (1, 0, 0) to (0, 1, 0)
    // before its position is added.
    EXPECT_EQ(moved->position(), Vector3(5, 1, 0));
    // Back to the root keeps the world pose.
    moved->SetParent(nullptr);
    EXPECT_EQ(moved->position(), Vector3(5, 1, 0));
    EXPECT_TRUE(moved->IsRoot());
    // No cycles.
    p->SetParent(kept);
    EXPECT_TRUE(log.Contains("child of itself", LogType::Error));
    EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
    Transform* root = Make("Root");
    Transform* a = Make("A", root);
    Transform* b = Make("B", root);
    Transform* c = Make("C", root);
    Transform* deep = Make("Deep", b);
    Make("Leaf", deep);
    EXPECT_EQ(root->GetChild(1), b);
    c->SetSiblingIndex(0);
    EXPECT_EQ(root->GetChild(0), c);
    // Moving C to the front pushed A from 0 to 1; the order is now C, A, B.
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    a->SetAsLastSibling();
    EXPECT_EQ(root->GetChild(2), a);
    // A negative index is clamped to the first place.
    a->SetSiblingIndex(-5);
    EXPECT_EQ(root->GetChild(0), a);
    EXPECT_EQ(root->GetChild(7), nullptr);
    EXPECT_TRUE(log.Contains("out of bounds", LogType::Error));

    deep->gameObject()->SetActive(false);  // Find sees inactive children
    EXPECT_EQ(root->Find("B/Deep/Leaf")->name(), "Leaf");
    EXPECT_EQ(root->Find("B/Deep"), deep);
    EXPECT_EQ(root->Find("B/Nope"), nullptr);
    EXPECT_EQ(root->Find(""), nullptr);
    // The search is not limited to direct children: "Leaf" sits three levels below the root.
    EXPECT_EQ(root->FindChildNameContains("ea")->name(), "Leaf");
    // GameObject::Find only reports active objects.
    EXPECT_EQ(GameObject::Find("Root/B/Deep"), nullptr);
    // The leading slash is optional, and a bare name such as "C" also finds an object that is not
    // a root.
    EXPECT_EQ(GameObject::Find("/Root/B"), b->gameObject());
    EXPECT_EQ(GameObject::Find("C"), c->gameObject());
    // Roots keep their order in the scene.
    Transform* second = Make("Second");
    second->SetAsFirstSibling();
    EXPECT_EQ(rt.activeScene()->roots().front(), second);
}

TEST_F(TransformTest, RotateLookAtTranslate) {
    Transform* t = Make("t");
    t->Rotate({0, 90, 0});
    EXPECT_EQ(t->forward(), Vector3::right());
    t->Rotate(Vector3::right(), 90, Space::World);
    // Forward already lies along the world's right axis, so turning about that axis moves only the
    // up vector.
    EXPECT_EQ(t->forward(), Vector3::right());
    EXPECT_EQ(t->up(), Vector3::forward());
    t->SetRotation(Quaternion::identity());
    t->Translate({0, 0, 2});
    EXPECT_EQ(t->position(), Vector3(0, 0, 2));
    t->LookAt(Vector3(10, 0, 2));
    EXPECT_EQ(t->forward(), Vector3::right());
    t->RotateAround(Vector3::zero(), Vector3::up(), 90);
    // The orbit carries the position (0, 0, 2) a quarter turn about the origin, just as it would
    // turn forward to right.
    EXPECT_EQ(t->position(), Vector3(2, 0, 0));
    t->SetLocalEulerAngles({0, 0, 450});
    EXPECT_NEAR(t->localEulerAngles().z, 90.0f, 1e-3f);
}

TEST_F(TransformTest, LayerTagAndReplacingTheTransform) {
    struct Rectish : Transform {
        int parentChanges = 0;
        void OnTransformParentChanged(bool) override { ++parentChanges; }
    };
    Transform* root = Make("Root");
    GameObject* g = GameObject::Create("ui");
    g->transform()->SetParent(root, false);
    g->transform()->SetLocalPosition({3, 0, 0});
    Make("kid", g->transform());
    // A component derived from Transform takes over from the existing one, with its parent,
    // sibling place, children and local pose. A pointer taken earlier no longer names the object's
    // transform.
    auto* rect = g->AddComponent<Rectish>();
    ASSERT_NE(rect, nullptr);
    EXPECT_EQ(g->transform(), rect);
    EXPECT_EQ(rect->parent(), root);
    EXPECT_EQ(root->GetChild(0), rect);
    EXPECT_EQ(rect->childCount(), 1);
    EXPECT_EQ(rect->GetChild(0)->parent(), rect);
    EXPECT_EQ(rect->localPosition(), Vector3(3, 0, 0));
    EXPECT_EQ(g->GetComponents<Transform>().size(), 1u);
    rect->SetParent(nullptr);
    // Just the SetParent call counts; taking over the parent during AddComponent did not reach
    // this hook.
    EXPECT_EQ(rect->parentChanges, 1);

    root->gameObject()->SetTag("Player");
    EXPECT_EQ(GameObject::FindWithTag("Player"), root->gameObject());
    Make("x", root);
    root->gameObject()->SetLayerRecursively(5);
    EXPECT_EQ(root->Find("x")->gameObject()->layer(), 5);
}

}  // namespace
}  // namespace engine
