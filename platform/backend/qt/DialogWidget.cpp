#include "DialogWidget.h"

#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <map>
#include <span>

int MulDiv(int number, int numerator, int denominator)
{
    // Rounds half away from zero, as dialog-unit conversion always has.
    const long long product = static_cast<long long>(number) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator
                                         : (product - half) / denominator);
}

QRect DialogUnitsToPixels(short x, short y, short cx, short cy, BaseUnits units)
{
    const int left = MulDiv(x, units.x, 4);
    const int top = MulDiv(y, units.y, 8);
    const int right = MulDiv(x + cx, units.x, 4);
    const int bottom = MulDiv(y + cy, units.y, 8);
    return QRect(left, top, right - left, bottom - top);
}

namespace {

struct FaceSubstitute {
    const char* templateFace;
    const char* alternativeName; // the same face under its Latin name
    const char* substitute;      // a face of this desktop with the same script and style
};

// The Korean faces of the templates are not on Linux desktops; Korean faces of the same
// kind stand in for them so every text renders.
const FaceSubstitute FaceSubstitutes[] = {
    {"바탕", "Batang", "NanumMyeongjo"},
    {"MS 셸 대화 상자", "MS Shell Dlg", "NanumGothic"},
};

bool HasFamily(const QString& family)
{
    return QFontDatabase::families().contains(family, Qt::CaseInsensitive);
}

} // namespace

DialogFont ResolveDialogFont(const DialogTemplate& tmpl)
{
    QString family = QString::fromUtf8(tmpl.face);
    bool found = HasFamily(family);
    for (const FaceSubstitute& s : FaceSubstitutes) {
        if (found || family != QString::fromUtf8(s.templateFace))
            continue;
        if (HasFamily(QString::fromUtf8(s.alternativeName))) {
            family = QString::fromUtf8(s.alternativeName);
            found = true;
        } else {
            family = QString::fromUtf8(s.substitute);
        }
    }
    QFont font(family);
    // Points at the dialog's 96 pixels an inch.
    font.setPixelSize(MulDiv(tmpl.pointSize, 96, 72));
    if (tmpl.weight > 0)
        font.setWeight(tmpl.weight >= 700 ? QFont::Bold : QFont::Normal);
    font.setItalic(tmpl.italic);
    return {font, found};
}

BaseUnits MeasureBaseUnits(const DialogFont& font)
{
    if (!font.faceFound)
        return DesignBaseUnits;
    const QFontMetrics metrics(font.font);
    const int alphabet =
        metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    return {(alphabet / 26 + 1) / 2, metrics.height()};
}

QPixmap LoadBitmapResource(UINT id)
{
    QPixmap pixmap;
    if (const BinaryResource* bitmap = AfxGetResourceModule().FindBitmap(id))
        pixmap.loadFromData(bitmap->bytes.data(), static_cast<uint>(bitmap->bytes.size()), "BMP");
    return pixmap;
}

namespace {

std::uint16_t ReadU16(const unsigned char* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// For each size in an icon file, the index of its image with the most colours.
std::map<int, int> RichestImageOfEachSize(std::span<const unsigned char> bytes)
{
    std::map<int, int> best;
    std::map<int, int> bestDepth;
    if (bytes.size() < 6)
        return best;
    const int count = ReadU16(bytes.data() + 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(count) && 6 + 16 * (i + 1) <= bytes.size();
         ++i) {
        const unsigned char* entry = bytes.data() + 6 + 16 * i;
        const int size = entry[0] ? entry[0] : 256;
        const int depth = ReadU16(entry + 6);
        if (!best.count(size) || depth > bestDepth[size]) {
            best[size] = static_cast<int>(i);
            bestDepth[size] = depth;
        }
    }
    return best;
}

} // namespace

HICON LoadIconResource(UINT id)
{
    // Icons are shared resources: loaded once, never destroyed.
    static auto* const loaded = new std::map<UINT, IconHandle*>;
    if (auto it = loaded->find(id); it != loaded->end())
        return it->second;
    const BinaryResource* resource = AfxGetResourceModule().FindIcon(id);
    if (!resource)
        return nullptr;
    QByteArray bytes(reinterpret_cast<const char*>(resource->bytes.data()),
                     static_cast<qsizetype>(resource->bytes.size()));
    auto* icon = new IconHandle;
    for (const auto& [size, index] : RichestImageOfEachSize(resource->bytes)) {
        QBuffer buffer(&bytes);
        QImageReader reader(&buffer, "ico");
        if (reader.jumpToImage(index)) {
            const QImage image = reader.read();
            if (!image.isNull())
                icon->icon.addPixmap(QPixmap::fromImage(image));
        }
    }
    (*loaded)[id] = icon;
    return icon;
}

namespace {

// A group box: an etched frame whose top edge runs through the middle of the text line.
class GroupFrame : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const int top = fontMetrics().height() / 2;
        const QRect frame = rect().adjusted(0, top, -1, -1);
        painter.setPen(QColor(160, 160, 160));
        painter.drawRect(frame.adjusted(0, 0, -1, -1));
        painter.setPen(Qt::white);
        painter.drawRect(frame.adjusted(1, 1, 0, 0));
    }
};

// A picture that tells its dialog about clicks when it was made to notify: a click on
// release, and the second press of a double click as a double click, which is no click.
class Picture : public QLabel {
public:
    Picture(QWidget* parent, std::function<void(UINT code)> notify)
        : QLabel(parent), m_notify(std::move(notify))
    {
        if (m_notify)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (!m_notify || event->button() != Qt::LeftButton) {
            QLabel::mouseDoubleClickEvent(event);
            return;
        }
        m_releaseEndsDoubleClick = true;
        m_notify(STN_DBLCLK);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (!m_notify || event->button() != Qt::LeftButton) {
            QLabel::mouseReleaseEvent(event);
            return;
        }
        const bool click =
            !m_releaseEndsDoubleClick && rect().contains(event->position().toPoint());
        m_releaseEndsDoubleClick = false;
        if (click)
            m_notify(STN_CLICKED);
    }

private:
    std::function<void(UINT code)> m_notify;
    bool m_releaseEndsDoubleClick = false;
};

// The window hints the template's styles stand for: a window with its own task-bar entry
// is a normal top-level window, any other a dialog over its owner; the caption buttons are
// those the styles name, and no window has a maximize button, none being resizable.
Qt::WindowFlags FlagsFor(const DialogTemplate& tmpl)
{
    Qt::WindowFlags flags = (tmpl.exStyle & WS_EX_APPWINDOW) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (tmpl.style & WS_SYSMENU)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (tmpl.style & WS_MINIMIZEBOX)
        flags |= Qt::WindowMinimizeButtonHint;
    return flags;
}

} // namespace

DialogWidget::DialogWidget(WindowEvents& events, const DialogTemplate& tmpl, QWidget* owner)
    : QDialog(owner, FlagsFor(tmpl)), m_events(events), m_style(tmpl.style)
{
    const DialogFont font = ResolveDialogFont(tmpl);
    const BaseUnits units = MeasureBaseUnits(font);
    setFont(font.font);
    setWindowTitle(QString::fromUtf8(tmpl.caption));
    setSizeGripEnabled(false);
    const QRect client = DialogUnitsToPixels(0, 0, tmpl.cx, tmpl.cy, units);
    setFixedSize(client.size());
    BuildControls(tmpl, units);
    ResetWindowMenu();

    // These keys mean the same wherever the focus is, even on a button that would take a
    // space for a click.
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(help, &QShortcut::activated, this, [this] { m_events.OnHelpEvent(); });
    auto* windowMenu = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Space), this);
    connect(windowMenu, &QShortcut::activated, this, [this] { OpenWindowMenu(QPoint(0, 0)); });
}

void DialogWidget::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    activateWindow();
}

DialogWidget* DialogWidget::Of(QWidget* widget)
{
    return dynamic_cast<DialogWidget*>(widget);
}

void DialogWidget::BuildControls(const DialogTemplate& tmpl, BaseUnits units)
{
    QWidget* previousTabStop = nullptr;
    for (const DialogItem& item : tmpl.items) {
        QWidget* widget = BuildControl(item, units);
        widget->setProperty(ControlIdProperty, item.id);
        widget->setVisible(item.style & WS_VISIBLE);
        // The tab order is the template's order over the tab stops.
        if (item.style & WS_TABSTOP) {
            widget->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop)
                QWidget::setTabOrder(previousTabStop, widget);
            else
                m_firstTabStop = widget;
            previousTabStop = widget;
        }
    }
}

QWidget* DialogWidget::BuildControl(const DialogItem& item, BaseUnits units)
{
    const QRect rect = DialogUnitsToPixels(item.x, item.y, item.cx, item.cy, units);
    const QString text = item.text ? QString::fromUtf8(item.text) : QString();
    const int id = item.id;
    switch (item.cls) {
    case ControlClass::Button: {
        const DWORD type = item.style & BS_TYPEMASK;
        if (type == BS_GROUPBOX) {
            auto* frame = new GroupFrame(this);
            frame->setAttribute(Qt::WA_TransparentForMouseEvents);
            frame->setGeometry(rect);
            return frame;
        }
        if (type == BS_AUTORADIOBUTTON) {
            // Radio buttons of one dialog exclude each other: the template has one group.
            auto* radio = new QRadioButton(text, this);
            radio->setGeometry(rect);
            radio->setFocusPolicy(Qt::ClickFocus);
            connect(radio, &QRadioButton::clicked, this,
                    [this, id] { m_events.OnCommandEvent(static_cast<UINT>(id), BN_CLICKED); });
            return radio;
        }
        auto* button = new QPushButton(text, this);
        button->setGeometry(rect);
        button->setAutoDefault(true);
        button->setDefault(type == BS_DEFPUSHBUTTON);
        button->setFocusPolicy(Qt::ClickFocus);
        connect(button, &QPushButton::clicked, this,
                [this, id] { m_events.OnCommandEvent(static_cast<UINT>(id), BN_CLICKED); });
        return button;
    }
    case ControlClass::Edit: {
        auto* edit = new QLineEdit(text, this);
        edit->setGeometry(rect);
        edit->setAlignment((item.style & ES_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter
                                                   : Qt::AlignLeft | Qt::AlignVCenter);
        edit->setFocusPolicy(Qt::ClickFocus);
        // A thin border, no sunken edge.
        edit->setStyleSheet("QLineEdit { border: 1px solid #7a7a7a; background: white; "
                            "padding: 0px 1px; }");
        return edit;
    }
    case ControlClass::Static: {
        std::function<void(UINT)> notify;
        if (item.style & SS_NOTIFY)
            notify = [this, id](UINT code) {
                m_events.OnCommandEvent(static_cast<UINT>(id), code);
            };
        auto* picture = new Picture(this, std::move(notify));
        picture->setFocusPolicy(Qt::NoFocus);
        const DWORD type = item.style & SS_TYPEMASK;
        QPixmap pixmap;
        if (type == SS_BITMAP)
            pixmap = LoadBitmapResource(item.image);
        else if (type == SS_ICON) {
            if (HICON icon = LoadIconResource(item.image))
                pixmap = icon->icon.pixmap(IconSize, IconSize);
        }
        if (!pixmap.isNull()) {
            picture->setPixmap(pixmap);
            // A picture takes its own size unless told to keep the control's.
            const QSize size = (item.style & SS_REALSIZECONTROL) ? rect.size() : pixmap.size();
            picture->setGeometry(QRect(rect.topLeft(), size));
            if (item.style & SS_REALSIZECONTROL)
                picture->setScaledContents(true);
        } else {
            picture->setTextFormat(Qt::PlainText);
            picture->setText(text);
            picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            picture->setWordWrap(true);
            // A face whose lines are taller than the template's rectangle gets the room
            // below it, so its descenders are not cut off.
            const int line = picture->fontMetrics().height();
            picture->setGeometry(
                QRect(rect.topLeft(), QSize(rect.width(), std::max(rect.height(), line))));
        }
        // Moved pictures take the size they are given, drawn from the top left.
        picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return picture;
    }
    }
    return new QWidget(this);
}

void DialogWidget::ResetWindowMenu()
{
    m_menu.entries.clear();
    if (m_style & WS_MINIMIZEBOX)
        m_menu.entries.push_back({MF_STRING, SC_MINIMIZE, "Mi&nimize"});
    m_menu.entries.push_back({MF_STRING, SC_CLOSE, "&Close\tAlt+F4"});
}

void DialogWidget::OpenWindowMenu(QPoint at)
{
    QMenu menu(this);
    for (const MenuHandle::Entry& entry : m_menu.entries) {
        if (entry.flags & MF_SEPARATOR)
            menu.addSeparator();
        else
            menu.addAction(QString::fromStdString(entry.text))->setData(entry.id);
    }
    if (QAction* chosen = menu.exec(mapToGlobal(at)))
        m_events.OnSysCommandEvent(chosen->data().toUInt());
}

void DialogWidget::PlaceForShowing()
{
    // Centred on the primary screen's work area, or over the owner and kept on its screen.
    QScreen* screen = QGuiApplication::primaryScreen();
    QRect area = screen ? screen->availableGeometry() : QRect(0, 0, width(), height());
    QRect over = area;
    if (QWidget* owner = parentWidget()) {
        over = owner->window()->geometry();
        if (QScreen* ownerScreen = owner->window()->screen())
            area = ownerScreen->availableGeometry();
    }
    QRect placed(QPoint(0, 0), size());
    placed.moveCenter(over.center());
    placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() - width() + 1)));
    placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() - height() + 1)));
    move(placed.topLeft());
}

void DialogWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    m_paintContext.painter = &painter;
    m_painting = true;
    if (!m_events.OnEraseBackgroundEvent(&m_paintContext))
        painter.fillRect(rect(), palette().window());
    m_events.OnPaintEvent();
    m_painting = false;
    m_paintContext.painter = nullptr;
}

void DialogWidget::keyPressEvent(QKeyEvent* event)
{
    const auto modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (modifiers == Qt::NoModifier) {
            // A focused push button has taken its own Enter; anywhere else Enter means the
            // default button.
            for (auto* button : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
                if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                    button->click();
                    return;
                }
            }
            m_events.OnCommandEvent(IDOK, BN_CLICKED);
            return;
        }
        break;
    case Qt::Key_Escape:
        if (modifiers == Qt::NoModifier) {
            m_events.OnCommandEvent(IDCANCEL, BN_CLICKED);
            return;
        }
        break;
    default:
        break;
    }
    QDialog::keyPressEvent(event);
}

void DialogWidget::closeEvent(QCloseEvent* event)
{
    // The close box is a window-menu command; the dialog decides how it ends.
    event->ignore();
    m_events.OnSysCommandEvent(SC_CLOSE);
}

void DialogWidget::contextMenuEvent(QContextMenuEvent* event)
{
    OpenWindowMenu(event->pos());
}

std::unique_ptr<QMessageBox> MakeMessageBox(QWidget* owner, const std::string& text,
                                            const std::string& caption, UINT type)
{
    auto box = std::make_unique<QMessageBox>(
        (type & MB_ICONEXCLAMATION) ? QMessageBox::Warning : QMessageBox::NoIcon,
        QString::fromStdString(caption), QString::fromStdString(text), QMessageBox::NoButton, owner,
        Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
            Qt::WindowCloseButtonHint);
    // A button of the box's own, so it carries no icon of the desktop's theme.
    QPushButton* ok = box->addButton("OK", QMessageBox::AcceptRole);
    box->setDefaultButton(ok);
    box->setEscapeButton(ok);
    box->setTextFormat(Qt::PlainText);
    box->setWindowModality(Qt::ApplicationModal);
    return box;
}

void ReactivateOwner(QWidget* owner)
{
    if (owner && owner->isVisible())
        owner->activateWindow();
}
