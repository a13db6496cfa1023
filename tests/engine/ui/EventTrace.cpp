/*
 * Invokes the test component macro for both pointer trace types.
 */
#include "tests/engine/ui/UiTestScene.h"
#include "tests/support/TestComponent.h"

namespace ui_test {
TEST_COMPONENT(EventTrace)
TEST_COMPONENT(TapTrace)
} // namespace ui_test
