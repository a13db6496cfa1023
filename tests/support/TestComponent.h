#pragma once

// A test's own component class, registered under its name before any test runs so that the
// test's scene text can name it. Test sources are always linked, so a static registration is
// safe here; the program's classes are listed in RegisterEngineTypes and game::RegisterAllTypes.

#include "engine/core/TypeInfo.h"

#define TEST_COMPONENT(T)                                                                          \
    static const bool kTestComponent_##T = (::engine::RegisterType<T>(), true);
