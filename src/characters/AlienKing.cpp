#include "characters/AlienKing.h"

namespace zv {

Sequence AlienKing::Rant() { co_return; }

}  // namespace zv
