#pragma once

#include "tools/Scanner.h"

namespace zv {

// Orbiting charms around a colour screen, with sparkles while it is on.
class MultiScanner : public Scanner {
    ZV_COMPONENT(MultiScanner)
public:
    float orbitSpeed = 8;
    std::vector<Ref<SceneObject>> clockwiseGOs;
    std::vector<Ref<SceneObject>> anticlockwiseGOs;

    void Update() override;

    static void DescribeFields(FieldTable<MultiScanner>& t);
};

}  // namespace zv
