#pragma once

namespace zv {

// Registers the level catalogue, the splash and the back-key component.
void RegisterCatalogueTypes();

}  // namespace zv
