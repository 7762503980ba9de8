// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the window skin: opacity, rounded outlines, drag by body and the two colour rules.
#include "skin/WindowSkin.h"
#include "framework/CDialog.h"
#include "skin/CShadedButton.h"
#include "skin/CSplashDlg.h"
#include "skin/Desktop.h"
#include "skin/SkinBitmaps.h"
#include "skin/SkinColours.h"
#include "support/QtTestMain.h"

#include <QDir>
#include <QGuiApplication>
#include <QScreen>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <memory>

// Tests the window skin helpers on a small hand-built dialog and on the real templates. The
// helpers cover alpha, the rounded outline and how it becomes a visible mask or only an input
// region on each desktop kind, the transient parent of secondary windows, dragging by the body,
// and the dialog and main colour rules. Mouse drags are sent as synthetic press, move and release
// events. The move and release follow any grab the press starts. Each test function ends by
// resetting the desktop kind to Other and clearing the main window, so data rows and SetMainWindow
// calls do not leak between tests.
Q_DECLARE_METATYPE(DesktopKind)

namespace {

// Template 901 holds one control of each kind the skin treats differently: a text label, two
// pictures, a group box, list 1002, read-only edit 1012 and owner-drawn button 1001. The drag and
// colour tests tell these apart by id or by class.
DialogTemplate bodyTemplate() {
    return {901,
            "",
            246,
            211,
            dlgPopup,
            {
                {IDC_STATIC, ControlKind::Text, "Title:", 10, 10, 40, 8},
                {IDC_STATIC, ControlKind::Picture, "", 60, 10, 14, 39, ctlNone, 155},
                {IDC_STATIC, ControlKind::GroupBox, "", 7, 60, 232, 60},
                {1002, ControlKind::ListBox, "", 14, 130, 100, 40},
                {1012, ControlKind::Edit, "", 120, 130, 100, 14, ctlReadOnly},
                {1040, ControlKind::Picture, "", 200, 10, 14, 39, ctlNone, 155},
                {1001, ControlKind::PushButton, "Go", 22, 180, 100, 14, ctlOwnerDraw},
            }};
}

class BodyDlg : public CDialog {
public:
    BodyDlg() : CDialog(bodyTemplate()) {}
};

// Presses the left button on `target` at `local`, moves the mouse by `delta` and releases, as the
// window system would deliver it: the press to the widget under the mouse, the rest to the grab.
void dragFrom(QWidget* target, QPoint local, QPoint delta) {
    const QPoint global = target->mapToGlobal(local);
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
    // If the press made some widget take the mouse grab, that widget gets the move and the
    // release, as the window system would deliver them. Otherwise the target gets them. Positions
    // are mapped into the receiver's coordinates for that reason.
    QWidget* receiver = QWidget::mouseGrabber() ? QWidget::mouseGrabber() : target;
    const QPoint to = global + delta;
    QMouseEvent move(QEvent::MouseMove, receiver->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(receiver, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, receiver->mapFromGlobal(to), to, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(receiver, &release);
}

// Looks only at direct children, in creation order, and matches by class name through inherits. It
// returns nullptr when none matches.
QWidget* firstChild(QWidget* parent, const char* className) {
    for (QObject* child : parent->children())
        if (child->inherits(className))
            return static_cast<QWidget*>(child);
    return nullptr;
}

// Masks off the alpha byte so colours compare the same whatever the pixel's alpha.
QRgb rgbAt(const QImage& image, QPoint p) {
    return image.pixel(p) & 0xFFFFFF;
}

} // namespace

class TestWindowSkin : public QObject {
    Q_OBJECT
private slots:
    void alphaSetsOpacityFromTheLowByte() {
        QWidget window;
        QVERIFY(!IsLayeredWindow(&window));
        ApplyWindowAlpha(&window, 255);
        QVERIFY(IsLayeredWindow(&window));
        QCOMPARE(window.windowOpacity(), 1.0);
        ApplyWindowAlpha(&window, 0);
        QCOMPARE(window.windowOpacity(), 0.0);
        // Only the low byte counts: 256 + 17 = 273 gives 17, so the opacity is 17 / 255.
        ApplyWindowAlpha(&window, 256 + 17);
        QCOMPARE(qRound(window.windowOpacity() * 255), 17);
    }

    void roundRegionCutsCornersByEllipse() {
        const QSize size(369, 343);
        const QRegion dialog = RoundRectRegion(size, 30);
        const QRegion main = RoundRectRegion(size, 50);
        // In a 369 x 343 window, the four corner pixels are cut, while the middle of each edge and
        // the centre stay inside for both radii.
        for (const QRegion& region : {dialog, main}) {
            for (QPoint corner : {QPoint(0, 0), QPoint(368, 0), QPoint(0, 342), QPoint(368, 342)})
                QVERIFY(!region.contains(corner));
            for (QPoint inside : {QPoint(184, 0), QPoint(0, 171), QPoint(368, 171), QPoint(184, 342), QPoint(184, 171)})
                QVERIFY(region.contains(inside));
        }
        // Along the top row the larger ellipse cuts deeper.
        QVERIFY(dialog.contains(QPoint(12, 0)));
        QVERIFY(!main.contains(QPoint(12, 0)));
        // Mirror symmetric, and the plain rectangle without an ellipse.
        QCOMPARE(dialog.boundingRect(), QRect(QPoint(0, 0), size));
        QCOMPARE(RoundRectRegion(size, 0), QRegion(QRect(QPoint(0, 0), size)));
        // Each point in the top-left 30 x 30 corner matches the point reflected through the
        // centre, (368 - x, 342 - y), in the bottom-right corner.
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x)
                QCOMPARE(dialog.contains(QPoint(x, y)), dialog.contains(QPoint(368 - x, 342 - y)));
    }

    // Runs after each test function so a desktop kind or main window set in one test is not seen
    // by the next.
    void cleanup() {
        SetDesktopForTesting(DesktopKind::Other);
        SetMainWindow(nullptr);
    }

    // Where a compositor shows the antialiased edge, a one-bit visible shape would cut it into
    // steps: there the outline only keeps clicks out of the corners (X11: the input shape, set over
    // the X protocol and checked by the desktop tests; Wayland: the window mask, which Qt sends as
    // the surface's input region once the surface is there). Without a compositor the mask cuts.
    void outlineIsTheVisibleMaskOnlyWithoutACompositor_data() {
        QTest::addColumn<DesktopKind>("desktop");
        QTest::addColumn<bool>("widgetMask");
        QTest::addColumn<bool>("inputRegion");
        QTest::addRow("X11 without compositor") << DesktopKind::X11 << true << false;
        QTest::addRow("X11 with compositor") << DesktopKind::X11Composited << false << false;
        QTest::addRow("Wayland") << DesktopKind::Wayland << false << true;
    }
    void outlineIsTheVisibleMaskOnlyWithoutACompositor() {
        QFETCH(DesktopKind, desktop);
        QFETCH(bool, widgetMask);
        QFETCH(bool, inputRegion);
        SetDesktopForTesting(desktop);
        BodyDlg dlg;
        dlg.Create();
        SetRoundWindowRegion(&dlg, 30);
        ApplyDialogColours(&dlg);
        const QRegion outline = RoundRectRegion(dlg.size(), 30);
        // The window is shown twice because a hide and show gives it a new surface, and the
        // outline must be applied again to that surface.
        for (int shown = 0; shown < 2; ++shown) { // again after a hide: a new surface
            dlg.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dlg));
            QCOMPARE(dlg.mask(), widgetMask ? outline : QRegion());
            // The platform window's mask can arrive a little after the show, so it is polled. It
            // holds the outline when either the visible mask or the input region is used.
            QTRY_COMPARE(dlg.windowHandle()->mask(), inputRegion || widgetMask ? outline : QRegion());
            dlg.hide();
        }
        // The edge is painted antialiased, the corner left see-through.
        const QImage image = dlg.grab().toImage();
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        // Counts pixels in the top-left 15 x 15 whose alpha is strictly between 0 and 255. More
        // than five shows a painted antialiased edge rather than a hard cut.
        int partial = 0;
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 15; ++x)
                partial += qAlpha(image.pixel(x, y)) > 0 && qAlpha(image.pixel(x, y)) < 255 ? 1 : 0;
        QVERIFY(partial > 5);
    }

    void secondaryWindowsGetTheMainWindowAsTransientParent() {
        BodyDlg main;
        main.Create();
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        SetMainWindow(&main);
        BodyDlg secondary;
        secondary.Create();
        // Hiding the main window first checks that the link holds even while the main window is
        // not shown.
        main.hide(); // as while a secondary window runs
        secondary.show();
        QVERIFY(secondary.windowHandle() != nullptr);
        QCOMPARE(secondary.windowHandle()->transientParent(), main.windowHandle());
        secondary.hide();
        // The splash opens before the main window and belongs to no window.
        CSplashDlg splash;
        splash.Create();
        splash.show();
        QCOMPARE(splash.windowHandle()->transientParent(), nullptr);
        splash.hide();
        // Without a main window nothing is changed.
        SetMainWindow(nullptr);
        BodyDlg later;
        later.Create();
        later.show();
        QCOMPARE(later.windowHandle()->transientParent(), nullptr);
    }

    void outlineBecomesTheMaskAndFollowsResizes() {
        QWidget window;
        window.resize(369, 343);
        SetRoundWindowRegion(&window, 30);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
        QCOMPARE(window.mask(), RoundRectRegion(QSize(369, 343), 30));
        // The mask is recomputed on resize: 343 to 400 high gives the outline of the new size.
        window.resize(369, 400);
        QCOMPARE(window.mask(), RoundRectRegion(QSize(369, 400), 30));
    }

    void dialogColoursPaintFlatGreenInsideTheOutline() {
        BodyDlg dlg;
        dlg.Create();
        SetRoundWindowRegion(&dlg, 30);
        ApplyDialogColours(&dlg);
        const QImage image = dlg.grab().toImage();
        // The point (300, 330) lies inside the outline and away from any control, so it shows the
        // dialog face.
        QCOMPARE(rgbAt(image, QPoint(300, 330)), CLR_DIALOG_FACE & 0xFFFFFF);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0); // the cut corner stays see-through
        auto* label = qobject_cast<QLabel*>(firstChild(&dlg, "QLabel"));
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(CLR_DIALOG_TEXT));
        QWidget* edit = dlg.GetDlgItem(1012);
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(CLR_DIALOG_FACE));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(CLR_DIALOG_TEXT));
        QCOMPARE(dlg.GetDlgItem(1002)->palette().color(QPalette::Base), QColor(CLR_DIALOG_FACE));
    }

    // The picture is 368 x 642, with red in the left half (x 0 to 183) and blue to the right. The
    // last column (x 367) and last row (y 641) are magenta.
    void mainColoursStretchThePictureWithoutItsLastColumnAndRow() {
        // A picture whose last column and row are magenta: none of it may show.
        QImage picture(368, 642, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        QPainter painter(&picture);
        painter.fillRect(QRect(0, 0, 184, 642), Qt::red);
        painter.fillRect(QRect(367, 0, 1, 642), Qt::magenta);
        painter.fillRect(QRect(0, 641, 368, 1), Qt::magenta);
        painter.end();
        BodyDlg dlg;
        dlg.Create();
        // The window is 369 x 645, so the picture without its magenta column and row (367 x 641)
        // must be stretched slightly to cover it.
        dlg.setFixedSize(369, 645);
        ApplyMainColours(&dlg, QPixmap::fromImage(picture));
        SetRoundWindowRegion(&dlg, 50);
        const QImage image = dlg.grab().toImage();
        QCOMPARE(rgbAt(image, QPoint(30, 320)), qRgb(255, 0, 0) & 0xFFFFFF);
        QCOMPARE(rgbAt(image, QPoint(340, 320)), qRgb(0, 0, 255) & 0xFFFFFF);
        // The last column (x 368) and last row (y 644) are sampled every 7 pixels. The samples
        // stay clear of the corners that the radius-50 outline cuts away.
        for (int y = 30; y < 615; y += 7)
            QVERIFY(rgbAt(image, QPoint(368, y)) != (qRgb(255, 0, 255) & 0xFFFFFF));
        for (int x = 30; x < 340; x += 7)
            QVERIFY(rgbAt(image, QPoint(x, 644)) != (qRgb(255, 0, 255) & 0xFFFFFF));
        // A label lets the picture through; the job list, edit and meter get the main face.
        auto* label = qobject_cast<QLabel*>(firstChild(&dlg, "QLabel"));
        // A point just inside the label's top-right lies in the red half, so the label shows the
        // picture instead of a face of its own.
        QCOMPARE(rgbAt(image, label->geometry().topRight() + QPoint(-2, 1)), qRgb(255, 0, 0) & 0xFFFFFF);
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(CLR_SKIN_TEXT));
        QWidget* list = dlg.GetDlgItem(1002);
        QCOMPARE(list->palette().color(QPalette::Base), QColor(CLR_MAIN_FACE));
        QCOMPARE(list->palette().color(QPalette::Text), QColor(CLR_LIST_TEXT));
        QWidget* edit = dlg.GetDlgItem(1012);
        QCOMPARE(edit->palette().color(QPalette::Base), QColor(CLR_MAIN_FACE));
        QCOMPARE(edit->palette().color(QPalette::Text), QColor(CLR_LIST_TEXT));
        // Picture 1040 fills its own background with the main face, unlike the label above.
        QVERIFY(dlg.GetDlgItem(1040)->autoFillBackground());
        QCOMPARE(dlg.GetDlgItem(1040)->palette().color(QPalette::Window), QColor(CLR_MAIN_FACE));
    }

    void bodyPressesMoveTheWindowButControlsKeepTheirs() {
        BodyDlg dlg;
        dlg.Create();
        EnableDragByBody(&dlg);
        QVERIFY(MovesByBody(&dlg));
        dlg.move(100, 100);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));

        // The first label has no pixmap, so a press on it reaches the window body.
        auto* label = qobject_cast<QLabel*>(firstChild(&dlg, "QLabel"));
        QVERIFY(label && label->pixmap().isNull());
        QPoint before = dlg.pos();
        dragFrom(label, QPoint(3, 3), QPoint(25, 15));
        QCOMPARE(dlg.pos(), before + QPoint(25, 15));

        QWidget* groupBox = firstChild(&dlg, "QGroupBox");
        before = dlg.pos();
        dragFrom(groupBox, QPoint(40, 40), QPoint(-10, 5));
        QCOMPARE(dlg.pos(), before + QPoint(-10, 5));

        before = dlg.pos();
        dragFrom(&dlg, QPoint(300, 300), QPoint(7, -4));
        QCOMPARE(dlg.pos(), before + QPoint(7, -4));

        before = dlg.pos();
        // Presses on the owner-drawn button and the edit keep their own handling: the window stays
        // where it was.
        for (int id : {1001, 1012}) {
            dragFrom(dlg.GetDlgItem(id), QPoint(5, 5), QPoint(30, 30));
            QCOMPARE(dlg.pos(), before);
        }
        // The list handles mouse input in its viewport, so the drag is sent there.
        auto* list = qobject_cast<QListWidget*>(dlg.GetDlgItem(1002));
        dragFrom(list->viewport(), QPoint(5, 5), QPoint(30, 30));
        QCOMPARE(dlg.pos(), before);
        // No drag may leave a mouse grab behind.
        QCOMPARE(QWidget::mouseGrabber(), nullptr);
    }

    // The real templates with the skin applied as the windows wire it; the pictures are kept
    // for looking at when VANEXA_SCREENSHOT_DIR is set.
    void skinnedTemplatesRender_data() {
        QTest::addColumn<int>("templateId");
        for (int id : {102, 138, 139, 144, 145, 157, 170})
            QTest::addRow("%d", id) << id;
    }
    void skinnedTemplatesRender() {
        QFETCH(int, templateId);
        CDialog dlg(templateId);
        dlg.Create();
        // Template 102 gets the main colours with skin bitmap 192 and the larger radius of 50.
        // Every other template gets radius 30 and the dialog colours.
        if (templateId == 102) {
            ApplyMainColours(&dlg, LoadSkinBitmap(192));
            SetRoundWindowRegion(&dlg, 50);
        } else {
            SetRoundWindowRegion(&dlg, 30);
            ApplyDialogColours(&dlg);
        }
        ApplyWindowAlpha(&dlg, 255);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QImage image = dlg.grab().toImage();
        const QString dir = qEnvironmentVariable("VANEXA_SCREENSHOT_DIR");
        if (!dir.isEmpty() && QDir().mkpath(dir)) {
            const QString platform = QGuiApplication::platformName();
            image.save(QDir(dir).filePath(QStringLiteral("skin-template-%1-%2.png").arg(templateId).arg(platform)));
            // On a real display, also what the screen shows: the mask and the desktop in the corners.
            if (platform == QLatin1String("xcb")) {
                QTest::qWait(100);
                const QRect frame = dlg.frameGeometry().adjusted(-10, -10, 10, 10);
                QGuiApplication::primaryScreen()
                    ->grabWindow(0, frame.x(), frame.y(), frame.width(), frame.height())
                    .save(QDir(dir).filePath(QStringLiteral("skin-template-%1-screen.png").arg(templateId)));
            }
        }
        // The corners are cut to full transparency while the centre is fully opaque.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() - 1, image.height() - 1)), 0);
        QCOMPARE(qAlpha(image.pixel(image.width() / 2, image.height() / 2)), 255);
        // Every owner-drawn button is a shaded one with its green face showing.
        const QList<CShadedButton*> buttons = dlg.findChildren<CShadedButton*>();
        QVERIFY(!buttons.isEmpty());
        // Hidden or disabled buttons are skipped. For the others, the sample point is taken
        // relative to the button's own hub and midpoint, then moved into dialog coordinates.
        for (CShadedButton* button : buttons) {
            if (!button->isVisible() || !button->isEnabled())
                continue;
            const QPoint face =
                button->geometry().topLeft() + QPoint(button->LeftHub().x() + 2, button->MidPoint().y() + 3);
            QCOMPARE(image.pixel(face) & 0xFFFFFF, CLR_BUTTON_FACE & 0xFFFFFF);
        }
    }

    // Without EnableDragByBody, the same drag on the label that moves a skinned window leaves this
    // one in place.
    void windowWithoutDragStaysPut() {
        BodyDlg dlg;
        dlg.Create();
        QVERIFY(!MovesByBody(&dlg));
        dlg.move(100, 100);
        dlg.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dlg));
        const QPoint before = dlg.pos();
        dragFrom(firstChild(&dlg, "QLabel"), QPoint(3, 3), QPoint(25, 15));
        QCOMPARE(dlg.pos(), before);
    }
};

VANEXA_QTEST_MAIN(TestWindowSkin)
#include "WindowSkinTest.moc"
