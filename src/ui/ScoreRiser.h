#pragma once

#include "audio/Pools.h"
#include "platform/data/EnumNames.h"
#include "ui/UIRiser.h"

namespace zv {

// The "Miss" marker: rises like any riser, then goes back to the pool it came from.
class ScoreRiser : public UIRiser {
    ZV_COMPONENT(ScoreRiser)
public:
    Pools::Pool myPool = Pools::Pool::missRiser;

    static void DescribeFields(FieldTable<ScoreRiser>& t);

protected:
    void FinishRise() override;
};

}  // namespace zv

ZV_ENUM_NAMES(zv::Pools::Pool, "missRiser");
