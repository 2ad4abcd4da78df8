/*
 * Binds each Dialogue member to a text key in a field table, so data can address it by name.
 */
#include "characters/Dialogue.h"

#include "platform/data/Fields.h"

namespace zv {

void Dialogue::DescribeFields(FieldTable<Dialogue>& t) {
    t.Add("speech", &Dialogue::speech)
        .Add("animation", &Dialogue::animation)
        .Add("face", &Dialogue::face)
        .Add("maxWaitTime", &Dialogue::maxWaitTime)
        .Add("screenShake", &Dialogue::screenShake);
}

}  // namespace zv
