// What the Windows backend shares with its test driver: how its modal loop hands on a
// message, so a driver that works inside a loop can hand on the input it makes the same way.
#pragma once

#include <Afx.h>

// F1 to the help route of the innermost running dialog, keys of the dialog manager to it,
// everything else to its window.
void DispatchModalMessage(MSG& msg);
