#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

// A line (or lines) of text in the object's rectangle. fontSize is in UI units.
class Text : public Graphic {
public:
    using Super = Graphic;

    std::string text;
    float fontSize = 40;
    // 0 left, 1 centre, 2 right; vertical 0 top, 1 middle, 2 bottom.
    int alignH = 1;
    int alignV = 1;

    static void Describe(TypeInfo<Text>& t);
    void AppendDrawItems(DrawList& list, const DrawContext& ctx) const override;
};

} // namespace engine
