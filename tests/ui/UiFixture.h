/*
 * Shared base for widget tests: makes hidden transition elements and converts seconds to frames at
 * 60 per second.
 */
#pragma once

#include "support/EngineFixture.h"

#include "platform/ui/RectTransform.h"
#include "ui/UITransition.h"

namespace zv::test {

class UiFixture : public EngineFixture {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // A hidden element with its own rectangle and a straight-line curve.
    UITransition* Element(const std::string& name, float time, SceneObject* parent = nullptr, float delay = 0) {
        SceneObject* o = Make(name, parent);
        o->SetActive(false);
        o->AddComponent<RectTransform>();
        auto* element = o->AddComponent<UITransition>();
        element->transitionTime = time;
        element->startDelay = delay;
        return element;
    }
    // Adding a half before the cast rounds to the nearest frame, so 0.1 s gives 6 even if the
    // product lands just below.
    static int Frames(float seconds) { return static_cast<int>(seconds * 60.0f + 0.5f); }
    static float ScaleOf(const UITransition* e) { return e->Owner()->LocalScale().x; }
};

}  // namespace zv::test
