// SPDX-License-Identifier: GPL-3.0-or-later
// Shape, opacity, dragging and colours of the skinned windows.
#include "skin/WindowSkin.h"

#include "framework/CDialog.h"
#include "skin/CShadedButton.h"
#include "skin/CSplashDlg.h"
#include "skin/Desktop.h"
#include "skin/SkinBitmaps.h"
#include "skin/SkinColours.h"
#include "skin/SkinRadioStyle.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QWidget>
#include <QWindow>

#include <cmath>
#include <vector>

namespace {

constexpr const char* kLayeredProperty = "vanexaLayered";
constexpr const char* kAlphaProperty = "vanexaAlpha";
constexpr const char* kSkinObjectName = "vanexa-window-skin";
constexpr const char* kOutlineMaskProperty = "vanexaOutlineMask";

// Everything the skin adds to one window, kept as a child of it: it paints the background inside
// the outline, keeps the mask in step with the size and runs the drag by body.
class WindowSkinFilter : public QObject {
public:
    explicit WindowSkinFilter(QWidget* window) : QObject(window), m_window(window) {
        setObjectName(kSkinObjectName);
        window->installEventFilter(this);
    }

    static WindowSkinFilter* of(QWidget* window) {
        for (QObject* child : window->children())
            if (child->objectName() == QLatin1String(kSkinObjectName))
                return static_cast<WindowSkinFilter*>(child);
        return new WindowSkinFilter(window);
    }
    static const WindowSkinFilter* find(const QWidget* window) {
        for (const QObject* child : window->children())
            if (child->objectName() == QLatin1String(kSkinObjectName))
                return static_cast<const WindowSkinFilter*>(child);
        return nullptr;
    }

    void setOutline(int ellipse) {
        m_nEllipse = ellipse;
        updateMask();
        m_window->update();
    }
    void setFill(QColor colour) {
        m_fill = colour;
        m_window->update();
    }
    void setBackground(const QPixmap& background) {
        m_background = background;
        m_scaled = QPixmap();
        m_window->update();
    }
    void enableDrag() { m_bDrag = true; }
    bool dragEnabled() const { return m_bDrag; }

    // Where the desktop has no window opacity, the window's own pixels carry it: the background
    // and every control are painted at `alpha`.
    void setPaintedAlpha(int alpha) {
        m_nAlpha = alpha;
        for (QObject* object : m_window->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child == nullptr || child->isWindow())
                continue;
            auto* effect = qobject_cast<QGraphicsOpacityEffect*>(child->graphicsEffect());
            if (effect == nullptr) {
                if (alpha == 255)
                    continue;
                effect = new QGraphicsOpacityEffect(child);
                child->setGraphicsEffect(effect);
            }
            effect->setOpacity(alpha / 255.0);
        }
        m_window->update();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != m_window) {
            // The native window's first exposure after a show: its surface exists now.
            if (watched == m_window->windowHandle() && event->type() == QEvent::Expose && m_bInputRegionPending &&
                m_window->windowHandle()->isExposed()) {
                m_bInputRegionPending = false;
                applyWaylandInputRegion();
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::Paint:
            paintBackground();
            break; // the window's own painting follows
        case QEvent::Resize:
            m_scaled = QPixmap();
            updateMask();
            break;
        case QEvent::Show:
            if (CurrentDesktop() == DesktopKind::Wayland && m_nEllipse > 0) {
                QWindow* handle = m_window->windowHandle();
                if (handle != nullptr && handle != m_watchedHandle) {
                    handle->installEventFilter(this);
                    m_watchedHandle = handle;
                }
                m_bInputRegionPending = true;
            }
            updateMask(); // controls may have moved since the outline was set
            break;
        case QEvent::MouseButtonPress:
            if (m_bDrag)
                return beginDrag(static_cast<QMouseEvent*>(event));
            break;
        case QEvent::MouseMove:
            if (m_bFollowing) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                m_window->move(mouse->globalPosition().toPoint() - m_grabOffset);
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (m_bFollowing && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
                m_bFollowing = false;
                m_window->releaseMouse();
                return true;
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QPainterPath outlinePath() const {
        QPainterPath path;
        const QRectF bounds(0, 0, m_window->width(), m_window->height());
        if (m_nEllipse > 0)
            path.addRoundedRect(bounds, m_nEllipse / 2.0, m_nEllipse / 2.0);
        else
            path.addRect(bounds);
        return path;
    }

    // Wayland: the window mask is the surface's input region, and only reaches a surface that
    // exists; Qt keeps the last one it sent across hides, so it is cleared first.
    void applyWaylandInputRegion() {
        QWindow* handle = m_window->windowHandle();
        if (handle == nullptr || m_nEllipse <= 0)
            return;
        handle->setMask(QRegion());
        handle->setMask(RoundRectRegion(m_window->size(), m_nEllipse));
    }

    void updateMask() {
        if (m_nEllipse <= 0)
            return;
        const QRegion outline = RoundRectRegion(m_window->size(), m_nEllipse);
        switch (CurrentDesktop()) {
        case DesktopKind::X11Composited:
            // The compositor shows the antialiased edge; a one-bit shape would cut it into steps.
            // Only clicks are kept out of the corners.
            if (m_window->testAttribute(Qt::WA_WState_Created))
                SetX11InputShape(m_window, outline);
            break;
        case DesktopKind::Wayland:
            // The compositor shows the corners see-through; the input region follows the show.
            if (m_window->windowHandle() != nullptr && m_window->windowHandle()->isExposed())
                applyWaylandInputRegion();
            break;
        case DesktopKind::X11:
        case DesktopKind::Other:
            // Without a compositor transparent pixels show black: the mask cuts the corners off
            // the screen and keeps clicks away from them.
            m_window->setMask(outline);
            break;
        }
        // Controls reaching into a corner (the edge strips) are cut to the outline themselves, so
        // the corners stay clear wherever the window mask does not clip.
        for (QObject* object : m_window->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child == nullptr || child->isWindow() || qobject_cast<CShadedButton*>(child) != nullptr)
                continue;
            const QRect area = child->geometry();
            const bool ours = child->property(kOutlineMaskProperty).toBool();
            if (QRegion(area).subtracted(outline).isEmpty()) {
                if (ours) {
                    child->clearMask();
                    child->setProperty(kOutlineMaskProperty, false);
                }
            } else if (ours || child->mask().isEmpty()) {
                child->setMask(outline.intersected(area).translated(-area.topLeft()));
                child->setProperty(kOutlineMaskProperty, true);
            }
        }
    }

    void paintBackground() {
        if (!m_fill.isValid() && m_background.isNull())
            return;
        QPainter painter(m_window);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setOpacity(m_nAlpha / 255.0);
        if (!m_background.isNull()) {
            // The stretched picture, made once per size at device resolution and laid on as a
            // brush so that the rounded edge stays antialiased.
            const qreal dpr = m_window->devicePixelRatioF();
            const QSize device = (QSizeF(m_window->size()) * dpr).toSize();
            if (m_scaled.size() != device) {
                m_scaled = QPixmap(device);
                m_scaled.fill(QColor(CLR_MAIN_FACE));
                QPainter scaler(&m_scaled);
                scaler.setRenderHint(QPainter::SmoothPixmapTransform, true);
                PaintMainBackground(scaler, QRect(QPoint(0, 0), device), m_background);
            }
            QBrush brush(m_scaled);
            brush.setTransform(QTransform::fromScale(1.0 / dpr, 1.0 / dpr));
            painter.setBrush(brush);
        } else {
            painter.setBrush(m_fill);
        }
        painter.drawPath(outlinePath());
    }

    bool beginDrag(QMouseEvent* mouse) {
        if (mouse->button() != Qt::LeftButton)
            return false;
        QWindow* handle = m_window->windowHandle();
        if (handle != nullptr && handle->startSystemMove())
            return false;
        // No interactive move from the desktop: follow the mouse ourselves until release.
        m_bFollowing = true;
        m_grabOffset = mouse->globalPosition().toPoint() - m_window->pos();
        m_window->grabMouse();
        return false;
    }

    QWidget* m_window;
    int m_nEllipse = 0;
    int m_nAlpha = 255;
    QPointer<QWindow> m_watchedHandle;
    bool m_bInputRegionPending = false;
    QColor m_fill;
    QPixmap m_background;
    QPixmap m_scaled;
    bool m_bDrag = false;
    bool m_bFollowing = false;
    QPoint m_grabOffset;
};

// Makes the main window the transient parent of every other window the program shows, at each
// show (the framework rebuilds a window's native side when it runs again).
class OwnerFilter : public QObject {
public:
    static OwnerFilter& instance() {
        static auto* filter = [] {
            auto* created = new OwnerFilter(qApp);
            qApp->installEventFilter(created);
            return created;
        }();
        return *filter;
    }
    void setMainWindow(QWidget* mainWindow) { m_main = mainWindow; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || m_main == nullptr || !watched->isWidgetType())
            return false;
        auto* window = static_cast<QWidget*>(watched);
        if (window == m_main || !window->isWindow() || window->parentWidget() != nullptr ||
            qobject_cast<CSplashDlg*>(window) != nullptr)
            return false;
        const Qt::WindowType type = window->windowType();
        if (type != Qt::Dialog && type != Qt::Window && type != Qt::Tool)
            return false;
        QWindow* handle = window->windowHandle();
        QWindow* owner = m_main->windowHandle();
        if (handle != nullptr && owner != nullptr && handle != owner)
            handle->setTransientParent(owner);
        return false;
    }

private:
    using QObject::QObject;
    QPointer<QWidget> m_main;
};

// Lays a darker band under the text of a label or radio button that stands on the main window's
// picture, painted just before the control's own text.
class LabelBand : public QObject {
public:
    static void under(QWidget* control) {
        for (const QObject* child : control->children())
            if (dynamic_cast<const LabelBand*>(child) != nullptr)
                return;
        control->installEventFilter(new LabelBand(control));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Paint)
            return false;
        auto* control = static_cast<QWidget*>(watched);
        QRect band;
        if (auto* label = qobject_cast<QLabel*>(control)) {
            if (label->text().isEmpty())
                return false;
            const QRect text = label->fontMetrics().boundingRect(
                label->contentsRect(), int(label->alignment()) | Qt::TextWordWrap, label->text());
            band = text.adjusted(-3, -1, 3, 1).intersected(control->rect());
        } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
            // Under the level's name only: the indicator holds on either green by itself.
            QStyleOptionButton option;
            option.initFrom(radio);
            option.text = radio->text();
            band = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
            band = band.adjusted(-2, 0, 2, 0).intersected(control->rect());
        }
        if (band.isEmpty())
            return false;
        QPainter painter(control);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(CLR_LABEL_BAND));
        painter.drawRoundedRect(QRectF(band), 3, 3);
        return false;
    }

private:
    using QObject::QObject;
};

void setColours(QWidget* widget, std::initializer_list<std::pair<QPalette::ColorRole, QRgb>> colours) {
    QPalette palette = widget->palette();
    for (const auto& [role, rgb] : colours) {
        // Disabled controls keep the skin too: the platform's colour rule does not look at state.
        palette.setColor(QPalette::All, role, QColor(rgb));
    }
    widget->setPalette(palette);
}

} // namespace

void InstallSkin() {
    SetControlSkin({[](QWidget* parent) -> QPushButton* { return new CShadedButton(parent); },
                    [](int bitmapId) { return LoadSkinBitmap(bitmapId); }});
}

void ApplyWindowAlpha(QWidget* window, int alpha) {
    if (window == nullptr)
        return;
    const int shown = alpha & 0xFF;
    window->setProperty(kLayeredProperty, true);
    window->setProperty(kAlphaProperty, shown);
    if (CurrentDesktop() == DesktopKind::Wayland) {
        // No window opacity on Wayland (Qt only warns); the compositor blends the window's pixels.
        window->setAttribute(Qt::WA_TranslucentBackground, true);
        WindowSkinFilter::of(window)->setPaintedAlpha(shown);
        return;
    }
    window->setWindowOpacity(shown / 255.0);
    // Qt only queues the change: without the flush a compositor sees the whole fade at once.
    FlushWindowSystem();
}

void SetMainWindow(QWidget* mainWindow) {
    if (qApp != nullptr)
        OwnerFilter::instance().setMainWindow(mainWindow);
}

bool IsLayeredWindow(const QWidget* window) {
    return window != nullptr && window->property(kLayeredProperty).toBool();
}

int WindowAlpha(const QWidget* window) {
    if (window == nullptr || !IsLayeredWindow(window))
        return 255;
    return window->property(kAlphaProperty).toInt();
}

QRegion RoundRectRegion(const QSize& size, int ellipse) {
    const int width = size.width();
    const int height = size.height();
    if (width <= 0 || height <= 0)
        return QRegion();
    if (ellipse <= 0)
        return QRegion(0, 0, width, height);
    const double rx = std::min(ellipse / 2.0, width / 2.0);
    const double ry = std::min(ellipse / 2.0, height / 2.0);
    // One band per run of rows with the same inset; each row's inset is where the corner
    // ellipse crosses the row's centre line.
    auto insetOf = [&](int row) {
        const double fromEdge = std::min(row + 0.5, height - row - 0.5);
        if (fromEdge >= ry)
            return 0;
        const double dy = (ry - fromEdge) / ry;
        return static_cast<int>(std::lround(rx - rx * std::sqrt(std::max(0.0, 1.0 - dy * dy))));
    };
    std::vector<QRect> bands;
    int top = 0;
    int inset = insetOf(0);
    for (int row = 1; row <= height; ++row) {
        const int next = row < height ? insetOf(row) : -1;
        if (next != inset) {
            if (width - 2 * inset > 0)
                bands.emplace_back(inset, top, width - 2 * inset, row - top);
            top = row;
            inset = next;
        }
    }
    QRegion region;
    region.setRects(bands.data(), static_cast<int>(bands.size()));
    return region;
}

void SetRoundWindowRegion(QWidget* window, int ellipse) {
    if (window == nullptr)
        return;
    window->setAttribute(Qt::WA_TranslucentBackground, true);
    WindowSkinFilter* skin = WindowSkinFilter::of(window);
    skin->setOutline(ellipse);
}

void EnableDragByBody(QWidget* window) {
    if (window == nullptr)
        return;
    WindowSkinFilter::of(window)->enableDrag();
}

bool MovesByBody(const QWidget* window) {
    const WindowSkinFilter* skin = window != nullptr ? WindowSkinFilter::find(window) : nullptr;
    return skin != nullptr && skin->dragEnabled();
}

void ApplyDialogColours(QWidget* dialog) {
    if (dialog == nullptr)
        return;
    setColours(dialog, {{QPalette::Window, CLR_DIALOG_FACE},
                        {QPalette::Base, CLR_DIALOG_FACE},
                        {QPalette::AlternateBase, CLR_DIALOG_FACE},
                        {QPalette::Button, CLR_DIALOG_FACE},
                        {QPalette::WindowText, CLR_DIALOG_TEXT},
                        {QPalette::Text, CLR_DIALOG_TEXT},
                        {QPalette::ButtonText, CLR_DIALOG_TEXT},
                        {QPalette::Highlight, CLR_SELECTION},
                        {QPalette::HighlightedText, CLR_SKIN_TEXT}});
    UseSkinRadioIndicators(dialog);
    WindowSkinFilter::of(dialog)->setFill(QColor(CLR_DIALOG_FACE));
}

void ApplyMainColours(QWidget* mainWindow, const QPixmap& background, QWidget* jobList, QWidget* fileEdit,
                      QWidget* levelMeter) {
    if (mainWindow == nullptr)
        return;
    // Labels, radio buttons and group boxes paint no background of their own, so the picture
    // under them shows through; they only need the white text.
    setColours(mainWindow, {{QPalette::Window, CLR_MAIN_FACE},
                            {QPalette::WindowText, CLR_SKIN_TEXT},
                            {QPalette::ButtonText, CLR_SKIN_TEXT},
                            {QPalette::Text, CLR_SKIN_TEXT},
                            {QPalette::Highlight, CLR_SELECTION},
                            {QPalette::HighlightedText, CLR_SKIN_TEXT}});
    // The white labels and level names stand on a darker band wherever the picture is light.
    for (QWidget* control : mainWindow->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        const auto* label = qobject_cast<QLabel*>(control);
        if ((label != nullptr && label->pixmap().isNull()) || qobject_cast<QRadioButton*>(control) != nullptr)
            LabelBand::under(control);
    }
    if (jobList != nullptr)
        setColours(jobList, {{QPalette::Base, CLR_MAIN_FACE},
                             {QPalette::AlternateBase, CLR_MAIN_FACE},
                             {QPalette::Text, CLR_LIST_TEXT}});
    if (fileEdit != nullptr)
        // White on the bright green would read at 1.4:1; the job list's text reads at 7.9:1.
        setColours(fileEdit, {{QPalette::Base, CLR_MAIN_FACE}, {QPalette::Text, CLR_LIST_TEXT}});
    if (levelMeter != nullptr) {
        setColours(levelMeter, {{QPalette::Window, CLR_MAIN_FACE}});
        levelMeter->setAutoFillBackground(true);
    }
    UseSkinRadioIndicators(mainWindow);
    WindowSkinFilter* skin = WindowSkinFilter::of(mainWindow);
    skin->setFill(QColor(CLR_MAIN_FACE));
    skin->setBackground(background);
}

void ApplyMainColours(CDialog* mainWindow, const QPixmap& background) {
    if (mainWindow == nullptr)
        return;
    ApplyMainColours(mainWindow, background, mainWindow->GetDlgItem(1002), mainWindow->GetDlgItem(1012),
                     mainWindow->GetDlgItem(1040));
}

void PaintMainBackground(QPainter& painter, const QRect& client, const QPixmap& background) {
    if (background.isNull())
        return;
    // The source is in the picture's own pixels; its last column and row are left out.
    const qreal unit = background.devicePixelRatio();
    const QRectF source(0, 0, background.width() - unit, background.height() - unit);
    painter.drawPixmap(QRectF(client), background, source);
}
