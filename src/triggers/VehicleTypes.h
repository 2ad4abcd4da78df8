#pragma once

namespace zv {

// Registers the vehicles, the doors, the ram and the planks.
void RegisterVehicleTypes();

}  // namespace zv
