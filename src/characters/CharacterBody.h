#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

class Animator;
class Character;
class FaceControl;
class Parasite;
class ZapAltAnimation;
class Zappable;

// One figure: a character's outside or inside body, a captive, a decorative person. Its meshes' layer decides
// where it is seen, its zappables are what the gun can hit.
class CharacterBody : public Component {
    ZV_COMPONENT(CharacterBody)
public:
    Ref<Animator> anim;
    Ref<FaceControl> face;
    // An alien's weapon, kept hidden (layer 12) until drawn.
    Ref<SceneObject> alienWeaponry;
    Ref<Parasite> parasite;
    Ref<ZapAltAnimation> altZapAnim;
    // The objects whose layer is switched to show or hide the body.
    std::vector<Ref<SceneObject>> meshGOs;
    std::vector<Ref<Zappable>> zappables;
    // Run-time: the character this body belongs to.
    Ref<Character> characterScript;

    void SetCharacter(Character* character) { characterScript = character; }

    // On: only for a body that belongs to a character. Off: always.
    void EnableZappableColliders(bool zappable);
    // A hook for the body's animation events: talking on exactly when `start` is not 0.
    void StartTalking(int start);

    // Every non-empty mesh object onto the layer.
    void SetMeshLayer(int layerNo);
    // The objects of the non-empty zappables.
    void AppendZappableObjects(std::vector<Ref<SceneObject>>& out) const;

    static void DescribeFields(FieldTable<CharacterBody>& t);
};

}  // namespace zv
