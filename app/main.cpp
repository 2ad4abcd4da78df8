#include "platform/engine/Log.h"

int main(int argc, char** argv) {
    zv::Log::Info("zorvane");
    return 0;
}
