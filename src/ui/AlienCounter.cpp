/*
 * Binds the record's two icon references and its order number to their field names.
 */
#include "ui/AlienCounter.h"

#include "platform/data/Fields.h"
#include "ui/UITransition.h"

namespace zv {

void AlienCounter::DescribeFields(FieldTable<AlienCounter>& t) {
    t.Add("alien", &AlienCounter::alien)
        .Add("check", &AlienCounter::check)
        .Add("checkOrder", &AlienCounter::checkOrder);
}

}  // namespace zv
