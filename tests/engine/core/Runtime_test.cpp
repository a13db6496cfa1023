/*
 * Drives a Runtime frame by frame through TestWorld and checks what behaviours, sequences, delayed
 * calls, objects and scenes do and when. Small behaviours write down what happens to them, in a
 * shared trace, in counters or in lists with times, and the tests compare these records with the
 * expected order or number. Sequences are coroutines owned by a behaviour: a call runs the body up
 * to its first wait, and later frames resume it. Destroyed objects vanish from lookups at once but
 * are freed later, so many tests run a frame before they count what is left.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using testing_support::TestWorld;

namespace {

// Shared by all Tracers and kept between tests. A test that reads it clears it first, or it would
// see entries from the test before.
std::vector<std::string> gTrace;

class Tracer : public Behaviour {
public:
    std::string tag = "t";
    int count = 0;
    Ref<SceneObject> target;
    Ref<Tracer> peer;

    // The names given here are the ones that string calls such as SendNamed("Add") and
    // StartSequence("Wait") use. count has no entry, so it is reached only through the pointer.
    static void Describe(TypeInfo<Tracer>& t) {
        t.Field("tag", &Tracer::tag);
        t.Field("target", &Tracer::target);
        t.Field("peer", &Tracer::peer);
        t.Method("Bump", &Tracer::Bump);
        t.Method("Add", &Tracer::Add);
        t.Method("Named", &Tracer::Named);
        t.Method("Wait", &Tracer::Wait);
    }
    void OnCreate() override { gTrace.push_back(tag + ":create"); }
    void OnStart() override { gTrace.push_back(tag + ":start"); }
    void OnFrame() override { gTrace.push_back(tag + ":frame"); }
    void OnAfterFrame() override { gTrace.push_back(tag + ":after"); }
    void OnFixedStep() override { gTrace.push_back(tag + ":fixed"); }
    void OnDestroy() override { gTrace.push_back(tag + ":destroy"); }
    void Bump() { ++count; }
    void Add(int n) { count += n; }
    void Named(std::string s) { gTrace.push_back(tag + ":named:" + s); }
    // The two marks tell apart a sequence that was started from one that was also resumed: one
    // that is stopped during the wait leaves wait-begin without wait-end.
    Sequence Wait(float s) {
        gTrace.push_back(tag + ":wait-begin");
        co_await Seconds(s);
        gTrace.push_back(tag + ":wait-end");
    }
};
TEST_COMPONENT(Tracer)

class Quiet : public Behaviour {
public:
    int hits = 0;
    // Negative means not resumed yet. World time does not go below 0, so a test can put -1 back
    // and wait for the next result.
    double resumedAt = -1;
    std::vector<double> ticks;
    static void Describe(TypeInfo<Quiet>& t) { t.Method("Hit", &Quiet::Hit); }
    void Hit() { ++hits; }
    Sequence WaitSeconds(float s) {
        co_await Seconds(s);
        resumedAt = World().Time();
    }
    // Has no end of its own. It runs until it is stopped or its owner goes, and each pass adds the
    // time at which it was resumed.
    Sequence Ticker(float s) {
        for (;;) {
            co_await Seconds(s);
            ticks.push_back(World().Time());
        }
    }
    // Passes through the three kinds of frame wait in the order in which one frame reaches them.
    // Only the pointer is kept across the waits, so the caller's vector must live as long as the
    // sequence can still resume.
    Sequence Steps(std::vector<std::string>* out) {
        out->push_back("begin");
        co_await NextFixedStep();
        out->push_back("fixed");
        co_await EndOfFrame();
        out->push_back("end-of-frame");
        co_await NextFrame();
        out->push_back("next-frame");
    }
};
TEST_COMPONENT(Quiet)

SceneObject* MakeTracer(Runtime& rt, const std::string& tag, SceneObject* parent = nullptr) {
    SceneObject* o = rt.CreateObject(tag, parent);
    // The batch holds back OnCreate until EndBatch. Without it the callback would run inside
    // AddComponent and trace the default tag "t" instead of the one set below.
    rt.BeginBatch();
    auto* t = o->AddComponent<Tracer>();
    t->tag = tag;
    rt.EndBatch();
    return o;
}

} // namespace

TEST(Runtime, FrameOrderAndStartBeforeFirstFrame) {
    TestWorld w;
    gTrace.clear();
    // A fixed step as long as the frame gives exactly one a:fixed per frame, so the whole trace
    // can be compared.
    w.rt().fixedDeltaTime = 1.0f / 60.0f;
    MakeTracer(w.rt(), "a");
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a:create"}));
    w.RunFrames(2);
    // a:start comes once, ahead of the first fixed step, and is not repeated in the second frame.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a:create", "a:start", "a:fixed", "a:frame",
                                                "a:after", "a:fixed", "a:frame", "a:after"}));
}

TEST(Runtime, DisabledBehaviourGetsNoFramesButItsSequencesRunOn) {
    TestWorld w;
    gTrace.clear();
    SceneObject* o = MakeTracer(w.rt(), "a");
    auto* t = o->GetComponent<Tracer>();
    // This frame gets OnStart out of the way while the behaviour is still enabled. The clear
    // further down then drops its trace together with wait-begin, which is written as soon as the
    // sequence starts.
    w.RunFrames(1);
    t->StartSequence("Wait", Arg(0.1f));
    t->SetEnabled(false);
    gTrace.clear();
    w.RunFor(0.2f);
    EXPECT_EQ(gTrace, (std::vector<std::string>{"a:wait-end"}));
}

TEST(Sequences, StartEagerlyAndWaitForScaledSeconds) {
    TestWorld w;
    w.rt().fixedDeltaTime = 1.0f / 60.0f; // one fixed step per frame
    SceneObject* o = w.rt().CreateObject("q");
    auto* q = o->AddComponent<Quiet>();
    std::vector<std::string> steps;
    // The returned Sequence is dropped, yet the body runs on: the runtime keeps it, not the
    // caller.
    q->Steps(&steps);
    EXPECT_EQ(steps, (std::vector<std::string>{"begin"}));
    w.RunFrames(1);
    // One frame passes two waits, because the fixed step comes before the end of the same frame.
    // NextFrame, asked for at the end of this frame, has to wait for the following one.
    EXPECT_EQ(steps, (std::vector<std::string>{"begin", "fixed", "end-of-frame"}));
    w.RunFrames(1);
    EXPECT_EQ(steps.back(), "next-frame");

    // A 0.5 s wait resumes at the first frame at or after 0.5 s.
    w.backend().frameTime = 0.3f;
    double start = w.rt().Time();
    q->WaitSeconds(0.5f);
    // Time is now 0.3 s past the start, short of 0.5, so resumedAt is still -1. The second frame
    // brings it to 0.6, and that frame time is what the sequence reads, not the 0.5 at which it
    // was due.
    w.RunFrames(1);
    EXPECT_LT(q->resumedAt, 0);
    w.RunFrames(1);
    EXPECT_NEAR(q->resumedAt - start, 0.6, 1e-6);

    // Time scale 0 freezes seconds waits.
    q->resumedAt = -1;
    q->WaitSeconds(0.1f);
    w.rt().timeScale = 0;
    // Ten frames of 0.3 s would be 3 s at normal scale, far beyond the 0.1 s wait. At scale 0 the
    // clock stands still. One frame at scale 1 is then enough.
    w.RunFrames(10);
    EXPECT_LT(q->resumedAt, 0);
    w.rt().timeScale = 1;
    w.RunFrames(1);
    EXPECT_GT(q->resumedAt, 0);
}

TEST(Sequences, FixedStepWaitResumesAfterTheNextFixedStepOnly) {
    TestWorld w;
    w.rt().fixedDeltaTime = 0.02f;
    w.backend().frameTime = 0.01f; // a fixed step every second frame
    SceneObject* o = w.rt().CreateObject("q");
    auto* q = o->AddComponent<Quiet>();
    w.RunFrames(1); // accumulator at 0.01
    std::vector<std::string> steps;
    q->Steps(&steps);
    w.RunFrames(1); // fixed step now
    // The accumulator goes from 0.01 to 0.02 and a step runs, so "begin", "fixed" and
    // "end-of-frame" are all there after this single frame.
    EXPECT_EQ(steps.size(), 3u);
}

TEST(Sequences, LongFrameKeepsTheTimerPace) {
    TestWorld w;
    SceneObject* o = w.rt().CreateObject("q");
    auto* q = o->AddComponent<Quiet>();
    q->Ticker(0.1f);
    w.backend().frameTime = 0.35f;
    w.RunFrames(1);
    // The ticks are due at 0.1, 0.2 and 0.3, all inside the first 0.35 s. The next frame ends at
    // 0.7 and adds those for 0.4, 0.5, 0.6 and 0.7, which makes 7. Each wait counts from when the
    // last one was due; counting from the frame's time would give one tick per frame.
    ASSERT_EQ(q->ticks.size(), 3u);
    w.RunFrames(1);
    EXPECT_EQ(q->ticks.size(), 7u);
}

TEST(Sequences, StopByNameByDestroyAndAll) {
    TestWorld w;
    gTrace.clear();
    SceneObject* o = MakeTracer(w.rt(), "a");
    auto* t = o->GetComponent<Tracer>();
    t->StartSequence("Wait", Arg(0.1f));
    // The same method runs a second time under another name. The name is a label chosen at the
    // start, so stopping "Wait" leaves this one running, and it writes the single wait-end counted
    // below.
    t->StartSequence("other", t->Wait(0.1f));
    EXPECT_TRUE(t->IsSequenceRunning("Wait"));
    t->StopSequence("Wait");
    EXPECT_FALSE(t->IsSequenceRunning("Wait"));
    w.RunFor(0.2f);
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "a:wait-end"), 1);

    t->StartSequence("Wait", Arg(0.1f));
    t->StopAllSequences();
    // Started without a name, so that only the destruction of its object can end it. The count
    // stays at 1 because neither this sequence nor the one stopped before it gets past its wait.
    t->Wait(0.1f);
    w.rt().Destroy(o);
    w.RunFor(0.2f);
    EXPECT_EQ(std::count(gTrace.begin(), gTrace.end(), "a:wait-end"), 1);
    EXPECT_EQ(w.rt().SequenceCount(), 0u);
}

TEST(DelayedCalls, CancelOneCancelAllAndRepeat) {
    TestWorld w;
    SceneObject* o = w.rt().CreateObject("q");
    auto* q = o->AddComponent<Quiet>();
    q->CallLater("Hit", 0.5f);
    q->CallLater("Hit", 0.5f);
    // Cancels both pending calls of that name. If either were left, IsCallPending would still be
    // true after the 0.25 s below.
    q->CancelCalls("Hit");
    q->CallLater("Hit", 0.2f);
    EXPECT_TRUE(q->IsCallPending("Hit"));
    w.RunFor(0.25f);
    EXPECT_EQ(q->hits, 1);
    EXPECT_FALSE(q->IsCallPending());

    q->hits = 0;
    q->CallRepeating("Hit", 0.1f, 0.1f);
    w.backend().frameTime = 0.25f; // a long frame fires every call it crosses
    w.RunFrames(2);
    // Two frames of 0.25 s cover 0.5 s: the calls for 0.1 and 0.2 fire in the first, those for
    // 0.3, 0.4 and 0.5 in the second.
    EXPECT_EQ(q->hits, 5);
    q->CancelCalls();
    w.RunFrames(4);
    EXPECT_EQ(q->hits, 5);

    q->CallLater("Missing", 0.1f);
    // No frame has run since the call, so an unknown name is reported when the call is scheduled
    // and not when it falls due.
    EXPECT_TRUE(w.LogContains("\"Missing\""));
}

TEST(Messages, ReachEveryBehaviourAndReportMissingRequiredReceivers) {
    TestWorld w;
    SceneObject* o = MakeTracer(w.rt(), "a");
    o->AddComponent<Quiet>();
    auto* t2 = o->AddComponent<Tracer>();
    // Both Tracers get the message. Quiet has no Add and is passed over without a report, since
    // one receiver is enough for the result to be true.
    EXPECT_TRUE(w.rt().SendNamed(o, "Add", Arg(3)));
    EXPECT_EQ(o->GetComponent<Tracer>()->count, 3);
    EXPECT_EQ(t2->count, 3);
    // Nobody has this method. An optional message only returns false; a required one also writes
    // one log line that names it.
    EXPECT_FALSE(w.rt().SendNamed(o, "Nothing", {}, Receiver::Optional));
    EXPECT_TRUE(w.LogLines().empty());
    EXPECT_FALSE(w.rt().SendNamed(o, "Nothing", {}, Receiver::Required));
    ASSERT_EQ(w.LogLines().size(), 1u);
    EXPECT_NE(w.LogLines()[0].find("Nothing"), std::string::npos);
    EXPECT_NE(w.LogLines()[0].find("a"), std::string::npos);
}

TEST(Objects, RefsReadEmptyAfterDestroyAndHierarchyFinds) {
    TestWorld w;
    gTrace.clear();
    SceneObject* root = MakeTracer(w.rt(), "Root");
    SceneObject* eye = w.rt().CreateObject("EyeLeft", root);
    SceneObject* inner = w.rt().CreateObject("Eye_Left", eye);
    SceneObject* white = w.rt().CreateObject("EyeWhite", inner);
    // Makes everything from eye down inactive. The finds that follow must still succeed, whether
    // they use a path below an object, a path from the root or a bare name at any depth.
    eye->SetActive(false);
    EXPECT_EQ(root->Find("EyeLeft/Eye_Left/EyeWhite"), white);
    EXPECT_EQ(w.rt().Find("Root/EyeLeft/Eye_Left"), inner);
    EXPECT_EQ(w.rt().Find("EyeWhite"), white);
    EXPECT_FALSE(white->ActiveInHierarchy());

    Ref<SceneObject> ref(white);
    Ref<Tracer> tref(root->GetComponent<Tracer>());
    w.rt().Destroy(root);
    // Checked before a frame runs: the objects are still counted by the runtime, but references to
    // the root's component and to a deep child already read as empty.
    EXPECT_FALSE(ref);
    EXPECT_FALSE(tref);
    w.RunFrames(1);
    EXPECT_EQ(w.rt().ObjectCount(), 0u);
    EXPECT_EQ(gTrace.back(), "Root:destroy");

    SceneObject* later = w.rt().CreateObject("later");
    w.rt().Destroy(later, 0.5f);
    w.RunFor(0.4f);
    EXPECT_EQ(w.rt().ObjectCount(), 1u);
    w.RunFor(0.2f);
    EXPECT_EQ(w.rt().ObjectCount(), 0u);
}

TEST(Objects, TransformsThroughParentsAndReparenting) {
    TestWorld w;
    SceneObject* p = w.rt().CreateObject("p");
    p->SetLocalPosition({10, 0, 0});
    p->SetLocalScale({2, 2, 1});
    p->SetLocalRotation(90);
    SceneObject* c = w.rt().CreateObject("c", p);
    c->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then position: (1, 0) becomes (2, 0), a quarter turn makes it (0, 2),
    // and the parent's position moves it to (10, 2).
    Vec3 wp = c->Position();
    EXPECT_NEAR(wp.x, 10, 1e-5);
    EXPECT_NEAR(wp.y, 2, 1e-5);
    SceneObject* other = w.rt().CreateObject("o");
    other->SetLocalPosition({-5, 1, 0});
    // With true the world placement is kept and the local values are worked out anew. Under a
    // parent at (-5, 1) the local position becomes (15, 1), and the local scale becomes 2 because
    // this parent has scale 1.
    c->SetParent(other, true);
    EXPECT_NEAR(c->Position().x, 10, 1e-4);
    EXPECT_NEAR(c->Position().y, 2, 1e-4);
    EXPECT_NEAR(c->LossyScale().x, 2, 1e-4);
    // With false the local values are kept, so x stays 15 and the child moves in the world. Its
    // local scale of 2 under a parent scale of -1 then gives -2.
    c->SetParent(p, false);
    EXPECT_NEAR(c->LocalPosition().x, 15, 1e-4);
    p->SetLocalScale({-1, 1, 1});
    p->SetLocalRotation(0);
    EXPECT_NEAR(c->LossyScale().x, -2, 1e-4);
}

TEST(Objects, TemplateCopyPointsInsideTheCopy) {
    TestWorld w;
    gTrace.clear();
    SceneObject* outside = w.rt().CreateObject("outside");
    SceneObject* tmpl = MakeTracer(w.rt(), "tmpl");
    SceneObject* child = MakeTracer(w.rt(), "child", tmpl);
    auto* t = tmpl->GetComponent<Tracer>();
    // Two references point into the template's own tree and one, on the child, points out of it.
    // The copy must redirect the first two to its own child and leave the third as it is.
    t->target = Ref<SceneObject>(child);
    t->peer = Ref<Tracer>(child->GetComponent<Tracer>());
    child->GetComponent<Tracer>()->target = Ref<SceneObject>(outside);
    tmpl->SetActive(false);
    gTrace.clear();

    SceneObject* copy = w.rt().Instantiate(tmpl);
    EXPECT_TRUE(gTrace.empty()); // inactive like the template
    copy->SetActive(true);
    auto* ct = copy->GetComponent<Tracer>();
    ASSERT_TRUE(ct);
    EXPECT_EQ(ct->tag, "tmpl");
    SceneObject* cchild = copy->Find("child");
    ASSERT_TRUE(cchild);
    EXPECT_NE(cchild, child);
    EXPECT_EQ(ct->target.Get(), cchild);
    EXPECT_EQ(ct->peer.Get(), cchild->GetComponent<Tracer>());
    EXPECT_EQ(cchild->GetComponent<Tracer>()->target.Get(), outside);
    // OnCreate was held back while the copy was inactive. Activation runs it for the parent first
    // and then for the child, with the copied tags already in place.
    EXPECT_EQ(gTrace, (std::vector<std::string>{"tmpl:create", "child:create"}));
}

TEST(Scenes, LoadReplacesTheSceneKeepsSurvivorsAndNotifies) {
    TestWorld w;
    gTrace.clear();
    w.rt().RegisterScene("One", [](Runtime& rt, const std::string&) {
        MakeTracer(rt, "one");
        return true;
    });
    w.rt().RegisterScene("Two", [](Runtime& rt, const std::string&) {
        MakeTracer(rt, "two");
        return true;
    });
    std::vector<std::string> loaded;
    w.rt().AddSceneLoadedListener(nullptr, [&](const std::string& n) { loaded.push_back(n); });
    ASSERT_TRUE(w.rt().LoadSceneNow("One"));
    SceneObject* keep = MakeTracer(w.rt(), "keep");
    w.rt().MarkSurvivesLoads(keep);
    w.RunFrames(1);
    w.rt().LoadScene("Two");
    // LoadScene only makes a request, so the old scene is still current here and is replaced
    // during the next frame. LoadSceneNow above took effect before it returned.
    EXPECT_EQ(w.rt().SceneName(), "One");
    w.RunFrames(1);
    EXPECT_EQ(w.rt().SceneName(), "Two");
    EXPECT_TRUE(w.rt().Find("keep"));
    EXPECT_FALSE(w.rt().Find("one"));
    EXPECT_TRUE(w.rt().Find("two"));
    EXPECT_EQ(loaded, (std::vector<std::string>{"One", "Two"}));
    EXPECT_TRUE(w.LogContains("Scene loaded: Two"));
    EXPECT_NE(std::find(gTrace.begin(), gTrace.end(), "one:destroy"), gTrace.end());

    auto op = w.rt().LoadSceneAsync("One");
    w.RunFrames(1);
    // The load is spread over frames: after one there is progress but no result, and after at most
    // three more it is done.
    EXPECT_FALSE(op->isDone);
    EXPECT_GT(op->progress, 0);
    w.RunFrames(3);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(w.rt().SceneName(), "One");
}

namespace {

// Not a behaviour: a coroutine of its own would have no object whose destruction ends it.
struct Helper {};

// Loads a scene now from inside a callback: the frame's loop would go on over freed behaviours.
class EagerLoader : public Behaviour {
public:
    std::string scene;
    bool onFocus = false;
    bool* loaded = nullptr;
    static void Describe(TypeInfo<EagerLoader>&) {}
    void OnFrame() override {
        // The name is emptied while the argument is built, so the load is asked for once although
        // this runs every frame. The loaded pointer must be set before scene is, since it is
        // written without a check.
        if (!onFocus && !scene.empty()) {
            *loaded = World().LoadSceneNow(std::exchange(scene, ""));
        }
    }
    void OnFocus(bool) override {
        if (onFocus && !scene.empty()) {
            *loaded = World().LoadSceneNow(std::exchange(scene, ""));
        }
    }
};
TEST_COMPONENT(EagerLoader)

} // namespace

TEST(Sequences, OnlyABehaviourCanOwnOne) {
    // The promise is made only from the behaviour whose member the coroutine is (or that a
    // static helper takes first): a free function, a lambda or a helper object's method does
    // not compile.
    using Promise = Sequence::promise_type;
    // C++ offers a promise's constructor the coroutine's parameters, with the object of a member
    // function first, and falls back on a default constructor if none fits. A default constructor
    // would therefore let any function be a sequence. The behaviour has to come first: with
    // Helper& ahead of it, Quiet& does not help.
    EXPECT_FALSE(std::is_default_constructible_v<Promise>);
    EXPECT_FALSE((std::is_constructible_v<Promise, int>));
    EXPECT_FALSE((std::is_constructible_v<Promise, Helper&, Quiet&>));
    EXPECT_TRUE((std::is_constructible_v<Promise, Quiet&, float>));

    // Named on another behaviour, a sequence stays its owner's, and the mix-up is reported.
    TestWorld w;
    auto* a = w.rt().CreateObject("a")->AddComponent<Quiet>();
    auto* b = w.rt().CreateObject("b")->AddComponent<Quiet>();
    // The sequence has already begun on b when a receives it. It is filed under b with the name
    // given here, so a does not know "wait" and b does.
    a->StartSequence("wait", b->WaitSeconds(1));
    EXPECT_TRUE(w.LogContains("belongs to b"));
    EXPECT_FALSE(a->IsSequenceRunning("wait"));
    EXPECT_TRUE(b->IsSequenceRunning("wait"));
}

// A sequence belongs to its owner's runtime, and runtimes may end in any order.
TEST(Runtime, RuntimesEndInAnyOrder) {
    TestWorld w;
    Runtime* first = &w.rt();
    auto second = std::make_unique<Runtime>();
    auto third = std::make_unique<Runtime>();
    EXPECT_EQ(Runtime::Current(), third.get());

    // Made while the third is current, the sequence still runs in its owner's runtime.
    auto* q = w.rt().CreateObject("q")->AddComponent<Quiet>();
    q->WaitSeconds(0.1f);
    EXPECT_EQ(w.rt().SequenceCount(), 1u);
    EXPECT_EQ(third->SequenceCount(), 0u);

    second.reset();
    // Ending a runtime that is not current changes nothing. When the third ends, the current one
    // must fall back to the first and not to the second, which is gone by then.
    EXPECT_EQ(Runtime::Current(), third.get()) << "the one made last is still current";
    third.reset();
    EXPECT_EQ(Runtime::Current(), first);
    w.RunFor(0.2f);
    EXPECT_NEAR(q->resumedAt, 0.1, 0.02);
}

// LoadSceneNow from a frame's callbacks or a focus change would free the behaviours the loop
// still walks; it is deferred to the end of the frame with one line.
TEST(Scenes, LoadSceneNowInsideCallbacksWaitsForTheEndOfTheFrame) {
    for (bool onFocus : {false, true}) {
        SCOPED_TRACE(onFocus ? "OnFocus" : "OnFrame");
        TestWorld w;
        gTrace.clear();
        // Starts as true so that the false checked below can only come from LoadSceneNow, which
        // returns false when it puts the load off.
        bool loaded = true;
        w.rt().RegisterScene("One", [onFocus, &loaded](Runtime& rt, const std::string&) {
            SceneObject* o = rt.CreateObject("loader");
            auto* l = o->AddComponent<EagerLoader>();
            l->scene = "Two";
            l->onFocus = onFocus;
            l->loaded = &loaded;
            MakeTracer(rt, "after"); // walked after the loader in the same loop
            return true;
        });
        w.rt().RegisterScene("Two", [](Runtime& rt, const std::string&) {
            MakeTracer(rt, "two");
            return true;
        });
        ASSERT_TRUE(w.rt().LoadSceneNow("One"));
        // In the OnFrame case this frame both asks for the load and carries it out at its end. In
        // the OnFocus case it is an ordinary frame, and the request comes with SetFocus.
        w.RunFrames(1);
        if (onFocus) {
            w.rt().SetFocus(false);
            EXPECT_EQ(w.rt().SceneName(), "One") << "not while the focus change runs";
            w.RunFrames(1);
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(w.LogCount("LoadSceneNow(\"Two\") called from a callback"), 1);
        // The tracer behind the loader still got its OnFrame, so the loop was walked over live
        // objects before the scene was replaced.
        EXPECT_NE(std::find(gTrace.begin(), gTrace.end(), "after:frame"), gTrace.end());
        EXPECT_EQ(w.rt().SceneName(), "Two");
        EXPECT_TRUE(w.rt().Find("two"));
        EXPECT_FALSE(w.rt().Find("after"));
    }
}

// From the moment it is destroyed an object is gone for every lookup: Find, Children, Child,
// ChildCount and sibling indices agree. Whatever is made or moved under it goes with it.
TEST(Objects, ADestroyedObjectIsGoneForEveryLookupAtOnce) {
    TestWorld w;
    SceneObject* parent = w.rt().CreateObject("parent");
    std::vector<SceneObject*> kids;
    for (const char* name : {"a", "b", "c", "d"}) {
        kids.push_back(w.rt().CreateObject(name, parent));
    }
    w.rt().Destroy(kids[1]);
    EXPECT_EQ(parent->Children(), (std::vector<SceneObject*>{kids[0], kids[2], kids[3]}));
    EXPECT_EQ(parent->ChildCount(), 3u);
    EXPECT_EQ(parent->Child(1), kids[2]);
    // "c" was at index 2 and moves up to 1 as soon as "b" is destroyed, before any frame has run.
    EXPECT_EQ(kids[2]->SiblingIndex(), 1);
    EXPECT_EQ(parent->Find("b"), nullptr);
    EXPECT_EQ(w.rt().Find("parent/b"), nullptr);

    // A loop over Children() may destroy what it meets.
    for (SceneObject* ch : parent->Children()) {
        w.rt().Destroy(ch);
    }
    EXPECT_EQ(parent->ChildCount(), 0u);

    // Made or moved under a destroyed object: destroyed with it, freed at the flush.
    SceneObject* gone = w.rt().CreateObject("gone");
    w.rt().Destroy(gone);
    SceneObject* made = w.rt().CreateObject("made", gone);
    made->AddComponent<Quiet>()->WaitSeconds(0.1f);
    SceneObject* moved = w.rt().CreateObject("moved");
    auto* movedQuiet = moved->AddComponent<Quiet>();
    movedQuiet->WaitSeconds(0.1f);
    // This sequence was running when its object moved, so it is stopped without a report. The one
    // on "made" was refused at its start, which accounts for the single log line.
    moved->SetParent(gone);
    EXPECT_TRUE(made->IsDestroyed());
    EXPECT_TRUE(moved->IsDestroyed());
    EXPECT_EQ(w.LogCount("Sequence not started on gone/made"), 1) << "it would outlive its object";
    EXPECT_EQ(w.rt().Find("moved"), nullptr);
    w.RunFor(0.2f);
    EXPECT_EQ(w.rt().ObjectCount(), 1u) << "only the parent is left";
    EXPECT_EQ(w.rt().SequenceCount(), 0u);
}

namespace {

// Sequences that wait for sequences, and the same steps written as one body.
class Chain : public Behaviour {
public:
    std::vector<std::string> marks;
    static void Describe(TypeInfo<Chain>&) {}
    // Adds the time in whole milliseconds, so that two runs compare equal as text despite small
    // float differences.
    void Mark(const std::string& what) {
        marks.push_back(what + "@" + std::to_string(std::lround(World().Time() * 1000)));
    }
    Sequence Inner(float s) {
        Mark("inner-begin");
        co_await Seconds(s);
        Mark("inner-end");
    }
    Sequence OneBody() {
        Mark("inner-begin");
        co_await Seconds(0.1f);
        Mark("inner-end");
        co_await Seconds(0.2f);
        Mark("after");
    }
    Sequence Outer() {
        co_await Inner(0.1f);
        co_await Seconds(0.2f);
        Mark("after");
    }
    Sequence Instant() {
        Mark("instant");
        co_return;
    }
    // Instant never suspends, so "after" is marked within the first call. Only then does this
    // sequence wait for a frame.
    Sequence OuterOfInstant() {
        co_await Instant();
        Mark("after");
        co_await NextFrame();
    }
    // Waits for a sequence of another behaviour.
    Sequence OuterOf(Chain& other) {
        // The reference is used only to make the call and not after the wait, so the other
        // behaviour may be destroyed in the meantime. Ten seconds is longer than the test runs
        // before it cuts in.
        co_await other.Inner(10);
        Mark("after");
    }
};
TEST_COMPONENT(Chain)

} // namespace

// Waiting for a sequence that ends by itself goes on in the same step, so the timing is that of
// one body with the awaited steps written in its place, on long frames too.
TEST(Sequences, AwaitingOneKeepsTheTimingOfOneBody) {
    for (float frame : {1.0f / 60, 0.25f}) {
        SCOPED_TRACE(frame);
        std::vector<std::string> runs[2];
        // Run 0 is the single body and run 1 the awaiting pair. With 0.25 s frames the first wait
        // is due at 0.1 and marked 250, the second is due at 0.3 and marked 500, in both runs.
        for (int awaited = 0; awaited < 2; ++awaited) {
            TestWorld w;
            w.backend().frameTime = frame;
            auto* c = w.rt().CreateObject("c")->AddComponent<Chain>();
            c->StartSequence("run", awaited ? c->Outer() : c->OneBody());
            EXPECT_TRUE(c->IsSequenceRunning("run"));
            w.RunFor(1);
            EXPECT_FALSE(c->IsSequenceRunning("run"));
            EXPECT_EQ(w.rt().SequenceCount(), 0u);
            runs[awaited] = c->marks;
        }
        EXPECT_EQ(runs[1], runs[0]);
        // Guards against two empty lists that would compare equal.
        EXPECT_EQ(runs[1].size(), 3u);
    }

    // One that ends within its own call: the awaiting one does not wait at all.
    TestWorld w;
    auto* c = w.rt().CreateObject("c")->AddComponent<Chain>();
    c->OuterOfInstant();
    // No frame has run yet, so both marks carry time 0.
    EXPECT_EQ(c->marks, (std::vector<std::string>{"instant@0", "after@0"}));
}

// The awaited sequence stopped or its object destroyed: the awaiting one goes on at the next
// frame. The awaiting one stopped or its object destroyed: the awaited one stops with it. No
// frame is resumed after it is freed (ASan).
TEST(Sequences, AwaitingEndsWithTheAwaitedOrTheAwaiting) {
    struct Case {
        const char* what;
        bool stopAwaiting; // else the awaited one
        bool byDestroy;    // else by StopAllSequences
    };
    const Case cases[] = {{"awaited stopped", false, false},
                          {"awaited object destroyed", false, true},
                          {"awaiting stopped", true, false},
                          {"awaiting object destroyed", true, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        TestWorld w;
        auto* a = w.rt().CreateObject("a")->AddComponent<Chain>();
        auto* b = w.rt().CreateObject("b")->AddComponent<Chain>();
        a->OuterOf(*b);
        w.RunFor(0.5f);
        Chain* target = k.stopAwaiting ? a : b;
        if (k.byDestroy) {
            w.rt().Destroy(target->Object());
        } else {
            target->StopAllSequences();
        }
        // Enough for the destruction to be carried out and for an awaiting sequence to go on at
        // its next frame.
        w.RunFrames(2);
        if (k.stopAwaiting) {
            EXPECT_EQ(w.rt().SequenceCount(), 0u) << "the awaited one stopped with it";
            EXPECT_EQ(b->marks, std::vector<std::string>{"inner-begin@0"});
        } else {
            ASSERT_EQ(a->marks.size(), 1u);
            // Only the start of the text is compared, as the exact time of the resumption is not
            // fixed here.
            EXPECT_EQ(a->marks[0].rfind("after@", 0), 0u) << a->marks[0];
            EXPECT_EQ(w.rt().SequenceCount(), 0u);
        }
        // Runs past the 10 s of the inner wait. A sequence still held somewhere would be resumed
        // in this stretch.
        w.RunFor(11);
        EXPECT_EQ(w.rt().SequenceCount(), 0u);
    }
}
