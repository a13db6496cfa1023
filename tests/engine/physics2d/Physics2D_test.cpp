#include "engine/physics2d/Physics2D.h"

#include "engine/core/LayerMask.h"
#include "engine/core/SceneObject.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "tests/support/TestWorld.h"

#include <gtest/gtest.h>

using namespace engine;
using testing_support::TestWorld;

namespace {

class Physics2DTest : public ::testing::Test {
protected:
    void SetUp() override {
        LayerMask::Reset();
        toolLayer = LayerMask::Define("Tool1Interact");
        otherLayer = LayerMask::Define("Tool2Interact");
    }
    void TearDown() override { LayerMask::Reset(); }

    SceneObject* Circle(const std::string& name, Vec3 pos, float radius, int layer,
                        SceneObject* parent = nullptr) {
        SceneObject* o = w.rt().CreateObject(name, parent);
        o->SetLocalPosition(pos);
        o->layer = layer;
        o->AddComponent<CircleCollider2D>()->radius = radius;
        return o;
    }
    SceneObject* Box(const std::string& name, Vec3 pos, Vec2 size, int layer) {
        SceneObject* o = w.rt().CreateObject(name);
        o->SetLocalPosition(pos);
        o->layer = layer;
        o->AddComponent<BoxCollider2D>()->size = size;
        return o;
    }
    static std::vector<std::string> Names(const std::vector<Collider2D*>& hits) {
        std::vector<std::string> out;
        for (auto* c : hits) {
            out.push_back(c->Object()->Name());
        }
        return out;
    }

    TestWorld w;
    int toolLayer = -1, otherLayer = -1;
};

TEST_F(Physics2DTest, CircleQueryFindsWhatReachesStrictlyInside) {
    int mask = LayerMask::GetMask("Tool1Interact");
    // A query circle of radius 0.5 at the origin, against one collider at a time.
    struct Case {
        const char* what;
        bool circle;
        Vec3 pos;
        float extent; // circle radius, or box side
        bool hit;
    };
    const Case cases[] = {
        {"circle overlapping", true, {0.6f, 0, 0}, 0.2f, true},
        {"circle touching", true, {0.75f, 0, 0}, 0.25f, false},
        {"circle just apart", true, {0.8f, 0, 0}, 0.25f, false},
        {"circle containing the query", true, {0, 0, 0}, 3.0f, true},
        {"circle offset diagonally", true, {0.5f, 0.5f, 0}, 0.3f, true},
        {"box edge touching", false, {1.0f, 0, 0}, 1.0f, false},
        {"box edge inside", false, {0.99f, 0, 0}, 1.0f, true},
        {"box corner outside the circle", false, {0.9f, 0.9f, 0}, 1.0f, false},
        {"box around the query", false, {0, 0, 0}, 4.0f, true},
    };
    for (const Case& c : cases) {
        TestWorld local;
        SceneObject* o = local.rt().CreateObject("c");
        o->SetLocalPosition(c.pos);
        o->layer = toolLayer;
        if (c.circle) {
            o->AddComponent<CircleCollider2D>()->radius = c.extent;
        } else {
            o->AddComponent<BoxCollider2D>()->size = {c.extent, c.extent};
        }
        auto hits = Physics2D::OverlapCircleAll({0, 0}, 0.5f, mask);
        EXPECT_EQ(hits.size(), c.hit ? 1u : 0u) << c.what;
    }
}

TEST_F(Physics2DTest, WorldTransformScalesAndTurnsShapes) {
    int mask = LayerMask::GetMask("Tool1Interact");
    // A parent scaled by 3: a child circle of radius 0.2 covers 0.6 world units, and its local
    // offset of 1 puts it at world x 3 + 3 = 6.
    SceneObject* parent = w.rt().CreateObject("parent");
    parent->SetLocalScale({3, 3, 1});
    parent->SetLocalPosition({3, 0, 0});
    Circle("scaled", {1, 0, 0}, 0.2f, toolLayer, parent);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({6.9f, 0}, 0.35f, mask)),
              std::vector<std::string>{"scaled"});
    EXPECT_TRUE(Physics2D::OverlapCircleAll({7.0f, 0}, 0.35f, mask).empty());

    // A long thin box reaches the query circle lying down, and misses it standing up.
    SceneObject* bar = Box("bar", {-10.2f, 0, 0}, {2, 0.2f}, toolLayer);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-11.4f, 0}, 0.5f, mask)),
              std::vector<std::string>{"bar"});
    bar->SetLocalRotation(90);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({-11.4f, 0}, 0.5f, mask).empty());
    // Its offset is local: turned with the box.
    bar->GetComponent<BoxCollider2D>()->offset = {0, 1.2f};
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({-11.4f, 0}, 0.5f, mask)),
              std::vector<std::string>{"bar"});
}

TEST_F(Physics2DTest, FiltersAndOrder) {
    int mask = LayerMask::GetMask("Tool1Interact");
    SceneObject* a = Circle("a", {0, 0, 0}, 0.5f, toolLayer);
    SceneObject* b = Box("b", {0.2f, 0, 0}, {1, 1}, toolLayer);
    Circle("other layer", {0, 0, 0}, 0.5f, otherLayer);
    Circle("default layer", {0, 0, 0}, 0.5f, 0);
    SceneObject* inactive = Circle("inactive", {0, 0, 0}, 0.5f, toolLayer);
    inactive->SetActive(false);
    SceneObject* disabled = Circle("disabled", {0, 0, 0}, 0.5f, toolLayer);
    disabled->GetComponent<Collider2D>()->SetEnabled(false);
    Circle("c", {0, 0.1f, 0}, 0.5f, toolLayer);
    // Creation order, whatever the distance; a moved collider is found where it is now.
    a->SetLocalPosition({0.4f, 0, 0});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.3f, mask)),
              (std::vector<std::string>{"a", "b", "c"}));

    // Both tool layers; the undefined layer's mask is empty and finds nothing.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 0.3f,
                                          LayerMask::GetMask("Tool1Interact", "Tool2Interact"))
                  .size(),
              4u);
    EXPECT_EQ(LayerMask::NameToLayer("Tool9Interact"), -1);
    EXPECT_TRUE(
        Physics2D::OverlapCircleAll({0, 0}, 0.3f, LayerMask::GetMask("Tool9Interact")).empty());

    // Destroyed at once for queries, and gone from the world at the end of the frame.
    w.rt().Destroy(b);
    inactive->SetActive(true);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 0.3f, mask)),
              (std::vector<std::string>{"a", "inactive", "c"}));
    w.RunFrames(1);
    EXPECT_EQ(w.rt().System<Physics2D>().ColliderCount(), 6u);
}

} // namespace
