/*
 * Sets up a sorting game from random draws and checks the scene it is built from. StartMinigame
 * does the set-up with no wait between the steps, and their order matters: the start places are
 * shuffled before the toys are put on them, the pictures picked before toys and samples show them,
 * and the samples placed before the tutorial looks for a free place. After that each NextPhase
 * call counts one action. SceneProblem states what the scene must supply, and the reader at the
 * end queues it as a deferred check.
 */
#include "game/minigames/Minigame6.h"

#include "game/mechanics/MoveToy.h"
#include "game/services/Tutorial.h"

#include <algorithm>
#include <utility>

namespace game {

int Minigame6::CompletedActionNo = 0;

namespace {
const bool gReset = engine::ResetOnNewRun(Minigame6::CompletedActionNo);

// A uniform draw among 0 .. n - 1 leaving out `taken`. Drawing again until the value differs
// gives the same distribution, but never ends when nothing is left; here nothing left gives -1.
int DrawExcept(int n, const std::vector<int>& taken) {
    // With n = 5 and 2 taken, allowed holds 0, 1, 3, 4, and a drawn position of 2 returns 3.
    std::vector<int> allowed;
    for (int i = 0; i < n; ++i) {
        if (std::find(taken.begin(), taken.end(), i) == taken.end()) {
            allowed.push_back(i);
        }
    }
    if (allowed.empty()) {
        return -1;
    }
    return allowed[static_cast<size_t>(
        Random::RangeExclusive(0, static_cast<int>(allowed.size())))];
}

SceneObject* ParentOf(const Ref<Image>& image) {
    // The parent is what gets moved; the image under it carries the picture.
    Image* i = image.Get();
    return i ? i->Object()->Parent() : nullptr;
}
} // namespace

void Minigame6::Describe(TypeInfo<Minigame6>& t) {
    (void)gReset;
    t.Field("toysShelf", &Minigame6::toysShelf);
    t.Field("toys", &Minigame6::toys);
    t.Field("toysSprites", &Minigame6::toysSprites);
    t.Field("StartPositions", &Minigame6::StartPositions);
    t.Field("Shelf1Positions", &Minigame6::Shelf1Positions);
    t.Field("Shelf2Positions", &Minigame6::Shelf2Positions);
    t.Field("Shelf3Positions", &Minigame6::Shelf3Positions);
    t.Method("NextPhase", &Minigame6::NextPhase);
    t.Method("CompletedAction", &MinigameBase::CompletedAction);
}

const std::vector<Ref<SceneObject>>& Minigame6::ShelfPositions(int shelf) const {
    // Static because the function returns a reference, which has to outlive the call.
    static const std::vector<Ref<SceneObject>> kNone;
    switch (shelf) {
    case 1:
        return Shelf1Positions;
    case 2:
        return Shelf2Positions;
    case 3:
        return Shelf3Positions;
    default:
        return kNone;
    }
}

std::string Minigame6::SceneProblem() const {
    // Problems are gathered instead of stopping at the first, joined by semicolons, and an empty
    // text means the scene passes.
    std::string problem;
    auto add = [&problem](const std::string& line) {
        problem += (problem.empty() ? "" : "; ") + line;
    };
    if (toysSprites.size() < kShelves) {
        add("toysSprites: " + std::to_string(toysSprites.size()) +
            " toy pictures, the three shelves need three different ones");
    }
    for (int shelf = 1; shelf <= kShelves; ++shelf) {
        size_t n = ShelfPositions(shelf).size();
        if (n < kSlotsPerShelf) {
            add("Shelf" + std::to_string(shelf) + "Positions: " + std::to_string(n) +
                " places, a shelf needs " + std::to_string(kSlotsPerShelf) +
                " (its sample and three toys)");
        }
    }
    // Tested for equality, as PlaceToys derives each toy's shelf from its index; extra pictures or
    // places just widen the draws.
    if (toys.size() != kToys) {
        add("toys: " + std::to_string(toys.size()) + " toys, the game needs exactly 9");
    }
    if (toysShelf.size() != kShelves) {
        add("toysShelf: " + std::to_string(toysShelf.size()) + " samples, one per shelf needed");
    }
    if (StartPositions.size() < kToys) {
        add("StartPositions: " + std::to_string(StartPositions.size()) +
            " places, one per toy needed");
    }
    return problem;
}

void Minigame6::NextPhase() {
    CompletedAction();
}

void Minigame6::ShuffleStartPositions() {
    int n = static_cast<int>(StartPositions.size());
    if (n == 0) {
        return;
    }
    for (int k = 0; k < kShuffleSwaps; ++k) {
        auto a = static_cast<size_t>(Random::RangeExclusive(0, n));
        auto b = static_cast<size_t>(Random::RangeExclusive(0, n));
        // Swapping only reorders the list, so no place is lost or doubled; a equal to b changes
        // nothing.
        std::swap(StartPositions[a], StartPositions[b]);
    }
}

void Minigame6::PickPictures() {
    int n = static_cast<int>(toysSprites.size());
    toyImgA = DrawExcept(n, {});
    toyImgB = DrawExcept(n, {toyImgA});
    toyImgC = DrawExcept(n, {toyImgA, toyImgB});
    if (toyImgC < 0 && n > 0) {
        // A scene built without the load check: shelves share pictures rather than lose them.
        Log(Object()->Path() + ": Minigame6: fewer than three toy pictures");
        // With two pictures drawn as 1 and 0, C becomes 0 like B; with a single one, B and C both
        // become 0 like A. With none the block is skipped and the three stay -1, which makes
        // PlaceToys and PlaceSamples leave the pictures as they are.
        toyImgB = toyImgB < 0 ? toyImgA : toyImgB;
        toyImgC = toyImgB;
    }
}

void Minigame6::PlaceToys() {
    const int pictures[kShelves] = {toyImgA, toyImgB, toyImgC};
    for (size_t i = 0; i < toys.size() && i < kToys; ++i) {
        // Toys 0 to 2 belong to shelf 1, 3 to 5 to shelf 2 and 6 to 8 to shelf 3: for toy 5, 5 / 3
        // + 1 = 2.
        int shelf = static_cast<int>(i) / kToysPerShelf + 1;
        SceneObject* toy = ParentOf(toys[i]);
        SceneObject* start = i < StartPositions.size() ? StartPositions[i].Get() : nullptr;
        if (!toy) {
            continue;
        }
        if (start) {
            toy->SetParent(start, false);
            toy->SetLocalPosition({0, 0, 0});
        }
        int picture = pictures[shelf - 1];
        if (picture >= 0 && static_cast<size_t>(picture) < toysSprites.size()) {
            toys[i]->sprite = toysSprites[static_cast<size_t>(picture)];
        }
        if (MoveToy* mover = toy->GetComponent<MoveToy>()) {
            mover->ShelfIndex = shelf;
            mover->TargetPoint = ShelfPositions(shelf);
        }
    }
}

void Minigame6::PlaceSamples() {
    const int pictures[kShelves] = {toyImgA, toyImgB, toyImgC};
    for (size_t k = 0; k < toysShelf.size() && k < kShelves; ++k) {
        Image* sample = toysShelf[k].Get();
        if (!sample) {
            continue;
        }
        int picture = pictures[k];
        if (picture >= 0 && static_cast<size_t>(picture) < toysSprites.size()) {
            sample->sprite = toysSprites[static_cast<size_t>(picture)];
        }
        // k counts from 0 and shelves from 1, so sample k shows the same picture as the toys of
        // shelf k + 1.
        const auto& slots = ShelfPositions(static_cast<int>(k) + 1);
        SceneObject* holder = sample->Object()->Parent();
        if (slots.empty() || !holder) {
            continue;
        }
        // Drawn over the shelf's whole list, so the sample's place isn't known beforehand and
        // AimTutorial has to ask which places are free.
        auto at = static_cast<size_t>(Random::RangeExclusive(0, static_cast<int>(slots.size())));
        if (SceneObject* slot = slots[at].Get()) {
            holder->SetParent(slot, false);
            holder->SetLocalPosition({0, 0, 0});
        }
    }
}

// The hand shows toy 5, a shelf-2 toy, going to a free place of shelf 2: never onto the sample.
void Minigame6::AimTutorial() {
    Tutorial* tutorial = Tutorial::Instance();
    if (!tutorial) {
        return;
    }
    const Vec3 raise{0, kTutorialRaise, 0};
    // The two markers are set independently, so a missing start marker doesn't stop the end marker
    // from being aimed.
    if (!tutorial->tutStartPos.empty() && toys.size() > 5) {
        SceneObject* marker = tutorial->tutStartPos[0].Get();
        if (marker && toys[5]) {
            marker->SetPosition(toys[5]->Object()->Position() + raise);
        }
    }
    std::vector<SceneObject*> free;
    for (const Ref<SceneObject>& slot : Shelf2Positions) {
        // Asked after PlaceSamples, so the sample already stands in its place.
        if (slot && MoveToy::IsFree(*slot)) {
            free.push_back(slot.Get());
        }
    }
    // With no free place the end marker stays where the scene put it.
    if (free.empty() || tutorial->tutEndPos.empty()) {
        return;
    }
    SceneObject* slot =
        free[static_cast<size_t>(Random::RangeExclusive(0, static_cast<int>(free.size())))];
    if (SceneObject* marker = tutorial->tutEndPos[0].Get()) {
        marker->SetPosition(slot->Position() + raise);
    }
}

Sequence Minigame6::StartMinigame() {
    BeginStart();
    ShuffleStartPositions();
    PickPictures();
    PlaceToys();
    PlaceSamples();
    co_await Seconds(1.0f);
    RevealScene();
    AimTutorial();
    ShowTutorialPhase(0);
}

} // namespace game

bool engine::FieldCodec<game::ToyPictures>::Read(const nlohmann::json& j, game::ToyPictures& out,
                                                 FieldContext& ctx, std::string& err) {
    if (!FieldCodec<game::SpriteArray>::Read(j, out, ctx, err)) {
        return false;
    }
    if (out.owner) {
        Ref<game::Minigame6> self(out.owner);
        // Deferred because SceneProblem also looks at toys, samples and places, which may not have
        // been read yet. The reference is resolved when the check runs; if the object is gone by
        // then, the check passes.
        ctx.Defer([self](std::string& error) {
            const game::Minigame6* mg = self.Get();
            error = mg ? mg->SceneProblem() : "";
            return error.empty();
        });
    }
    return true;
}
