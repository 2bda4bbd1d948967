#include "DialogTemplateEx.h"

#include <WideText.h>

namespace {

// The predefined classes by their atoms.
constexpr WORD ButtonAtom = 0x0080;
constexpr WORD EditAtom = 0x0081;
constexpr WORD StaticAtom = 0x0082;

class TemplateWriter {
public:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value)
    {
        Word(static_cast<WORD>(value & 0xFFFF));
        Word(static_cast<WORD>(value >> 16));
    }
    void Short(short value) { Word(static_cast<WORD>(value)); }
    // A string with its terminating zero.
    void Text(const char* text)
    {
        for (const wchar_t c : Wide(text ? text : ""))
            Word(static_cast<WORD>(c));
        Word(0);
    }
    void Ordinal(WORD value)
    {
        Word(0xFFFF);
        Word(value);
    }
    // Every item starts on a four-byte boundary.
    void AlignToDword()
    {
        if (m_words.size() % 2 != 0)
            Word(0);
    }
    std::vector<WORD> Take() { return std::move(m_words); }

private:
    std::vector<WORD> m_words;
};

WORD ClassAtom(ControlClass cls)
{
    switch (cls) {
    case ControlClass::Button:
        return ButtonAtom;
    case ControlClass::Edit:
        return EditAtom;
    case ControlClass::Static:
        break;
    }
    return StaticAtom;
}

} // namespace

std::vector<WORD> BuildDialogTemplateEx(const DialogTemplate& dialog, bool hidden)
{
    TemplateWriter out;
    out.Word(1);      // version
    out.Word(0xFFFF); // the extended form
    out.Dword(0);     // help identifier
    out.Dword(dialog.exStyle);
    out.Dword(hidden ? dialog.style & ~static_cast<DWORD>(WS_VISIBLE) : dialog.style);
    out.Word(static_cast<WORD>(dialog.items.size()));
    out.Short(dialog.x);
    out.Short(dialog.y);
    out.Short(dialog.cx);
    out.Short(dialog.cy);
    out.Word(0); // no menu
    out.Word(0); // the standard dialog class
    out.Text(dialog.caption);
    if (dialog.style & (DS_SETFONT | DS_FIXEDSYS)) {
        out.Word(static_cast<WORD>(dialog.pointSize));
        out.Word(static_cast<WORD>(dialog.weight));
        out.Word(static_cast<WORD>((dialog.italic ? 1 : 0) | (dialog.charset << 8)));
        out.Text(dialog.face);
    }
    for (const DialogItem& item : dialog.items) {
        out.AlignToDword();
        out.Dword(0); // help identifier
        out.Dword(0); // extended style
        out.Dword(item.style);
        out.Short(item.x);
        out.Short(item.y);
        out.Short(item.cx);
        out.Short(item.cy);
        out.Dword(static_cast<DWORD>(item.id));
        out.Ordinal(ClassAtom(item.cls));
        if (item.image != 0)
            out.Ordinal(static_cast<WORD>(item.image));
        else
            out.Text(item.text);
        out.Word(0); // no creation data
    }
    return out.Take();
}
