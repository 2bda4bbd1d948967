// The Qt side of the handles and the dialogs: what stands behind each handle, the
// top-level widget that carries a dialog built from its template, the dialog units of the
// template's font, and the pictures of the program's resources. Only the Qt backend and its
// test driver include this header.
#pragma once

#include <Afx.h>
#include <Backend.h>
#include <ResourceTables.h>

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

struct IconHandle {
    QIcon icon;
};

struct BrushHandle {
    QColor color;
};

// A paint context: the painter of the paint under way.
struct DeviceContextHandle {
    QPainter* painter;
};

// A window menu: its entries, which the window shows when the menu is opened.
struct MenuHandle {
    struct Entry {
        UINT flags;
        UINT id;
        std::string text;
    };
    std::vector<Entry> entries;
};

inline QWidget* ToWidget(HWND hwnd)
{
    return reinterpret_cast<QWidget*>(hwnd);
}
inline HWND ToHandle(QWidget* widget)
{
    return reinterpret_cast<HWND>(widget);
}

// The property that carries a child's control identifier.
inline constexpr char ControlIdProperty[] = "afxControlId";

// Dialog base units: the pixels of four horizontal and eight vertical dialog units.
struct BaseUnits {
    int x;
    int y;
};

// The size the templates were designed at, used where the template's face is missing.
inline constexpr BaseUnits DesignBaseUnits{7, 12};

int MulDiv(int number, int numerator, int denominator);
QRect DialogUnitsToPixels(short x, short y, short cx, short cy, BaseUnits units);

// The face that stands in for a template face on this desktop, and whether the template's
// own face is there.
struct DialogFont {
    QFont font;
    bool faceFound;
};
DialogFont ResolveDialogFont(const DialogTemplate& tmpl);
BaseUnits MeasureBaseUnits(const DialogFont& font);

QPixmap LoadBitmapResource(UINT id);
HICON LoadIconResource(UINT id);
// The standard icon size, in pixels.
inline constexpr int IconSize = 32;

// The top-level widget of a dialog from its building to its destruction.
class DialogWidget : public QDialog {
public:
    DialogWidget(WindowEvents& events, const DialogTemplate& tmpl, QWidget* owner);

    // The paint context while the dialog paints, otherwise nullptr.
    HDC PaintContext() { return m_painting ? &m_paintContext : nullptr; }
    MenuHandle& WindowMenu() { return m_menu; }
    // Sets the window menu back to the entries this desktop can honour for the style.
    void ResetWindowMenu();
    // Opens the window menu at a point of the window and reports the choice.
    void OpenWindowMenu(QPoint at);
    void PlaceForShowing();
    QWidget* FirstTabStop() const { return m_firstTabStop; }

    static DialogWidget* Of(QWidget* widget);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void BuildControls(const DialogTemplate& tmpl, BaseUnits units);
    QWidget* BuildControl(const DialogItem& item, BaseUnits units);

    WindowEvents& m_events;
    DWORD m_style;
    DeviceContextHandle m_paintContext{nullptr};
    bool m_painting = false;
    QWidget* m_firstTabStop = nullptr;
    MenuHandle m_menu;
};

// The message box the desktop shows for an alert: a plain OK button, the exclamation icon
// for MB_ICONEXCLAMATION, a close button as its only caption button, modal over its owner.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const std::string& text,
                                            const std::string& caption, UINT type);

// Gives the keyboard back to the window a closed message box or dialog was modal over. A
// window manager does this by itself; without one, the owner would stay inactive, and keys
// would reach it without the focus changes that select a box's text on Tab.
void ReactivateOwner(QWidget* owner);
