// Every character template loads and holds every child and component the characters look up: the workers'
// collider, shadow, trail, sparkle, hand, jet-pack and animator parameters, the platform's anchors, the tips,
// the researchers' bones, anchors and device, the door's parts; every clip moves only joints the template
// has; every researcher profile has its model.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/AnimModule.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/assets/GameObjectTemplate.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavModule.h"
#include "engine/nav/PathAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderModule.h"
#include "tests/support/KernelFixture.h"
#include "workers/BackpackProxy.h"
#include "workers/DoorProxy.h"
#include "workers/HandProxy.h"
#include "workers/WorkerRegistration.h"

namespace {

using engine::AnimatorParameterType;
using engine::GameObject;

// One thing a template must have: at a child path ("" is the root), a test and what it checks.
struct Need {
    // Resolved with Find from the template's root; an empty path skips Find and means the root
    // itself.
    std::string path;
    // Completes the report line `"<path>" lacks <what>`, so it has to read as a noun or a state,
    // such as "a trigger box" or "hidden at first".
    std::string what;
    // Run only once the child at the path was found, so the object it receives is never null.
    std::function<bool(GameObject*)> holds;
};

// T has to be named by the caller, since no argument lets the compiler deduce it. The type string
// serves only the report and is not compared with T, so the two must be kept in step by hand.
template <class T>
Need Has(std::string path, std::string type) {
    return {std::move(path), "a " + type, [](GameObject* go) { return go->GetComponent<T>() != nullptr; }};
}
// The predicate can be constantly true because Problems reports an absent child itself and calls
// the predicate only on one it found.
Need Exists(std::string path) {
    return {std::move(path), "the child", [](GameObject*) { return true; }};
}
// Reads the object's own active flag. An absent child does not pass as hidden: it is reported as
// missing before this runs.
Need Hidden(std::string path) {
    return {std::move(path), "hidden at first", [](GameObject* go) { return !go->activeSelf(); }};
}
// The parameter has to exist and have this exact type: a "Take" declared as a Trigger fails a need
// for a Bool.
Need Param(std::string name, AnimatorParameterType type) {
    // Name and type are captured by value because the lambda is stored in the list of needs and
    // runs long after this call has returned.
    return {"", "the animator parameter \"" + name + "\"", [name, type](GameObject* go) {
                auto* a = go->GetComponent<engine::Animator>();
                // Without an animator or a controller the need simply fails, so the template gets
                // a report line instead of a null access ending the run.
                if (a == nullptr || !a->runtimeAnimatorController()) return false;
                const auto* p = a->runtimeAnimatorController()->FindParameter(name);
                return p != nullptr && p->type == type;
            }};
}
// The path is empty, so the predicate receives the root and does its own search below it. The
// report then shows "" as the path, and the text in `what` must say what was sought.
Need InChildren(std::string what, std::function<bool(GameObject*)> holds) {
    return {"", std::move(what), std::move(holds)};
}

// What each kind of character must have.
std::vector<Need> WorkerNeeds() {
    // The order of this list is the order of the report lines, since Problems walks it from front
    // to back.
    std::vector<Need> needs = {
        Has<engine::Animator>("", "Animator"),
        Has<engine::PathAgent>("", "PathAgent"),
        Has<engine::CapsuleCollider>("Col", "CapsuleCollider"),
        {"Col", "a kinematic body on the People layer",
         [](GameObject* go) {
             auto* rb = go->GetComponent<engine::Rigidbody>();
             // Both the body and the layer are read from the "Col" child itself, not from the
             // character's root.
             return rb != nullptr && rb->isKinematic() &&
                    go->layer() == engine::LayerMask::NameToLayer("People");
         }},
        Exists("shadow"),
        Hidden("Trail"),
        Has<engine::ParticleSystem>("Complete", "ParticleSystem"),
        InChildren("a HandProxy", [](GameObject* go) { return go->GetComponentInChildren<HandProxy>(true); }),
        InChildren("a BackpackProxy whose every child has a ParticleSystem",
                   [](GameObject* go) {
                       auto* pack = go->GetComponentInChildren<BackpackProxy>(true);
                       // An empty pack has to fail here: the loop below would run zero times and
                       // report success for a pack with no smoke at all.
                       if (pack == nullptr || pack->transform()->childCount() == 0) return false;
                       // One child without a particle system is enough to fail the whole pack.
                       for (int32_t i = 0; i < pack->transform()->childCount(); ++i) {
                           if (pack->transform()->GetChild(i)->GetComponent<engine::ParticleSystem>() ==
                               nullptr)
                               return false;
                       }
                       return true;
                   }),
        {"", "an agent speed above 0",
         [](GameObject* go) { return go->GetComponent<engine::PathAgent>()->maxSpeed() > 0.0f; }},
    };
    // A parameter of the same name but another type does not count, so each group states the type
    // it expects.
    for (const char* t : {"Idle", "Walk", "Fly", "Wave"})
        needs.push_back(Param(t, AnimatorParameterType::Trigger));
    for (const char* b : {"Platform", "Take"})
        needs.push_back(Param(b, AnimatorParameterType::Bool));
    needs.push_back(Param("Ground", AnimatorParameterType::Float));
    return needs;
}

// The whole chain from the root is spelled out because the path goes to Find as it stands, with
// one name per level.
constexpr const char* kHead =
    "mixamorig_Hips/mixamorig_Spine/mixamorig_Spine1/mixamorig_Spine2/mixamorig_Neck/mixamorig_Head";
// Adjacent literals are joined with nothing between them, so each piece but the last must end in a
// slash. Without it two joint names would run together and the lookup would fail.
constexpr const char* kDevice =
    "mixamorig_Hips/mixamorig_Spine/mixamorig_Spine1/mixamorig_Spine2/mixamorig_LeftShoulder/"
    "mixamorig_LeftArm/"
    "mixamorig_LeftForeArm/mixamorig_LeftHand/mixamorig_LeftHandIndex1/Flat";

// Differs from the workers' list in its parameters too: "Waving" instead of "Wave", an Int
// "UseID", and neither "Platform" nor "Take".
std::vector<Need> ResearcherNeeds() {
    std::vector<Need> needs = {
        Has<engine::Animator>("", "Animator"),
        Exists("ScheduleR"),
        Exists("coinCount"),
        Exists("shadow"),
        {kHead, "mesh renderers among its children",
         [](GameObject* go) {
             // Looks only at the direct children of the head joint, and a single mesh renderer
             // among them is enough.
             for (int32_t i = 0; i < go->transform()->childCount(); ++i) {
                 if (go->transform()->GetChild(i)->GetComponent<engine::MeshRenderer>() != nullptr)
                     return true;
             }
             return false;
         }},
        Exists(kDevice),
        InChildren("a BackpackProxy with smoke",
                   [](GameObject* go) {
                       auto* pack = go->GetComponentInChildren<BackpackProxy>(true);
                       // The count is tested before GetChild(0) is reached, so an empty pack fails
                       // without touching a child. Only the first child is checked here, while the
                       // workers' list demands a particle system on each one.
                       return pack != nullptr && pack->transform()->childCount() > 0 &&
                              pack->transform()->GetChild(0)->GetComponent<engine::ParticleSystem>() !=
                                  nullptr;
                   }),
    };
    for (const char* t : {"Idle", "Walk", "Sleep", "Use", "Waving"})
        needs.push_back(Param(t, AnimatorParameterType::Trigger));
    needs.push_back(Param("UseID", AnimatorParameterType::Int));
    needs.push_back(Param("Ground", AnimatorParameterType::Float));
    return needs;
}

class CharacterTemplatesTest : public KernelFixture {
protected:
    // Runs before every test body, as gtest builds a new fixture object per test. The component
    // types have to be registered before a template is built, because templates name their
    // components by type.
    CharacterTemplatesTest() {
        engine::RegisterRenderModule();
        engine::AnimModule::RegisterComponents();
        engine::PhysicsModule::RegisterComponents();
        engine::NavModule::RegisterComponents();
        RegisterWorkerComponents();
    }

    // Everything a built template lacks, one line each, naming the template and the path.
    static std::vector<std::string> Problems(const std::string& name, GameObject* root,
                                             const std::vector<Need>& needs) {
        // Gathers the failures instead of stopping at the first, so one run shows what has to be
        // mended in a template.
        std::vector<std::string> problems;
        for (const Need& n : needs) {
            engine::Transform* at = n.path.empty() ? root->transform() : root->transform()->Find(n.path);
            // This branch is what lets the predicates take a non-null object for granted.
            if (at == nullptr) {
                problems.push_back(name + ": no child \"" + n.path + "\"");
            } else if (!n.holds(at->gameObject())) {
                problems.push_back(name + ": \"" + n.path + "\" lacks " + n.what);
            }
        }
        // Every joint a clip moves is there (a misspelt joint would silently never move).
        if (auto* a = root->GetComponent<engine::Animator>();
            a != nullptr && a->runtimeAnimatorController()) {
            // Works on the animator of the root only; a template without one, or without a
            // controller, skips the clip and state checks and is not reported for it here.
            for (const auto& clip : a->runtimeAnimatorController()->clips) {
                for (const auto& curve : clip.curves) {
                    // An empty path stands for the root, which is always there. Other paths are
                    // resolved from the root, as the needs are, and a joint moved by two clips is
                    // reported once for each.
                    if (!curve.path.empty() && root->transform()->Find(curve.path) == nullptr)
                        problems.push_back(name + ": clip \"" + clip.name + "\" moves missing \"" +
                                           curve.path + "\"");
                }
            }
            // A state can name a clip the controller does not hold; playing it would then have
            // nothing to show.
            for (const auto& s : a->runtimeAnimatorController()->states) {
                if (a->runtimeAnimatorController()->ClipOf(s) == nullptr)
                    problems.push_back(name + ": state \"" + s.name + "\" has no clip");
            }
        }
        return problems;
    }
    // Loads and builds the template; what it lacks, and every warning or error its loading logged.
    std::vector<std::string> Check(const std::string& path, const std::vector<Need>& needs) {
        // Drops what earlier templates logged, so a message is charged only to the template that
        // caused it.
        log.Clear();
        auto* t = engine::Resources::Load<engine::GameObjectTemplate>(path);
        // Nothing can be built from a null template, so this single line is the whole report and
        // the log is not read.
        if (t == nullptr) return {path + ": does not load"};
        // Building comes before the log is read below, so warnings raised while instantiating
        // count as well as those from loading.
        std::vector<std::string> problems = Problems(path, engine::Instantiate(t), needs);
        for (const auto& e : log.Entries()) {
            if (e.type == engine::LogType::Warning || e.type == engine::LogType::Error)
                problems.push_back(path + ": logged \"" + e.message + "\"");
        }
        return problems;
    }
    // An empty list gives an empty string, so comparing the result with "" passes exactly when
    // nothing is wrong, and a failure prints one problem per line.
    static std::string Join(const std::vector<std::string>& lines) {
        std::string all;
        for (const auto& l : lines)
            all += l + "\n";
        return all;
    }
};

TEST_F(CharacterTemplatesTest, EveryWorkerTemplateHasWhatTheWorkersLookUp) {
    struct Case {
        const char* path;
        // Needs of this one template, added to those shared by the workers.
        std::vector<Need> extra;
    };
    const Case cases[] = {
        {"Prefab/Worker/Astronaut_1", {}},
        {"Prefab/Worker/Astronaut_2", {Hidden("speak")}},
        {"Prefab/Worker/Astronaut_3", {Hidden("speak")}},
        {"Prefab/Worker/Manager", {Hidden("AuraCharge")}},
        {"Prefab/Worker/Rob13", {}},
    };
    for (const Case& c : cases) {
        // A fresh list for each case, so the extras of one template do not carry over to the next.
        std::vector<Need> needs = WorkerNeeds();
        needs.insert(needs.end(), c.extra.begin(), c.extra.end());
        // EXPECT rather than ASSERT: a broken template does not keep the later ones from being
        // checked.
        EXPECT_EQ(Join(Check(c.path, needs)), "");
    }
    // The platform is not held to the workers' list; it has its own anchors, a rider and a place
    // for the load.
    EXPECT_EQ(Join(Check("Prefab/Worker/Flying platform",
                         {Exists("Astronaut_1"), Exists("Mat/Alloy"), Hidden("Trail")})),
              "");
    // An empty list still checks something: the template must load, log no warning or error, and
    // have a clip for each state and a joint for each curve.
    EXPECT_EQ(Join(Check("Prefab/UI/ZZZ", {})), "");
    EXPECT_EQ(Join(Check("Prefab/UI/Idle", {})), "");
}

TEST_F(CharacterTemplatesTest, EveryResearcherProfileHasItsModel) {
    // The model of each profile, as the researchers' view picks it.
    const std::map<std::string, std::string> models = {
        {"James", "Researchers_M1"},   {"Robert", "Researchers_M2"},    {"Michael", "Researchers_M3"},
        {"William", "Researchers_M4"}, {"David", "Researchers_M5"},     {"Richard", "Researchers_M6"},
        {"Mary", "Researchers_F1"},    {"Patricia", "Researchers_F2"},  {"Jennifer", "Researchers_F3"},
        {"Linda", "Researchers_F4"},   {"Elizabeth", "Researchers_F5"},
    };
    auto* table = engine::Resources::Load<engine::TextAsset>("refdata/researcherprofile");
    // Has to stop the test, since the text is read through this pointer next.
    ASSERT_NE(table, nullptr);
    std::istringstream lines(table->text());
    std::string line;
    std::getline(lines, line);  // description
    std::getline(lines, line);  // column names
    // Counts data rows, so that a table holding only its headings can be told from one whose rows
    // passed.
    int32_t profiles = 0;
    while (std::getline(lines, line)) {
        // getline removes only the "\n", so a blank line in a file with "\r\n" endings arrives as
        // a lone "\r".
        if (line.empty() || line == "\r") continue;
        std::istringstream cells(line);
        std::string index, profile;
        // The first cell is read only to step over it; the profile is the second. A row starting
        // "3<tab>Michael" gives "Michael", which the map turns into Researchers_M3.
        std::getline(cells, index, '\t');
        std::getline(cells, profile, '\t');
        ++profiles;
        auto it = models.find(profile);
        // Stops the test because the iterator is dereferenced next. The check runs one way: a map
        // entry with no row in the table goes unnoticed.
        ASSERT_NE(it, models.end()) << "profile " << profile << " has no model";
        EXPECT_EQ(Join(Check("Prefab/Worker/Research/People/" + it->second, ResearcherNeeds())), "")
            << profile;
    }
    // Without this the test would pass on a table with no rows, as the loop would have checked
    // nothing.
    EXPECT_GT(profiles, 0);
}

TEST_F(CharacterTemplatesTest, TheDoorHasItsTriggerItsMovingPartAndItsClips) {
    const std::vector<Need> needs = {
        Has<DoorProxy>("", "DoorProxy"),
        {"", "a trigger box",
         [](GameObject* go) {
             // The box has to sit on the root, and a plain solid box is not enough.
             auto* box = go->GetComponent<engine::BoxCollider>();
             return box != nullptr && box->isTrigger();
         }},
        {"", "a first child to move", [](GameObject* go) { return go->transform()->childCount() > 0; }},
        Exists("Leaves/LeafL"),
        Exists("Leaves/LeafR"),
        Param("Open", AnimatorParameterType::Bool),
    };
    // The door has an animator parameter among its needs, so a door without a controller fails
    // that line as well.
    EXPECT_EQ(Join(Check("Prefab/Door/Door", needs)), "");
}

TEST_F(CharacterTemplatesTest, AMissingChildOrComponentIsNamedWithItsPath) {
    // A worker without its sparkle, with a trail that shows, and a clip that moves a joint it does not have.
    const std::string text = R"({ "name": "Broken",
        "components": [ { "type": "PathAgent", "maxSpeed": 1 },
            { "type": "Animator", "controller": { "parameters": [ { "name": "Idle", "type": "Trigger" } ],
              "clips": { "idle": { "children": { "Model/Hips/LegL": { "rotation": [ [0, 0, 0, 0] ] } } } },
              "states": [ { "name": "Idle", "clip": "idle" } ] } } ],
        "children": [ { "name": "Col", "components": [ { "type": "CapsuleCollider" } ] },
                      { "name": "shadow" }, { "name": "Trail" } ] })";
    // Parsed straight from the text, so no resource file is needed. `t` keeps the template alive
    // while the object is built from it.
    auto t = engine::GameObjectTemplate::Parse("Broken", "Broken.json", text);
    ASSERT_NE(t, nullptr);
    // Goes to Problems directly, as Check would load by resource path; what was logged is
    // therefore not part of this report.
    const auto problems = Problems("Broken", engine::Instantiate(t.get()), WorkerNeeds());
    const std::string all = Join(problems);
    // Each expectation looks for its own line anywhere in the report, so other lines and their
    // order do not matter.
    EXPECT_NE(all.find("Broken: no child \"Complete\""), std::string::npos) << all;
    // The child exists but is active, so this line comes from the predicate and not from the
    // missing-child branch.
    EXPECT_NE(all.find("Broken: \"Trail\" lacks hidden at first"), std::string::npos) << all;
    // "Col" has its collider but no Rigidbody, so two needs on the same path give different
    // results.
    EXPECT_NE(all.find("Broken: \"Col\" lacks a kinematic body on the People layer"), std::string::npos)
        << all;
    EXPECT_NE(all.find("Broken: \"\" lacks a HandProxy"), std::string::npos) << all;
    // Only "Idle" is declared, so the controller is found and the lookup of "Take" by name is what
    // fails.
    EXPECT_NE(all.find("Broken: \"\" lacks the animator parameter \"Take\""), std::string::npos) << all;
    EXPECT_NE(all.find("Broken: clip \"idle\" moves missing \"Model/Hips/LegL\""), std::string::npos) << all;
}

}  // namespace
