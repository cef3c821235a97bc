// The argument record of a take-off event: it carries nothing. Nothing raises it yet.
#pragma once

class TakeoffEventArgs {};
