/*
 * Folds the enabled groups on an object and its ancestors into one alpha and two flags, starting
 * from the neutral state, so an object with no groups resolves to 1, true, true.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"

namespace zv {

void CanvasGroup::DescribeFields(FieldTable<CanvasGroup>& t) {
    t.Add("alpha", &CanvasGroup::alpha)
        .Add("interactable", &CanvasGroup::interactable)
        .Add("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Add("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

CanvasGroup::State CanvasGroup::Resolve(const SceneObject* object) {
    State s;
    for (const SceneObject* o = object; o; o = o->Parent()) {
        bool stop = false;
        for (CanvasGroup* g : o->GetComponents<CanvasGroup>()) {
            if (!g->Enabled()) continue;
            s.alpha *= math::Clamp01(g->alpha);
            s.interactable = s.interactable && g->interactable;
            s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
            stop = stop || g->ignoreParentGroups;
        }
        // Tested only after all the groups on this object are folded in, so one listed after the
        // ignoring group still counts.
        if (stop) break;
    }
    return s;
}

}  // namespace zv
