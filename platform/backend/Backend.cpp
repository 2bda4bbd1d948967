#include "Backend.h"

namespace {

Backend* Installed = nullptr;

} // namespace

Backend& AfxBackend()
{
    return Installed ? *Installed : BuiltInBackend();
}

Backend* AfxSetBackend(Backend* backend)
{
    Backend* previous = Installed;
    Installed = backend;
    return previous;
}
