#pragma once

namespace engine {

// A scene built a piece at a time at the ends of frames while the current scene keeps running
// (see Runtime::SetStagedSceneSource). What it makes stays out of the world (no lookup, drawing
// or callback reaches it, no behaviour is created) until the build is done; then the current
// scene is unloaded and the new one takes its place in one go, as a scene built at once would.
class SceneBuild {
public:
    virtual ~SceneBuild() = default;
    // Does the next piece of the build; true when nothing is left to do.
    virtual bool Advance() = 0;
    // Once done: whether the scene may replace the current one. When not, the build has logged
    // why and told the runtime (SetSceneLoadFailure); what it made is thrown away.
    virtual bool Succeeded() const = 0;
};

} // namespace engine
