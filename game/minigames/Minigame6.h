#pragma once

#include "game/minigames/MinigameBase.h"
#include "game/platform/sprites.h"
#include "game/platform/ui.h"

#include <string>
#include <vector>

namespace game {

class Minigame6;

// The toy pictures of the tidying scene, read like any sprite array. Reading them also checks,
// once the whole scene stands, that the scene can be finished at all: three different pictures
// to choose from, and room on every shelf for its sample and its three toys.
struct ToyPictures : SpriteArray {
    Minigame6* owner = nullptr;

    ToyPictures() = default;
    ToyPictures(const ToyPictures&) = delete;
    // A copy takes the pictures, never the owner.
    ToyPictures& operator=(const ToyPictures& o) {
        sprites = o.sprites;
        return *this;
    }
};

// Tidying toys: nine toys lie about the room, three each of three pictures drawn at random.
// Each of the three shelves shows one of the pictures as its sample, and the player drags
// every toy onto a free place of the shelf with its picture. Nine toys on their shelves
// complete the minigame. There is no baby here.
class Minigame6 : public MinigameBase {
public:
    using Super = MinigameBase;
    static int CompletedActionNo;

    static constexpr int kToys = 9;
    static constexpr int kShelves = 3;
    static constexpr int kToysPerShelf = 3;
    // The sample and the shelf's three toys.
    static constexpr int kSlotsPerShelf = 4;
    static constexpr int kShuffleSwaps = 100;
    static constexpr float kTutorialRaise = 0.2f;

    // The shelf samples, one per shelf in order; each image's parent goes onto a shelf place.
    std::vector<Ref<Image>> toysShelf;
    // The toys' pictures; each image's parent is the toy that moves.
    std::vector<Ref<Image>> toys;
    ToyPictures toysSprites;
    std::vector<Ref<SceneObject>> StartPositions;
    std::vector<Ref<SceneObject>> Shelf1Positions;
    std::vector<Ref<SceneObject>> Shelf2Positions;
    std::vector<Ref<SceneObject>> Shelf3Positions;
    // The pictures of shelves 1, 2 and 3, as indices into toysSprites.
    int toyImgA = 0;
    int toyImgB = 0;
    int toyImgC = 0;

    Minigame6() { toysSprites.owner = this; }

    static void Describe(TypeInfo<Minigame6>& t);

    // From a toy that has reached its place.
    void NextPhase();

    // The places of shelf 1, 2 or 3; an empty list for any other number.
    const std::vector<Ref<SceneObject>>& ShelfPositions(int shelf) const;
    // Why this controller's scene could never be finished, or "" when it can.
    std::string SceneProblem() const;

protected:
    int& ActionCount() override { return CompletedActionNo; }
    int ActionsToComplete() const override { return kToys; }
    Sequence StartMinigame() override;

private:
    void ShuffleStartPositions();
    void PickPictures();
    void PlaceToys();
    void PlaceSamples();
    void AimTutorial();
};

} // namespace game

template <> struct engine::FieldCodec<game::ToyPictures> {
    static constexpr bool kIsReference = false;
    static bool Read(const nlohmann::json& j, game::ToyPictures& out, FieldContext& ctx,
                     std::string& err);
};
