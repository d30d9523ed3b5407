/*
 * Checks how JSON templates and text tables on disk become assets, and how assets or live objects
 * become new object trees. The fixture points the process-wide Resources root at a temporary
 * directory and registers Spinner, so a test writes a file, loads it by a path without extension
 * and then inspects the asset or the tree built from it. Copying a live object goes through the
 * same component registry. Failures come back as null or as a captured log message, so most tests
 * check both the result and the log.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The gap at 1 means a stored number has to be matched by value: "mood": 2 in the template must
// give Angry, which is only the second enumerator.
enum class Mood : int32_t { Calm = 0, Angry = 2 };

// Carries one member of each kind the registry handles: number, string, color, enum, list,
// property and references. The two members that record what Awake saw are not registered, so
// neither a template nor a copy can fill them; only this object's own Awake can.
class Spinner : public Behaviour {
public:
    float speed = 1.0f;
    std::string label;
    Color tint = Color::white();
    Mood mood = Mood::Calm;
    std::vector<int32_t> steps;
    Ref<Transform> pivot;
    Ref<GameObject> target;
    // Starts at a value that no test gives to speed, so an Awake that never ran can't be mistaken
    // for one that saw the default 1.0.
    float speedSeenInAwake = -1.0f;
    bool pivotSeenInAwake = false;
    int radius() const { return radius_; }
    // Registered as a property together with radius(), because the field itself is private and has
    // no member pointer that the test could hand over.
    void SetRadius(int r) { radius_ = r; }

protected:
    void Awake() override {
        speedSeenInAwake = speed;
        pivotSeenInAwake = static_cast<bool>(pivot);
    }

private:
    int radius_ = 0;
};

// Stays out of the registry on purpose, so that copying an object which holds one takes the error
// path.
class Unregistered : public Behaviour {};

class AssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's files.
        // Tests within one process reuse the same directory, which works because TearDown deletes
        // it.
        dir = fs::temp_directory_path() / ("assets_test_" + std::to_string(::getpid()));
        fs::create_directories(dir / "resources" / "Prefab");
        fs::create_directories(dir / "tables");
        // The root outlives the fixture, so the old value is kept here before SetRoot replaces it
        // and is put back in TearDown.
        previousRoot = Resources::root();
        Resources::SetRoot(dir.string());
        ComponentRegistry::Register<Spinner>("Spinner")
            .Field("speed", &Spinner::speed)
            .Field("label", &Spinner::label)
            .Field("tint", &Spinner::tint)
            .Field("mood", &Spinner::mood)
            .Field("steps", &Spinner::steps)
            .Property<int>("radius", &Spinner::radius, &Spinner::SetRadius)
            .Reference("pivot", &Spinner::pivot)
            .Reference("target", &Spinner::target);
    }
    // Runs before the fixture's members are destroyed, so rt and any objects still in it are alive
    // while Spinner is unregistered.
    void TearDown() override {
        Resources::SetRoot(previousRoot);
        ComponentRegistry::Unregister("Spinner");
        fs::remove_all(dir);
    }
    void Write(const fs::path& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // Binary mode keeps each newline as one byte, which the exact text comparison relies on.
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement and can be loaded right after it.
        std::ofstream(dir / rel, std::ios::binary) << text;
    }

    fs::path dir;
    std::string previousRoot;
    LogCapture log;
    // Declared last, so it is destroyed first, while log is still capturing whatever the teardown
    // reports.
    Runtime rt;
};

TEST_F(AssetsTest, TextAssetsFromResourcesAndTablesAreCached) {
    Write("tables/units.txt", "units\nKey\tValue\nA\t1\n");
    Write("resources/ui/notes.json", "{\"a\": 1}");
    // The refdata/ prefix is served from the tables directory, while other paths, such as ui/notes
    // below, are looked up under resources.
    auto* units = Resources::Load<TextAsset>("refdata/units");
    ASSERT_NE(units, nullptr);
    EXPECT_EQ(units->text(), "units\nKey\tValue\nA\t1\n");
    EXPECT_EQ(units->name(), "units");
    // The same pointer comes back, so the second load was answered from the cache and did not
    // build a new asset.
    EXPECT_EQ(Resources::Load<TextAsset>("refdata/units"), units);
    EXPECT_EQ(Resources::Load<TextAsset>("ui/notes")->text(), "{\"a\": 1}");

    EXPECT_EQ(Resources::Load<TextAsset>("refdata/missing"), nullptr);
    EXPECT_TRUE(log.Contains("Resources::Load: nothing at \"refdata/missing\"", LogType::Warning));
    // A miss must not be cached: the path that just gave null has to succeed once its file exists.
    Write("tables/missing.txt", "now here");  // looked for again
    EXPECT_NE(Resources::Load<TextAsset>("refdata/missing"), nullptr);
    EXPECT_EQ(Resources::Load<TextAsset>("../outside"), nullptr);
    // A template is not a text asset of another kind: each type has its own cache entry.
    EXPECT_EQ(Resources::Load<GameObjectTemplate>("refdata/units"), nullptr);
}

// Mixes valid data with three mistakes: the type Jetpack is not registered, the second Spinner has
// text for its numeric speed, and wheels is not a field. Each has to be reported without stopping
// the rest of the build.
const char* kRobot = R"({
  "name": "Robot",
  "layer": 3,
  "transform": {"localPosition": [1, 2, 3], "localEulerAngles": [0, 90, 0], "localScale": [2, 2, 2]},
  "components": [
    {"type": "Spinner", "speed": 4.5, "label": "arm", "tint": "#FF0000", "mood": 2, "steps": [1, 2, 3],
     "radius": 7, "pivot": "Body/Arm", "target": ""},
    {"type": "Jetpack", "fuel": 3},
    {"type": "Spinner", "enabled": false, "speed": "fast", "wheels": 4}
  ],
  "children": [
    {"name": "Body", "tag": "Player", "children": [{"name": "Arm", "active": false}]},
    {"name": "Head"}
  ]
})";

TEST_F(AssetsTest, TemplatesBuildWholeTreesBeforeWakingThem) {
    Write("resources/Prefab/Robot.json", kRobot);
    auto* tpl = Resources::Load<GameObjectTemplate>("Prefab/Robot");
    ASSERT_NE(tpl, nullptr);
    EXPECT_NE(tpl->FindChild("Body/Arm"), nullptr);
    EXPECT_EQ(tpl->FindChild("Body/Leg"), nullptr);

    GameObject* holder = GameObject::Create("holder");
    // The holder is neither turned nor scaled, so the robot's local (1, 2, 3) ends up at world
    // (11, 2, 3).
    holder->transform()->SetPosition({10, 0, 0});
    GameObject* robot = Instantiate(tpl, holder->transform());
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(robot->name(), "Robot(Clone)");
    EXPECT_EQ(robot->layer(), 3);
    EXPECT_EQ(robot->transform()->parent(), holder->transform());
    EXPECT_EQ(robot->transform()->localPosition(), Vector3(1, 2, 3));
    EXPECT_EQ(robot->transform()->position(), Vector3(11, 2, 3));
    // A turn of 90 degrees about y carries the forward axis onto the right axis.
    EXPECT_EQ(robot->transform()->forward(), Vector3::right());
    EXPECT_EQ(robot->transform()->localScale(), Vector3(2, 2, 2));
    // Arm is inactive, so this also shows that Find by path does not skip inactive children.
    Transform* arm = robot->transform()->Find("Body/Arm");
    ASSERT_NE(arm, nullptr);
    EXPECT_FALSE(arm->gameObject()->activeSelf());
    EXPECT_EQ(robot->transform()->Find("Body")->gameObject()->tag(), "Player");
    EXPECT_EQ(robot->transform()->GetChild(1)->name(), "Head");

    auto spinners = robot->GetComponents<Spinner>();
    ASSERT_EQ(spinners.size(), 2u);
    Spinner* s = spinners[0];
    EXPECT_FLOAT_EQ(s->speed, 4.5f);
    EXPECT_FLOAT_EQ(s->speedSeenInAwake, 4.5f);  // fields are in place before Awake
    // The pivot lies in a child object, so it can only be set in Awake if the children are built
    // and the references resolved before any component wakes.
    EXPECT_TRUE(s->pivotSeenInAwake);
    EXPECT_EQ(s->label, "arm");
    EXPECT_EQ(s->tint, Color::red());
    EXPECT_EQ(s->mood, Mood::Angry);
    EXPECT_EQ(s->steps, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(s->radius(), 7);
    EXPECT_EQ(s->pivot.Get(), arm);
    EXPECT_EQ(s->target.Get(), robot);
    EXPECT_TRUE(s->isActiveAndEnabled());
    EXPECT_FALSE(spinners[1]->enabled());
    // The value "fast" was rejected, so the field keeps its initial 1.0.
    EXPECT_FLOAT_EQ(spinners[1]->speed, 1.0f);

    EXPECT_TRUE(log.Contains("unknown component type 'Jetpack' on 'Robot(Clone)'; skipped", LogType::Error));
    EXPECT_TRUE(log.Contains("field 'speed' of Spinner on 'Robot(Clone)' has a value of the wrong kind",
                             LogType::Error));
    EXPECT_TRUE(log.Contains("Spinner on 'Robot(Clone)' has no field 'wheels'", LogType::Warning));

    // Every copy is new; the template is untouched.
    GameObject* second = Instantiate(tpl);
    EXPECT_NE(second, robot);
    EXPECT_EQ(second->transform()->parent(), nullptr);
    // References resolve inside each copy; a pivot cached from the first build would point at the
    // first robot's arm.
    EXPECT_EQ(second->GetComponent<Spinner>()->pivot.Get(), second->transform()->Find("Body/Arm"));
}

TEST_F(AssetsTest, BadTemplatesAndNullOriginals) {
    Write("resources/Prefab/Broken.json", "{ not json");
    EXPECT_EQ(Resources::Load<GameObjectTemplate>("Prefab/Broken"), nullptr);
    EXPECT_TRUE(log.Contains("Template \"Prefab/Broken\"", LogType::Error));
    EXPECT_EQ(Instantiate(static_cast<const GameObjectTemplate*>(nullptr)), nullptr);
    EXPECT_EQ(Instantiate(static_cast<const GameObject*>(nullptr)), nullptr);
    // One error comes from the broken file and one from each null original: 1 + 1 + 1 = 3.
    EXPECT_EQ(log.CountOf(LogType::Error), 3u);
}

// A template nested thousands of levels deep is refused with a clear error before anything is built (the
// builder recurses once per level); one well inside the JSON layer's depth limit builds as usual.
TEST_F(AssetsTest, TemplatesDeeperThanTheJsonDepthLimitAreRefused) {
    // Wraps a leaf in the given number of parents. Every parent adds an object and an array, so
    // nested(100) is 201 JSON levels deep, under the limit of 256, while nested(2000) is 4001
    // deep.
    auto nested = [](int levels) {
        std::string text;
        for (int i = 0; i < levels; ++i)
            text += R"({"name":"n","children":[)";
        text += R"({"name":"leaf"})";
        for (int i = 0; i < levels; ++i)
            text += "]}";
        return text;
    };
    Write("resources/Prefab/Abyss.json", nested(2000));
    EXPECT_EQ(Resources::Load<GameObjectTemplate>("Prefab/Abyss"), nullptr);
    EXPECT_TRUE(log.Contains("Template \"Prefab/Abyss\"", LogType::Error));
    EXPECT_TRUE(log.Contains("nested deeper than 256 levels", LogType::Error));

    Write("resources/Prefab/Tower.json", nested(100));
    auto* tower = Resources::Load<GameObjectTemplate>("Prefab/Tower");
    ASSERT_NE(tower, nullptr);
    GameObject* built = Instantiate(tower);
    ASSERT_NE(built, nullptr);
    Transform* t = built->transform();
    // Walks down through the 100 wrappers, each with exactly one child, and stops at the leaf.
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(t->childCount(), 1);
        t = t->GetChild(0);
    }
    EXPECT_EQ(t->gameObject()->name(), "leaf");
}

TEST_F(AssetsTest, CopyingALiveObjectRemapsInnerReferences) {
    GameObject* outside = GameObject::Create("outside");
    GameObject* root = GameObject::Create("Item");
    GameObject* icon = GameObject::Create("Icon");
    icon->transform()->SetParent(root->transform(), false);
    icon->transform()->SetLocalPosition({0, 5, 0});
    auto* s = root->AddComponent<Spinner>();
    s->speed = 9.0f;
    s->pivot = icon->transform();
    // Points outside the copied tree, so the copy must keep this same object, whereas pivot must
    // move to the copy's own Icon.
    s->target = outside;
    root->AddComponent<Unregistered>();
    // The original has already woken by now, with speed still at 1.0. The 9.0 checked later in
    // speedSeenInAwake can therefore only come from the copy's own Awake.
    root->SetActive(false);  // a hidden list-item template

    GameObject* list = GameObject::Create("List");
    GameObject* copy = Instantiate(root, list->transform());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "Item(Clone)");
    EXPECT_FALSE(copy->activeSelf());
    // The copy inherits the inactive state, so its components wake here, after their fields have
    // been copied.
    copy->SetActive(true);
    auto* cs = copy->GetComponent<Spinner>();
    ASSERT_NE(cs, nullptr);
    EXPECT_FLOAT_EQ(cs->speed, 9.0f);
    EXPECT_FLOAT_EQ(cs->speedSeenInAwake, 9.0f);
    EXPECT_EQ(cs->pivot.Get(), copy->transform()->Find("Icon"));
    EXPECT_EQ(cs->target.Get(), outside);
    EXPECT_EQ(copy->transform()->Find("Icon")->localPosition(), Vector3(0, 5, 0));
    EXPECT_EQ(copy->GetComponent<Unregistered>(), nullptr);
    EXPECT_TRUE(log.Contains("is not registered; not copied", LogType::Error));
    // The component form returns the copy's component.
    Spinner* again = Instantiate(s);
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, s);
    EXPECT_EQ(again->gameObject()->name(), "Item(Clone)");
}

}  // namespace
}  // namespace engine
