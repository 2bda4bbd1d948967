// Message maps: each window class keeps a table of the messages and notifications it
// answers, with a typed handler for each; a message not found in a class's table is looked
// up in its base's table, and one found nowhere gets the platform's default handling.
// GetMessageMap is the virtual through which the layer finds a window's table.
#pragma once

#include "Afx.h"

class CCmdTarget;

// A handler thunk: unpacks the message's parameters and calls the typed member.
using AFX_PMSG = LRESULT (*)(CCmdTarget* target, WPARAM wParam, LPARAM lParam);

struct AFX_MSGMAP_ENTRY {
    UINT nMessage; // WM_ message; 0 ends the table
    UINT nCode;    // notification code, for WM_COMMAND
    UINT nID;      // control or command identifier, for WM_COMMAND
    AFX_PMSG pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Finds the entry for a message in a table and the tables of its bases.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT message, UINT code,
                                            UINT id);

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual const AFX_MSGMAP* GetMessageMap() const;

    // Runs the handler of a command from this target's message map; false when it has none.
    virtual BOOL OnCmdMsg(UINT id, UINT code);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                                                                      \
protected:                                                                                         \
    static const AFX_MSGMAP* GetThisMessageMap();                                                  \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                     \
    const AFX_MSGMAP* theClass::GetMessageMap() const                                              \
    {                                                                                              \
        return GetThisMessageMap();                                                                \
    }                                                                                              \
    const AFX_MSGMAP* theClass::GetThisMessageMap()                                                \
    {                                                                                              \
        using ThisClass [[maybe_unused]] = theClass;                                               \
        using TheBaseClass = baseClass;                                                            \
        static const AFX_MSGMAP_ENTRY messageEntries[] = {

#define END_MESSAGE_MAP()                                                                          \
    {                                                                                              \
        0, 0, 0, nullptr                                                                           \
    }                                                                                              \
    }                                                                                              \
    ;                                                                                              \
    static const AFX_MSGMAP messageMap = {&TheBaseClass::GetThisMessageMap, messageEntries};       \
    return &messageMap;                                                                            \
    }

#define AFX_THIS(t) (static_cast<ThisClass*>(t))

#define ON_COMMAND(id, memberFxn)                                                                  \
    {WM_COMMAND, 0, static_cast<UINT>(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {          \
         (AFX_THIS(t)->*(memberFxn))();                                                            \
         return 0;                                                                                 \
     }},

#define ON_BN_CLICKED(id, memberFxn)                                                               \
    {WM_COMMAND, BN_CLICKED, static_cast<UINT>(id), [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT { \
         (AFX_THIS(t)->*(memberFxn))();                                                            \
         return 0;                                                                                 \
     }},

#define ON_STN_CLICKED(id, memberFxn)                                                              \
    {WM_COMMAND, STN_CLICKED, static_cast<UINT>(id),                                               \
     [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                                                \
         (AFX_THIS(t)->*(memberFxn))();                                                            \
         return 0;                                                                                 \
     }},

#define ON_WM_SYSCOMMAND()                                                                         \
    {WM_SYSCOMMAND, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM l) -> LRESULT {                       \
         AFX_THIS(t)->OnSysCommand(static_cast<UINT>(w), l);                                       \
         return 0;                                                                                 \
     }},

#define ON_WM_PAINT()                                                                              \
    {WM_PAINT, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                                \
         AFX_THIS(t)->OnPaint();                                                                   \
         return 0;                                                                                 \
     }},

#define ON_WM_ERASEBKGND()                                                                         \
    {WM_ERASEBKGND, 0, 0, [](CCmdTarget* t, WPARAM w, LPARAM) -> LRESULT {                         \
         CDC dc(reinterpret_cast<HDC>(w));                                                         \
         return AFX_THIS(t)->OnEraseBkgnd(&dc);                                                    \
     }},

#define ON_WM_QUERYDRAGICON()                                                                      \
    {WM_QUERYDRAGICON, 0, 0, [](CCmdTarget* t, WPARAM, LPARAM) -> LRESULT {                        \
         return reinterpret_cast<LRESULT>(AFX_THIS(t)->OnQueryDragIcon());                         \
     }},
