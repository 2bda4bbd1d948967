#include "CString.h"

#include <Backend.h>

#include <optional>

BOOL CString::LoadString(UINT id)
{
    const std::optional<std::string> text = AfxBackend().LoadString(id);
    m_text = text.value_or("");
    return text.has_value() ? TRUE : FALSE;
}
