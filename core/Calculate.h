// The one operation of the calculation core: checks the record's inputs, runs the width
// synthesis or the impedance analysis on it in place, sets the status text and tells the
// window which alert to show and whether to show the record again. It knows nothing of
// windows or text entry.
#pragma once

#include "ImpedanceFields.h"

CalcOutcome Calculate(ImpedanceFields& fields, CalcMode mode);
