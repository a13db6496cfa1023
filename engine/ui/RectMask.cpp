#include "engine/ui/RectMask.h"

namespace engine {

void RectMask::Describe(TypeInfo<RectMask>&) {}
COMPONENT(RectMask)

} // namespace engine
