/*
 * Carries out for one figure what its Character decides: switching its hit targets, moving its
 * meshes between layers and passing on talk events. The link back to the character is set at run
 * time through SetCharacter, and enabling targets or talking does nothing until then. Empty
 * references in the lists are skipped.
 */
#include "characters/CharacterBody.h"

#include "characters/Character.h"
#include "characters/FaceControl.h"
#include "characters/Parasite.h"
#include "characters/ZapAltAnimation.h"
#include "characters/Zappable.h"
#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"

namespace zv {

void CharacterBody::DescribeFields(FieldTable<CharacterBody>& t) {
    t.Add("anim", &CharacterBody::anim)
        .Add("face", &CharacterBody::face)
        .Add("alienWeaponry", &CharacterBody::alienWeaponry)
        .Add("parasite", &CharacterBody::parasite)
        .Add("altZapAnim", &CharacterBody::altZapAnim)
        .Add("meshGOs", &CharacterBody::meshGOs)
        .Add("zappables", &CharacterBody::zappables);
}

void CharacterBody::EnableZappableColliders(bool zappable) {
    // Only enabling needs an owner; disabling goes on without one, so a body can still be switched
    // off.
    if (zappable && !characterScript) return;
    for (const auto& z : zappables) {
        Zappable* target = z.Get();
        if (!target) continue;
        if (zappable)
            target->InitZappable();
        else
            target->DisableZappable();
    }
}

void CharacterBody::StartTalking(int start) {
    if (Character* c = characterScript.Get()) c->StartStopTalking(start != 0, false);
}

void CharacterBody::SetMeshLayer(int layerNo) {
    for (const auto& mesh : meshGOs)
        if (SceneObject* o = mesh.Get()) o->SetLayer(layerNo);
}

void CharacterBody::AppendZappableObjects(std::vector<Ref<SceneObject>>& out) const {
    // Appends without clearing, so one list can gather several bodies; two zappables on one object
    // add it twice.
    for (const auto& z : zappables)
        if (const Zappable* target = z.Get()) out.emplace_back(target->Owner());
}

}  // namespace zv
