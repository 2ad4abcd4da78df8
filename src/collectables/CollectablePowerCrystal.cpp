#include "collectables/CollectablePowerCrystal.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "session/Constants.h"
#include "session/GameHost.h"
#include "session/GameSession.h"

namespace zv {

void CollectablePowerCrystal::DescribeFields(FieldTable<CollectablePowerCrystal>& t) {
    t.Inherit<Collectable>()
        .Add("meshGO", &CollectablePowerCrystal::meshGO)
        .Add("revealTime", &CollectablePowerCrystal::revealTime)
        .Add("crystalOutlineGO", &CollectablePowerCrystal::crystalOutlineGO)
        .Add("crystalOutline", &CollectablePowerCrystal::crystalOutline)
        .Add("outlineWidth", &CollectablePowerCrystal::outlineWidth)
        .Add("collectablePreReqs", &CollectablePowerCrystal::collectablePreReqs)
        .Add("hintParticles", &CollectablePowerCrystal::hintParticles);
}

void CollectablePowerCrystal::RevealCollectable(bool outlineOnly) {
    if (revealed) return;
    revealed = true;
    StartSequence(Reveal(outlineOnly));
}

void CollectablePowerCrystal::Collected() {
    Collectable::Collected();
    if (GameHost* game = GameSession::Current().game.Get(); revealed && game) game->TurnOffFilter();
}

Sequence CollectablePowerCrystal::Reveal(bool outlineOnly) {
    if (!outlineOnly) {
        for (size_t i = 0; i < collectablePreReqs.size(); ++i) {
            if (collectablePreReqs[i].CheckPreReqOnly()) continue;
            collectablePreReqs[i].Hint(true);
            co_await Wait::Until([this, i] { return collected || collectablePreReqs[i].CheckPreReqOnly(); });
            collectablePreReqs[i].Hint(false);
            // Scanned up meanwhile: there is nothing left to show.
            if (collected) co_return;
        }
    }

    const Ref<SceneObject> mesh = outlineOnly ? Ref<SceneObject>() : meshGO;
    Vec3 target(1);
    if (mesh) {
        mesh->SetLayer(Constants::layerShow);
        target = mesh->LocalScale();
    }
    if (crystalOutlineGO) crystalOutlineGO->SetActive(true);
    if (hintParticles) hintParticles->Play();

    const float duration = revealTime;
    float elapsed = 0;
    while (elapsed < duration && !collected) {
        const float t = duration > 0 ? math::Clamp01(elapsed / duration) : 1.0f;
        if (mesh) mesh->SetLocalScale(target * t);
        if (crystalOutline) crystalOutline->width = t * outlineWidth;
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    if (collected) co_return;
    if (mesh) mesh->SetLocalScale(target);
    if (crystalOutline) crystalOutline->width = outlineWidth;
}

}  // namespace zv
