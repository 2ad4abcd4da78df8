/*
 * Gives the animator's "Offset" parameter a random value between -1 and 1 once, at start; without
 * an animator nothing happens.
 */
#include "triggers/SetAnimOffset.h"

#include "platform/animation/controller/Animator.h"
#include "platform/data/Fields.h"
#include "platform/engine/Engine.h"

namespace zv {

void SetAnimOffset::DescribeFields(FieldTable<SetAnimOffset>& t) { t.Add("anim", &SetAnimOffset::anim); }

void SetAnimOffset::Start() {
    if (Animator* animator = anim.Get()) animator->SetFloat("Offset", Engine::Current().GetRandom().Range(-1.0f, 1.0f));
}

}  // namespace zv
