// One frame with 1,000 routines that each wait for the next frame: the cost of resuming routines per frame.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace {

class Host : public engine::Behaviour {};

engine::Routine Forever(int64_t* counter) {
    for (;;) {
        ++*counter;
        co_await engine::NextFrame{};
    }
}

void BM_ThousandRoutinesPerFrame(benchmark::State& state) {
    engine::Runtime rt;
    auto* host = engine::GameObject::Create("host")->AddComponent<Host>();
    int64_t resumes = 0;
    for (int i = 0; i < 1000; ++i)
        host->StartCoroutine(Forever(&resumes));
    for (auto _ : state)
        rt.Step(1.0f / 60.0f);
    state.SetItemsProcessed(resumes);
}
BENCHMARK(BM_ThousandRoutinesPerFrame);

}  // namespace
