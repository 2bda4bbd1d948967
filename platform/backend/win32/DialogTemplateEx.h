// A dialog template of the program's resource tables as Windows reads one: the extended
// dialog template in memory, which the dialog manager builds a window from, laid out in the
// dialog units of the template's font. Pictures name their bitmap or icon by its resource
// number in the program file.
#pragma once

#include <ResourceTables.h>

#include <vector>

// The template's words; the dialog's own style leaves out WS_VISIBLE when hidden is set, so
// the window shows only once it has been placed.
std::vector<WORD> BuildDialogTemplateEx(const DialogTemplate& dialog, bool hidden);
