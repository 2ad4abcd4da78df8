/*
 * Only passes on the inherited fields; the base class supplies the run.
 */
#include "scripted_actions/SAEscapeBlock.h"

#include "platform/data/Fields.h"

namespace zv {

void SAEscapeBlock::DescribeFields(FieldTable<SAEscapeBlock>& t) { t.Inherit<ScriptedAction>(); }

}  // namespace zv
