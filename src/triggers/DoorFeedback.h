#pragma once

namespace zv {

// The sounds and taps the doors (and the other vehicles) give: each skips a missing audio manager.
namespace DoorFeedback {

enum class Clip { DoorOpen, AlienDoorOpen, CarCrash, WaterImpact };

void Play(Clip clip);
void LightTap();
void MediumTap();
void HeavyTap();
// The active camera's shake; nothing without a camera.
void ShakeActiveCamera(float seconds);
// The level camera's shake (the active camera when the level has none).
void ShakeLevelCamera(float seconds);

}  // namespace DoorFeedback

}  // namespace zv
