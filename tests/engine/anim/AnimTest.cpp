/*
 * Drives the animator, particle system and audio source through a Runtime stepped by hand with
 * chosen frame times, and feeds a hand-built WAV to the clip length reader. The animator tests
 * share a fixture that puts the worker controller on a new object; they make requests, step, then
 * read back state, time, history or log. Requests such as triggers take effect in the next step,
 * so the order of requests and steps is part of what is tested. The audio test also swaps in a
 * backend shared by the whole AudioSource class and has to take it out again.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AudioClip.h"
#include "engine/anim/AudioSource.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// A worker's controller: Idle and Walk loop, Wave plays once and goes back to Idle; "Platform" holds Fly.
std::shared_ptr<AnimatorController> WorkerController() {
    auto c = std::make_shared<AnimatorController>();
    c->AddState("Idle", 2.0f).AddState("Walk", 1.0f).AddState("Wave", 1.5f, false).AddState("Fly", 1.0f);
    c->AddParameter("Platform", AnimatorParameterType::Bool)
        .AddParameter("Ground", AnimatorParameterType::Float);
    // An empty source state means any state, so Idle and Walk can be reached from everywhere. Wave
    // below starts from Idle alone, which lets a test leave its trigger pending.
    c->AddTriggerTransition("", "Idle", "Idle");
    c->AddTriggerTransition("", "Walk", "Walk");
    c->AddTriggerTransition("Idle", "Wave", "Wave");
    AnimatorTransition back;
    back.from = "Wave";
    back.to = "Idle";
    // Wave needs no trigger to end: exit time 1.0 is one full pass, here 1.5 s.
    back.hasExitTime = true;
    back.exitTime = 1.0f;
    c->AddTransition(back);
    AnimatorTransition fly;
    fly.from = "";
    fly.to = "Fly";
    fly.conditions.push_back({AnimatorConditionMode::If, "Platform", 0});
    c->AddTransition(fly);
    // Half way through the one-second Walk; "left" is the string handed to the receiver's OnStep.
    c->AddEvent("Walk", AnimationEvent{0.5f, "OnStep", "left"});
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        go = GameObject::Create("Worker");
        animator = go->AddComponent<Animator>();
        animator->SetRuntimeAnimatorController(WorkerController());
    }
    // As a member it is constructed before SetUp runs, so the runtime exists when the worker is
    // created.
    Runtime rt;
    GameObject* go = nullptr;
    Animator* animator = nullptr;
};

// Receives the animation event. The handler is registered under the event's function name in
// Awake, which is how the animator finds it without knowing this type.
class StepListener : public Behaviour {
public:
    std::vector<std::string> steps;

protected:
    void Awake() override {
        RegisterMessage("OnStep", [this](const std::string& foot) { steps.push_back(foot); });
    }
};

TEST_F(AnimatorTest, TriggersMoveBetweenStatesAndAreConsumed) {
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetTrigger("Wave");
    EXPECT_TRUE(animator->IsTriggerSet("Wave"));
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Wave");
    EXPECT_FALSE(animator->IsTriggerSet("Wave"));
    // The step that enters a state also counts towards its time, so Wave is now at 0.1 + 1.0 = 1.1
    // s of its 1.5 s. The next step brings it to 1.6 s, past the exit time.
    rt.Step(1.0f);
    EXPECT_EQ(animator->currentStateName(), "Wave");  // not played through yet
    rt.Step(0.5f);
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");  // exit time passed

    // A trigger with no transition from the current state waits until one applies.
    animator->SetTrigger("Walk");
    // Both triggers have a transition out of Idle. The step takes Walk's, which was added first,
    // and consumes just that trigger; Wave is left set because Walk has no transition for it.
    animator->SetTrigger("Wave");
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_TRUE(animator->IsTriggerSet("Wave"));
    // Left set, Wave would apply again once Idle is the current state.
    animator->ResetTrigger("Wave");
    animator->SetTrigger("Idle");
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, AnyStateBoolHoldsItsStateWithoutRestartingIt) {
    // Unlike a trigger, a bool stays true after its transition is taken, so the any-state
    // condition still holds while Fly is playing. Re-entering Fly would set its time back; instead
    // 0.1 + 0.3 s gives 0.4 of the one-second state.
    animator->SetBool("Platform", true);
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Fly");
    rt.Step(0.3f);
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-5f);  // not re-entered every frame
    // With the bool still true, Fly's any-state transition would hold in Walk as well and pull the
    // worker back.
    animator->SetBool("Platform", false);
    animator->SetTrigger("Walk");
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
}

// A parameter is matched by name and type together: "Platform" exists, but as a Bool, so a Float
// write is refused like an unknown name. Reading an unknown float gives 0.
TEST_F(AnimatorTest, UnknownParametersWarnAndChangeNothing) {
    LogCapture log;
    animator->SetTrigger("Jump");
    animator->SetFloat("Platform", 1.0f);  // wrong type
    EXPECT_EQ(log.Count("no Trigger parameter named 'Jump'", LogType::Warning), 1u);
    EXPECT_EQ(log.Count("no Float parameter named 'Platform'", LogType::Warning), 1u);
    EXPECT_FALSE(animator->GetBool("Platform"));
    EXPECT_EQ(animator->GetFloat("Nothing"), 0.0f);
}

TEST_F(AnimatorTest, EventsCallTheirMethodByNameEveryLoop) {
    auto* listener = go->AddComponent<StepListener>();
    animator->SetTrigger("Walk");
    rt.Step(0.4f);
    EXPECT_TRUE(listener->steps.empty());
    // Walk goes from 0.4 s to 0.6 s and crosses the event at 0.5 s once.
    rt.Step(0.2f);
    EXPECT_EQ(listener->steps, (std::vector<std::string>{"left"}));
    // From 0.6 s to 2.6 s the event times 1.5 s and 2.5 s are crossed, so one step has to deliver
    // two calls, three in total.
    rt.Step(2.0f);  // two more loops in one long frame
    EXPECT_EQ(listener->steps.size(), 3u);

    // The same event on an object without a listener is reported in the log, naming both the event
    // and the object.
    GameObject* lonely = GameObject::Create("Lonely");
    auto* a = lonely->AddComponent<Animator>();
    a->SetRuntimeAnimatorController(WorkerController());
    a->Play("Walk");
    LogCapture log;
    rt.Step(0.6f);
    EXPECT_TRUE(log.Contains("Animation event 'OnStep' on 'Lonely' has no receiver"));
}

TEST_F(AnimatorTest, SpeedEnabledAndRebind) {
    animator->SetSpeed(2.0f);
    rt.Step(0.5f);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f);  // 1 s of a 2 s clip
    // While disabled, a step neither advances the time nor consumes the trigger, but the trigger
    // is still stored.
    animator->SetEnabled(false);
    animator->SetTrigger("Walk");
    rt.Step(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, 1e-5f);
    animator->SetEnabled(true);
    animator->SetFloat("Ground", 0.4f);
    // Called before another step, so the pending Walk trigger gets no chance to fire. Rebind drops
    // it, returns parameters to their defaults and restarts the default state.
    animator->Rebind();
    EXPECT_FALSE(animator->IsTriggerSet("Walk"));
    EXPECT_EQ(animator->GetFloat("Ground"), 0.0f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    // Rebind keeps the history and adds itself to it, while SetEnabled leaves no entry.
    EXPECT_EQ(animator->history(),
              (std::vector<std::string>{"SetSpeed 2", "SetTrigger Walk", "SetFloat Ground 0.4", "Rebind"}));
    // One clip per state, in the order the states were added, so index 2 is Wave.
    const auto clips = animator->animationClips();
    ASSERT_EQ(clips.size(), 4u);
    EXPECT_EQ(clips[2].name, "Wave");
    EXPECT_FLOAT_EQ(clips[2].length, 1.5f);
}

// A character sets its ground blend every frame for as long as it lives: the record keeps the latest
// requests, oldest first, written as they were asked.
TEST_F(AnimatorTest, HistoryKeepsTheLatestRequestsInOrder) {
    const size_t limit = AnimatorCore::kHistoryLimit;
    animator->SetTrigger("Walk");
    // With the trigger before and the bool after, limit + 11 requests are made, so the oldest
    // eleven drop out. The first float kept is i = 10, written as 5.
    for (size_t i = 0; i < limit + 9; ++i)
        animator->SetFloat("Ground", static_cast<float>(i) * 0.5f);
    animator->SetBool("Platform", true);
    const std::vector<std::string>& h = animator->history();
    ASSERT_EQ(h.size(), limit);
    EXPECT_EQ(h.front(), "SetFloat Ground 5");  // the 11th write: the trigger and ten floats fell out
    EXPECT_EQ(h[h.size() - 2], "SetFloat Ground " + std::to_string((limit + 8) / 2));  // the limit is even
    EXPECT_EQ(h.back(), "SetBool Platform true");
    animator->ClearHistory();
    EXPECT_TRUE(animator->history().empty());
    animator->SetInteger("Ground", 2);  // of the wrong type: recorded all the same
    animator->Play("Wave");
    EXPECT_EQ(animator->history(), (std::vector<std::string>{"SetInteger Ground 2", "Play Wave"}));
}

// Transitions added to a controller already in use take part from the next step.
TEST_F(AnimatorTest, TransitionsAddedLaterTakePart) {
    // The animator hands its controller out as const; the cast gives write access to the same
    // object it is playing, not to a copy.
    auto controller = std::const_pointer_cast<AnimatorController>(animator->runtimeAnimatorController());
    AnimatorTransition low;
    low.from = "Idle";
    low.to = "Walk";
    // Ground starts at 0, which is not below -1, so the transition waits for the -2 set below.
    low.conditions.push_back({AnimatorConditionMode::Less, "Ground", -1.0f});
    controller->AddTransition(low);
    animator->SetFloat("Ground", -2.0f);
    rt.Step(0.1f);
    EXPECT_EQ(animator->currentStateName(), "Walk");
}

TEST(ParticleSystemTest, OneShotEndsAfterItsDurationAndLoopsGoOn) {
    Runtime rt;
    GameObject* fx = GameObject::Create("Complete");
    auto* root = fx->AddComponent<ParticleSystem>();
    root->SetLoop(false);
    root->SetDuration(1.0f);
    GameObject* child = GameObject::Create("Sparks");
    child->transform()->SetParent(fx->transform());
    auto* sparks = child->AddComponent<ParticleSystem>();
    sparks->SetDuration(0.5f);
    EXPECT_TRUE(root->isPlaying());  // plays on awake
    // Stop and Play on the root reach the child effect too.
    root->Stop();
    EXPECT_FALSE(sparks->isPlaying());
    root->Play();
    EXPECT_TRUE(sparks->isPlaying());
    rt.Step(0.6f);
    // 1.2 s in total ends the one-second root, while the child, looping by default, goes on past
    // its 0.5 s. The play count of 2 is the start on awake plus the explicit Play.
    rt.Step(0.6f);
    EXPECT_FALSE(root->isPlaying());
    EXPECT_TRUE(sparks->isPlaying());
    EXPECT_EQ(root->playCount(), 2);

    // Pooled effects play again when switched back on.
    fx->SetActive(false);
    fx->SetActive(true);
    EXPECT_TRUE(root->isPlaying());
    root->Pause();
    // Far longer than the duration, yet a paused effect does not run out; Play takes it out of the
    // pause.
    rt.Step(5.0f);
    EXPECT_TRUE(root->isPaused());
    root->Play(false);
    EXPECT_TRUE(root->isPlaying());
}

// Writes down what reaches the audio output. The volume is noted as a whole percentage, so the
// expected strings don't depend on float formatting.
class RecordingBackend : public AudioBackend {
public:
    std::vector<std::string> calls;
    void Play(AudioSource&, const AudioClip& clip) override { calls.push_back("play " + clip.name()); }
    void PlayOneShot(AudioSource&, const AudioClip& clip, float v) override {
        calls.push_back("shot " + clip.name() + " " + std::to_string(static_cast<int>(v * 100)));
    }
    void Stop(AudioSource&) override { calls.push_back("stop"); }
};

TEST(AudioSourceTest, PlaysForTheClipLengthOnRealTimeAndRecordsRequests) {
    Runtime rt;
    RecordingBackend backend;
    // The backend is set for the class, not for one source, and this one lives on the stack, so
    // the test clears it before returning.
    AudioSource::SetBackend(&backend);
    AudioClip click("click", 0.5f);
    AudioClip bgm("bgm", 2.0f);
    GameObject* go = GameObject::Create("Sound");
    auto* src = go->AddComponent<AudioSource>();
    src->SetClip(&bgm);
    // At double pitch the 2 s clip lasts 1 s: still playing after 0.6 s, over after 1.1 s.
    src->SetPitch(2.0f);
    src->SetVolume(0.5f);
    src->Play();
    Time::SetTimeScale(0.0f);  // a paused game still finishes its sounds
    rt.Step(0.6f);
    EXPECT_TRUE(src->isPlaying());
    rt.Step(0.5f);
    EXPECT_FALSE(src->isPlaying());
    src->SetLoop(true);
    src->Play();
    // 5 s is several passes of the clip, so only looping keeps it playing.
    rt.StepFrames(10, 0.5f);
    EXPECT_TRUE(src->isPlaying());
    src->PlayOneShot(&click, 0.5f);
    src->Stop();
    // A clip that runs out by itself records no "Stop". The history keeps the one-shot's scale as
    // asked, 0.5, while the backend gets it multiplied by the source volume: 0.5 × 0.5 = 25
    // percent.
    EXPECT_EQ(src->history(),
              (std::vector<std::string>{"Play bgm", "Play bgm", "PlayOneShot click 0.5", "Stop"}));
    EXPECT_EQ(backend.calls, (std::vector<std::string>{"play bgm", "play bgm", "shot click 25", "stop"}));

    LogCapture log;
    src->SetClip(nullptr);
    src->Play();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_TRUE(log.Contains("Play without a clip"));
    AudioSource::SetBackend(nullptr);
}

TEST(AudioClipTest, WavHeaderGivesTheLength) {
    auto le32 = [](uint32_t v) {
        // WAV numbers are stored lowest byte first. The braces build the string from a list of
        // characters, so zero bytes are kept where a C string would end.
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF),
                           static_cast<char>(v >> 16 & 0xFF), static_cast<char>(v >> 24 & 0xFF)};
    };
    auto le16 = [](uint16_t v) {
        return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
    };
    const uint32_t rate = 8000;
    const std::string data(rate * 2 * 2 * 3 / 2, '\0');  // 1.5 s of 16-bit stereo
    // The RIFF size counts what follows its own 8 bytes: 36 bytes of header plus the data. A
    // stereo 16-bit frame is 4 bytes, so 48000 data bytes at 32000 bytes a second give 1.5 s.
    std::string wav = "RIFF" + le32(36 + static_cast<uint32_t>(data.size())) + "WAVE" + "fmt " + le32(16) +
                      le16(1) + le16(2) + le32(rate) + le32(rate * 4) + le16(4) + le16(16) + "data" +
                      le32(static_cast<uint32_t>(data.size())) + data;
    int32_t freq = 0;
    int32_t channels = 0;
    EXPECT_FLOAT_EQ(AudioClip::WavLength(wav, &freq, &channels), 1.5f);
    EXPECT_EQ(freq, 8000);
    EXPECT_EQ(channels, 2);
    // A negative length reports data that can't be read as WAV.
    EXPECT_LT(AudioClip::WavLength("OggS...."), 0.0f);
    EXPECT_LT(AudioClip::WavLength(wav.substr(0, 30)), 0.0f);  // cut inside the format chunk
}

}  // namespace
