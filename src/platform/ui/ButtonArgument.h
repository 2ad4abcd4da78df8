#pragma once

namespace zv {

// The value a button passes to the operation it is bound to; the operation's signature decides
// which kind it takes.
struct ButtonArgument {
    enum class Kind { None, Int, Bool };
    Kind kind = Kind::None;
    int intValue = 0;
    bool boolValue = false;
};

}  // namespace zv
