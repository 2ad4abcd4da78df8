#pragma once

#include <string>
#include <vector>

namespace zv {

class Scene;

// What the validator says of a level's route: a stretch the player's eye rides through a solid collider (a
// person's body, a prop), each named once with the section and the object.
class RouteCheck {
public:
    // Room kept around the eye, in metres.
    static constexpr float kClearance = 0.25f;
    // Distance between the points tried along each stretch.
    static constexpr float kStep = 0.2f;

    static std::vector<std::string> Check(const Scene& scene, const std::string& file);
};

}  // namespace zv
