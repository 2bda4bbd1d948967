#include "ResourceTables.h"

namespace {

const ResourceModule* Registered = nullptr;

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

const ResourceModule& AfxGetResourceModule()
{
    static const ResourceModule none{};
    return Registered ? *Registered : none;
}

bool AfxSetResourceModule(const ResourceModule& module)
{
    Registered = &module;
    return true;
}
