#include "characters/Jammer.h"

#include "platform/data/Fields.h"

namespace zv {

void Jammer::DescribeFields(FieldTable<Jammer>& t) {
    t.Inherit<ShootableObject>().Add("isJamming", &Jammer::isJamming);
}

}  // namespace zv
