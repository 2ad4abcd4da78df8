/*
 * Registers the badMood field; the rant coroutine finishes without waiting.
 */
#include "characters/AlienKing.h"

#include "platform/data/Fields.h"

namespace zv {

void AlienKing::DescribeFields(FieldTable<AlienKing>& t) { t.Add("badMood", &AlienKing::badMood); }

Sequence AlienKing::Rant() { co_return; }

}  // namespace zv
