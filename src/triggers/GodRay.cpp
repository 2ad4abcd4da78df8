/*
 * Turns its owner at a steady rate: rotation is per second, so 45 gives 4.5 in a 0.1-second frame.
 */
#include "triggers/GodRay.h"

#include "platform/data/Fields.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Time.h"

namespace zv {

void GodRay::DescribeFields(FieldTable<GodRay>& t) { t.Add("rotation", &GodRay::rotation); }

void GodRay::Update() { Owner()->Rotate(rotation * Time::DeltaTime()); }

}  // namespace zv
