#pragma once
#include "low/low_header.h"
