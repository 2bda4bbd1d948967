// The ostralin command: the calculator for terminals and scripts. `width` and `impedance`
// calculate one case or a sweep over lists and ranges of values; `batch` calculates a CSV
// file of cases. Exit status 0 when everything calculated, 1 when a calculation reported a
// failure, 2 for a usage error or input that cannot be read.
#pragma once

int RunCommand(int argc, char** argv);
