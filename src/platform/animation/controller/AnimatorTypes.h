#pragma once

namespace zv {

// Registers the animator component with the component registry. Safe to call more than once.
void RegisterAnimatorTypes();

}  // namespace zv
