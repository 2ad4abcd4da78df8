/*
 * Shows a percentage that jumps to bounceScale on a new value, then moves frame by frame back to
 * startScale, or to zero while showNumber is false. UpdateNumber makes the jump and Update does
 * the return.
 */
#include "ui/BouncyNumberUpdate.h"

#include "platform/data/Fields.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"

#include <string>

namespace zv {

void BouncyNumberUpdate::DescribeFields(FieldTable<BouncyNumberUpdate>& t) {
    t.Add("showNumber", &BouncyNumberUpdate::showNumber)
        .Add("number", &BouncyNumberUpdate::number)
        .Add("startScale", &BouncyNumberUpdate::startScale)
        .Add("bounceScale", &BouncyNumberUpdate::bounceScale)
        .Add("bounceSpeed", &BouncyNumberUpdate::bounceSpeed)
        .Add("lastNumber", &BouncyNumberUpdate::lastNumber);
}

void BouncyNumberUpdate::Update() {
    if (!number) return;
    SceneObject* o = number->Owner();
    o->SetLocalScale(
        math::MoveTowards(o->LocalScale(), showNumber ? startScale : Vec3(0), bounceSpeed * Time::DeltaTime()));
}

void BouncyNumberUpdate::UpdateNumber(int n) {
    // A repeated value neither bounces nor sets showNumber, so calling this every frame does not
    // hold the number at its raised scale.
    if (n == lastNumber) return;
    showNumber = true;
    lastNumber = n;
    if (!number) return;
    number->SetText(std::to_string(n) + "%");
    number->Owner()->SetLocalScale(bounceScale);
}

}  // namespace zv
