/*
 * Animates an eye-shaped scanner screen through blend shape weights that run from 0 to 100. While
 * the screen is steadily on, Update draws random targets on timers and moves the weights towards
 * them. The widen weight then yields one fraction that places the collection rect and mixes the
 * raycast probes. The weights held by the renderers are themselves the state, as each step starts
 * from the value read back. Fades take the same weights over through ClearScreen, so Update must
 * stay out while screenChanging is set.
 */
#include "tools/EgyptScanner.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/ui/RectTransform.h"

#include <cmath>

namespace zv {

void EgyptScanner::DescribeFields(FieldTable<EgyptScanner>& t) {
    t.Inherit<Scanner>()
        .Add("blendRenderers", &EgyptScanner::blendRenderers)
        .Add("eyeLookRange", &EgyptScanner::eyeLookRange)
        .Add("eyeNarrowRange", &EgyptScanner::eyeNarrowRange)
        .Add("eyeWideRange", &EgyptScanner::eyeWideRange)
        .Add("collectionRect", &EgyptScanner::collectionRect)
        .Add("collectionPosition", &EgyptScanner::collectionPosition)
        .Add("collectionOpenPosition", &EgyptScanner::collectionOpenPosition)
        .Add("downRaycastOffset", &EgyptScanner::downRaycastOffset)
        .Add("downRaycastRadius", &EgyptScanner::downRaycastRadius)
        .Add("upRaycastOffset", &EgyptScanner::upRaycastOffset)
        .Add("upRaycastRadius", &EgyptScanner::upRaycastRadius)
        .Add("eyeLookSpeed", &EgyptScanner::eyeLookSpeed)
        .Add("eyeWidenSpeed", &EgyptScanner::eyeWidenSpeed);
}

// The first renderer that has the shape answers for the rest, because SetWeight gives them all the
// same value.
float EgyptScanner::Weight(int shape) const {
    for (const auto& r : blendRenderers)
        if (r && shape < static_cast<int>(r->blendShapeWeights.size()))
            return r->blendShapeWeights[static_cast<size_t>(shape)];
    return 0;
}

void EgyptScanner::SetWeight(int shape, float weight) {
    for (auto& r : blendRenderers)
        if (r) r->SetBlendShapeWeight(shape, weight);
}

void EgyptScanner::PlaceCollectionRect(const Vec3& localPosition) {
    if (collectionRect) collectionRect->Owner()->SetLocalPosition(localPosition);
}

void EgyptScanner::BlendProbes() {
    // The shortest of the four lists sets the count, so that index i is valid in each: sizes 4, 4,
    // 3 and 4 give three probes.
    const size_t n =
        std::min({downRaycastOffset.size(), downRaycastRadius.size(), upRaycastOffset.size(), upRaycastRadius.size()});
    if (n != downRaycastOffset.size() || n != upRaycastOffset.size() || n != downRaycastRadius.size() ||
        n != upRaycastRadius.size()) {
        // Update comes through here every frame, so the flag keeps this to one report per scanner.
        if (!probeSetsReported)
            Log::Error("{0}: the down and up probe sets differ in length; only the first {1} probes are used",
                       Owner()->Path(), n);
        probeSetsReported = true;
    }
    rayCastStartOffset.resize(n);
    rayCastRadius.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Fraction 0 gives the down set and 1 the up set; radii 2 and 4 at 0.25 give 2.5.
        rayCastStartOffset[i] = math::Lerp(downRaycastOffset[i], upRaycastOffset[i], UpDownblendLerp);
        rayCastRadius[i] = math::Lerp(downRaycastRadius[i], upRaycastRadius[i], UpDownblendLerp);
    }
}

void EgyptScanner::OnScannerControl(bool scannerOn, Vec3 worldPos) {
    // Runs only on the change from off to on. Without new times, those left from an earlier use
    // would already have passed and the eye would widen on its first frame.
    if (!demoMode && scannerOn && !screenOn) {
        Random& random = Engine::Current().GetRandom();
        const float now = static_cast<float>(Time::GameTime());
        eyeResizeTime = now + random.Range(eyeNarrowRange.x, eyeNarrowRange.y);
        eyeLookTime = now + random.Range(eyeLookRange.x, eyeLookRange.y);
        eyeWidenTarget = 0;
        eyeLookTarget = 0;
    }
    Scanner::OnScannerControl(scannerOn, worldPos);
}

void EgyptScanner::Update() {
    Scanner::Update();
    // Off, in a fade or jammed, the weights are left as they are.
    if (!screenOn || screenChanging || Jammed()) return;
    Random& random = Engine::Current().GetRandom();
    const float now = static_cast<float>(Time::GameTime());
    const float dt = Time::DeltaTime();
    if (now > eyeResizeTime) {
        eyeWidenTarget = eyeWidenTarget == 0 ? 1 : 0;
        // The range belongs to the state just entered: by default wide lasts 2 to 6 seconds and
        // narrow 3 to 9.
        const Vec2 range = eyeWidenTarget ? eyeWideRange : eyeNarrowRange;
        eyeResizeTime = now + random.Range(range.x, range.y);
    }
    if (now > eyeLookTime) {
        // Rounds to -1, 0 or 1. The limits of 1.49 keep 2 out of reach and give the three results
        // nearly equal spans of 0.99, 1 and 0.99.
        eyeLookTarget = static_cast<int>(std::lround(random.Range(-1.49f, 1.49f)));
        eyeLookTime = now + random.Range(eyeLookRange.x, eyeLookRange.y);
    }
    eyeWidenFrameSpeed = eyeWidenSpeed * dt;
    // At the default speed of 1000 the full travel of 100 takes a tenth of a second.
    const float widen = math::MoveTowards(Weight(kWiden), eyeWidenTarget ? 100.0f : 0.0f, eyeWidenFrameSpeed);
    SetWeight(kWiden, widen);
    UpDownblendLerp = widen / 100;
    PlaceCollectionRect(math::Lerp(collectionPosition, collectionOpenPosition, UpDownblendLerp));
    BlendProbes();
    eyeLookFrameSpeed = eyeLookSpeed * dt;
    SetWeight(kLookOne, math::MoveTowards(Weight(kLookOne), eyeLookTarget == -1 ? 100.0f : 0.0f, eyeLookFrameSpeed));
    SetWeight(kLookOther, math::MoveTowards(Weight(kLookOther), eyeLookTarget == 1 ? 100.0f : 0.0f, eyeLookFrameSpeed));
}

void EgyptScanner::ClearScreen(float lerp) {
    const float cap = lerp * 100;
    // The cap only lowers: at lerp 0.4 a weight of 100 drops to 40 and one of 10 stays, while the
    // closed shape goes to 60.
    for (int shape : {kWiden, kLookOne, kLookOther}) SetWeight(shape, std::min(Weight(shape), cap));
    SetWeight(kClosed, (1 - lerp) * 100);
    PlaceCollectionRect(collectionPosition);
    // Dark while jammed, yet the level reported is the lids' opening.
    Scanner::ClearScreen(Jammed() ? 0.0f : lerp);
    // Must follow the base call, which is handed 0 while jammed.
    screenLevel = lerp;
}

Sequence EgyptScanner::ScreenOnOff() {
    screenChanging = true;
    // Cleared so that Update, once it resumes, heads for a narrow, centred eye and not for an old
    // glance.
    eyeWidenTarget = 0;
    eyeLookTarget = 0;
    SetJammedIndicators(false);
    co_await FadeLoop(false);
    if (screenOn && Jammed()) SetJammedIndicators(true);
}

}  // namespace zv
