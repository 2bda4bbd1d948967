#include "WindowDriver.h"

#include "DialogWidget.h"

#include <AppState.h>
#include <Dialog.h>

#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

QWidget* Host(const CDialog& dialog)
{
    return ToWidget(dialog.GetSafeHwnd());
}

// A control of the dialog; a missing one fails the test, and the steps go on with a
// stand-in that is nowhere on the screen.
QWidget* Child(const CDialog& dialog, int id)
{
    QWidget* host = Host(dialog);
    if (host)
        for (auto* widget : host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (widget->property(ControlIdProperty).toInt() == id)
                return widget;
    ADD_FAILURE() << "no control " << id;
    static QWidget* const nowhere = new QWidget;
    return nowhere;
}

CDialog* DialogOf(QWidget* window)
{
    return dynamic_cast<CDialog*>(CWnd::FromHandlePermanent(ToHandle(window)));
}

// The dialog a user works in: the one running the innermost modal loop, or else the
// visible dialog without an owner.
QWidget* InnermostDialog()
{
    if (DialogWidget* modal = DialogWidget::Of(QApplication::activeModalWidget()))
        return modal;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (DialogWidget::Of(window) && window->isVisible() && !window->parentWidget())
            return window;
    return nullptr;
}

WindowHints HintsOf(QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    WindowHints hints;
    hints.normalWindow = window->windowType() == Qt::Window;
    hints.transient = window->windowHandle() && window->windowHandle()->transientParent();
    hints.minimizeButton = flags.testFlag(Qt::WindowMinimizeButtonHint);
    hints.maximizeButton = flags.testFlag(Qt::WindowMaximizeButtonHint);
    hints.closeButton = flags.testFlag(Qt::WindowCloseButtonHint);
    hints.fixedSize =
        window->minimumSize() == window->size() && window->maximumSize() == window->size();
    for (auto* button : window->findChildren<QAbstractButton*>())
        hints.buttonIcons = hints.buttonIcons || !button->icon().isNull();
    return hints;
}

QWidget* KeyTarget(const CDialog& dialog)
{
    QWidget* focus = QApplication::focusWidget();
    return focus && focus->window() == Host(dialog) ? focus : Host(dialog);
}

// Polls until a condition holds inside whatever loop is running, then runs the action.
// When it never holds, the test fails and the innermost modal run is ended, so the test
// cannot hang.
void WhenReady(std::function<bool()> ready, std::function<void()> action)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, ready, action] {
        if (!ready()) {
            if (++*tries < 500)
                return;
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected window never showed";
            if (CDialog* dialog = DialogOf(InnermostDialog()))
                dialog->EndDialog(IDCANCEL);
            return;
        }
        timer->stop();
        timer->deleteLater();
        action();
    });
    timer->start(10);
}

} // namespace

void WindowDriver::Type(int id, const std::string& text)
{
    QWidget* box = Child(m_dialog, id);
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, QString::fromStdString(text));
}

void WindowDriver::Keys(const std::string& text)
{
    QTest::keyClicks(KeyTarget(m_dialog), QString::fromStdString(text));
}

void WindowDriver::SelectAll(int id)
{
    QWidget* box = Child(m_dialog, id);
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
}

void WindowDriver::Press(Key key)
{
    QWidget* target = KeyTarget(m_dialog);
    switch (key) {
    case Key::Enter:
        QTest::keyClick(target, Qt::Key_Return);
        break;
    case Key::Escape:
        QTest::keyClick(target, Qt::Key_Escape);
        break;
    case Key::Tab:
        QTest::keyClick(target, Qt::Key_Tab);
        break;
    case Key::F1:
        QTest::keyClick(target, Qt::Key_F1);
        break;
    case Key::AltSpace:
        QTest::keyClick(target, Qt::Key_Space, Qt::AltModifier);
        break;
    }
}

void WindowDriver::Click(int id)
{
    QWidget* control = Child(m_dialog, id);
    QPoint at = control->rect().center();
    if (auto* button = qobject_cast<QAbstractButton*>(control); button && button->text().isEmpty())
        at = QPoint(control->height() / 2, control->height() / 2); // on the radio's circle
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, at);
}

void WindowDriver::DoubleClick(int id)
{
    QWidget* control = Child(m_dialog, id);
    const QPoint at = control->rect().center();
    QTest::mousePress(control, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
    QMouseEvent secondPress(QEvent::MouseButtonDblClick, at, control->mapToGlobal(at),
                            Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(control, &secondPress);
    QTest::mouseRelease(control, Qt::LeftButton, Qt::NoModifier, at);
}

void WindowDriver::RightClickBackground()
{
    QWidget* host = Host(m_dialog);
    const QPoint at(4, host->height() - 4);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, host->mapToGlobal(at));
    QApplication::sendEvent(host, &event);
}

std::string WindowDriver::Text(int id) const
{
    QWidget* control = Child(m_dialog, id);
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        return edit->text().toStdString();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text().toStdString();
    if (auto* label = qobject_cast<QLabel*>(control))
        return label->text().toStdString();
    return {};
}

std::string WindowDriver::Caption() const
{
    return Host(m_dialog)->windowTitle().toStdString();
}

bool WindowDriver::Visible(int id) const
{
    return Child(m_dialog, id)->isVisible();
}

bool WindowDriver::Checked(int id) const
{
    auto* button = qobject_cast<QAbstractButton*>(Child(m_dialog, id));
    return button && button->isChecked();
}

bool WindowDriver::HasFocus(int id) const
{
    return FocusId() == id;
}

bool WindowDriver::AllSelected(int id) const
{
    auto* edit = qobject_cast<QLineEdit*>(Child(m_dialog, id));
    return edit && edit->hasSelectedText() && edit->selectedText() == edit->text();
}

int WindowDriver::CaretPosition(int id) const
{
    auto* edit = qobject_cast<QLineEdit*>(Child(m_dialog, id));
    return edit ? edit->cursorPosition() : -1;
}

int WindowDriver::CaretX(int id) const
{
    auto* edit = qobject_cast<QLineEdit*>(Child(m_dialog, id));
    if (!edit)
        return -1;
    // A line edit settles how far its text is scrolled when it paints.
    edit->grab();
    return edit->inputMethodQuery(Qt::ImCursorRectangle).toRect().left();
}

CRect WindowDriver::Rect(int id) const
{
    const QRect r = Child(m_dialog, id)->geometry();
    return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

CPoint WindowDriver::PictureSize(int id) const
{
    auto* label = qobject_cast<QLabel*>(Child(m_dialog, id));
    const QPixmap pixmap = label ? label->pixmap() : QPixmap();
    return {pixmap.width(), pixmap.height()};
}

CRect WindowDriver::ClientRect() const
{
    QWidget* host = Host(m_dialog);
    return {0, 0, host->width(), host->height()};
}

int WindowDriver::FocusId() const
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || focus->window() != Host(m_dialog))
        return 0;
    return focus->property(ControlIdProperty).toInt();
}

COLORREF WindowDriver::PixelAt(int x, int y) const
{
    const QColor color = Host(m_dialog)->grab().toImage().pixelColor(x, y);
    return RGB(color.red(), color.green(), color.blue());
}

void WindowDriver::SaveScreenshot(const std::string& path) const
{
    Host(m_dialog)->grab().save(QString::fromStdString(path));
}

std::vector<std::string> WindowDriver::WindowMenuEntries() const
{
    std::vector<std::string> entries;
    if (DialogWidget* host = DialogWidget::Of(Host(m_dialog)))
        for (const MenuHandle::Entry& entry : host->WindowMenu().entries)
            entries.push_back((entry.flags & MF_SEPARATOR) ? "-" : entry.text);
    return entries;
}

WindowHints WindowDriver::Hints() const
{
    return HintsOf(Host(m_dialog));
}

INT_PTR RunModal(CDialog& dialog, const std::function<void(WindowDriver&)>& steps)
{
    OnNextModal(steps);
    return dialog.DoModal();
}

void OnNextModal(const std::function<void(WindowDriver&)>& steps)
{
    QWidget* current = InnermostDialog();
    WhenReady(
        [current] {
            // A user works in the window once the desktop has made it the active one.
            QWidget* dialog = InnermostDialog();
            if (!dialog || dialog == current)
                return false;
            if (!dialog->isActiveWindow())
                dialog->activateWindow();
            return dialog->isActiveWindow();
        },
        [steps] {
            QWidget* host = InnermostDialog();
            CDialog* dialog = DialogOf(host);
            if (!dialog) {
                ADD_FAILURE() << "the window in use is no dialog of the program";
                return;
            }
            WindowDriver driver(*dialog);
            steps(driver);
            // A run whose steps did not end it is ended here, so a failing test cannot hang.
            QTimer::singleShot(0, host, [host, dialog] {
                if (host->isVisible())
                    dialog->EndDialog(IDCANCEL);
            });
        });
}

void OnNextMenu(const std::function<std::string(const std::vector<std::string>&)>& choose)
{
    WhenReady([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
              [choose] {
                  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                  std::vector<std::string> texts;
                  for (QAction* action : menu->actions())
                      texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
                  const std::string chosen = choose(texts);
                  for (QAction* action : menu->actions()) {
                      if (!chosen.empty() && action->text().toStdString() == chosen) {
                          menu->setActiveAction(action);
                          QTest::keyClick(menu, Qt::Key_Return);
                          return;
                      }
                  }
                  menu->close();
              });
}

WindowHints MessageBoxHints(CDialog& dialog, const std::string& text)
{
    auto box = MakeMessageBox(Host(dialog), text, AfxGetAppName(), MB_ICONEXCLAMATION);
    box->setWindowModality(Qt::NonModal);
    box->show();
    QApplication::processEvents();
    const WindowHints hints = HintsOf(box.get());
    box->close();
    return hints;
}

void SaveMessageBoxScreenshot(CDialog& dialog, const std::string& text, const std::string& path)
{
    QWidget* host = Host(dialog);
    auto box = MakeMessageBox(host, text, AfxGetAppName(), MB_ICONEXCLAMATION);
    box->setWindowModality(Qt::NonModal);
    box->show();
    QApplication::processEvents();
    QImage picture = host->grab().toImage();
    const QImage boxPicture = box->grab().toImage();
    QPainter painter(&picture);
    // The box's client area under a plain caption bar, as a window manager would frame it.
    constexpr int captionHeight = 22;
    const QPoint at((picture.width() - boxPicture.width()) / 2,
                    (picture.height() - boxPicture.height() + captionHeight) / 2);
    const QRect caption(at.x(), at.y() - captionHeight, boxPicture.width(), captionHeight);
    painter.fillRect(caption, QColor(60, 90, 140));
    painter.setPen(Qt::white);
    painter.drawText(caption.adjusted(8, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     box->windowTitle());
    painter.drawImage(at, boxPicture);
    painter.setPen(QColor(60, 60, 60));
    painter.drawRect(
        QRect(caption.topLeft(), QSize(boxPicture.width(), boxPicture.height() + captionHeight))
            .adjusted(-1, -1, 0, 0));
    painter.end();
    picture.save(QString::fromStdString(path));
    box->close();
}

std::string ScreenshotPath(const std::string& name)
{
    QDir().mkpath(OSTRALIN_SCREENSHOT_DIR);
    return std::string(OSTRALIN_SCREENSHOT_DIR) + "/" + name;
}

TestToolkit::TestToolkit(const char* programName)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The toolkit keeps its runtime files in a folder of the user's own; without one named,
    // it would complain and fall back to a shared one.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        std::string folder =
            (std::filesystem::temp_directory_path() / "ostralin-runtime-XXXXXX").string();
        if (mkdtemp(folder.data())) {
            m_runtimeFolder = folder;
            qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(folder));
        }
    }
    AfxBackend().StartToolkit(programName);
}

TestToolkit::~TestToolkit()
{
    AfxBackend().StopToolkit();
    if (!m_runtimeFolder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(m_runtimeFolder, ignored);
        qunsetenv("XDG_RUNTIME_DIR");
    }
}
