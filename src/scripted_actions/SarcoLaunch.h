#pragma once

#include "platform/engine/Math.h"
#include "scripted_actions/ScriptedAction.h"

namespace zv {

// The king's sarcophagus escape: the launched sarcophagus flies off in its own space and is removed, a
// landing one comes down at its spot, bursts, and the king stands where it landed. No readiness check.
class SarcoLaunch : public ScriptedAction {
    ZV_COMPONENT(SarcoLaunch)
public:
    static constexpr float kShakeSeconds = 0.5f;

    Ref<SceneObject> sarcoLaunch;
    float launchTime = 5;
    Vec3 launchLocalVector{0, -1, 0};
    float trailTime = 2;
    float interimDelay = 0;
    float landTime = 3;
    Ref<SceneObject> sarcoLandGO;
    Ref<SceneObject> sarcoLandPosGO;
    Ref<SceneObject> sarcoParticleGO;
    Vec3 alienEuler{0, 180, 0};
    Vec3 alienPosOffset{0, -1.5f, 0};
    float destroyDelay = 0.25f;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;
    int StatusForChain() const override { return -1; }

    static void DescribeFields(FieldTable<SarcoLaunch>& t);
};

}  // namespace zv
