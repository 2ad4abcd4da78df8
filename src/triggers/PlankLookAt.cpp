/*
 * Turns its owner towards plankTarget's current position on every update; without a target the
 * owner keeps its rotation.
 */
#include "triggers/PlankLookAt.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"

namespace zv {

void PlankLookAt::DescribeFields(FieldTable<PlankLookAt>& t) { t.Add("plankTarget", &PlankLookAt::plankTarget); }

void PlankLookAt::Update() {
    if (plankTarget) Owner()->LookAt(plankTarget->Position());
}

}  // namespace zv
