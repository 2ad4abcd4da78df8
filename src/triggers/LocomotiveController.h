#pragma once

#include "platform/data/ComponentRegistry.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

#include <vector>

namespace zv {

// Turns a train's wheels and works its coupling rods round the wheel centres. Named as level data names it.
class LocomotiveController : public Component {
public:
    static constexpr const char* kTypeName = "locomotiveController";
    const char* TypeName() const override { return kTypeName; }

    float speed = 500;
    std::vector<Ref<SceneObject>> lods_right = std::vector<Ref<SceneObject>>(3);
    std::vector<Ref<SceneObject>> lods_left = std::vector<Ref<SceneObject>>(3);
    std::vector<Ref<SceneObject>> wheels = std::vector<Ref<SceneObject>>(4);
    bool useLod = true;
    // Run-time: the rods' starting local positions, and the crank angle in degrees (kept within 0..360).
    std::vector<Vec3> rr;
    std::vector<Vec3> ll;
    float deg = 0;

    void Start() override;
    void Update() override;

    static void DescribeFields(FieldTable<LocomotiveController>& t);

private:
    void PlaceRods(const std::vector<Ref<SceneObject>>& rods, const std::vector<Vec3>& start) const;
};

}  // namespace zv
