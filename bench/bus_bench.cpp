// Cost of one message on the game's bus delivered to ten handlers, with and without an argument, and of
// registering and then unregistering 5,000 handlers on one kind (target: at most 5 ms for the pair).
#include <benchmark/benchmark.h>

#include <vector>

#include "framework/Send.h"
#include "framework/SingletonRegistry.h"

namespace {

struct CoinView {
    float coin = 0.0f;
    int refreshes = 0;
    void OnCoinChange(const MsgArgs& args) {
        if (auto v = Send::Read<float>(args, 0, SendType::CoinChange)) coin = *v;
    }
    void OnRefresh() { ++refreshes; }
};

void BM_SendToTenHandlers_FloatArg(benchmark::State& state) {
    SingletonRegistry::ResetAllForTests();
    std::vector<CoinView> views(10);
    for (CoinView& v : views)
        Send::RegisterMsg(SendType::CoinChange, {&v, &CoinView::OnCoinChange});
    float coin = 0.0f;
    for (auto _ : state) {
        Send::SendMsg(SendType::CoinChange, coin);
        coin += 1.0f;
    }
    benchmark::DoNotOptimize(views[9].coin);
    SingletonRegistry::ResetAllForTests();
}
BENCHMARK(BM_SendToTenHandlers_FloatArg);

void BM_SendToTenHandlers_NoArgs(benchmark::State& state) {
    SingletonRegistry::ResetAllForTests();
    std::vector<CoinView> views(10);
    for (CoinView& v : views)
        Send::RegisterMsg(SendType::RefreshBuildProgress, {&v, &CoinView::OnRefresh});
    for (auto _ : state) {
        Send::SendMsg(SendType::RefreshBuildProgress);
    }
    benchmark::DoNotOptimize(views[9].refreshes);
    SingletonRegistry::ResetAllForTests();
}
BENCHMARK(BM_SendToTenHandlers_NoArgs);

// 5,000 text labels register for one kind, then all unregister, in the order they came.
void BM_RegisterThenUnregister5000OnOneKind(benchmark::State& state) {
    SingletonRegistry::ResetAllForTests();
    std::vector<CoinView> views(5000);
    for (auto _ : state) {
        for (CoinView& v : views)
            Send::RegisterMsg(SendType::LangChange, {&v, &CoinView::OnRefresh});
        for (CoinView& v : views)
            Send::UnregisterMsg(SendType::LangChange, {&v, &CoinView::OnRefresh});
    }
    benchmark::DoNotOptimize(Send::Instance().HandlerCount(SendType::LangChange));
    SingletonRegistry::ResetAllForTests();
}
BENCHMARK(BM_RegisterThenUnregister5000OnOneKind)->Unit(benchmark::kMillisecond);

}  // namespace
