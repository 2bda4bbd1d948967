// The toolkit's side of the dialog layer: what stands behind the opaque handles, the
// top-level widget that carries a dialog, and the building of widgets from a template.
// Only the layer's own sources include this header.
#pragma once

#include "Afx.h"
#include "Resources.h"

#include <QColor>
#include <QDialog>
#include <QIcon>
#include <QPainter>
#include <QWidget>

#include <QMessageBox>

#include <memory>
#include <string>

class CDialog;
class CMenu;

struct IconHandle {
    QIcon icon;
};

struct BrushHandle {
    QColor color;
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

// The top-level widget of a dialog while its modal run lasts.
class DialogWidget : public QDialog {
public:
    DialogWidget(CDialog& dialog, const DialogTemplate& tmpl, QWidget* owner);

    CDialog& Dialog() const { return m_dialog; }
    QPainter* ActivePainter() const { return m_painter; }
    // The entries of the window menu that this platform can honour.
    void AddStandardMenuEntries(CMenu& menu) const;
    // Opens the window menu at a point of the window and carries out the choice.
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
    void BuildControls(const DialogTemplate& tmpl, BaseUnits units, const QFont& font);
    QWidget* BuildControl(const DialogItem& item, BaseUnits units);
    void SendCommand(int id, UINT code, QWidget* from);

    CDialog& m_dialog;
    DWORD m_style;
    QPainter* m_painter = nullptr;
    QWidget* m_firstTabStop = nullptr;
};

// The message box the desktop shows for an alert: one OK button, the exclamation icon for
// type 0 and MB_ICONEXCLAMATION, modal over its owner.
std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const std::string& text,
                                            const std::string& caption, UINT type);

// Detaches every window object bound to a top-level window or its children.
void DetachWindowsOf(QWidget* top);

// The dialog of the window that holds the keyboard focus, or of the active modal window.
CDialog* ActiveDialog();

// Gives the keyboard back to the window a closed message box or dialog was modal over. A
// window manager does this by itself; without one, the owner would stay inactive, and keys
// would reach it without the focus changes that select a box's text on Tab.
void ReactivateOwner(QWidget* owner);
