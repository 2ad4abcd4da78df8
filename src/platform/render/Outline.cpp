/*
 * Registers the outline's colour and width under their field names.
 */
#include "platform/render/Outline.h"

#include "platform/data/Fields.h"

namespace zv {

void Outline::DescribeFields(FieldTable<Outline>& t) { t.Add("color", &Outline::color).Add("width", &Outline::width); }

}  // namespace zv
