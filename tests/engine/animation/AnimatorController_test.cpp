/*
 * Checks the JSON form of animation controllers and clips from parsing to playback: what a bad
 * controller reports, how a curve is sampled between its keys, and how clip events and sprite keys
 * act on live scene objects. The parsing and sampling tests feed text straight to FromString. The
 * others share a fixture that points the asset root at a temporary directory, write their files
 * there, and then load them by name through the scene loader, the asset validation or the asset
 * cache. The playback checks advance the world by fixed amounts of time, so the expected state
 * follows from the clip's own times.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/assets/SceneLoader.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "tests/support/TestComponent.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

#include <fstream>

#include <unistd.h>

using namespace engine;
using testing_support::TestWorld;
namespace fs = std::filesystem;

namespace {

// Receiver for the clip event of the popup test. The event holds only a function name, so Describe
// has to register MenuClosed under that same text for the call to find it; the counter tells one
// call from none or several.
class PopupMenu : public Behaviour {
public:
    int closed = 0;
    static void Describe(TypeInfo<PopupMenu>& t) { t.Method("MenuClosed", &PopupMenu::MenuClosed); }
    void MenuClosed() { ++closed; }
};
TEST_COMPONENT(PopupMenu)

TEST(AnimatorControllerLoad, ReportsWhatIsWrongAndWhere) {
    struct Case {
        const char* json;
        const char* says;
    };
    // The second string is a fragment the message must contain, so wording around it may change
    // freely. A clip written inside a state is reported under the controller and state names, here
    // ctl/A, and a missing sprite without its leading sprites/ folder.
    const Case cases[] = {
        {R"({"states": []})", "\"states\""},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "\"defaultState\""},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "state \"A\""},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "Z",
            "hasExitTime": true}]})",
         "(A -> Z)"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "Any State", "to": "A"}]})",
         "needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A",
            "conditions": [{"parameter": "nope"}]}]})",
         "no parameter \"nope\""},
        {R"({"parameters": [{"name": "n", "type": "int"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "n", "mode": "true"}]}]})",
         "condition on \"n\""},
        {R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "f", "mode": "equals"}]}]})",
         "condition on \"f\""},
        {R"({"parameters": [{"name": "b", "type": "colour"}], "states": [{"name": "A"}]})",
         "parameter \"b\""},
        {R"({"parameters": [{"name": "n", "type": "int", "default": 1.5}], "states": [{"name": "A"}]})",
         "\"default\""},
        {R"({"states": [{"name": "A", "speedParameter": "x"}]})", "\"speedParameter\""},
        {R"({"states": [{"name": "A", "clip": "no/such/clip"}]})", "state \"A\""},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "active"}]}}]})",
         "clip \"ctl/A\", curve 0"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"property": "x", "keys": [[0]]}]}}]})",
         "a key is"},
        {R"({"states": [{"name": "A", "clip": {"length": 1, "events": [{"time": 2, "function": "F"}]}}]})",
         "event \"F\""},
        {R"({"states": [{"name": "A", "clip": {"events": [{"time": 0}]}}]})", "event 0"},
        {R"({"states": [{"name": "A", "clip": {"curves": [{"component": "Image", "property": "sprite",
            "keys": [[0, "sprites/none/Missing"]]}]}}]})",
         "sprite \"none/Missing\""},
        {"{not json", "not valid JSON"},
    };
    for (const Case& c : cases) {
        // Fresh for each case, so text left by an earlier failure cannot satisfy the checks below.
        std::string err;
        EXPECT_FALSE(AnimatorController::FromString(c.json, "ctl", err)) << c.json;
        EXPECT_NE(err.find("controller \"ctl\""), std::string::npos) << err;
        EXPECT_NE(err.find(c.says), std::string::npos)
            << "error: " << err << "\nwanted: " << c.says;
    }
}

TEST(AnimationCurveSample, HoldsEndsAndInterpolatesSegments) {
    std::string err;
    // The keys are out of time order on purpose: sampling must behave as if they were sorted. A
    // key's mode governs the segment that starts at it, so from 2 to 3 the value stays 20 and
    // becomes 30 only at 3, while 0.5 lies halfway between 0 and 10 and gives 5. Before the first
    // key and after the last, the end values hold.
    auto clip = AnimationClip::FromString(R"({"curves": [{"property": "localPosition.x",
        "keys": [[1, 10], [0, 0], [2, 20, "constant"], [3, 30]]}]})",
                                          "c", err);
    ASSERT_TRUE(clip) << err;
    EXPECT_FLOAT_EQ(clip->length, 3) << "the last key sets a missing length";
    const AnimationCurve& curve = clip->curves[0].curve;
    struct Case {
        float t, v;
    };
    for (Case c : {Case{-1, 0}, Case{0.5f, 5}, Case{1, 10}, Case{1.5f, 15}, Case{2.5f, 20},
                   Case{3, 30}, Case{9, 30}}) {
        EXPECT_FLOAT_EQ(curve.Sample(c.t), c.v) << "at " << c.t;
    }
}

// Files below a temporary asset root: controllers and clips by name, scenes from text.
class AnimationFiles : public ::testing::Test {
protected:
    TestWorld w;
    fs::path root_;
    fs::path previousRoot_;

    void SetUp() override {
        static int counter = 0;
        // The process id keeps test processes running side by side apart, and the counter
        // separates the tests within one process.
        root_ = fs::temp_directory_path() /
                ("babycare-anim-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
        fs::create_directories(root_ / "animations");
        fs::create_directories(root_ / "sprites" / "anim");
        // The asset root is shared by the whole process, so the old one is kept before it is
        // replaced and put back in TearDown; otherwise later tests would look for assets in a
        // deleted directory.
        previousRoot_ = AssetRoot();
        SetAssetRoot(root_);
    }
    void TearDown() override {
        SetAssetRoot(previousRoot_);
        // With an error code, a failed removal does not throw, so leftover files cannot fail a
        // test.
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    void Write(const std::string& relative, const std::string& text) {
        fs::create_directories((root_ / relative).parent_path());
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before the caller loads it.
        std::ofstream(root_ / relative) << text;
    }
};

TEST_F(AnimationFiles, SceneLoadChecksThatClipEventsHaveReceivers) {
    Write("animations/popup/Close.clip.json",
          R"({"length": 0.5, "events": [{"time": 0.5, "function": "MenuClosed"}]})");
    Write("animations/popup/Popup.controller.json",
          R"({"parameters": [{"name": "tClose", "type": "trigger"}],
              "states": [{"name": "Open"}, {"name": "Close", "clip": "popup/Close"}],
              "transitions": [{"from": "Any State", "to": "Close",
                               "conditions": [{"parameter": "tClose"}]}]})");
    std::vector<std::string> errors;
    const char* missing = R"({"objects": [{"name": "Canvas", "children": [{"name": "Popup",
        "components": [{"type": "Animator", "controller": "popup/Popup"}]}]}]})";
    EXPECT_FALSE(SceneLoader::LoadSceneText(w.rt(), missing, "scenes/Test.json", errors));
    // One missing receiver gives one error, and that error must name the object, the clip and the
    // function.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find("Canvas/Popup"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("popup/Close"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("MenuClosed"), std::string::npos) << errors[0];

    errors.clear();
    const char* fine = R"({"objects": [{"name": "Canvas", "children": [{"name": "Popup",
        "components": [{"type": "Animator", "controller": "popup/Popup", "speed": 2},
                       {"type": "PopupMenu"}]}]}]})";
    ASSERT_TRUE(SceneLoader::LoadSceneText(w.rt(), fine, "scenes/Test.json", errors))
        << ::testing::PrintToString(errors);
    SceneObject* popup = w.rt().Find("Canvas/Popup");
    ASSERT_NE(popup, nullptr);
    auto* anim = popup->GetComponent<Animator>();
    EXPECT_FLOAT_EQ(anim->speed, 2);
    anim->SetTrigger("tClose");
    // At speed 2 the half-second clip needs about 0.25 s, so this runs well past its end. A count
    // of exactly 1 shows that an event placed at the clip's very end still fires, and does not
    // fire again afterwards.
    w.RunFor(0.5f);
    EXPECT_EQ(popup->GetComponent<PopupMenu>()->closed, 1);
}

TEST_F(AnimationFiles, AssetValidationLoadsEveryAnimationFile) {
    Write("animations/ok/Fine.clip.json", R"({"length": 1})");
    Write("animations/bad/Broken.clip.json", R"({"length": -1})");
    // The JSON is well formed, but the state names a clip that has no file.
    Write("animations/bad/Lost.controller.json", R"({"states": [{"name": "A", "clip": "x/y"}]})");
    std::vector<std::string> errors;
    EXPECT_FALSE(ValidateAllAssets(errors));
    std::string all = ::testing::PrintToString(errors);
    // Two errors mean that checking goes on after the first bad file and that the good clip adds
    // none.
    EXPECT_EQ(errors.size(), 2u) << all;
    EXPECT_NE(all.find("Broken.clip.json"), std::string::npos) << all;
    EXPECT_NE(all.find("Lost.controller.json"), std::string::npos) << all;
}

TEST_F(AnimationFiles, SpriteKeysSwapTheImageSprite) {
    const char* svg = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 10"></svg>)";
    Write("sprites/anim/Head1.svg", svg);
    Write("sprites/anim/Head2.svg", svg);
    // The two keys spell their sprites with and without the sprites/ prefix; both forms must lead
    // to the same kind of name, anim/Head1 and anim/Head2.
    Write("animations/Blink.controller.json",
          R"({"states": [{"name": "Blink", "clip": {"length": 1, "loop": true, "curves": [
              {"path": "Head", "component": "Image", "property": "sprite",
               "keys": [[0, "sprites/anim/Head1"], [0.5, "anim/Head2"]]}]}}]})");
    std::string err;
    auto ctl = AssetCache::Get<AnimatorController>("Blink", err);
    ASSERT_TRUE(ctl) << err;
    SceneObject* baby = w.rt().CreateObject("Baby");
    // The curve's path is looked up from the object holding the Animator, so this child must be
    // called Head.
    auto* img = w.rt().CreateObject("Head", baby)->AddComponent<Image>();
    auto* anim = baby->AddComponent<Animator>();
    anim->controller = ctl;
    w.rt().Step(0.25f);
    ASSERT_TRUE(img->sprite);
    EXPECT_EQ(img->sprite->name, "anim/Head1");
    w.rt().Step(0.5f);
    EXPECT_EQ(img->sprite->name, "anim/Head2");
    // The steps add up to 0.25, 0.75 and 1.25 s; in a looping clip of 1 s the last is 0.25 again,
    // before the second key.
    w.rt().Step(0.5f);
    EXPECT_EQ(img->sprite->name, "anim/Head1") << "the loop starts over";
}

} // namespace
