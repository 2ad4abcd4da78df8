#include "collectables/CollectablePowerCrystal.h"

#include "platform/data/Fields.h"

namespace zv {

void CollectablePowerCrystal::DescribeFields(FieldTable<CollectablePowerCrystal>& t) { t.Inherit<Collectable>(); }

}  // namespace zv
