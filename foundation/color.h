// Color lives in the engine layer; foundation and the models use the same one.
#pragma once

#include "engine/color.h"
