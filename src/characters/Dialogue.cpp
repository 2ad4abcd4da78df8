<<<<<<<< HEAD:src/session/Dialogue.cpp
#include "characters/Dialogue.h"
========
#include "characters/Dialogue.h"
>>>>>>>> boss:src/characters/Dialogue.cpp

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
