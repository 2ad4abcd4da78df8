#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "player/ScannerAim.h"

#include <vector>

namespace zv {

class Collectable;
class Image;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class SkinnedMeshRenderer;

// The handheld tool of scanning mode: it floats under the finger, its screen is a window through which the
// inside bodies (layer 6) are seen, it probes for collectables behind the screen and shows a jam. Base of
// every scanner skin: the dressing several skins share (a colour screen, particles, a stuttering mechanism) is
// designer-set here, and the era scanners override the virtual operations only for what is theirs alone.
class Scanner : public Component, public ScannerAim {
    ZV_COMPONENT(Scanner)
public:
    // When timerModifier stutters. No level loaded counts as disturbed either way.
    enum class TimerStutter { Never, WhileJammed, WhileClear };

    // The screen shader's level property: 0 off, 1 fully on.
    static constexpr const char* kScreenOnFloatName = "Vector1_51e77377b684463597764c291d5c68a3";
    static const int screenOnFloatID;
    static constexpr float kProbeLength = 100;

    int skinNo = 0;
    bool demoMode = false;
    std::vector<Vec3> rayCastStartOffset;
    std::vector<float> rayCastRadius;
    Ref<SceneObject> scannerBody;
    Vec3 handleOffset{0, 0.14f, 0};
    Vec3 stowPosOffset{0, 0, 0};
    Vec3 stowRotOffset{0, 0, 0};
    Vec3 stowScaleOffset{1, 1, 1};
    Vec3 wieldPosOffset{0, 0, 0};
    Vec3 wieldRotOffset{0, 0, 0};
    Vec3 wieldScaleOffset{1, 1, 1};
    float useDistFromCam = 0.65f;
    Vec3 targetPos{0, 0, 0};
    float lagTotal = 0.1f;
    float lagTimer = 0;
    Vec3 startPos{0, 0, 0};
    bool screenOn = false;
    bool screenChanging = false;
    float screenChangeTotal = 0.25f;
    std::vector<int> screenMeshRendMatNo{0};
    std::vector<Ref<MeshRenderer>> screenMeshRend;
    std::vector<int> screenSkinMeshRendMatNo{0};
    std::vector<Ref<SkinnedMeshRenderer>> screenSkinMeshRend;
    std::vector<Ref<SceneObject>> jammedGOs;
    Ref<Collectable> currentlyBeingCollected;
    float lastCollectableTotalTime = 0;
    float currentCollectedTime = 0;
    std::vector<Ref<Image>> collectionImage;
    AnimationCurve collectionImageCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float collectionResetSpeed = 4;
    // The screen shows a colour blended from offScreenColor to onScreenColor by its level, not the level itself.
    bool colorScreen = false;
    Color offScreenColor = Color::Black();
    Color onScreenColor = Color::White();
    // Plays while the screen is on, but not from a turn-on while jammed.
    Ref<ParticleSystem> screenParticles;
    TimerStutter timerStutter = TimerStutter::Never;
    // Demo mode keeps the mechanism steady whatever the level.
    bool timerSteadyInDemo = false;
    // Run-time: the speed factor of the skin's idle mechanism, recomputed every frame while on.
    float timerModifier = 1;

    Scanner() = default;
    Scanner(const Scanner&) = delete;
    Scanner& operator=(const Scanner&) = delete;

    bool ReadyForDemo() const { return screenOn && !screenChanging; }
    float UseDistFromCam() const override { return useDistFromCam; }
    // The screen level last written by ClearScreen.
    float ScreenLevel() const { return screenLevel; }
    // True while a probing sequence runs.
    bool Probing() const { return probing.IsRunning(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

    virtual void OnScannerControl(bool scannerOn, Vec3 worldPos);
    virtual void OnJammed(bool jammed);
    virtual void DemoScreen(bool on);
    virtual Sequence ScreenOnOff();
    // The base screen level, or the colour of a colour screen.
    virtual void ClearScreen(float lerp);
    virtual void ScannerLoopSFX(bool play);
    virtual void ScannerSFX(bool scannerOut);

    Sequence CheckForCollectables();
    void SetDemoMode(bool setDemo) { demoMode = setDemo; }

    static void DescribeFields(FieldTable<Scanner>& t);

protected:
    // Jammed as the level says, and never in demo mode.
    bool Jammed() const;
    // The fade from step 3 on; `darkWhileJammed` holds the level at 0 while the level is jammed.
    Sequence FadeLoop(bool darkWhileJammed);
    // Starts the fade unless one runs.
    void StartScreenFade();
    // Starts probing, stopping any earlier probe so two never run at once.
    void StartProbing();
    // The base screen level on the mesh and skinned screen renderers, and the window open above level 0.
    void SetScreenLevel(float lerp);
    // Opens or closes the window writers under the scanner (the screen's stencil, trails that reveal).
    void SetWindowOpen(bool open);
    // A colour screen: the main colour blends from off to on by the clamped level, instead of the level.
    void SetScreenColor(const Color& off, const Color& on, float lerp);
    // 1, or while disturbed a fresh draw in -1..2 so the mechanism stutters, stops and runs backwards.
    static float TimerModifier(bool disturbed);
    // Whether timerModifier stutters now, as timerStutter and timerSteadyInDemo say.
    bool TimerDisturbed() const;
    void PlayScreenParticles(bool play);
    void SetJammedIndicators(bool active);
    void SetCollectionFill(float fill);
    // The parallel arrays agree in length; a mismatch is reported once and the extra entries are ignored.
    void CheckArrays();
    size_t ProbeCount() const;

    float screenLevel = 0;
    SequenceHandle probing;
    std::vector<Ref<Renderer>> windows;
    bool arraysChecked = false;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Scanner::TimerStutter, "Never", "WhileJammed", "WhileClear");
