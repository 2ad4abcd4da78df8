#pragma once

#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullMixer.h"
#include "platform/engine/Engine.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Services.h"

namespace zv::app {

// The engine and the systems every run needs, built and torn down in a safe order: the physics
// world and the audio system go before the engine, the services before both.
struct Runtime {
    explicit Runtime(Engine::Config config) : engine(config), physics(engine), audio(engine, &mixer) {}
    ~Runtime() { Services::Reset(); }

    Engine engine;
    PhysicsWorld physics;
    NullMixer mixer;
    AudioSystem audio;
};

}  // namespace zv::app
