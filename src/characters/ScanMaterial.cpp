/*
 * Logs its owner's name and handle slot on waking, nothing more.
 */
#include "characters/ScanMaterial.h"

#include "platform/data/Fields.h"
#include "platform/engine/Log.h"

namespace zv {

void ScanMaterial::Awake() {
    Log::Info("Remove ScanMaterial script from {0} : {1}", Owner()->Name(), Owner()->HandleSlot());
}

}  // namespace zv
