/*
 * Runs a crystal from hidden to collected. The start sequence registers it and shows its mesh on
 * the inside layer once its section is current; a reveal waits for the prerequisites, then grows
 * the mesh on the show layer; collecting plays a shrinking spin and destroys the object. These
 * sequences overlap and share the mesh scale, the outline width and the collected flag, which
 * makes a reveal give way to the collection.
 */
#include "collectables/CollectablePowerCrystal.h"

#include "audio/AudioManager.h"
#include "characters/Character.h"
#include "platform/data/Fields.h"
#include "platform/data/ReadContext.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"
#include "platform/render/Light.h"
#include "platform/render/Outline.h"
#include "platform/render/ParticleSystem.h"
#include "session/Campaign.h"
#include "session/Constants.h"
#include "session/GameHost.h"
#include "session/GameSession.h"
#include "session/Level.h"

namespace zv {

void CollectablePowerCrystal::DescribeFields(FieldTable<CollectablePowerCrystal>& t) {
    t.Inherit<Collectable>()
        .Add("crystalLight", &CollectablePowerCrystal::crystalLight)
        .Add("meshGO", &CollectablePowerCrystal::meshGO)
        .Add("collectedMeshGO", &CollectablePowerCrystal::collectedMeshGO)
        .Add("rotateVector", &CollectablePowerCrystal::rotateVector)
        .Add("collectionAnimTime", &CollectablePowerCrystal::collectionAnimTime)
        .Add("collectionScaleCurve", &CollectablePowerCrystal::collectionScaleCurve)
        .Add("collectionRotationCurve", &CollectablePowerCrystal::collectionRotationCurve)
        .Add("gemSparks", &CollectablePowerCrystal::gemSparks)
        .Add("revealTime", &CollectablePowerCrystal::revealTime)
        .Add("crystalOutlineGO", &CollectablePowerCrystal::crystalOutlineGO)
        .Add("crystalOutline", &CollectablePowerCrystal::crystalOutline)
        .Add("outlineWidth", &CollectablePowerCrystal::outlineWidth)
        .Add("collectablePreReqs", &CollectablePowerCrystal::collectablePreReqs)
        .Add("hintParticles", &CollectablePowerCrystal::hintParticles);
}

// Checks only the characters, each under its indexed path such as
// collectablePreReqs[0].preReqCharacter. An empty entry passes, as CheckPreReqOnly counts it as
// done.
void CollectablePowerCrystal::CheckLoaded(ReadContext& ctx) const {
    for (size_t i = 0; i < collectablePreReqs.size(); ++i) {
        const Character* c = collectablePreReqs[i].preReqCharacter.Get();
        if (!c) continue;
        FieldPathScope at(ctx, "collectablePreReqs[" + std::to_string(i) + "].preReqCharacter");
        if (c->insideType() == Skins::InsideType::Human)
            ctx.Error(
                "a citizen can never be dealt with (zapping one fails the level), so the crystal would never be "
                "revealed; name an alien or a shootable object");
        else if (c->alwaysInvulnerable)
            ctx.Error(
                "an always-invulnerable character can never be zapped, so the crystal would never be revealed; "
                "name one that can be");
    }
}

// Every sequence picks its mesh through here. A crystal recorded earlier but given no collected
// mesh falls back to its ordinary one.
SceneObject* CollectablePowerCrystal::VisibleMesh() const {
    if (previouslyCollected && collectedMeshGO) return collectedMeshGO.Get();
    return meshGO.Get();
}

// Replaces the base sequence instead of extending it, so the layer and the registration are
// repeated here. Both meshes stay off until the section is reached.
Sequence CollectablePowerCrystal::StartUp() {
    if (meshGO) meshGO->SetActive(false);
    if (collectedMeshGO) collectedMeshGO->SetActive(false);
    co_await Wait::Until([] { return GameSession::Current().level.Get() != nullptr; });
    Level* level = GameSession::Current().level.Get();
    // The level resumed past this crystal's section: nobody can reach it now.
    if (mySection < level->currentSection) {
        // Left before registering, so the level never lists a crystal that cannot be reached.
        Destroy(Owner());
        co_return;
    }
    Owner()->SetLayer(Constants::layerCollectable);
    if (gemSparks && meshGO) gemSparks->Owner()->SetLocalScale(meshGO->LocalScale());
    level->RegisterCollectable(Owner(), this, mySection);
    // Read before the wait below, as it decides which of the two meshes appears. Without a
    // campaign the crystal counts as new.
    if (Campaign* campaign = GameSession::Current().campaign.Get())
        previouslyCollected = campaign->CheckPowerCrystalCollected(std::nullopt, false);

    co_await Wait::Until([this] {
        // The level is fetched afresh at each poll, because this wait can last through several
        // sections.
        Level* l = GameSession::Current().level.Get();
        return l && l->currentSection == mySection;
    });
    if (previouslyCollected && collectedMeshGO) {
        if (meshGO) meshGO->SetActive(false);
        // The collected look takes over the ordinary mesh's size, so a reveal grows either one to
        // the same scale.
        if (meshGO) collectedMeshGO->SetLocalScale(meshGO->LocalScale());
        collectedMeshGO->SetLayer(Constants::layerInside);
        collectedMeshGO->SetActive(true);
    } else if (meshGO) {
        meshGO->SetLayer(Constants::layerInside);
        meshGO->SetActive(true);
        if (collectedMeshGO) collectedMeshGO->SetActive(false);
    }
}

void CollectablePowerCrystal::Update() {
    // The collection animation turns the mesh itself at a rising speed; turning it here too would
    // add the two rotations.
    if (animating) return;
    if (SceneObject* mesh = VisibleMesh(); mesh && mesh->ActiveSelf()) mesh->Rotate(rotateVector * Time::DeltaTime());
}

void CollectablePowerCrystal::OnDestroy() {
    // A hint left on show would spin on for ever over a crystal that is gone.
    if (hintShown >= 0 && hintShown < static_cast<int>(collectablePreReqs.size()))
        collectablePreReqs[static_cast<size_t>(hintShown)].Hint(false);
    hintShown = -1;
}

// The first call decides which kind of reveal runs; later calls do nothing.
void CollectablePowerCrystal::RevealCollectable(bool outlineOnly) {
    if (revealed) return;
    revealed = true;
    if (!outlineOnly) revealedBySearch = true;
    StartSequence(Reveal(outlineOnly));
}

void CollectablePowerCrystal::Collected() {
    // Keeps a second call from recording the crystal or starting the animation twice.
    if (collected) return;
    // Sets the collected flag first, so that a reveal still waiting or growing stops when it next
    // resumes.
    Collectable::Collected();
    if (GameHost* game = GameSession::Current().game.Get(); revealedBySearch && game) game->TurnOffFilter();
    if (!previouslyCollected)
        if (Campaign* campaign = GameSession::Current().campaign.Get()) campaign->CollectPowerCrystal(std::nullopt);
    StartSequence(CollectionAnimation());
}

// Fades the crystal out from whatever state it is in, then destroys its object. With
// collectionAnimTime 0 the loop is skipped and the object goes at once.
Sequence CollectablePowerCrystal::CollectionAnimation() {
    if (AudioManager* audio = AudioManager::inst.Get()) AudioManager::PlaySingleSound(audio->collectCrystalSFX, 0);
    if (gemSparks) gemSparks->Play();
    animating = true;
    const Vec3 spin = rotateVector;
    // The starting values are taken as they are now: a crystal collected halfway through its
    // reveal shrinks from half size and half outline width instead of jumping to full.
    const float lightIntensity = crystalLight ? crystalLight->intensity : 0.0f;
    const float width = crystalOutline ? crystalOutline->width : 0.0f;
    const Ref<SceneObject> mesh(VisibleMesh());
    const Vec3 scale = mesh ? mesh->LocalScale() : Vec3(1);
    if (mesh) {
        // A crystal collected without a reveal is still on the inside layer and is moved here so
        // that its animation is drawn like a revealed one's.
        mesh->SetLayer(Constants::layerShow);
        mesh->SetActive(true);
    }
    if (previouslyCollected && hintParticles) hintParticles->Stop();
    float elapsed = 0;
    while (elapsed < collectionAnimTime) {
        const float t = collectionAnimTime > 0 ? elapsed / collectionAnimTime : 1.0f;
        if (mesh) {
            mesh->SetLocalScale(scale * collectionScaleCurve.Evaluate(t));
            // With the default 90 degrees per second and a curve from 1 to 6, the spin halfway
            // through is 3.5 times as fast, 315 degrees per second.
            mesh->Rotate(spin * collectionRotationCurve.Evaluate(t) * Time::DeltaTime());
        }
        if (crystalLight) crystalLight->intensity = lightIntensity * collectionScaleCurve.Evaluate(t);
        if (crystalOutline) crystalOutline->width = width * (1 - math::Clamp01(t));
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    Destroy(Owner());
}

// Shows the crystal in two stages: the prerequisites one after another, then the growth over
// revealTime. Outline only skips the first stage and leaves the mesh alone.
Sequence CollectablePowerCrystal::Reveal(bool outlineOnly) {
    if (!outlineOnly) {
        for (size_t i = 0; i < collectablePreReqs.size(); ++i) {
            // Already dealt with, so it is passed over without its hint ever appearing.
            if (collectablePreReqs[i].CheckPreReqOnly()) continue;
            collectablePreReqs[i].Hint(true);
            // Kept for OnDestroy, which takes the hint down if the object goes while this wait is
            // still open.
            hintShown = static_cast<int>(i);
            // Collecting ends the wait as well, since the scanner can find the crystal before its
            // prerequisites are met.
            co_await Wait::Until([this, i] { return collected || collectablePreReqs[i].CheckPreReqOnly(); });
            collectablePreReqs[i].Hint(false);
            hintShown = -1;
            // Scanned up meanwhile: there is nothing left to show.
            if (collected) co_return;
        }
    }

    // Left empty for outline only, which turns every mesh step below into a no-op.
    const Ref<SceneObject> mesh = outlineOnly ? Ref<SceneObject>() : Ref<SceneObject>(VisibleMesh());
    Vec3 target(1);
    if (mesh) {
        mesh->SetLayer(Constants::layerShow);
        // The full size must be read before the loop, whose first step sets the scale to zero.
        target = mesh->LocalScale();
    }
    if (crystalOutlineGO) crystalOutlineGO->SetActive(true);
    if (hintParticles) hintParticles->Play();

    const float duration = revealTime;
    float elapsed = 0;
    while (elapsed < duration && !collected) {
        // With revealTime 1 and outlineWidth 50, a quarter of a second in gives a quarter of the
        // mesh's size and a width of 12.5.
        const float t = duration > 0 ? math::Clamp01(elapsed / duration) : 1.0f;
        if (mesh) mesh->SetLocalScale(target * t);
        if (crystalOutline) crystalOutline->width = t * outlineWidth;
        co_await Wait::NextFrame();
        elapsed += Time::DeltaTime();
    }
    // The collection animation owns the scale and the width by now; setting the full values would
    // undo its shrinking.
    if (collected) co_return;
    // The loop ends before t reaches 1, so the exact final size is set here; with revealTime 0
    // this is the only step.
    if (mesh) mesh->SetLocalScale(target);
    if (crystalOutline) crystalOutline->width = outlineWidth;
}

}  // namespace zv
