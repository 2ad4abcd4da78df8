#include "tools/Scanner.h"

#include "platform/data/Fields.h"

namespace zv {

void Scanner::DescribeFields(FieldTable<Scanner>& t) { t.Add("distFromCam", &Scanner::distFromCam); }

}  // namespace zv
