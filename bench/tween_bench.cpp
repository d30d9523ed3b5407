// 200 running tweens advanced in one frame: the base's flights, lifts and characters at a busy moment.
// Target: under 20 µs per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tweens.h"

using namespace engine;

namespace {

void BM_TweenFrame200(benchmark::State& state) {
    TweenManager manager;
    TweenManager::SetCurrent(&manager);
    std::vector<Vector3> positions(100);
    std::vector<float> values(60);
    // 100 vector moves, 60 float tweens, 20 two-step sequences (40 tweens), all endless so they keep running.
    for (size_t i = 0; i < positions.size(); ++i) {
        Vector3* p = &positions[i];
        Tweens::To([p] { return *p; }, [p](const Vector3& v) { *p = v; },
                   Vector3(static_cast<float>(i), 1, 2), 1.0f + 0.01f * static_cast<float>(i))
            .SetLoops(-1, LoopType::Yoyo);
    }
    for (size_t i = 0; i < values.size(); ++i) {
        float* v = &values[i];
        Tweens::To([v] { return *v; }, [v](const float& x) { *v = x; }, 5.0f, 0.7f)
            .SetEase(Ease::InOutSine)
            .SetLoops(-1, LoopType::Restart)
            .OnUpdate([] {});
    }
    for (int32_t i = 0; i < 20; ++i) {
        float* v = &values[static_cast<size_t>(i)];
        Sequence s = Tweens::NewSequence();
        s.Append(Tweens::Float(0, 1, 0.3f, [v](float x) { *v = x; }))
            .Append(Tweens::Float(1, 0, 0.3f, [v](float x) { *v = x; }))
            .SetLoops(-1);
    }
    manager.Update(0.0f, 0.0f);
    for (auto _ : state) {
        manager.Update(1.0f / 60.0f, 1.0f / 60.0f);
        benchmark::DoNotOptimize(positions.data());
    }
    TweenManager::SetCurrent(nullptr);
}
BENCHMARK(BM_TweenFrame200)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
