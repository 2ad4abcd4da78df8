#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

class LineRenderer;
class Material;
class ParticleSystem;

// The zap beam: a line (and optionally a row of particles) from the gun's muzzle to its target, with a muzzle
// flash and a hit effect. It follows both ends while they move and lasts lazerTime after the latest shot.
class LazerScript : public Component {
    ZV_COMPONENT(LazerScript)
public:
    static constexpr float kMoveEpsilon = 0.00001f;
    static constexpr float kMinLength = 0.0001f;
    static const int scaleID;
    static const int startPointID;
    static const int endPointID;
    static const int distanceID;
    static const int noiseID;

    Ref<SceneObject> hitEffect;
    float hitOffset = 0;
    std::vector<Ref<ParticleSystem>> hitPS;
    Ref<SceneObject> flashEffect;
    float flashOffset = 0;
    std::vector<Ref<ParticleSystem>> flashPS;
    float lazerScale = 1;
    Vec3 lazerStartPos{0, 0, 0};
    Vec3 lazerEndPos{0, 0, 0};
    Ref<SceneObject> lazerStartGO;
    Vec3 lazerStartOffset{0, 0, 0};
    Ref<SceneObject> lazerEndGO;
    Vec3 lazerEndOffset{0, 0, 0};
    float lazerTime = 1;
    float firingTime = 0;
    bool updateNeeded = false;
    float mainTextureLength = 1;
    float noiseTextureLength = 1;
    Ref<LineRenderer> lazerLine;
    Vec4 length{1, 1, 1, 1};
    Color lazerColor = Color::White();
    Ref<ParticleSystem> lazerPS;
    int particleCount = 0;
    float dissolveWait = 0.2f;

    bool firing() const { return isFiring; }

    void Start() override;

    void FireLazer(SceneObject* startGO, Vec3 startOffset, SceneObject* endGO, Vec3 endOffset);
    void FireLazer(SceneObject* startGO, Vec3 startOffset, Vec3 endWorldPos);

    // The smallest whole number of particles, each 2 x lazerScale long, that covers the length.
    static int ParticleCountFor(float beamLength, float scale);

    static void DescribeFields(FieldTable<LazerScript>& t);

private:
    void Fire();
    Sequence Firing();
    void UpdateGeometry();
    bool EndsMoved();
    void SetEffects(bool play);
    void Initialise();

    bool isFiring = false;
    bool initialised = false;
    SequenceHandle firingRun;
};

}  // namespace zv
