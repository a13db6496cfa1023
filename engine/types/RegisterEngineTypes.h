#pragma once

namespace engine {

// Registers every component class of the runtime under its class name, so that scene files can
// name it. The list is explicit: a class that is not in it is unknown to scene files (a load error
// naming the type), and a test checks that every described class is listed.
void RegisterEngineTypes();

} // namespace engine
