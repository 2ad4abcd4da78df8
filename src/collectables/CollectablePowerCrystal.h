#pragma once

#include "collectables/Collectable.h"
#include "collectables/CollectablePreReq.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/engine/Math.h"

#include <vector>

namespace zv {

class Light;
class Outline;
class ParticleSystem;

// The level's power crystal, the one collectable the gem search looks for. Until a search reveals it, it
// is seen only through the scanner. Collected, it is recorded with the level catalogue (once: a crystal
// already recorded in an earlier play shows its collected look and records nothing).
class CollectablePowerCrystal : public Collectable {
    ZV_COMPONENT(CollectablePowerCrystal)
public:
    // Designer-set.
    Ref<Light> crystalLight;
    // The crystal's mesh, drawn through the scanner (layer 6) until revealed.
    Ref<SceneObject> meshGO;
    // The look of a crystal recorded in an earlier play.
    Ref<SceneObject> collectedMeshGO;
    // Degrees per second about each axis.
    Vec3 rotateVector{0, 90, 0};
    float collectionAnimTime = 1;
    AnimationCurve collectionScaleCurve = AnimationCurve::EaseInOut(0, 1, 1, 0);
    AnimationCurve collectionRotationCurve = AnimationCurve::Linear(0, 1, 1, 6);
    Ref<ParticleSystem> gemSparks;
    float revealTime = 1;
    Ref<SceneObject> crystalOutlineGO;
    Ref<Outline> crystalOutline;
    float outlineWidth = 50;
    // Dealt with in order before the crystal is shown.
    std::vector<CollectablePreReq> collectablePreReqs;
    Ref<ParticleSystem> hintParticles;

    // Run-time: a gem search (or a tutorial) has revealed it.
    bool revealed = false;
    // Revealed by the gem search itself: only then does collecting it end the search (the tutorial's
    // outline-only reveal sets `revealed` too).
    bool revealedBySearch = false;
    // This level's crystal was recorded in an earlier play.
    bool previouslyCollected = false;

    bool PreviouslyCollected() const { return previouslyCollected; }
    // The mesh that shows now: the collected look of a crystal recorded earlier, else the crystal's own.
    SceneObject* VisibleMesh() const;

    // Starts the reveal unless it has been revealed already. Outline only: the mesh keeps its layer and
    // scale and the prerequisites are not waited for.
    void RevealCollectable(bool outlineOnly);
    void Update() override;
    void OnDestroy() override;
    // Records the crystal (unless recorded earlier), ends a gem search that revealed it, and plays the
    // collection before the crystal goes.
    void Collected() override;

    static void DescribeFields(FieldTable<CollectablePowerCrystal>& t);
    // A prerequisite no play can meet (a citizen, whom zapping fails the level; a character that can never
    // be hit) would hold the reveal, and the section's completion with it, for ever.
    void CheckLoaded(ReadContext& ctx) const;

protected:
    Sequence StartUp() override;

private:
    Sequence Reveal(bool outlineOnly);
    Sequence CollectionAnimation();

    // The prerequisite whose hint shows now, -1 when none: a crystal that goes meanwhile takes its hint down.
    int hintShown = -1;
    bool animating = false;
};

}  // namespace zv
