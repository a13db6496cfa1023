/*
 * Checks how SetBabyAtlas puts a set's sprites on the layers of the baby rig and how it switches
 * the outfit overlays. Tests of the real rig use the full prefab; those that need an incomplete
 * rig or set build it by hand or from a scene text. Results are read from the objects themselves,
 * as sprite names and active flags, and from the log or the loading errors.
 */
#include "tests/game/baby/BabyFixture.h"

#include <nlohmann/json.hpp>

#include <fstream>

using namespace game;
using baby_test::BabyFixture;

namespace {

// A missing image or sprite gives an empty name, so it shows up as a failed comparison and not as
// a crash.
std::string SpriteName(SceneObject& o) {
    Image* image = o.GetComponent<Image>();
    return image && image->sprite ? image->sprite->name : "";
}

} // namespace

TEST(SetBabyAtlas, EverySetDressesTheRigAsTheArtistsLayoutSays) {
    // The artist's layout names, for each layer, the slot of a set it shows: an independent
    // account of which layer takes which sprite.
    std::ifstream in(std::string(BABYCARE_SOURCE_DIR) + "/tools/art/baby_layout.json");
    // Stops here if the layout cannot be opened, before the parser is given an unreadable stream.
    ASSERT_TRUE(in.good());
    auto layout = nlohmann::json::parse(in);
    BabyFixture f;
    ASSERT_TRUE(f.errors.empty()) << f.errors.front();
    for (const SpriteArray* set :
         {&f.Atlas().Baby1, &f.Atlas().Baby2, &f.Atlas().Baby3, &f.Atlas().Baby4}) {
        EXPECT_EQ(set->size(), SetBabyAtlas::kSlotCount);
    }
    struct Case {
        int baby;
        const char* set;
    };
    // Anything but 1, 2 or 3 falls back to Baby4, tried here with zero, a number too high and a
    // negative one.
    const Case cases[] = {{1, "Baby1"}, {2, "Baby2"}, {3, "Baby3"},
                          {0, "Baby4"}, {5, "Baby4"}, {-1, "Baby4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baby);
        // Start from another set, so that every layer has to change.
        f.Atlas().SetBaby(c.baby == 1 ? 2 : 1);
        f.Atlas().SetBaby(c.baby);
        int checked = 0;
        for (const auto& layer : layout["layers"]) {
            // Layers without a slot take no sprite from the set, so there is nothing to compare.
            if (!layer.contains("slot")) {
                continue;
            }
            std::string path = layer["path"];
            // The slot is an index into the layout's list of sprite names; the result has the form
            // baby/Baby1/00_Head.
            std::string want = std::string("baby/") + c.set + "/" +
                               layout["slots"][layer["slot"].get<int>()].get<std::string>();
            EXPECT_EQ(SpriteName(f.Part(path)), want) << path;
            ++checked;
        }
        // Guards against a loop that skipped everything and so passed. There are more layers than
        // the 22 slots, so some layers share a sprite.
        EXPECT_EQ(checked, 31);
    }
    EXPECT_TRUE(f.world.LogLines().empty());
}

TEST(SetBabyAtlas, EmptyLayersAreSkippedAndShortSetsRefused) {
    testing_support::TestWorld world;
    SceneObject* root = world.rt().CreateObject("Baby");
    auto* atlas = root->AddComponent<SetBabyAtlas>();
    // Adds a child with an Image and returns a reference to it. Layer fields that are not assigned
    // this way stay empty, which is the case under test.
    auto layer = [&](const char* name) {
        return Ref<Image>(world.rt().CreateObject(name, root)->AddComponent<Image>());
    };
    // A rig without the tooth-brushing mouths.
    atlas->Head = layer("Head");
    atlas->Nose = layer("Nose");
    atlas->EatMouth2 = layer("EatMouth2");
    atlas->EatMouth4 = layer("EatMouth4");
    atlas->Baby1.sprites = LoadAllSprites("baby/Baby1");
    atlas->Baby2.sprites = LoadAllSprites("baby/Baby2");
    // One sprite short of a full set, the smallest shortfall that must be refused.
    atlas->Baby2.sprites.resize(21);

    atlas->SetBaby(1);
    EXPECT_EQ(atlas->Head->sprite->name, "baby/Baby1/00_Head");
    EXPECT_EQ(atlas->Nose->sprite->name, "baby/Baby1/18_Nose");
    EXPECT_EQ(atlas->EatMouth2->sprite->name, "baby/Baby1/11_Mouth_HalfOpen");
    EXPECT_EQ(atlas->EatMouth4->sprite->name, "baby/Baby1/13_Mouth_WideOpen");
    EXPECT_TRUE(world.LogLines().empty());

    // A set short of its 22 slots is an asset fault: named, and nothing changes.
    atlas->SetBaby(2);
    // The head still shows Baby1, so the set's length is checked before this layer is touched.
    EXPECT_EQ(atlas->Head->sprite->name, "baby/Baby1/00_Head");
    EXPECT_EQ(world.LogCount("has 21 sprites"), 1);
}

TEST(SetBabyAtlas, OutfitsSwitchAndUnknownMinigamesChangeNothing) {
    BabyFixture f;
    const std::vector<std::string> overlays = {"BabyClothes", "Bib",  "RedSpots1", "RedSpots2",
                                               "BabyDiaper",  "Dirt", "CleanNose", "Poop"};
    // Collects the overlays whose own active flag is set, so one comparison covers both those
    // shown and those hidden.
    auto shown = [&] {
        std::set<std::string> out;
        for (const auto& o : overlays) {
            if (f.Part(o).ActiveSelf()) {
                out.insert(o);
            }
        }
        return out;
    };
    f.Atlas().SetMinigame(3);
    EXPECT_EQ(shown(),
              (std::set<std::string>{"RedSpots1", "RedSpots2", "BabyDiaper", "CleanNose", "Poop"}));
    // Going from outfit 3 to 1 shows that overlays are switched off as well as on.
    f.Atlas().SetMinigame(1);
    EXPECT_EQ(shown(), (std::set<std::string>{"BabyDiaper"}));
    f.Atlas().SetMinigame(4);
    auto before = shown();
    // The known minigames are 0 to 7; these two lie just outside either end.
    f.Atlas().SetMinigame(8);
    f.Atlas().SetMinigame(-1);
    EXPECT_EQ(shown(), before);
    // Ties the earlier snapshot to outfit 4, so the comparison above cannot pass on two equally
    // wrong sets.
    EXPECT_EQ(before, (std::set<std::string>{"Bib", "BabyDiaper"}));
}

// A scene or prefab giving a baby fewer pictures than the rig reads does not load, and says
// where: the asset check reports it before anyone plays.
TEST(SetBabyAtlas, AShortAppearanceSetIsAnAssetError) {
    testing_support::TestWorld world;
    std::vector<std::string> errors;
    // Baby2 is given but empty. The other three sets are not mentioned at all and must add no
    // error of their own.
    const std::string scene = R"({"objects": [{"name": "Rig", "components": [
        {"type": "SetBabyAtlas", "Baby2": []}]}]})";
    EXPECT_FALSE(engine::SceneLoader::LoadSceneText(world.rt(), scene, "short.json", errors));
    // Has to stop the test on failure, because errors[0] is read next.
    ASSERT_EQ(errors.size(), 1u);
    // The message must name the object, component and field, and below it the number of sprites
    // required.
    EXPECT_NE(errors[0].find("Rig: SetBabyAtlas.Baby2"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("22"), std::string::npos) << errors[0];
}
