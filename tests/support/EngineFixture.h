#pragma once

#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Scene.h"
#include "platform/headless/HeadlessHost.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace zv::test {

// One frame of the fixed test clock, and how many frames a span of seconds takes on it.
inline constexpr int kFramesPerSecond = 60;
inline constexpr float kFrame = 1.0f / kFramesPerSecond;
inline int Frames(float seconds) { return static_cast<int>(std::lround(seconds * kFramesPerSecond)); }

// A fresh engine with one live scene, a headless host to step frames and press the pointer,
// and a capture of everything logged.
class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() : engine(Engine::Config{}), host(engine) {
        Application::Reset();
        scene = engine.Scenes().CreateScene("Test");
    }

    // Scenes go before the test's own members, which their components may still write to.
    void TearDown() override { engine.Scenes().UnloadAll(); }

    SceneObject* Make(const std::string& name, SceneObject* parent = nullptr) {
        return engine.CreateObject(name, parent);
    }
    void Step(int frames = 1) { host.Frames(frames); }
    bool StepUntil(const std::function<bool()>& condition, int maxFrames = 600) {
        return host.FramesUntil(condition, maxFrames);
    }
    void Press(Vec2 at) { host.Press(at); }
    void Move(Vec2 at) { host.Move(at); }
    void Release(Vec2 at) { host.Release(at); }
    // Press, hold for some frames, release where it began.
    void Tap(Vec2 at, int holdFrames = 1) {
        Press(at);
        Step(holdFrames);
        Release(at);
        Step();
    }

    LogCapture log;
    Engine engine;
    HeadlessHost host;
    Scene* scene = nullptr;
};

}  // namespace zv::test
