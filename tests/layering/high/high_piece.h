#pragma once
#include "low/low_piece.h"
