#include "tests/engine/ui/UiTestScene.h"

namespace ui_test {
BEHAVIOUR(EventTrace)
BEHAVIOUR(TapTrace)
} // namespace ui_test
