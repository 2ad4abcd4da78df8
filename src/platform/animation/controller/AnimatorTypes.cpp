/*
 * Hands the Animator type to the shared ComponentRegistry instance and keeps no state of its own.
 */
#include "platform/animation/controller/AnimatorTypes.h"

#include "platform/animation/controller/Animator.h"
#include "platform/data/ComponentRegistry.h"
#include "platform/data/Fields.h"

namespace zv {

void RegisterAnimatorTypes() { ComponentRegistry::Instance().Register<Animator>(); }

}  // namespace zv
