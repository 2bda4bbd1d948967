// The program's resources as data: dialog templates control by control, bitmaps, icons and
// strings, each found by its identifier. The program registers its tables before its entry
// runs; a backend builds windows and pictures from what it finds there.
#pragma once

#include "Afx.h"

#include <cstddef>
#include <span>

enum class ControlClass { Button, Edit, Static };

struct DialogItem {
    int id; // -1 for a control no code addresses
    ControlClass cls;
    DWORD style;
    short x, y, cx, cy; // dialog units
    const char* text;   // caption, or nullptr
    UINT image;         // bitmap or icon identifier of a picture, 0 for none
};

struct DialogTemplate {
    UINT id;
    DWORD style;
    DWORD exStyle;
    short x, y, cx, cy; // dialog units
    const char* caption;
    int pointSize;
    int weight;
    bool italic;
    int charset;
    const char* face;
    std::span<const DialogItem> items;
};

struct BinaryResource {
    UINT id;
    std::span<const unsigned char> bytes; // a BMP file for bitmaps, an ICO file for icons
};

struct StringResource {
    UINT id;
    const char* text; // UTF-8
};

struct ResourceModule {
    std::span<const DialogTemplate> dialogs;
    std::span<const BinaryResource> bitmaps;
    std::span<const BinaryResource> icons;
    std::span<const StringResource> strings;

    const DialogTemplate* FindDialog(UINT id) const;
    const BinaryResource* FindBitmap(UINT id) const;
    const BinaryResource* FindIcon(UINT id) const;
    const char* FindString(UINT id) const;
};

// The program's resources; empty until it registers them.
const ResourceModule& AfxGetResourceModule();
// Registers the program's resources; returns true, so a static object can hold the call.
bool AfxSetResourceModule(const ResourceModule& module);
