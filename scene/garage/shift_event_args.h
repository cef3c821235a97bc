// The argument record of a gear-shift event: it carries nothing. Nothing raises it yet.
#pragma once

class ShiftEventArgs {};
