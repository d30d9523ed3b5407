// 100 characters, each driven by a three-level machine shaped like a worker's (an idle machine, a job machine
// that needs exit time with a nested take loop), stepped once per frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/fsm/HybridStateMachine.h"
#include "engine/fsm/StateMachine.h"

namespace {

using engine::fsm::HybridStateMachine;
using engine::fsm::State;
using engine::fsm::StateMachine;

enum class Top : int32_t { Idle, Job };
enum class Step : int32_t { Walk, Look, Work, Wait, Take, Exit };

struct Character {
    StateMachine<Top, int32_t> machine;
    int32_t frames = 0;  // frames in the current leaf
    int32_t items = 0;   // items still to take
    int32_t idle = 0;    // frames idle
    bool hasJob = false;
    int64_t jobsDone = 0;
};

// A leaf that may leave after `length` frames, like a timed or walking state.
State::Options Timed(Character& c, int32_t length) {
    return State::Options{.onEnter = [&c](State&) { c.frames = 0; },
                          .onLogic =
                              [&c, length](State& s) {
                                  if (++c.frames >= length && s.fsm()->HasPendingTransition())
                                      s.fsm()->StateCanExit();
                              },
                          .needsExitTime = true};
}

void Build(Character& c, int32_t seed) {
    using Inner = StateMachine<Step, int32_t>;
    auto idle = std::make_unique<HybridStateMachine<Step, int32_t>>(nullptr, nullptr, [&c](Inner&) {
        if (++c.idle >= 5) c.hasJob = true;
    });
    idle->AddState(Step::Walk, Timed(c, 3 + seed % 3));
    idle->AddState(Step::Look, Timed(c, 2));
    idle->AddState(Step::Wait);
    idle->AddTransition(Step::Walk, Step::Look);
    idle->AddTransition(Step::Look, Step::Wait);

    auto take = std::make_unique<Inner>(true);
    take->AddState(Step::Take, State::Options{.onEnter = [&c](State&) { --c.items; }});
    take->AddState(Step::Wait, Timed(c, 2));
    take->AddState(Step::Exit);
    take->AddTransition(Step::Take, Step::Wait);
    take->AddTransition(Step::Wait, Step::Exit, [&c] { return c.items <= 0; });
    take->AddTransition(Step::Wait, Step::Take, [&c] { return c.items > 0; });
    take->AddExitTransition(Step::Exit);

    auto job = std::make_unique<HybridStateMachine<Step, int32_t>>([&c](Inner&) { c.items = 4; }, nullptr,
                                                                   nullptr, nullptr, nullptr,
                                                                   [&c](Inner&) { c.hasJob = false; }, true);
    job->AddState(Step::Walk, Timed(c, 4));
    job->AddState(Step::Work, std::move(take));
    job->AddState(Step::Exit);
    job->AddTransition(Step::Walk, Step::Work);
    job->AddTransition(Step::Work, Step::Exit);
    job->AddExitTransition(Step::Exit);

    c.machine.AddState(Top::Idle, std::move(idle));
    c.machine.AddState(Top::Job, std::move(job));
    c.machine.AddTransition(Top::Idle, Top::Job, [&c] { return c.hasJob; });
    c.machine.AddTransition(Top::Job, Top::Idle, {}, [&c] {
        c.idle = 0;
        ++c.jobsDone;
    });
    c.machine.Init();
}

void BM_HundredThreeLevelMachinesPerFrame(benchmark::State& state) {
    std::vector<std::unique_ptr<Character>> characters;
    for (int32_t i = 0; i < 100; ++i) {
        characters.push_back(std::make_unique<Character>());
        Build(*characters.back(), i);
    }
    for (auto _ : state) {
        for (auto& c : characters)
            c->machine.OnLogic();
    }
    int64_t jobs = 0;
    for (auto& c : characters)
        jobs += c->jobsDone;
    // Shows that the characters really cycle through idle, walk and take loop while measured.
    state.counters["jobsPerFrame"] =
        benchmark::Counter(static_cast<double>(jobs) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_HundredThreeLevelMachinesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
