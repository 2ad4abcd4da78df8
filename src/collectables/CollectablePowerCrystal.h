#pragma once

#include "collectables/Collectable.h"
#include "collectables/CollectablePreReq.h"

#include <vector>

namespace zv {

class Outline;
class ParticleSystem;

// The level's power crystal, the one collectable the gem search looks for. Until a search reveals it, it
// is seen only through the scanner.
class CollectablePowerCrystal : public Collectable {
    ZV_COMPONENT(CollectablePowerCrystal)
public:
    // Designer-set.
    // The crystal's mesh, drawn through the scanner (layer 6) until revealed.
    Ref<SceneObject> meshGO;
    float revealTime = 1;
    Ref<SceneObject> crystalOutlineGO;
    Ref<Outline> crystalOutline;
    float outlineWidth = 50;
    // Dealt with in order before the crystal is shown.
    std::vector<CollectablePreReq> collectablePreReqs;
    Ref<ParticleSystem> hintParticles;

    // Run-time: a gem search (or a tutorial) has revealed it.
    bool revealed = false;

    // Starts the reveal unless it has been revealed already. Outline only: the mesh keeps its layer and
    // scale and the prerequisites are not waited for.
    void RevealCollectable(bool outlineOnly);
    // A crystal revealed by the gem search ends that search.
    void Collected() override;

    static void DescribeFields(FieldTable<CollectablePowerCrystal>& t);

private:
    Sequence Reveal(bool outlineOnly);
};

}  // namespace zv
