// Every screen a child holds: the whole autoplay at each shape we ship for, with the real advert
// banner drawn (and taking the presses that land on it), and before every tap and drag a look
// at everything on the screen that takes a press. It fails, naming the objects, when one is off
// the screen or in its unsafe edges, covered by another that takes a press (its own children
// aside) or by the banner, too small for a finger, or a button too close to another button with
// a different job; and when a drag would end off the screen or under the banner.

#include "autoplay/Driver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/overlays/HouseAdverts.h"
#include "game/services/Menu.h"
#include "tests/e2e/Playthrough.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

using engine::PixelRect;

// A finger on the smallest phone we design for: 6.1 inches, 2532 x 1170 at 460 pixels an inch,
// held sideways. What takes a press is at least 9 mm across there, and two buttons that do
// different things are at least 2 mm apart.
constexpr float kPhonePixelsPerUnit = 1170.0f / 1080.0f;
constexpr float kPhonePixelsPerMm = 460.0f / 25.4f;
constexpr float kMinTargetUnits = 9 * kPhonePixelsPerMm / kPhonePixelsPerUnit;
constexpr float kMinButtonGapUnits = 2 * kPhonePixelsPerMm / kPhonePixelsPerUnit;
// Covered: more than this part of a target lies under something above it that takes presses.
constexpr float kCoveredShare = 0.25f;
// Off screen: less than this part lies in the safe area, or its centre is outside it.
constexpr float kOnScreenShare = 0.7f;

float Area(const PixelRect& r) {
    return std::max(0.0f, r.w) * std::max(0.0f, r.h);
}
PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}
PixelRect Union(const PixelRect& a, const PixelRect& b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    float x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}
// The gap between two boxes (0 when they touch or overlap).
float Gap(const PixelRect& a, const PixelRect& b) {
    float dx = std::max({0.0f, b.x - (a.x + a.w), a.x - (b.x + b.w)});
    float dy = std::max({0.0f, b.y - (a.y + a.h), a.y - (b.y + b.h)});
    return std::max(dx, dy);
}
// A popup (in the scene's popup holder, or a menu) slides in and out of view.
bool InPopup(const engine::SceneObject* o) {
    for (; o; o = o->Parent()) {
        if (o->GetComponent<game::Menu>() || o->Name() == "PopUps") {
            return true;
        }
    }
    return false;
}
bool FromAnEdge(const engine::SceneObject* o) {
    for (; o; o = o->Parent()) {
        auto* r = o->GetComponent<engine::RectTransform>();
        if (r && r->UsesSafeArea()) {
            return true;
        }
    }
    return false;
}
bool IsBelow(const engine::SceneObject* o, const engine::SceneObject* ancestor) {
    for (; o; o = o->Parent()) {
        if (o == ancestor) {
            return true;
        }
    }
    return false;
}

// The game's adverts, with the shipped banner: asked for, placed and drawn by the house adverts
// on the overlays (so it takes the presses that land on it); an interstitial closes at once, as
// a child closes it.
class BannerAdverts : public game::Adverts {
public:
    explicit BannerAdverts(std::shared_ptr<game::HouseAdverts> house) : house_(std::move(house)) {}
    void ShowBanner() override { house_->ShowBanner(); }
    void HideBanner() override { house_->HideBanner(); }
    bool IsBannerShown() const override { return house_->IsBannerShown(); }
    void ShowInterstitial(std::function<void()> onClosed) override {
        if (onClosed) {
            onClosed();
        }
    }
    // The scene's placement goes to the banner that is drawn.
    void Sync() { house_->SetBannerPlace(GetBannerPlace()); }

private:
    std::shared_ptr<game::HouseAdverts> house_;
};

struct Target {
    const engine::SceneObject* handler;
    std::string name;
    PixelRect box;
    size_t top; // index of its top-most graphic among the hit areas
    bool button;
    bool cut;
};

class LayoutCheck {
public:
    LayoutCheck(engine::Runtime& rt, game::HouseAdverts& banner, std::string shape)
        : rt_(rt), banner_(banner), shape_(std::move(shape)) {}

    const std::vector<std::string>& Faults() const { return faults_; }
    int Looks() const { return looks_; }

    void Look(const std::string& aimedAt, engine::Vec3 from, engine::Vec3 to) {
        ++looks_;
        std::string phase = rt_.SceneName() + " before " +
                            (aimedAt.empty() ? std::string("a gesture") : "touching " + aimedAt);
        float k = engine::Canvas::PixelsPerUnit(rt_);
        PixelRect screen{0, 0, static_cast<float>(rt_.ScreenWidth()),
                         static_cast<float>(rt_.ScreenHeight())};
        engine::Canvas::Insets in = engine::Canvas::SafeInsets(rt_);
        PixelRect safe{in.left * k, in.top * k, screen.w - (in.left + in.right) * k,
                       screen.h - (in.top + in.bottom) * k};
        PixelRect banner;
        if (banner_.BannerDrawn()) {
            engine::UiRect b = banner_.BannerRect();
            banner = {b.x, b.y, b.w, b.h};
        }

        std::vector<engine::UiSystem::HitArea> areas;
        rt_.System<engine::UiSystem>().HitAreas(areas);
        std::vector<Target> targets;
        std::map<const engine::SceneObject*, size_t> byHandler;
        for (size_t i = 0; i < areas.size(); ++i) {
            const engine::SceneObject* g = areas[i].graphic->Object();
            const engine::SceneObject* h =
                engine::PointerRouter::FindHandler(const_cast<engine::SceneObject*>(g), ~0u);
            // Something shrinking away to nothing is not there to be pressed.
            if (!h || areas[i].box.w < 2 || areas[i].box.h < 2) {
                continue;
            }
            auto it = byHandler.find(h);
            if (it == byHandler.end()) {
                bool button = h->GetComponent<engine::Button>() != nullptr;
                byHandler[h] = targets.size();
                targets.push_back({h, h->Path(), areas[i].box, i, button, areas[i].cut});
            } else {
                Target& t = targets[it->second];
                t.box = Union(t.box, areas[i].box);
                t.top = i;
                t.cut = t.cut || areas[i].cut;
            }
        }
        // A shield over the whole screen is a popup's or a scene change's: what is under it is
        // not meant to be pressed now. A popup slid away off the screen is not there either.
        // What takes presses over the whole screen (the swatter's sky) is the scene itself.
        auto fullScreen = [&](const PixelRect& r) { return Area(r) >= 0.9f * Area(screen); };
        std::erase_if(targets, [&](const Target& t) {
            if (fullScreen(t.box)) {
                return true;
            }
            float cx = t.box.x + t.box.w / 2, cy = t.box.y + t.box.h / 2;
            bool centreOn = cx >= 0 && cx <= screen.w && cy >= 0 && cy <= screen.h;
            // The interface slides in from its edge when it is wanted: out of sight until then.
            if (Area(Intersect(t.box, screen)) <= 0 && FromAnEdge(t.handler)) {
                return true;
            }
            if (!centreOn && InPopup(t.handler)) {
                return true;
            }
            for (size_t i = t.top + 1; i < areas.size(); ++i) {
                if (fullScreen(areas[i].box) && !IsBelow(areas[i].graphic->Object(), t.handler)) {
                    return true;
                }
            }
            return false;
        });

        for (const Target& t : targets) {
            PixelRect inSafe = Intersect(t.box, safe);
            float cx = t.box.x + t.box.w / 2, cy = t.box.y + t.box.h / 2;
            bool centreSafe =
                cx >= safe.x && cx <= safe.x + safe.w && cy >= safe.y && cy <= safe.y + safe.h;
            if (!centreSafe || Area(inSafe) < kOnScreenShare * Area(t.box)) {
                Fault(phase, t.name + " is off the screen or in its unsafe edges", t.box);
                continue;
            }
            float smaller = std::min(t.box.w, t.box.h) / k;
            // An item of a strip scrolled part way is as big as the others once scrolled.
            if (!t.cut && smaller + 0.5f < kMinTargetUnits) {
                char what[96];
                std::snprintf(what, sizeof what, " is %.0f units across (a finger needs %.0f)",
                              static_cast<double>(smaller), static_cast<double>(kMinTargetUnits));
                Fault(phase, t.name + what, t.box);
            }
            if (Area(Intersect(t.box, banner)) > 0) {
                Fault(phase, t.name + " is under the advert banner", t.box);
            }
            for (size_t i = t.top + 1; i < areas.size(); ++i) {
                const engine::SceneObject* g = areas[i].graphic->Object();
                if (IsBelow(g, t.handler)) {
                    continue;
                }
                if (Area(Intersect(t.box, areas[i].box)) > kCoveredShare * Area(t.box)) {
                    Fault(phase, t.name + " is covered by " + g->Path(), t.box);
                    break;
                }
            }
        }
        for (size_t a = 0; a < targets.size(); ++a) {
            for (size_t b = a + 1; b < targets.size(); ++b) {
                const Target &ta = targets[a], &tb = targets[b];
                if (!ta.button || !tb.button || IsBelow(ta.handler, tb.handler) ||
                    IsBelow(tb.handler, ta.handler)) {
                    continue;
                }
                if (Gap(ta.box, tb.box) / k + 0.5f < kMinButtonGapUnits) {
                    Fault(phase, ta.name + " and " + tb.name + " are closer than 2 mm", ta.box);
                }
            }
        }
        // Where a drag lets go must be on the screen and clear of the banner.
        if (!(from == to)) {
            engine::Vec3 s = camera_(to);
            engine::Vec2 p{s.x, screen.h - s.y};
            PixelRect dot{p.x - 1, p.y - 1, 2, 2};
            if (Area(Intersect(dot, safe)) <= 0) {
                Fault(phase, "the drag of " + aimedAt + " ends off the screen", dot);
            } else if (Area(Intersect(dot, banner)) > 0) {
                Fault(phase, "the drag of " + aimedAt + " ends under the advert banner", dot);
            } else {
                // A drop place under the interface (a side menu, Home) cannot be reached.
                for (const Target& t : targets) {
                    if (FromAnEdge(t.handler) && !t.name.starts_with(aimedAt) &&
                        Area(Intersect(dot, t.box)) > 0) {
                        Fault(phase, "the drag of " + aimedAt + " ends under " + t.name, dot);
                        break;
                    }
                }
            }
        }
    }

    // World point to screen pixels (y up), as the pointer aims.
    std::function<engine::Vec3(engine::Vec3)> camera_;

private:
    void Fault(const std::string& phase, const std::string& what, const PixelRect& box) {
        char where[80];
        std::snprintf(where, sizeof where, " (%.0f, %.0f, %.0f x %.0f px)",
                      static_cast<double>(box.x), static_cast<double>(box.y),
                      static_cast<double>(box.w), static_cast<double>(box.h));
        std::string line = shape_ + " " + phase + ": " + what + where;
        // One line per fault and scene, not one per gesture that saw it again.
        std::string key = shape_ + rt_.SceneName() + what;
        if (seen_.insert(key).second) {
            faults_.push_back(line);
        }
    }

    engine::Runtime& rt_;
    game::HouseAdverts& banner_;
    std::string shape_;
    std::vector<std::string> faults_;
    std::set<std::string> seen_;
    int looks_ = 0;
};

struct Shape {
    int w, h;
};

class EveryShape : public ::testing::TestWithParam<Shape> {};

// One seeded run per shape: every minigame the rotation offers, then the feeding variant the run
// did not reach, each through the selection screen.
TEST_P(EveryShape, TheWholeAutoplayCompletesAndEverythingToTouchIsOnScreenAndUncovered) {
    const Shape shape = GetParam();
    const std::string name = std::to_string(shape.w) + "x" + std::to_string(shape.h);
    std::vector<std::string> faults;
    std::vector<std::string> played;
    for (const std::string& only : {std::string(), std::string("feeding")}) {
        e2e::Playthrough run(e2e::Playthrough::Start::NotYet);
        run.rt().SetScreenSize(shape.w, shape.h);
        auto house = std::make_shared<game::HouseAdverts>();
        auto adverts = std::make_shared<BannerAdverts>(house);
        game::Adverts::SetInstance(adverts);
        run.world.backend().AddOverlay(house);
        run.world.backend().afterFrame = [&] { adverts->Sync(); };
        autoplay::Driver driver(run.rt(), run.world.backend());
        LayoutCheck check(run.rt(), *house, name);
        check.camera_ = [&](engine::Vec3 w) {
            engine::Vec2 s = run.world.ScreenOf(w);
            return engine::Vec3{s.x, s.y, 0};
        };
        driver.player().beforeGesture = [&](const std::string& aimedAt, engine::Vec3 from,
                                            engine::Vec3 to) {
            adverts->Sync();
            check.Look(aimedAt, from, to);
        };
        std::string scene;
        if (!only.empty()) {
            bool sawA = std::any_of(played.begin(), played.end(),
                                    [](auto& l) { return l.rfind("Minigame 5A", 0) == 0; });
            scene = sawA ? "Minigame 5B" : "Minigame 5A";
        }
        int status = driver.Run(scene);
        for (const std::string& line : driver.Lines()) {
            played.push_back(line);
        }
        EXPECT_EQ(status, 0) << name << ":\n" << testing::PrintToString(driver.Lines());
        EXPECT_GT(check.Looks(), 5) << name;
        faults.insert(faults.end(), check.Faults().begin(), check.Faults().end());
    }
    std::string all;
    for (const std::string& f : faults) {
        all += f + "\n";
    }
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:\n" << all;
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryShape,
                         ::testing::Values(Shape{1440, 1080}, Shape{2048, 1536}, Shape{1920, 1200},
                                           Shape{1920, 1080}, Shape{2340, 1080}, Shape{2520, 1080}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

} // namespace
