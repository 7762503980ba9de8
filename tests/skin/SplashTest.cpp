// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the splash window: the fade sequence, the hold, and closing refused until the end.
#include "skin/CSplashDlg.h"
#include "skin/Desktop.h"
#include "skin/WindowSkin.h"
#include "support/QtTestMain.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <vector>

// Tests the splash window by driving its timer steps by hand or through a real modal run, and
// recording after each step the alpha it shows, the window opacity, the painted alpha and which
// timers are armed. A fade timer runs the alpha up to 255 and back down to 0. After that, a
// separate end timer is the only one armed. Closing is refused until that end timer has fired, and
// the result is then IDOK. Each test function ends by putting the desktop back to Other. This
// keeps a Wayland data row from carrying over into later tests.
Q_DECLARE_METATYPE(DesktopKind)

namespace {

// Records the opacity shown after every timer step and the timers armed then.
class RecordingSplash : public CSplashDlg {
public:
    // One entry is added per OnTimer call, and id is the timer that call handled. The values are
    // read after the base class has handled the step.
    struct Step {
        int id;
        int shown;        // the alpha applied
        int opacity;      // the window opacity asked of the desktop
        int paintedAlpha; // the alpha of the picture's pixels as the window paints them
        bool fadeArmed;
        bool endArmed;
    };
    std::vector<Step> steps;
    // Calls OnTimer directly so a test can advance the sequence without waiting for real timers.
    // The call is still recorded by the override below.
    void Tick(int id) { OnTimer(id); }

protected:
    // The base step runs first, so each Step holds the state the step left behind. The point (228,
    // 160) is the centre of the 456 x 320 window.
    void OnTimer(int id) override {
        CSplashDlg::OnTimer(id);
        const QImage image = grab().toImage();
        steps.push_back({id, WindowAlpha(this), qRound(windowOpacity() * 255), qAlpha(image.pixel(228, 160)),
                         HasTimer(IDT_FADE), HasTimer(IDT_SPLASH_END)});
    }
};

// Counting up in steps of 17 gives 0, 17, ..., 255, which is 16 values since 255 = 15 * 17.
// Counting down gives 16 more, so there are 32 in all, and 255 appears twice in a row at indexes
// 15 and 16.
std::vector<int> expectedFade() {
    std::vector<int> shown;
    for (int a = 0; a <= 255; a += 17)
        shown.push_back(a);
    for (int a = 255; a >= 0; a -= 17)
        shown.push_back(a);
    return shown; // 16 up, 16 down
}

} // namespace

class TestSplash : public QObject {
    Q_OBJECT
private slots:
    void startsInvisibleWithTheFadeArmed() {
        RecordingSplash splash;
        splash.Create();
        QVERIFY(IsLayeredWindow(&splash));
        QCOMPARE(splash.windowOpacity(), 0.0);
        QVERIFY(splash.HasTimer(IDT_FADE));
        QVERIFY(!splash.HasTimer(IDT_SPLASH_END));
        QCOMPARE(splash.size(), QSize(456, 320));
        QVERIFY(splash.windowFlags() & Qt::FramelessWindowHint);
        QVERIFY(splash.windowFlags() & Qt::WindowStaysOnTopHint);
        QVERIFY(!MovesByBody(&splash));
        QVERIFY(splash.mask().isEmpty()); // no outline: a plain rectangle
        // The picture covers the window.
        auto* picture = splash.findChild<QLabel*>();
        QVERIFY(picture && !picture->pixmap().isNull());
        QCOMPARE(picture->geometry(), QRect(0, 0, 457, 320));
        // What it shows at full opacity, kept for looking at.
        const QImage image = splash.grab().toImage();
        // The grab shows the picture fully opaque while the window opacity is still 0. On this
        // desktop the fade acts only on the window opacity.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 255);
        // The picture is saved only when the variable names a directory that exists or can be
        // made.
        const QString dir = qEnvironmentVariable("VANEXA_SCREENSHOT_DIR");
        if (!dir.isEmpty() && QDir().mkpath(dir))
            image.save(QDir(dir).filePath(QStringLiteral("skin-splash-%1.png").arg(QGuiApplication::platformName())));
    }

    // Runs after each test function, so a Wayland row cannot leave its desktop kind behind for the
    // next test.
    void cleanup() { SetDesktopForTesting(DesktopKind::Other); }

    // X11 (and offscreen) fade the window opacity; Wayland has none and paints the picture at
    // the alpha instead.
    void stepsShowTheFadeInHoldAndFadeOut_data() {
        QTest::addColumn<DesktopKind>("desktop");
        QTest::addRow("window opacity") << DesktopKind::Other;
        QTest::addRow("painted alpha") << DesktopKind::Wayland;
    }
    void stepsShowTheFadeInHoldAndFadeOut() {
        QFETCH(DesktopKind, desktop);
        SetDesktopForTesting(desktop);
        RecordingSplash splash;
        splash.Create();
        // There are 32 ticks, one per expected fade value. The fade timer must be armed before
        // each one, so a sequence that stopped early fails here.
        for (int i = 0; i < 32; ++i) {
            QVERIFY(splash.HasTimer(IDT_FADE));
            splash.Tick(IDT_FADE);
        }
        std::vector<int> shown;
        for (const auto& step : splash.steps) {
            shown.push_back(step.shown);
            if (desktop == DesktopKind::Wayland) {
                QVERIFY(splash.testAttribute(Qt::WA_TranslucentBackground));
                QCOMPARE(step.opacity, 255);
                // A difference of one is allowed for rounding in the painted pixel's alpha.
                QVERIFY2(std::abs(step.paintedAlpha - step.shown) <= 1,
                         qPrintable(QStringLiteral("painted %1 for %2").arg(step.paintedAlpha).arg(step.shown)));
            } else {
                QCOMPARE(step.opacity, step.shown);
                QCOMPARE(step.paintedAlpha, 255);
            }
        }
        QCOMPARE(shown, expectedFade());
        // The hold follows the step that reached 255; only one timer is armed at any time.
        QCOMPARE(splash.steps[15].shown, 255);
        for (const auto& step : splash.steps)
            QVERIFY(step.fadeArmed != step.endArmed);
        QVERIFY(splash.steps.back().endArmed);
        // Closing stays refused while only the end timer is pending; the end tick is what allows
        // it.
        QVERIFY(!splash.MayClose());
        splash.Tick(IDT_SPLASH_END);
        QVERIFY(splash.MayClose());
        QCOMPARE(splash.Result(), IDOK);
        QVERIFY(!splash.HasTimer(IDT_FADE) && !splash.HasTimer(IDT_SPLASH_END));
    }

    void escapeEnterAndCloseAreIgnoredUntilTheEnd() {
        RecordingSplash splash;
        bool stillRunningAfterKeys = false;
        int shownWhenEscaped = -1;
        QTimer::singleShot(300, &splash, [&] {
            shownWhenEscaped = qRound(splash.windowOpacity() * 255);
            QTest::keyClick(&splash, Qt::Key_Escape);
            QTest::keyClick(&splash, Qt::Key_Return);
            splash.close();
            splash.reject();
            stillRunningAfterKeys = splash.IsModalRunning() && splash.isVisible();
        });
        QElapsedTimer clock;
        clock.start();
        const int result = splash.DoModal();
        const qint64 elapsed = clock.elapsed();
        QVERIFY(stillRunningAfterKeys);
        QVERIFY(shownWhenEscaped > 0 && shownWhenEscaped < 255); // pressed while fading in
        QCOMPARE(result, IDOK);
        // The lower bound is 2500 + 2 * 15 * 30 = 3400 ms. The upper bound caps the whole modal
        // run at 20 s.
        QVERIFY(elapsed >= 2500 + 2 * 15 * 30);
        QVERIFY(elapsed < 20000);
        std::vector<int> shown;
        // The real run also records the end timer's step, so only the fade steps are compared with
        // the expected fade.
        for (const auto& step : splash.steps)
            if (step.id == IDT_FADE)
                shown.push_back(step.shown);
        QCOMPARE(shown, expectedFade());
        QCOMPARE(splash.steps.back().id, IDT_SPLASH_END);
        QVERIFY(!splash.isVisible());
    }

    void runsAgainFromTheStart() {
        RecordingSplash splash;
        splash.Create();
        // Ticks 32 fade steps and then the end step: a complete run.
        for (int i = 0; i < 33; ++i)
            splash.Tick(i < 32 ? IDT_FADE : IDT_SPLASH_END);
        QVERIFY(splash.MayClose());
        // A second Create must reset the phase, the alpha and the opacity to the start.
        splash.Create();
        QVERIFY(!splash.MayClose());
        QCOMPARE(splash.FadePhase(), 0);
        QCOMPARE(splash.Alpha(), 0);
        QCOMPARE(splash.windowOpacity(), 0.0);
    }
};

VANEXA_QTEST_MAIN(TestSplash)
#include "SplashTest.moc"
