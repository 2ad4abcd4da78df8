#pragma once

#include "platform/animation/AnimationCurve.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

#include <string_view>
#include <vector>

namespace zv {

class LineRenderer;
class MeshRenderer;

// A map tile's art: it scales itself in when enabled and out on request, draws the Zozez Evur marker's path
// with its line, and shows how far its zone is liberated through its materials' reveal properties (and a
// tint, so a renderer without the reveal effect still shows a dark zone light up).
class MapTileControl : public Component {
    ZV_COMPONENT(MapTileControl)
public:
    static constexpr std::string_view kLowHeightName = "Vector1_ed0e710b57934315be9018b8df65e4e5";
    static constexpr std::string_view kTopHeightName = "Vector1_c451bb9a799f4040bbb24e8b555e9946";
    static constexpr std::string_view kProgressName = "Vector1_b46798b1e9774799b45997d02370b5a3";
    static const int lowHeightID;
    static const int topHeightID;
    static const int progressID;
    // Written at the end of a liberation sweep.
    static constexpr float kLiberatedProgress = 2;

    float tileScaleInTime = 0.5f;
    AnimationCurve scalingCurve = AnimationCurve::Linear(0, 0, 1, 1);
    float tileRevealTime = 3;
    Ref<SceneObject> tileBotY;
    Ref<SceneObject> tileTopY;
    // The marker's path on this tile; element 0 is where it starts.
    std::vector<Ref<SceneObject>> counterWaypoints;
    Ref<LineRenderer> lineRend;
    // How a zone not yet liberated looks: its colours multiplied by this.
    Color darkTint{0.22f, 0.22f, 0.28f, 1};

    // Run-time.
    std::vector<Ref<MeshRenderer>> meshRends;
    Vec3 tilelocalScale{1, 1, 1};
    bool tileScaling = false;
    bool scalingIn = false;
    std::vector<Vec3> waypointPositions;
    float progress = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void ScaleTile(bool scaleIn);
    void Liberate();
    void SetTileAlreadyLiberated(bool liberated);
    void SetProgress(float newProgress);
    bool Liberating() const { return liberating.IsRunning(); }

    static void DescribeFields(FieldTable<MapTileControl>& t);

private:
    Sequence ScaleSequence();
    Sequence LiberateTileCR();
    void GatherRenderers();
    void DrawPath();

    bool gathered = false;
    SequenceHandle scaling;
    SequenceHandle liberating;
};

}  // namespace zv
