#pragma once
// A lower folder that reaches up: both the include and the link below are faults.
#include "low/low_other.h"
#include "high/high_header.h"
