#pragma once

// The speech-line record lives with the session, so the folders below the interface can hold lines too.
#include "session/Dialogue.h"
