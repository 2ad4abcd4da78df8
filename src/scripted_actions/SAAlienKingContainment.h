#pragma once

#include "characters/Dialogue.h"
#include "platform/animation/AnimationCurve.h"
#include "platform/data/Asset.h"
#include "platform/engine/Math.h"
#include "scripted_actions/ScriptedAction.h"
#include "session/Triggerable.h"

#include <string>
#include <vector>

namespace zv {

class Material;
class MeshRenderer;
class ParticleSystem;
class ReadContext;
class Text;

// The Zozez Evur caught in the containment cell: the player's collected crystals pay, one each, for the
// bolts of the lock-down and then the 20 battery steps of the power-up. Enough of them contain the king
// (the good ending); the first missing crystal lets it break out (the bad ending). Each ending is a
// trigger fired 10 seconds after the last words. No start delay or readiness check.
class SAAlienKingContainment : public ScriptedAction {
    ZV_COMPONENT(SAAlienKingContainment)
public:
    static constexpr int kBatteries = 4;
    static constexpr int kBatterySteps = 5;
    static constexpr int kBatteryRenderers = kBatteries * kBatterySteps;
    static constexpr int kCentralSparks = 2;
    static constexpr float kAirSparksFullAt = 50;
    static constexpr float kEndingDelay = 10;
    static constexpr float kBoltPitchVariation = 0.05f;
    static constexpr float kBoopPitchIncrement = 0.1f;
    static constexpr float kStepShakeSeconds = 0.1f;
    static constexpr float kEscapeShakeSeconds = 0.25f;

    int powerCrystalCount = 0;
    Ref<SceneObject> doorGO;
    Ref<SceneObject> brokenDoor;
    std::vector<Ref<SceneObject>> boltGOs;
    float boltSlamTime = 0.2f;
    Vec2 boltSlamDelay{0.5f, 0.2f};
    AnimationCurve boltSlamDelayCurve = AnimationCurve::Linear(0, 0, 1, 1);
    std::vector<Ref<ParticleSystem>> boltParticles;
    float boltCloseMoveRightDistance = 0.5f;
    std::vector<Ref<MeshRenderer>> batteryPowerRenderers;
    Vec2 batteryPowerDelay{0.3f, 0.1f};
    AnimationCurve batteryPowerDelayCurve = AnimationCurve::Linear(0, 0, 1, 1);
    AssetRef<Material> batteryEmptyMaterial;
    AssetRef<Material> batteryFullMaterial;
    std::vector<Ref<SceneObject>> antennaCentral;
    std::vector<Ref<SceneObject>> antennaBattery;
    std::vector<Ref<ParticleSystem>> antennaCentralParticles;
    std::vector<Ref<ParticleSystem>> antennaBatteryParticles;
    Vec2 centralParticleSize{0.5f, 2};
    Vec2 batteryParticleSize{0.5f, 1.5f};
    Ref<ParticleSystem> airSparks;
    Vec2 airSparksEmission{5, 100};
    Ref<ParticleSystem> insideSparks;
    Ref<SceneObject> escapeParticleParent;
    Ref<SceneObject> escapePos;
    Ref<SceneObject> subduedPos;
    std::vector<Dialogue> captureRant;
    std::vector<Dialogue> escapeRant;
    std::vector<Ref<ChainStep>> escapeSA;
    Ref<Triggerable> whiteOutTrigger;
    Ref<Triggerable> confettiTrigger;
    Ref<Triggerable> goodEnding;
    Ref<Triggerable> badEnding;
    Ref<Text> akcuText;
    Ref<Text> powerLeftText;
    Ref<Text> insufficientPowerText;
    Ref<Text> alienKingContainedText;

    // Run-time: crystals spent so far.
    int crystalsUsed = 0;

    Sequence RunScriptedAction(Ref<Character> inCharacter) override;
    int StatusForChain() const override { return -1; }
    // The whole count: the bolts, then the 20 battery steps.
    int CrystalsNeeded() const { return static_cast<int>(boltGOs.size()) + kBatteryRenderers; }

    // "LOCK DOWN AT 12%": the share rounded half to even, at least two digits.
    static std::string ProgressText(const char* prefix, int done, int of);

    void CheckLoaded(ReadContext& ctx) const;
    static void DescribeFields(FieldTable<SAAlienKingContainment>& t);

private:
    Sequence KingEscape(Ref<Character> character);
    void SetAirSparks() const;
    void StopSparks() const;
    void ScaleSparks(const Ref<ParticleSystem>& sparks, float scale) const;
};

}  // namespace zv
