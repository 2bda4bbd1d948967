/*
 * Finds dialog templates, bitmaps, icons and strings of the resource module by identifier with one
 * linear search, and fills a CString from the string table.
 */
#include "Resources.h"

#include "CString.h"

namespace {

// Returns the first item whose id matches, so a duplicated id always resolves to its earlier
// entry; nullptr when none does.
template <typename Range> auto FindById(const Range& range, UINT id) -> decltype(&*range.begin())
{
    for (const auto& item : range)
        if (item.id == id)
            return &item;
    return nullptr;
}

} // namespace

const DialogTemplate* ResourceModule::FindDialog(UINT id) const
{
    return FindById(dialogs, id);
}
const BinaryResource* ResourceModule::FindBitmap(UINT id) const
{
    return FindById(bitmaps, id);
}
const BinaryResource* ResourceModule::FindIcon(UINT id) const
{
    return FindById(icons, id);
}

const char* ResourceModule::FindString(UINT id) const
{
    const StringResource* found = FindById(strings, id);
    return found ? found->text : nullptr;
}

BOOL CString::LoadString(UINT id)
{
    const char* text = AfxGetResourceModule().FindString(id);
    // A missing string leaves the text empty and reports FALSE.
    m_text = text ? text : "";
    return text != nullptr;
}
