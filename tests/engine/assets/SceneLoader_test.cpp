/*
 * Feeds scene and prefab JSON to the loader and checks the objects, field values and references it
 * builds, the order in which behaviours are created and started, and the exact error lines for
 * faulty input. The fixture points the asset root at a temporary folder of its own, so Write must
 * put down prefabs and scenes before a load reads them. Probe, Witness and Caller are the
 * component types named in the JSON; the first two append to the shared list gEvents, which
 * reveals both the order and whether a behaviour ran at all. Scenes are loaded either directly
 * from text through Load or by name through the runtime.
 */
#include "engine/assets/SceneLoader.h"

#include "engine/assets/PrefabRef.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <functional>

#include <unistd.h>

using namespace engine;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// Shared by the Probes and Witnesses of a test and emptied in SetUp. An empty list after a failed
// load or a validation is the proof that no behaviour ran.
std::vector<std::string> gEvents;

// A behaviour with one field of each kind; it reads its reference in OnCreate, which only works
// when the loader sets every field before creating anything.
class Probe : public Behaviour {
public:
    std::string tag;
    int count = 0;
    float speed = 0;
    bool flag = false;
    Ref<SceneObject> target;
    // Written in JSON as an object's path, like target, but resolved to the Probe on that object.
    // If the object has none, that is an error of its own, distinct from a missing object.
    Ref<Probe> peer;
    std::vector<Ref<SceneObject>> items;
    PrefabRef spawn;
    // Tells three cases apart: still "(unset)" if OnCreate never ran, "(none)" if it ran without a
    // target, otherwise the target's path at that moment.
    std::string targetAtCreate = "(unset)";

    // These names are the keys a scene file may use for a Probe; another key is reported as an
    // unknown field. targetAtCreate is left out because it is a result and not an input.
    static void Describe(TypeInfo<Probe>& t) {
        t.Field("tag", &Probe::tag);
        t.Field("count", &Probe::count);
        t.Field("speed", &Probe::speed);
        t.Field("flag", &Probe::flag);
        t.Field("target", &Probe::target);
        t.Field("peer", &Probe::peer);
        t.Field("items", &Probe::items);
        t.Field("spawn", &Probe::spawn);
        t.Method("Ping", &Probe::Ping);
    }
    void OnCreate() override {
        targetAtCreate = target ? target->Path() : "(none)";
        gEvents.push_back("create:" + tag);
    }
    void OnStart() override { gEvents.push_back("start:" + tag); }
    // Does nothing when called; it exists so that a Binding has a method name to find.
    void Ping() {}
};
TEST_COMPONENT(Probe)

// Every sprite of a sprite resource folder, read through the loader's "sprites" kind.
struct SpriteSet {
    // A type of its own, so that its FieldCodec can choose the "sprites" kind.
    std::vector<SpritePtr> list;
};

// A method binding checked once the file is built, as button bindings and clip events are.
struct Binding {
    Ref<SceneObject> target;
    std::string method;
};
} // namespace

// Reads {"target": path, "method": name} in two stages. The path is resolved at once, but the
// method name can only be judged when the target's components exist, and the target may come later
// in the file, so that check is deferred. The messages hold just the fault; the loader puts the
// file, object and field in front, as in "scenes/T.json: B: Caller.onTap: no method ...".
template <> struct engine::FieldCodec<Binding> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, Binding& out, FieldContext& ctx, std::string& err) {
        // Both keys are tested before use, because operator[] on a const JSON object requires the
        // key to be present.
        if (!j.is_object() || !j.contains("target") || !j.contains("method")) {
            err = "expected {\"target\": path, \"method\": name}";
            return false;
        }
        SceneObject* o = ctx.Resolve(j["target"].get<std::string>());
        if (!o) {
            err = "no object at \"" + j["target"].get<std::string>() + "\"";
            return false;
        }
        out.target.Reset(o);
        out.method = j["method"].get<std::string>();
        // A copy of its own for the deferred check, so that the check does not refer to out after
        // Read has returned.
        std::string method = out.method;
        ctx.Defer([o, method](std::string& e) {
            // One component with the method is enough; it does not matter which one.
            for (auto& c : o->Components()) {
                if (c->Type()->FindMethod(method)) {
                    return true;
                }
            }
            e = "no method \"" + method + "\" on " + o->Path();
            return false;
        });
        return true;
    }
};

template <> struct engine::FieldCodec<SpriteSet> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, SpriteSet& out, FieldContext& ctx, std::string& err) {
        return ctx.ReadAsset("sprites", j, &out.list, err);
    }
};

namespace {

// A plain component that overrides no hooks, so it leaves no trace in gEvents. It carries the
// field kinds whose faults show up late or outside the JSON: a binding, a sprite and a sprite
// folder.
class Caller : public Component {
public:
    Binding onTap;
    SpritePtr sprite;
    SpriteSet frames;
    static void Describe(TypeInfo<Caller>& t) {
        t.Field("onTap", &Caller::onTap);
        t.Field("sprite", &Caller::sprite);
        t.Field("frames", &Caller::frames);
    }
};
TEST_COMPONENT(Caller)

void WriteFile(const fs::path& p, const std::string& text) {
    // Opening an output stream does not create folders, and names such as "prefabs/UI/Popup.json"
    // need them.
    fs::create_directories(p.parent_path());
    // The temporary stream is closed at the end of the statement, so the text is on disk before a
    // loader opens the file.
    std::ofstream(p) << text;
}

// A fresh asset root per test; scene text is loaded under the label "scenes/T.json".
class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The asset root is global to the process, so it is saved here and put back in TearDown.
        previousRoot_ = AssetRoot();
        // The process id keeps test programs that run side by side apart, and the counter
        // separates the tests within one program.
        root_ = fs::temp_directory_path() /
                ("babycare-assets-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        // Clears a folder left behind by an earlier process that had the same id.
        fs::remove_all(root_);
        fs::create_directories(root_);
        SetAssetRoot(root_);
        // Layer names are global too; without the reset, those read from one test's layers.json
        // would still be there in the next.
        LayerMask::Reset();
        gEvents.clear();
    }
    void TearDown() override {
        SetAssetRoot(previousRoot_);
        std::error_code ec;
        // With an error code the call does not throw, so a folder that cannot be removed does not
        // fail the test.
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& rel, const std::string& text) { WriteFile(root_ / rel, text); }
    bool Load(const std::string& text) {
        // Keeps the list limited to the latest load, which matters where a test loads many texts
        // in a row.
        errors_.clear();
        return SceneLoader::LoadSceneText(world_.rt(), text, "scenes/T.json", errors_);
    }
    std::string Errors() const {
        std::string s;
        for (auto& e : errors_) {
            s += e + "\n";
        }
        return s;
    }

    TestWorld world_;
    fs::path root_, previousRoot_;
    std::vector<std::string> errors_;
};

TEST_F(SceneLoaderTest, BuildsTreeTransformsFieldsAndReferencesAcrossTheTree) {
    // "Early" refers to objects that come later in the file, and into an inactive subtree.
    ASSERT_TRUE(Load(R"({"objects": [
        {"name": "Early", "components": [{"type": "Probe", "tag": "early",
            "target": "Canvas/Panel/Late", "peer": "Canvas/Panel/Late",
            "items": ["Canvas", "Canvas/Hidden/Deep", "Early"]}]},
        {"name": "Canvas", "layer": "UI", "position": [1, 2], "rotation": 30, "scale": 2,
         "children": [
            {"name": "Panel", "position": [0, 0, 5], "scale": [3, 4], "children": [
                {"name": "Late", "components": [{"type": "Probe", "tag": "late", "count": 7,
                    "speed": 1.5, "flag": true, "enabled": false}]}]},
            {"name": "Hidden", "active": false, "children": [{"name": "Deep"}]}]}
    ]})"))
        << Errors();

    Runtime& rt = world_.rt();
    ASSERT_EQ(rt.Roots().size(), 2u);
    // Roots keep the order of the file: Early first, then Canvas.
    SceneObject* canvas = rt.Roots()[1];
    EXPECT_EQ(canvas->Name(), "Canvas");
    // Compared with the lookup and also required to be above 0, because 0 is the layer of objects
    // that name none and would hide an ignored "layer" key.
    EXPECT_EQ(canvas->layer, LayerMask::NameToLayer("UI"));
    EXPECT_GT(canvas->layer, 0);
    EXPECT_EQ(canvas->LocalPosition().y, 2);
    EXPECT_EQ(canvas->LocalRotation(), 30);
    EXPECT_EQ(canvas->LocalScale().x, 2);
    // A single number for the scale leaves z at 1.
    EXPECT_EQ(canvas->LocalScale().z, 1);
    SceneObject* panel = canvas->Find("Panel");
    EXPECT_EQ(panel->LocalPosition().z, 5);
    EXPECT_EQ(panel->LocalScale().y, 4);
    // Panel names no layer and does not take over its parent's.
    EXPECT_EQ(panel->layer, 0);
    SceneObject* deep = canvas->Find("Hidden/Deep");
    ASSERT_NE(deep, nullptr);
    // Deep is not switched off itself; it is inactive through its parent Hidden.
    EXPECT_FALSE(deep->ActiveInHierarchy());

    auto* late = canvas->Find("Panel/Late")->GetComponent<Probe>();
    EXPECT_EQ(late->count, 7);
    EXPECT_EQ(late->speed, 1.5f);
    EXPECT_TRUE(late->flag);
    // "enabled" is not among the fields Probe registers, so the loader handles that key for
    // components in general.
    EXPECT_FALSE(late->IsEnabled());
    auto* early = rt.Roots()[0]->GetComponent<Probe>();
    // Both fields hold the same path, "Canvas/Panel/Late", but one yields the object and the other
    // its Probe. Neither existed yet at the point where Early stands in the file.
    EXPECT_EQ(early->target.Get(), late->Object());
    EXPECT_EQ(early->peer.Get(), late);
    ASSERT_EQ(early->items.size(), 3u);
    EXPECT_EQ(early->items[0].Get(), canvas);
    EXPECT_EQ(early->items[1].Get(), deep);
    EXPECT_EQ(early->items[2].Get(), early->Object());
}

TEST_F(SceneLoaderTest, BehavioursAreCreatedAfterEveryFieldAndStartBeforeTheFirstFrame) {
    Runtime& rt = world_.rt();
    rt.RegisterScene("Test", [](Runtime& r, const std::string&) {
        std::vector<std::string> errors;
        return SceneLoader::LoadSceneText(r, R"({"objects": [
            {"name": "A", "components": [{"type": "Probe", "tag": "a", "target": "B/C"}]},
            {"name": "B", "children": [{"name": "C",
                "components": [{"type": "Probe", "tag": "c", "target": "A"}]}]},
            {"name": "Off", "active": false,
             "components": [{"type": "Probe", "tag": "off", "target": "A"}]}
        ]})",
                                          "scenes/T.json", errors);
    });
    ASSERT_TRUE(rt.LoadSceneNow("Test"));
    // A and C point at each other, so no order of creation could satisfy both unless the fields
    // were set beforehand. Off is missing from the list because an inactive object's behaviour is
    // not created yet.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create:a", "create:c"}));
    EXPECT_EQ(rt.Find("A")->GetComponent<Probe>()->targetAtCreate, "B/C");
    EXPECT_EQ(rt.Find("B/C")->GetComponent<Probe>()->targetAtCreate, "A");
    world_.RunFrames(1);
    // The starts come with the first frame, after both creations, and in the same order.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create:a", "create:c", "start:a", "start:c"}));
    // Switching the object on creates its behaviour straight away: the value is checked without
    // running a frame, and the reference set at load time is still in place.
    rt.Find("Off")->SetActive(true);
    EXPECT_EQ(rt.Find("Off")->GetComponent<Probe>()->targetAtCreate, "A");
}

// Covers a prefab inside a prefab, used twice in one scene. A path written in a prefab file is
// looked up within that instance, while a path written in the scene, even inside an override,
// starts from the scene's roots.
TEST_F(SceneLoaderTest, PrefabInstancesPointIntoThemselvesAndTakeOverrides) {
    Write("prefabs/Eye.json", R"({"name": "Eye", "children": [{"name": "Pupil"}],
        "components": [{"type": "Probe", "tag": "eye", "target": "Pupil"}]})");
    Write("prefabs/Baby.json", R"({"name": "Baby", "components": [
            {"type": "Probe", "tag": "root", "target": "Body/Head"},
            {"type": "Probe", "tag": "second", "target": ""}],
        "children": [{"name": "Body", "children": [
            {"name": "Head", "components": [{"type": "Probe", "tag": "head", "peer": ""}]},
            {"prefab": "Eye", "name": "EyeLeft", "position": [-1, 0],
             "overrides": {"Pupil": {"scale": 0.5}}}]}]})");
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Canvas", "children": [
        {"prefab": "Baby"},
        {"prefab": "Baby", "name": "Baby2", "position": [4, 0],
         "overrides": {
            "Body/Head": {"active": false},
            "": {"components": {"Probe#1": {"tag": "renamed", "target": "Canvas/Baby/Body"}}}},
         "children": [{"name": "Extra"}]}]},
        {"name": "Watcher", "components": [{"type": "Probe", "tag": "w",
            "target": "Canvas/Baby2/Body/EyeLeft/Pupil"}]}]})"))
        << Errors();

    Runtime& rt = world_.rt();
    SceneObject* baby = rt.Find("Canvas/Baby");
    SceneObject* baby2 = rt.Find("Canvas/Baby2");
    ASSERT_TRUE(baby && baby2);
    // The same checks run on both instances, which proves that each one's references lead into
    // itself and not into its twin or a shared original.
    for (SceneObject* b : {baby, baby2}) {
        std::vector<Probe*> probes;
        b->GetComponents(probes);
        ASSERT_EQ(probes.size(), 2u);
        EXPECT_EQ(probes[0]->target.Get(), b->Find("Body/Head")) << b->Path();
        auto* eye = b->Find("Body/EyeLeft");
        ASSERT_NE(eye, nullptr);
        EXPECT_EQ(eye->LocalPosition().x, -1);
        // This scale comes from Baby's own override of the Eye nested in it, so it must appear in
        // both instances even though the scene does not mention it.
        EXPECT_EQ(eye->Find("Pupil")->LocalScale().x, 0.5f);
        EXPECT_EQ(eye->GetComponent<Probe>()->target.Get(), eye->Find("Pupil"));
        auto* head = b->Find("Body/Head")->GetComponent<Probe>();
        EXPECT_EQ(head->peer.Get(), probes[0]);
    }
    std::vector<Probe*> p1, p2;
    baby->GetComponents(p1);
    baby2->GetComponents(p2);
    EXPECT_EQ(p1[1]->tag, "second");
    EXPECT_EQ(p1[1]->target.Get(), baby);
    // The number after # picks among components of the same type, counted from zero, so Probe#1 is
    // the second Probe. The first instance keeps "second", so the override did not leak into it.
    EXPECT_EQ(p2[1]->tag, "renamed");
    EXPECT_EQ(p2[1]->target.Get(), baby->Find("Body")); // a scene value: a scene path
    EXPECT_TRUE(baby->Find("Body/Head")->ActiveSelf());
    // Only the instance with the override is switched off; the line before shows the other one
    // unaffected.
    EXPECT_FALSE(baby2->Find("Body/Head")->ActiveSelf());
    EXPECT_EQ(baby2->LocalPosition().x, 4);
    // Body from the prefab plus Extra from the scene; children added by an instance come after the
    // prefab's own.
    EXPECT_EQ(baby2->ChildCount(), 2u);
    EXPECT_EQ(baby2->Child(1)->Name(), "Extra");
    // The path runs through an instance renamed in the scene and an Eye renamed within Baby, so
    // references use the names given to instances, not those in the prefab files.
    EXPECT_EQ(rt.Find("Watcher")->GetComponent<Probe>()->target.Get(),
              baby2->Find("Body/EyeLeft/Pupil"));
}

TEST_F(SceneLoaderTest, EachFaultIsOneLineNamingFileObjectAndField) {
    // Must be noticed at the first repetition, where the path is "Loop/Loop", instead of nesting
    // without end.
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    Write("prefabs/Thing.json", R"({"name": "Thing", "children": [{"name": "Part"}]})");
    // The resulting line names the prefab file, where the fault has to be corrected, but gives the
    // object's path in the scene, "A/Faulty".
    Write("prefabs/Faulty.json", R"({"name": "Faulty",
        "components": [{"type": "Probe", "target": "Nowhere"}]})");
    // The second line is two spaces, "children" in quotes, a colon, a space and the bracket in
    // column 15, so the stray brace is at 2:16, the position that the error line must give.
    Write("prefabs/Broken.json", "{\"name\": \"Broken\",\n  \"children\": [}");
    struct Case {
        const char* what;
        std::string objects; // the scene's "objects" list
        std::string line;    // the whole error line, or its start when it ends in a space
    };
    const Case cases[] = {
        {"unknown component type", R"([{"name": "A", "components": [{"type": "Nope"}]}])",
         R"(scenes/T.json: A: components[0]: type: unknown component type "Nope")"},
        {"unknown field", R"([{"name": "A", "children": [{"name": "B",
            "components": [{"type": "Probe", "colour": 1}]}]}])",
         "scenes/T.json: A/B: Probe.colour: unknown field"},
        {"wrong kind", R"([{"name": "A", "components": [{"type": "Probe", "count": "three"}]}])",
         "scenes/T.json: A: Probe.count: expected an integer"},
        {"wrong kind in a list",
         R"([{"name": "A", "components": [{"type": "Probe", "items": ["A", 3]}]}])",
         "scenes/T.json: A: Probe.items: item 1: expected a path (string)"},
        {"unresolved reference",
         R"([{"name": "A", "components": [{"type": "Probe", "target": "A/Missing"}]}])",
         R"(scenes/T.json: A: Probe.target: no object at "A/Missing")"},
        {"reference inside a prefab", R"([{"name": "A", "children": [{"prefab": "Faulty"}]}])",
         R"(prefabs/Faulty.json: A/Faulty: Probe.target: no object at "Nowhere")"},
        {"reference to the wrong kind",
         R"([{"name": "A", "components": [{"type": "Probe", "peer": "B"}]}, {"name": "B"}])",
         R"(scenes/T.json: A: Probe.peer: the object at "B" has no component of that kind)"},
        {"missing prefab", R"([{"name": "A", "children": [{"prefab": "Ghost"}]}])",
         R"(scenes/T.json: A/Ghost: prefab: no prefab "Ghost" (prefabs/Ghost.json))"},
        {"prefab in itself", R"([{"prefab": "Loop"}])",
         R"(prefabs/Loop.json: Loop/Loop: prefab: "Loop" contains itself)"},
        {"broken prefab file", R"([{"prefab": "Broken"}])",
         "prefabs/Broken.json:2:16: JSON syntax error: "},
        {"override of a missing object",
         R"([{"prefab": "Thing", "overrides": {"Gone": {"active": false}}}])",
         R"(scenes/T.json: Thing: overrides."Gone": no object at that path in the prefab)"},
        {"override of a missing component",
         R"([{"prefab": "Thing", "overrides": {"Part": {"components": {"Probe": {}}}}}])",
         "scenes/T.json: Thing/Part: Probe: no such component on the prefab's object"},
        {"unknown object key", R"([{"name": "A", "childern": []}])",
         "scenes/T.json: A: childern: unknown key"},
        {"transform of the wrong kind", R"([{"name": "A", "position": [1, "x"]}])",
         "scenes/T.json: A: position: expected [x, y] or [x, y, z]"},
        {"deferred check", R"([{"name": "A", "components": [{"type": "Probe"}]},
            {"name": "B", "components": [{"type": "Caller",
                "onTap": {"target": "A", "method": "Pong"}}]}])",
         R"(scenes/T.json: B: Caller.onTap: no method "Pong" on A)"},
        {"missing sprite",
         R"([{"name": "A", "components": [{"type": "Caller", "sprite": "baby/Nope"}]}])",
         "scenes/T.json: A: Caller.sprite: cannot open "},
        {"missing prefab reference",
         R"([{"name": "A", "components": [{"type": "Probe", "spawn": "Ghost"}]}])",
         R"(scenes/T.json: A: Probe.spawn: no prefab "Ghost" (prefabs/Ghost.json))"},
        {"missing sprite resource",
         R"([{"name": "A", "components": [{"type": "Caller", "frames": "MenuItems/none"}]}])",
         "scenes/T.json: A: Caller.frames: no sprites in sprites/MenuItems/none"},
        {"syntax", "[\n  {\"name\": \"A\",,}\n]", "scenes/T.json:3:16: JSON syntax error: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world_.rt().Step(0.01f); // frees what the previous case threw away
        gEvents.clear();
        EXPECT_FALSE(Load("{\"objects\":\n  " + c.objects + "}"));
        // Exactly one line: a fault must not bring further errors in its wake. The check is fatal
        // because the next lines read the first element.
        ASSERT_EQ(errors_.size(), 1u) << Errors();
        EXPECT_EQ(errors_[0].substr(0, std::string(c.line).size()), c.line);
        if (!c.line.ends_with(' ')) { // else a prefix: the rest is the parser's or a file path
            EXPECT_EQ(errors_[0], c.line);
        }
        EXPECT_TRUE(gEvents.empty()) << "a failed load created a behaviour";
        // Objects that were thrown away may stay listed until the next step, so the roots are
        // checked for being marked destroyed and not for being absent.
        for (auto* r : world_.rt().Roots()) {
            EXPECT_TRUE(r->IsDestroyed()) << r->Name() << " survived a failed load";
        }
    }
}

TEST_F(SceneLoaderTest, AllFaultsOfAFileAreCollectedAndNothingIsBuilt) {
    EXPECT_FALSE(Load(R"({"objects": [
        {"name": "A", "components": [{"type": "Nope"}, {"type": "Probe", "tag": 5}]},
        {"name": "B", "components": [{"type": "Probe", "target": "C", "wrong": true}]},
        {"prefab": "Ghost"}]})"));
    // Unknown type Nope, a number for tag, a missing object C, the unknown field wrong and the
    // missing prefab Ghost: one fault does not stop the search for the rest, even within the same
    // object.
    EXPECT_EQ(errors_.size(), 5u) << Errors();
    // The frames free the discarded objects, so the count can reach zero, and would also start a
    // behaviour that had slipped through.
    world_.RunFrames(2);
    EXPECT_TRUE(gEvents.empty());
    EXPECT_EQ(world_.rt().ObjectCount(), 0u);
}

TEST_F(SceneLoaderTest, InstalledSourceLoadsSceneFilesAndKeepsTheCurrentSceneOnErrors) {
    Write("scenes/Minigame 1.json", R"({"objects": [{"name": "Root",
        "components": [{"type": "Probe", "tag": "m1"}]}]})");
    Write("scenes/Bad Scene.json", R"({"objects": [{"name": "Root",
        "components": [{"type": "Probe", "target": "Nowhere"}]}]})");
    Runtime& rt = world_.rt();
    // From here on the runtime can load a scene by name from "scenes/<name>.json".
    InstallSceneFiles(rt);
    rt.RegisterScene("Coded", [](Runtime& r, const std::string&) {
        r.CreateObject("FromCode");
        return true;
    });
    // A file with the same name as a scene registered in code. The two create differently named
    // roots, so the end of the test shows that the registered one wins.
    Write("scenes/Coded.json", R"({"objects": [{"name": "FromFile"}]})");

    ASSERT_TRUE(rt.LoadSceneNow("Minigame 1"));
    EXPECT_EQ(rt.SceneName(), "Minigame 1");
    EXPECT_TRUE(world_.LogContains("Scene loaded: Minigame 1"));
    world_.RunFrames(1);
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create:m1", "start:m1"}));

    // A broken file: its error lines are logged, and the child keeps the screen it had.
    rt.LoadScene("Bad Scene");
    // LoadScene only makes a request; the attempt, and its failure, come while the frames run.
    world_.RunFrames(2);
    EXPECT_EQ(rt.SceneName(), "Minigame 1");
    EXPECT_TRUE(rt.HasSceneLoadError());
    EXPECT_TRUE(
        world_.LogContains(R"(scenes/Bad Scene.json: Root: Probe.target: no object at "Nowhere")"));
    EXPECT_TRUE(world_.LogContains("Scene failed to load: Bad Scene"));
    ASSERT_NE(rt.Find("Root"), nullptr);
    EXPECT_EQ(rt.Find("Root")->GetComponent<Probe>()->tag, "m1");
    // Still just the creation and start of m1. The faulty scene has a Probe as well, and it must
    // not have been created while the file was being tried.
    EXPECT_EQ(gEvents.size(), 2u) << "the check ran a behaviour";

    // Fixed on disk, the same name loads.
    Write("scenes/Bad Scene.json", R"({"objects": [{"name": "Fixed"}]})");
    // The earlier failure is not remembered against the name: the file is read again and now
    // replaces the old scene.
    EXPECT_TRUE(rt.LoadSceneNow("Bad Scene"));
    EXPECT_NE(rt.Find("Fixed"), nullptr);
    EXPECT_EQ(rt.Find("Root"), nullptr);

    // A name with neither a file nor a registered function fails at once, and the current scene
    // stays.
    EXPECT_FALSE(rt.LoadSceneNow("No Such Scene"));
    EXPECT_TRUE(world_.LogContains(R"(scenes/No Such Scene.json: no scene file named)"));
    EXPECT_NE(rt.Find("Fixed"), nullptr);

    ASSERT_TRUE(rt.LoadSceneNow("Coded"));
    EXPECT_NE(rt.Find("FromCode"), nullptr);
    EXPECT_EQ(rt.Find("FromFile"), nullptr);
}

namespace {

// Logs its creation, start and destruction with the Probe's; the survivor's counts its frames.
class Witness : public Behaviour {
public:
    std::string tag;
    // One counter for the class, but only the instance tagged "keeper" adds to it. The change
    // helper resets it, so it can be compared with the number of frames run since.
    static inline int frames = 0;
    static void Describe(TypeInfo<Witness>& t) { t.Field("tag", &Witness::tag); }
    void OnCreate() override { gEvents.push_back("create:" + tag); }
    void OnStart() override { gEvents.push_back("start:" + tag); }
    void OnFrame() override { frames += tag == "keeper" ? 1 : 0; }
    void OnDestroy() override { gEvents.push_back("destroy:" + tag); }
};
TEST_COMPONENT(Witness)

// The scene's objects below its roots (survivors left out): path, active flag, components, and
// the Probes' fields as read and as seen at creation.
std::string Dump(Runtime& rt) {
    std::string out;
    // Held in a std::function because the lambda has to call itself. A parent is written before
    // its children and siblings in order, so two equal dumps also mean the same order of objects.
    std::function<void(SceneObject*)> walk = [&](SceneObject* o) {
        out += o->Path() + (o->ActiveSelf() ? "" : " (inactive)") + ":";
        for (auto& c : o->Components()) {
            out += " " + c->Type()->Name();
        }
        // Only the first Probe of an object is written out. Missing references become "-", while
        // the value from creation is printed as recorded.
        if (auto* p = o->GetComponent<Probe>()) {
            out += " tag=" + p->tag + " target=" + (p->target ? p->target->Path() : "-") +
                   " peer=" + (p->peer ? p->peer->Object()->Path() : "-") +
                   " atCreate=" + p->targetAtCreate + " items=";
            for (auto& i : p->items) {
                out += (i ? i->Path() : "-") + ",";
            }
        }
        out += "\n";
        for (SceneObject* ch : o->Children()) {
            walk(ch);
        }
    };
    for (SceneObject* r : rt.Roots()) {
        // The survivor belongs to no scene file, so it is skipped by name.
        if (r->Name() != "Keeper") {
            walk(r);
        }
    }
    return out;
}

} // namespace

// A scene change built a piece at a time at the ends of frames: meanwhile the current scene runs
// on and nothing of the new one is seen or created; then the old scene goes and the new one
// comes in one frame, with the same objects, fields and creation and start order as a build at
// once. A file that turns out broken in its last piece leaves the current scene as at once.
TEST_F(SceneLoaderTest, ASceneBuiltInPiecesOverFramesIsTheSceneBuiltAtOnce) {
    Write("prefabs/Kid.json", R"({"name": "Kid", "children": [{"name": "Toy"}],
        "components": [{"type": "Probe", "tag": "kid", "target": "Toy"}]})");
    Write("scenes/Old.json", R"({"objects": [{"name": "OldRoot",
        "components": [{"type": "Witness", "tag": "old"}]}]})");
    // Chosen so that references cross the pieces: A points forward to B and into the inactive C,
    // and D points back into the prefab instance B. Building root by root must not resolve or
    // create anything too early.
    const std::string roots = R"(
        {"name": "A", "components": [{"type": "Probe", "tag": "a", "target": "C/Deep",
            "peer": "B"}]},
        {"prefab": "Kid", "name": "B", "overrides": {"": {"components": {"Probe": {"tag": "b"}}}},
         "children": [{"name": "Extra", "components": [{"type": "Witness", "tag": "extra"}]}]},
        {"name": "C", "active": false, "children": [{"name": "Deep",
            "components": [{"type": "Probe", "tag": "deep"}]}]},
        {"name": "D", "components": [{"type": "Witness", "tag": "d"},
            {"type": "Probe", "tag": "d2", "items": ["A", "B/Toy"]}]})";
    Write("scenes/Next.json", R"({"objects": [)" + roots + "]}");
    // The same roots with a faulty one added at the end, so a build in pieces has got through all
    // the good ones before it meets the fault.
    Write("scenes/Broken.json", R"({"objects": [)" + roots +
                                    R"(, {"name": "E", "components": [{"type": "Probe",
            "target": "Nowhere"}]}]})");
    std::string many;
    // Twice as many roots as the permitted number of frames, so one root a frame would overrun the
    // bound.
    for (int i = 0; i < 2 * Runtime::kMaxSceneBuildFrames; ++i) {
        many += std::string(i ? "," : "") + R"({"name": "R)" + std::to_string(i) + R"("})";
    }
    Write("scenes/Many.json", R"({"objects": [)" + many + "]}");

    // What one scene change produced, kept so that the build at once and the build in pieces can
    // be compared afterwards.
    struct Result {
        int frames = 0;
        std::vector<std::string> events, failureLog;
        std::string dump;
    };
    // From the scene whose root `oldRoot` is to the one whose root `newRoot` is.
    auto change = [](TestWorld& w, const std::string& scene, int pieces, Result& r,
                     const char* oldRoot, const char* newRoot) {
        // 0 builds the whole scene in one go, 1 asks for one piece a frame.
        w.rt().sceneBuildPiecesPerFrame = pieces;
        gEvents.clear();
        Witness::frames = 0;
        // Taken before the request. While the old scene is current, the count must stay the same,
        // so the pieces already built may not show up in it.
        const size_t objects = w.rt().ObjectCount();
        // The loop below stops at the first "Scene failed to load" in the log, so a line left from
        // an earlier change would end it before it began.
        w.ClearLog();
        w.rt().LoadScene(scene);
        // Ends when the scene arrives, when it fails, or one frame beyond the bound, so an
        // overlong build gives a wrong count instead of an endless loop.
        while (w.rt().SceneName() != scene && !w.LogContains("Scene failed to load") &&
               r.frames <= Runtime::kMaxSceneBuildFrames) {
            w.RunFrames(1);
            ++r.frames;
            EXPECT_EQ(Witness::frames, r.frames) << "the survivor missed a frame";
            // Applies as long as the old scene is current, which for the broken file includes the
            // frame that fails: the old root is found, no behaviour of either scene has logged
            // anything, and the object count is unchanged.
            if (w.rt().SceneName() != scene) {
                EXPECT_NE(w.rt().Find(oldRoot), nullptr);
                EXPECT_EQ(w.rt().Find(newRoot), nullptr) << "a piece of the new scene is seen";
                EXPECT_TRUE(gEvents.empty()) << "something of the new scene ran";
                EXPECT_EQ(w.rt().ObjectCount(), objects);
            }
        }
        // One more frame lets the starts of the new scene take place, so the events hold creations
        // and starts.
        w.RunFrames(1);
        r.events = gEvents;
        r.dump = Dump(w.rt());
        for (const std::string& line : w.LogLines()) {
            if (line.find("Broken") != std::string::npos) {
                r.failureLog.push_back(line);
            }
        }
    };

    // Both arrays are indexed by the number of pieces: 0 for the build at once, 1 for the build in
    // pieces.
    Result at[2], broken[2];
    for (int pieces : {0, 1}) {
        SCOPED_TRACE(pieces ? "a piece a frame" : "at once");
        TestWorld w;
        InstallSceneFiles(w.rt());
        ASSERT_TRUE(w.rt().LoadSceneNow("Old"));
        // Lives through the scene changes and counts frames, which shows that the game keeps
        // running while the next scene is being built.
        SceneObject* keeper = w.rt().CreateObject("Keeper");
        keeper->AddComponent<Witness>()->tag = "keeper";
        w.rt().MarkSurvivesLoads(keeper);
        // Gets the starts of the old scene and the keeper over with, so they do not appear among
        // the events of the first change.
        w.RunFrames(1);

        change(w, "Broken", pieces, broken[pieces], "OldRoot", "Toy");
        EXPECT_EQ(w.rt().SceneName(), "Old");
        EXPECT_TRUE(broken[pieces].events.empty());
        EXPECT_NE(w.rt().Find("OldRoot"), nullptr);

        change(w, "Next", pieces, at[pieces], "OldRoot", "Toy");
        EXPECT_EQ(w.rt().SceneName(), "Next");
        EXPECT_NE(w.rt().Find("Keeper"), nullptr);
        EXPECT_EQ(w.rt().Find("OldRoot"), nullptr);

        // However many pieces, the build ends within its bound of frames.
        Result big;
        change(w, "Many", pieces, big, "A", "R0");
        EXPECT_EQ(w.rt().SceneName(), "Many");
        // With one piece a frame asked for, the roots still arrive in exactly the permitted number
        // of frames, so more than one must be built in some of them.
        EXPECT_EQ(big.frames, pieces ? Runtime::kMaxSceneBuildFrames : 1);
    }
    EXPECT_EQ(at[0].frames, 1);
    // Guards the comparison itself: if the second build also took a single frame, equal results
    // would prove nothing about pieces.
    EXPECT_GT(at[1].frames, 10) << "built at once";
    EXPECT_EQ(at[1].events, at[0].events);
    // The old scene is destroyed before anything new is created, and all creations precede the
    // first start. There is no entry for "deep", because its parent C is inactive.
    EXPECT_EQ(at[0].events,
              (std::vector<std::string>{"destroy:old", "create:a", "create:b", "create:extra",
                                        "create:d", "create:d2", "start:a", "start:b",
                                        "start:extra", "start:d", "start:d2"}));
    EXPECT_EQ(at[1].dump, at[0].dump);
    // The overridden tag is b, and the target from the prefab file leads to B's own Toy and was
    // already set at creation.
    EXPECT_NE(at[0].dump.find("B: Probe tag=b target=B/Toy peer=- atCreate=B/Toy"),
              std::string::npos)
        << at[0].dump;
    EXPECT_EQ(broken[1].failureLog, broken[0].failureLog);
    // The fault gets a line of its own and is then repeated in brackets in the line about the
    // failed scene. Both ways of building must log the same text.
    EXPECT_EQ(
        broken[0].failureLog,
        (std::vector<std::string>{
            R"(scenes/Broken.json: E: Probe.target: no object at "Nowhere")",
            R"(Scene failed to load: Broken (scenes/Broken.json: E: Probe.target: no object at "Nowhere"))"}));
}

TEST_F(SceneLoaderTest, InstantiatePrefabAtRunTime) {
    // The prefab lies in a subfolder, so its name is the path below "prefabs" without the ending.
    Write("prefabs/Bubbles/Bubble.json", R"({"name": "Bubble", "children": [{"name": "Shine"}],
        "components": [{"type": "Probe", "tag": "bubble", "target": "Shine"}]})");
    ASSERT_TRUE(Load(R"({"objects": [{"name": "Holder",
        "components": [{"type": "Probe", "tag": "holder", "spawn": "Bubbles/Bubble"}]}]})"))
        << Errors();
    Runtime& rt = world_.rt();
    SceneObject* holder = rt.Find("Holder");
    // Drops what loading the holder logged, leaving only what the new instance does.
    gEvents.clear();
    SceneObject* b = holder->GetComponent<Probe>()->spawn.Instantiate(holder);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->Parent(), holder);
    // The recorded path begins with Holder, so the instance was already attached to its parent and
    // its reference resolved when OnCreate ran.
    EXPECT_EQ(b->GetComponent<Probe>()->targetAtCreate, "Holder/Bubble/Shine");
    // Creation happens within the call, while the start waits for the next frame.
    EXPECT_EQ(gEvents, (std::vector<std::string>{"create:bubble"}));
    world_.RunFrames(1);
    EXPECT_EQ(gEvents.back(), "start:bubble");

    // A missing prefab at run time gives a null result and a log line, and the holder keeps just
    // the one child.
    EXPECT_EQ(InstantiatePrefab("Bubbles/Missing", holder), nullptr);
    EXPECT_TRUE(world_.LogContains(R"(prefab: no prefab "Bubbles/Missing")"));
    EXPECT_EQ(holder->ChildCount(), 1u);
}

TEST_F(SceneLoaderTest, ValidateAllAssetsReportsEveryFaultWithoutRunningBehaviours) {
    Write("sprites/baby/Head.svg", R"(<svg viewBox="0 0 10 20"></svg>)");
    // Home uses Tool2Interact, so the validation has to read this file before it checks the
    // scenes. The names are numbered from 1 in the order given.
    Write("layers.json", R"({"layers": ["Tool1Interact", "Tool2Interact"]})");
    Write("scenes/Home.json", R"({"objects": [{"name": "Canvas", "layer": "Tool2Interact",
        "components": [{"type": "Probe", "tag": "home"}, {"type": "Caller",
            "sprite": "baby/Head", "frames": "baby", "onTap": {"target": "Canvas", "method": "Ping"}}],
        "children": [{"prefab": "Baby"}]}]})");
    Write("scenes/Minigame 1.json", R"({"objects": [{"name": "X",
        "components": [{"type": "Caller", "sprite": "baby/Missing"}]}]})");
    Write("scenes/Stray.json", R"({"objects": []})");
    Write("prefabs/Baby.json", R"({"name": "Baby", "components": [{"type": "Probe",
        "tag": "baby", "target": "Body"}], "children": [{"name": "Body"}]})");
    Write("prefabs/UI/Popup.json", R"({"name": "Popup", "components": [{"type": "Nope"}]})");

    // Remembered because checking scenes must not leave a different runtime as the current one.
    Runtime* before = Runtime::Current();
    std::vector<std::string> errors;
    // The list names the scenes the game has. Stray.json is well formed but not in the list, and
    // that alone is reported as a fault.
    EXPECT_FALSE(ValidateAllAssets(errors, {"Home", "Minigame 1"}));
    EXPECT_EQ(Runtime::Current(), before);
    EXPECT_TRUE(gEvents.empty()) << "validation ran a behaviour";
    std::string all;
    for (auto& e : errors) {
        all += e + "\n";
    }
    // One line each for Minigame 1, Stray and Popup, with scenes ahead of prefabs. Home has a
    // sprite, a sprite folder, a layer, a binding and a prefab in use and must add nothing. The
    // check is fatal because the elements are read next.
    ASSERT_EQ(errors.size(), 3u) << all;
    // Searching backwards from position 0 can only match at the start, so this tests for a prefix;
    // what follows it is a file path that differs from run to run.
    EXPECT_EQ(errors[0].rfind("scenes/Minigame 1.json: X: Caller.sprite: cannot open ", 0), 0u)
        << all;
    EXPECT_EQ(errors[1], R"(scenes/Stray.json: "Stray" is not one of the game's scenes)");
    EXPECT_EQ(
        errors[2],
        R"(prefabs/UI/Popup.json: Popup: components[0]: type: unknown component type "Nope")");
    EXPECT_EQ(LayerMask::NameToLayer("Tool1Interact"), 1);
    EXPECT_EQ(LayerMask::NameToLayer("Tool2Interact"), 2);

    // With the three faulty files gone, only good ones remain and the same folder must pass.
    fs::remove(root_ / "scenes/Minigame 1.json");
    fs::remove(root_ / "scenes/Stray.json");
    fs::remove(root_ / "prefabs/UI/Popup.json");
    errors.clear();
    EXPECT_TRUE(ValidateAllAssets(errors)) << errors.front();
}

} // namespace
