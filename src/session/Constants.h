/*
 * Fixed numbers used without an instance: layer indices, hashed animator parameter names and one
 * height offset. The hashes are computed at compile time, so each parameter is addressed by an int
 * and no string is kept for it.
 */
#pragma once

#include "platform/animation/controller/Animator.h"
#include "platform/engine/Math.h"

namespace zv {

// Layers, animator parameter ids, shared material property names and the rig's eye height.
struct Constants {
    // Indices, not bit masks: layerZappable is 10, and a mask holding it would be 1 << 10 = 1024.
    static constexpr int layerShow = 0;
    static constexpr int layerUI = 5;
    static constexpr int layerInside = 6;
    static constexpr int layerOutside = 7;
    static constexpr int layerOverlay = 8;
    static constexpr int layerToolChange = 9;
    static constexpr int layerZappable = 10;
    static constexpr int layerZapBlocker = 11;
    static constexpr int layerHide = 12;
    static constexpr int layerCollectable = 13;
    static constexpr int layerMap = 14;

    // A hash follows the exact spelling, blanks and underscores included, so these strings must
    // match the animator's parameter names.
    static constexpr int animInt = Animator::StringToHash("AnimInt");
    static constexpr int speed = Animator::StringToHash("Speed");
    static constexpr int offset = Animator::StringToHash("Offset");
    static constexpr int triggerA = Animator::StringToHash("Trigger_A");
    static constexpr int triggerB = Animator::StringToHash("Trigger_B");
    static constexpr int forceRun = Animator::StringToHash("Force Run");
    static constexpr int isWalking = Animator::StringToHash("isWalking");
    static constexpr int isEating = Animator::StringToHash("isEating");
    static constexpr int isAttacking = Animator::StringToHash("isAttacking");
    static constexpr int isRunning = Animator::StringToHash("isRunning");
    static constexpr int isDead = Animator::StringToHash("isDead");
    // The animal bools by animation number; index 0 (idle) holds no parameter.
    static constexpr int animalAnims[6] = {0, isWalking, isEating, isAttacking, isRunning, isDead};

    // Lifts by 1.8 along y and leaves x and z alone.
    static inline const Vec3 playerCamHeight{0.0f, 1.8f, 0.0f};
};

}  // namespace zv
