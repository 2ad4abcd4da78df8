#pragma once

#include "platform/data/Asset.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/EnumNames.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Material.h"

#include <vector>

namespace zv {

class MeshRenderer;

// A face drawn by swapping the materials of its mesh: eyes and mouth per expression, blinking, and the mouth
// flapping while the figure talks.
class FaceControl : public Component {
    ZV_COMPONENT(FaceControl)
public:
    enum class FacialExpressions {
        Frowning = 0,
        Grinning = 1,
        Shocked = 2,
        Smiling = 3,
        Smug = 4,
        Worried = 5,
        Zapped = 6,
        Angry = 7,
        Sleep = 8
    };
    // The three material slots of a face mesh, before remapping.
    enum class FaceMaterial { Eyes = 0, Mouth = 1, Nose = 2 };
    static constexpr int kFaceSlots = 3;

    // A single material, the mouth: no eyes, no blinking.
    bool mouthOnly = false;
    Vec2 blinkRange{3, 4};
    float blinkTime = 0.1f;
    Vec2 talkingRange{0.3f, 0.9f};
    FacialExpressions currentExpression = FacialExpressions::Smiling;
    AssetRef<Material> MatEyeClosed, MatEyeOpen, MatEyeShocked, MatEyeSmugCat, MatEyeWorried, MatEyeZapped, MatEyeAngry;
    AssetRef<Material> MatNoseStandard;
    AssetRef<Material> MatMouthFrown, MatMouthGrin, MatMouthOpenHappy, MatMouthOpenSad, MatMouthSmile, MatMouthSmugCat;
    // The renderer's material slot for eyes, mouth and nose.
    std::vector<int> remapMaterial{0, 1, 2};

    // Run-time. `blinking` is true while the eyes are shut; times are game time in seconds.
    bool blinking = false;
    double nextBlink = 0;
    bool talking = false;
    double nextTalk = 0;
    bool mouthOpen = false;
    Ref<MeshRenderer> meshRend;

    void Awake() override;
    void Start() override;
    void Update() override;

    void ChangeExpression(FacialExpressions expression);
    void StartStopTalking(bool talk);
    // `faceMatArrayPos` is a renderer slot (a `remapMaterial` entry). A mouth-only face takes only its mouth
    // slot and writes it to slot 0; any other slot is ignored there.
    void ChangeMaterial(int faceMatArrayPos, const AssetRef<Material>& newMat);

    // The renderer slot a face material is drawn in (0 for the mouth of a mouth-only face); -1 if it has none.
    int SlotOf(FaceMaterial which) const;
    // What the renderer shows in a face material's slot now; null without a renderer or slot.
    const Material* Shown(FaceMaterial which) const;

    const AssetRef<Material>& EyesFor(FacialExpressions expression) const;
    const AssetRef<Material>& MouthFor(FacialExpressions expression) const;

    static void DescribeFields(FieldTable<FaceControl>& t);

private:
    void Blink();
    void Talk();
    void ShowEyes(const AssetRef<Material>& material);
    void ShowMouth(const AssetRef<Material>& material);
    int RemappedSlot(FaceMaterial which) const;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::FaceControl::FacialExpressions, "Frowning", "Grinning", "Shocked", "Smiling", "Smug", "Worried",
              "Zapped", "Angry", "Sleep");
ZV_ENUM_NAMES(zv::FaceControl::FaceMaterial, "Eyes", "Mouth", "Nose");
