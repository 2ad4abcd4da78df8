#pragma once

#include "platform/engine/Math.h"
#include "platform/engine/Sequence.h"

#include <vector>

namespace zv {

class Character;
class SceneObject;

// What the guns read and do on a character's bodies, parasite and zap settings, in one place, so the zap
// sequences do not depend on how the character keeps them.
class ZapTarget {
public:
    // The animation numbers the guns set (values of the character's animation list).
    struct Anim {
        static constexpr int Electrify = 5;
        static constexpr int Electric_Death = 6;
        static constexpr int Knock_Back = 29;
        static constexpr int Kip_Up = 32;
        static constexpr int Boomerang_Bang = 63;
        static constexpr int Boomerang_Bang_Mirror = 64;
        static constexpr int OnFire = 65;
    };
    struct Expression {
        static constexpr int Frowning = 0;
        static constexpr int Zapped = 6;
    };

    static Vec3 ShootOffset(const Character& c);
    static Vec3 ZappedLocalPosition(const Character& c);
    static bool QuickDeath(const Character& c);
    static float KnockBackSpeed(const Character& c);
    static bool DeathInWorldSpace(const Character& c);
    static Vec3 DeathPosition(const Character& c);
    static Vec3 DeathRotation(const Character& c);
    static bool IsKing(const Character& c);

    // Infected (type 3 or above) with its parasite still on.
    static bool HasParasite(const Character& c);
    // Infected with a parasite, zapped or not: the shot is the parasite's.
    static bool ParasiteTarget(const Character& c);
    static SceneObject* ParasiteObject(const Character& c);
    static Vec3 ParasiteShootOffset(const Character& c);
    static Vec3 ParasiteZapLocalPosition(const Character& c);
    static void MarkParasiteZapped(Character& c);
    static void ShowParasite(Character& c);

    // The flash: inside body on layer 0 and outside on 12, or the reverse. A character whose two bodies are one
    // object is left alone, so it never vanishes.
    static void FlashBodies(Character& c, bool showInside);
    // The true body for everyone: inside on 0, then the outside on 12 unless it is the same object.
    static void ShowTrueBody(Character& c);
    static bool SameBody(const Character& c);

    static void SetAnim(Character& c, int anim);
    static void ChangeExpression(Character& c, int expression);
    static void DropCarriedObject(Character& c);
    static void TriggerReactions(Character& c);
    static void TriggerInvulnerability(Character& c, float seconds);
    static void StopTalking(Character& c);
    static void AnimateAltZap(Character& c);
    static void ResetDeathPoof(Character& c);
    // Starts the character's parasite removal (its puff, then the parasite goes).
    static void DestroyParasiteWithPoof(Character& c);
    static void DestroyWithPoof(Character& c);
};

}  // namespace zv
