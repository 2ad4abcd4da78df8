#include "ui/ScoreRiser.h"

#include "platform/data/Fields.h"

namespace zv {

void ScoreRiser::DescribeFields(FieldTable<ScoreRiser>& t) {
    t.Inherit<UIRiser>();
    t.Add("myPool", &ScoreRiser::myPool);
}

void ScoreRiser::FinishRise() {
    // A marker the pool does not know (placed by hand) must still not stay on screen.
    if (myPool == Pools::Pool::missRiser && !Pools::Return(myPool, Owner())) Owner()->SetActive(false);
}

}  // namespace zv
