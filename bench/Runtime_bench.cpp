// How long one frame of the runtime takes with a scene the size of our busiest minigame, and
// whether a steady frame allocates. Goal: well under 0.1 ms per frame on a phone-class core,
// and no allocation once the scene is warm.

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "tests/support/AllocationCounter.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class Ticker : public Behaviour {
public:
    float total = 0;
    int beats = 0;
    static void Describe(TypeInfo<Ticker>& t) { t.Method("Beat", &Ticker::Beat); }
    void OnFrame() override { total += Runtime::Current()->DeltaTime(); }
    void Beat() { ++beats; }
    Sequence Pulse() {
        for (;;) {
            co_await Seconds(0.25f);
            ++beats;
            co_await NextFrame();
        }
    }
};

struct Scene {
    Runtime runtime;
    Scene() {
        SetLogEnabled(false);
        SceneObject* root = runtime.CreateObject("Canvas");
        SceneObject* parent = root;
        for (int i = 0; i < 2000; ++i) {
            if (i % 20 == 0) {
                parent = runtime.CreateObject("Group", root);
            }
            SceneObject* o = runtime.CreateObject("Item", parent);
            o->SetLocalPosition({float(i % 40), float(i / 40), 0});
            if (i < 300) {
                Ticker* t = o->AddComponent<Ticker>();
                t->StartSequence("Pulse", t->Pulse());
                if (i < 100) {
                    t->CallRepeating("Beat", 0.1f, 0.5f);
                }
            }
        }
        for (int i = 0; i < 120; ++i) {
            runtime.Step(1.0f / 60.0f); // warm up: every list and queue at its working size
        }
    }
};

void BM_Frame(benchmark::State& state) {
    Scene scene;
    allocation_counter::counting = true;
    long before = allocation_counter::allocations.load();
    long frames = 0;
    for (auto _ : state) {
        scene.runtime.Step(1.0f / 60.0f);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        double(allocation_counter::allocations.load() - before) / double(frames ? frames : 1);
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

} // namespace
