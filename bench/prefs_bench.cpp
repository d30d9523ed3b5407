// What a save costs the game: PlayerPrefs::Save after changing 1 or 100 keys of a store holding 2,000 (the
// publisher layer saves after most single writes), plus a save with nothing changed and a bare set.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/store/PlayerPrefs.h"
#include "engine/store/ScopedPrefsStore.h"

namespace {

using engine::PlayerPrefs;

constexpr int kKeys = 2000;

std::vector<std::string> FillStore() {
    std::vector<std::string> keys;
    keys.reserve(kKeys);
    for (int i = 0; i < kKeys; ++i) {
        keys.push_back("KV_PREF_KEY_" + std::to_string(i));
        switch (i % 3) {
            case 0:
                PlayerPrefs::SetInt(keys.back(), i);
                break;
            case 1:
                PlayerPrefs::SetFloat(keys.back(), i * 0.5f);
                break;
            default:
                PlayerPrefs::SetString(keys.back(), "{\"target\":[1,2,3," + std::to_string(i) + "]}");
                break;
        }
    }
    PlayerPrefs::Save();
    return keys;
}

// Gives the key a value it never held: the store starts with values below kKeys and every round writes
// kKeys + round, so no measured save finds a key already holding what is written (that save would write
// nothing and flatter the figure).
void Change(const std::string& key, int index, int32_t round) {
    const int32_t value = kKeys + round;
    switch (index % 3) {
        case 0:
            PlayerPrefs::SetInt(key, value);
            break;
        case 1:
            PlayerPrefs::SetFloat(key, static_cast<float>(value));
            break;
        default:
            PlayerPrefs::SetString(key, "{\"target\":[" + std::to_string(value) + "]}");
            break;
    }
}

void BM_SaveChangedKeys(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    engine::ScopedPrefsStore store;
    const std::vector<std::string> keys = FillStore();
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        for (int k = 0; k < changed; ++k) {
            const int index = (round * changed + k) % kKeys;
            Change(keys[index], index, round);
        }
        if (PlayerPrefs::PendingChanges() != static_cast<size_t>(changed)) {
            state.SkipWithError("a measured save would not change every key it names");
            break;
        }
        benchmark::DoNotOptimize(PlayerPrefs::Save());
    }
    state.counters["keys"] = kKeys;
    state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_SaveChangedKeys)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SaveNothingChanged(benchmark::State& state) {
    engine::ScopedPrefsStore store;
    FillStore();
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::Save());
}
BENCHMARK(BM_SaveNothingChanged);

void BM_SetIntInMemory(benchmark::State& state) {
    engine::ScopedPrefsStore store;
    const std::vector<std::string> keys = FillStore();
    int32_t round = 0;
    for (auto _ : state) {
        ++round;
        PlayerPrefs::SetInt(keys[static_cast<size_t>(round * 3) % kKeys], round);  // the int keys
    }
}
BENCHMARK(BM_SetIntInMemory);

}  // namespace
