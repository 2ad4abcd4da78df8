/*
 * Registers the base scanner's fields for this skin and adds none.
 */
#include "tools/PirateScanner.h"

#include "platform/data/Fields.h"

namespace zv {

void PirateScanner::DescribeFields(FieldTable<PirateScanner>& t) { t.Inherit<Scanner>(); }

}  // namespace zv
