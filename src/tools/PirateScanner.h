#pragma once

#include "tools/Scanner.h"

namespace zv {

// A base screen framed by flames: the flames are the base's screen particles, so all it adds is its name.
class PirateScanner : public Scanner {
    ZV_COMPONENT(PirateScanner)
public:
    static void DescribeFields(FieldTable<PirateScanner>& t);
};

}  // namespace zv
