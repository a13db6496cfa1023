/*
 * Describe registers no fields, because the component has no settings.
 */
#include "engine/ui/RectMask.h"

namespace engine {

void RectMask::Describe(TypeInfo<RectMask>&) {}

} // namespace engine
