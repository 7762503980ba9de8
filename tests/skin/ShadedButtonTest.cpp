// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the shaded round button: the shading function, the geometry, and rendered pixels.
#include "skin/CShadedButton.h"
#include "skin/KeyboardCues.h"
#include "skin/SkinColours.h"
#include "support/QtTestMain.h"

#include <QApplication>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace {

constexpr double kPi = 3.141592654;

// A parent window with one button, shown so that the button lays itself out as it would in a dialog.
struct Fixture {
    explicit Fixture(QSize size, const QString& caption = QString()) {
        window = std::make_unique<QWidget>();
        window->resize(200, 100);
        button = new CShadedButton(window.get());
        button->setText(caption);
        button->setGeometry(QRect(QPoint(10, 20), size));
        // Known system colours, so the ring's pixels are known.
        QPalette palette = button->palette();
        palette.setColor(QPalette::Light, Qt::white);
        palette.setColor(QPalette::Shadow, Qt::black);
        palette.setColor(QPalette::Midlight, QColor(200, 200, 200));
        palette.setColor(QPalette::Dark, QColor(100, 100, 100));
        button->setPalette(palette);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    QImage render(unsigned state) const {
        QImage image(button->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        QPainter painter(&image);
        button->DrawItem(painter, QRect(QPoint(0, 0), button->size()), state);
        return image;
    }
    std::unique_ptr<QWidget> window;
    CShadedButton* button = nullptr;
};

// Relative luminance (0 black .. 1 white), as the eye weighs the channels.
double luminance(QRgb colour) {
    auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
}

QRgb rgb(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// The caption's fully covered (pure white) pixels between the pill's hubs, rows 3 to h - 4.
QRegion captionPixels(const QImage& image, const CShadedButton& button) {
    QRegion pixels;
    for (int y = 3; y < image.height() - 3; ++y)
        for (int x = button.LeftHub().x() + 1; x < button.RightHub().x(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFF) == 0xFFFFFF)
                pixels += QRect(x, y, 1, 1);
    return pixels;
}

} // namespace

class TestShadedButton : public QObject {
    Q_OBJECT
private slots:
    void shadeColourAtExampleAngles_data() {
        QTest::addColumn<double>("angle");
        QTest::addColumn<int>("grey");
        QTest::newRow("right") << 0.0 << 88;
        QTest::newRow("top") << -kPi / 2 << 248;
        QTest::newRow("bottom") << kPi / 2 << 5;
        QTest::newRow("left, pi") << kPi << 165;
        QTest::newRow("left, -pi") << -kPi << 166;
        QTest::newRow("towards the light") << -1.88 << 255;
    }
    void shadeColourAtExampleAngles() {
        QFETCH(double, angle);
        QFETCH(int, grey);
        QCOMPARE(ShadeColour(angle, qRgb(255, 255, 255), qRgb(0, 0, 0)) & 0xFFFFFF, qRgb(grey, grey, grey) & 0xFFFFFF);
    }

    void shadeColourMixesEachChannel() {
        // Half way round from the light: mostly the dark colour, channel by channel.
        const QRgb c = ShadeColour(-1.88 + kPi / 2, qRgb(200, 100, 0), qRgb(0, 100, 200));
        QCOMPARE(qGreen(c), 100);
        QVERIFY(qRed(c) > 95 && qRed(c) < 105);
        QVERIFY(qBlue(c) > 95 && qBlue(c) < 105);
    }

    void geometryExamples_data() {
        QTest::addColumn<QSize>("given");
        QTest::addColumn<QSize>("bound");
        QTest::addColumn<bool>("stretched");
        QTest::addColumn<QPoint>("mid");
        QTest::addColumn<int>("radius");
        QTest::addColumn<QPoint>("leftHub");
        QTest::addColumn<QPoint>("rightHub");
        QTest::newRow("140 x 21 pill") << QSize(140, 21) << QSize(140, 21) << true << QPoint(70, 10) << 9
                                       << QPoint(9, 10) << QPoint(130, 10);
        QTest::newRow("21 x 23 squared") << QSize(21, 23) << QSize(21, 21) << false << QPoint(10, 10) << 9
                                         << QPoint(9, 10) << QPoint(11, 10);
        QTest::newRow("23 x 21 short pill")
            << QSize(23, 21) << QSize(23, 21) << true << QPoint(11, 10) << 9 << QPoint(9, 10) << QPoint(13, 10);
    }
    void geometryExamples() {
        QFETCH(QSize, given);
        QFETCH(QSize, bound);
        Fixture f(given);
        QCOMPARE(f.button->size(), bound);
        QCOMPARE(f.button->pos(), QPoint(10, 20)); // squared about its top-left corner
        QTEST(f.button->IsStretched(), "stretched");
        QTEST(f.button->MidPoint(), "mid");
        QTEST(f.button->RingRadius(), "radius");
        QTEST(f.button->LeftHub(), "leftHub");
        QTEST(f.button->RightHub(), "rightHub");
        // The outline is the inscribed ellipse: centre in, corners out.
        const QRegion mask = f.button->mask();
        QVERIFY(mask.contains(f.button->MidPoint()));
        QVERIFY(!mask.contains(QPoint(0, 0)));
        QVERIFY(!mask.contains(QPoint(bound.width() - 1, bound.height() - 1)));
    }

    void geometryFollowsALaterResize() {
        Fixture f(QSize(140, 21));
        f.button->resize(100, 27);
        QCOMPARE(f.button->RingRadius(), 12);
        QCOMPARE(f.button->RightHub(), QPoint(100 - 12 - 1, 13));
    }

    void releasedPillIsLitFromAboveAndPressedSwaps() {
        Fixture f(QSize(140, 21), QStringLiteral("Start Job(s)"));
        const QImage released = f.render(0);
        const QImage pressed = f.render(CShadedButton::ODS_SELECTED);
        // The straight edges at x = 70: outer ring rows 1 and 19, inner ring rows 2 and 18.
        QCOMPARE(rgb(released, 70, 1), qRgb(248, 248, 248) & 0xFFFFFF);
        QCOMPARE(rgb(released, 70, 19), qRgb(5, 5, 5) & 0xFFFFFF);
        QCOMPARE(rgb(released, 70, 2), ShadeColour(-kPi / 2, qRgb(200, 200, 200), qRgb(100, 100, 100)) & 0xFFFFFF);
        QCOMPARE(rgb(pressed, 70, 1), 0u);
        QCOMPARE(rgb(pressed, 70, 2), qRgb(100, 100, 100) & 0xFFFFFF);
        QCOMPARE(rgb(pressed, 70, 18), qRgb(200, 200, 200) & 0xFFFFFF);
        QCOMPARE(rgb(pressed, 70, 19), 0xFFFFFFu);
        // The left end of the ring, set last with angle -pi.
        QCOMPARE(rgb(released, 0, 10), qRgb(166, 166, 166) & 0xFFFFFF);
        QCOMPARE(rgb(pressed, 0, 10), ShadeColour(-kPi, qRgb(0, 0, 0), qRgb(255, 255, 255)) & 0xFFFFFF);
        // The right end faces away from the light when released.
        QVERIFY(qRed(released.pixel(139, 10)) < 128);
        QVERIFY(qRed(pressed.pixel(139, 10)) > 128);
    }

    void faceColourForEnabledAndDisabled() {
        Fixture f(QSize(140, 21), QStringLiteral("x"));
        QCOMPARE(rgb(f.render(0), 20, 10), CLR_BUTTON_FACE & 0xFFFFFF);
        QCOMPARE(rgb(f.render(CShadedButton::ODS_SELECTED), 20, 10), CLR_BUTTON_FACE & 0xFFFFFF);
        QCOMPARE(rgb(f.render(CShadedButton::ODS_DISABLED), 20, 10), CLR_BUTTON_FACE_DISABLED & 0xFFFFFF);
        // The top row above the face is left alone.
        QCOMPARE(rgb(f.render(0), 70, 0), qRgb(255, 0, 255) & 0xFFFFFF);
    }

    // A disabled button is greyed and never brighter than an enabled one: its face is a grey no
    // lighter than the enabled green, its ring and caption dimmer, the whole control darker.
    // Checked on the pill, the round form, and a real "Clear Jobs"-sized control.
    void disabledIsGreyedNeverBrighter_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("caption");
        QTest::newRow("pill") << QSize(140, 21) << QStringLiteral("Clear Jobs");
        QTest::newRow("round") << QSize(23, 23) << QStringLiteral("?");
        QTest::newRow("wide and low") << QSize(201, 14) << QStringLiteral("Start Job(s)");
    }
    void disabledIsGreyedNeverBrighter() {
        QFETCH(QSize, size);
        QFETCH(QString, caption);
        Fixture f(size, caption);
        const QImage enabled = f.render(0);
        const QImage disabled = f.render(CShadedButton::ODS_DISABLED);
        // Luminance of the pixels the control paints (the magenta background left out).
        auto brightness = [](const QImage& image, double& brightest) {
            double sum = 0;
            int count = 0;
            brightest = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x) {
                    const QRgb p = image.pixel(x, y);
                    if ((p & 0xFFFFFF) == 0xFF00FF)
                        continue;
                    sum += luminance(p);
                    ++count;
                    brightest = std::max(brightest, luminance(p));
                }
            return sum / std::max(1, count);
        };
        double brightestEnabled = 0;
        double brightestDisabled = 0;
        const double meanEnabled = brightness(enabled, brightestEnabled);
        const double meanDisabled = brightness(disabled, brightestDisabled);
        QVERIFY2(meanDisabled <= meanEnabled, qPrintable(QStringLiteral("%1 > %2").arg(meanDisabled).arg(meanEnabled)));
        QVERIFY2(brightestDisabled < brightestEnabled,
                 qPrintable(QStringLiteral("%1 >= %2").arg(brightestDisabled).arg(brightestEnabled)));
        // The face, the colour most of the control shows: grey, not green, and no lighter than the
        // enabled face.
        std::map<QRgb, int> counts;
        for (int y = 0; y < disabled.height(); ++y)
            for (int x = 0; x < disabled.width(); ++x)
                if ((disabled.pixel(x, y) & 0xFFFFFF) != 0xFF00FF)
                    ++counts[disabled.pixel(x, y)];
        const QRgb face =
            std::max_element(counts.begin(), counts.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
        QVERIFY(std::max({qRed(face), qGreen(face), qBlue(face)}) - std::min({qRed(face), qGreen(face), qBlue(face)}) <=
                12);
        QVERIFY(luminance(face) <= luminance(CLR_BUTTON_FACE));
    }

    void captionMovesOnePixelWhenPressed() {
        Fixture f(QSize(140, 21), QStringLiteral("Accept"));
        QFont font = f.button->font();
        font.setStyleStrategy(QFont::NoAntialias); // whole pixels, so positions compare exactly
        f.button->setFont(font);
        const QRegion released = captionPixels(f.render(0), *f.button);
        const QRegion pressed = captionPixels(f.render(CShadedButton::ODS_SELECTED), *f.button);
        int area = 0;
        for (const QRect& r : released)
            area += r.width() * r.height();
        QVERIFY2(area >= 20, qPrintable(QString::number(area)));
        QCOMPARE(pressed, released.translated(1, 1));
        // Released, it sits one pixel up and left of the centre.
        QVERIFY(qAbs(released.boundingRect().center().x() - (70 - 1)) <= 2);
        QVERIFY(qAbs(released.boundingRect().center().y() - (10 - 1)) <= 2);
        // A disabled button writes its caption in the same place, greyed: no pure white left.
        QVERIFY(captionPixels(f.render(CShadedButton::ODS_DISABLED), *f.button).isEmpty());
    }

    void roundButtonShowsFocusRingsOnlyWhenFocused() {
        Fixture f(QSize(21, 23));
        const QImage focused = f.render(CShadedButton::ODS_FOCUS);
        const QImage plain = f.render(0);
        // The solid ring at the ring radius shows where the shaded ring, one pixel in, does not
        // cover it (its sides lie under the shading of the two hubs).
        QCOMPARE(rgb(focused, 10, 1), 0u);
        QCOMPARE(rgb(focused, 10, 19), 0u);
        // The dotted ring three pixels in: the walk's first step is drawn, its second is not.
        QCOMPARE(rgb(focused, 16, 10), 0u);
        QCOMPARE(rgb(focused, 10, 4), 0u);
        QVERIFY(rgb(focused, 16, 11) != 0u);
        for (QPoint p : {QPoint(10, 1), QPoint(10, 19), QPoint(16, 10), QPoint(10, 4)})
            QVERIFY(rgb(plain, p.x(), p.y()) != 0u);
    }

    // The focus of a pill: a light ring inside its elliptic outline, inside the shaded rim, all
    // along its top and bottom edges, standing out at least 3:1 from what it covers (the face);
    // the caption is not touched.
    void focusedPillShowsALightRingInsideItsOutline_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("caption");
        QTest::newRow("Start Job(s)") << QSize(301, 22) << QStringLiteral("Start Job(s)");
        QTest::newRow("Options") << QSize(129, 21) << QStringLiteral("Options");
        QTest::newRow("?") << QSize(22, 21) << QStringLiteral("?");
    }
    void focusedPillShowsALightRingInsideItsOutline() {
        QFETCH(QSize, size);
        QFETCH(QString, caption);
        Fixture f(size, caption);
        const QImage plain = f.render(CShadedButton::ODS_NOACCEL);
        const QImage focused = f.render(CShadedButton::ODS_NOACCEL | CShadedButton::ODS_FOCUS);
        const QRegion outline(QRect(QPoint(0, 0), size), QRegion::Ellipse);
        int changed = 0;
        int blended = 0; // caption pixels drawn over the ring
        int topAndBottom = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                // Outside its outline the control shows nothing of what it draws.
                if (rgb(plain, x, y) == rgb(focused, x, y) || !outline.contains(QPoint(x, y)))
                    continue;
                if (rgb(focused, x, y) != (CLR_FOCUS_RING & 0xFFFFFF)) {
                    ++blended;
                    continue;
                }
                ++changed;
                const double before = luminance(plain.pixel(x, y));
                const double after = luminance(CLR_FOCUS_RING);
                QVERIFY2((std::max(before, after) + 0.05) / (std::min(before, after) + 0.05) >= 3.0,
                         qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                if (x == size.width() / 2)
                    ++topAndBottom;
            }
        QVERIFY2(changed >= 2 * (f.button->RightHub().x() - f.button->LeftHub().x()) + 8,
                 qPrintable(QString::number(changed)));
        QVERIFY2(topAndBottom >= 2, "the ring crosses the middle column above and below the caption");
        QVERIFY2(blended * 10 <= changed, qPrintable(QStringLiteral("%1 of %2").arg(blended).arg(changed)));
        QCOMPARE(captionPixels(focused, *f.button), captionPixels(plain, *f.button));
    }

    // A pill's caption, however long, keeps a pixel clear of the focus ring's round ends, in the
    // dialogs' font: a ring running into the first letter made the focused "TraceSweep Wizard"
    // read "raceSweep Wizard". (Above and below, the capitals may reach the ring's straight edges.)
    void pillCaptionStaysClearOfTheFocusRing_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("caption");
        QTest::newRow("TraceSweep Wizard") << QSize(108, 21) << QStringLiteral("&TraceSweep Wizard");
        QTest::newRow("German") << QSize(108, 21) << QStringLiteral("&TraceSweep-Assistent");
        QTest::newRow("French") << QSize(108, 21) << QStringLiteral("Assistant &TraceSweep");
        QTest::newRow("Options") << QSize(129, 21) << QStringLiteral("&Options");
        QTest::newRow("Start Job(s)") << QSize(301, 22) << QStringLiteral("&Start Job(s)");
    }
    void pillCaptionStaysClearOfTheFocusRing() {
        QFETCH(QSize, size);
        QFETCH(QString, caption);
        Fixture f(size, caption);
        QFont font(QStringLiteral("Sans Serif"), 8);
        font.setStyleHint(QFont::SansSerif);
        font.setStretch(QFont::SemiCondensed);
        f.button->setFont(font);
        const QImage focused = f.render(CShadedButton::ODS_NOACCEL | CShadedButton::ODS_FOCUS);
        f.button->setText(QString());
        const QImage ring = f.render(CShadedButton::ODS_NOACCEL | CShadedButton::ODS_FOCUS);
        const QRect all(QPoint(0, 0), size);
        int ink = 0;
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x) {
                if (rgb(focused, x, y) == rgb(ring, x, y))
                    continue;
                ++ink;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const QPoint p(x + dx, y + dy);
                        const bool roundEnd = p.x() < f.button->LeftHub().x() || p.x() > f.button->RightHub().x();
                        QVERIFY2(!roundEnd || !all.contains(p) ||
                                     rgb(ring, p.x(), p.y()) != (CLR_FOCUS_RING & 0xFFFFFF),
                                 qPrintable(QStringLiteral("caption at %1,%2 touches the ring").arg(x).arg(y)));
                    }
            }
        QVERIFY2(ink > 50, qPrintable(QString::number(ink)));
    }

    // A caption with a mnemonic shows without its '&'; the letter is underlined only while Alt
    // is held (no ODS_NOACCEL), and Alt with the letter presses the button.
    void mnemonicIsUnderlinedOnlyWhileAltIsHeldAndPressesTheButton() {
        QFont font(QStringLiteral("Sans Serif"), 9);
        font.setStyleStrategy(QFont::NoAntialias);
        Fixture marked(QSize(140, 21), QStringLiteral("&Accept"));
        Fixture plainCaption(QSize(140, 21), QStringLiteral("Accept"));
        marked.button->setFont(font);
        plainCaption.button->setFont(font);
        const QImage hidden = marked.render(CShadedButton::ODS_NOACCEL);
        QCOMPARE(hidden, plainCaption.render(CShadedButton::ODS_NOACCEL));
        const QImage shown = marked.render(0);
        QVERIFY(shown != hidden);
        // The underline lies below the caption's baseline, under its first letter.
        int below = 0;
        for (int y = 0; y < 21; ++y)
            for (int x = 0; x < 140; ++x)
                if (rgb(shown, x, y) != rgb(hidden, x, y)) {
                    QVERIFY2(y >= 12 && x < 70, qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                    ++below;
                }
        QVERIFY(below >= 3);
        // "&&" is one '&' on the face and no mnemonic.
        QCOMPARE(CaptionWithoutMnemonic(QStringLiteral("Save && E&xit")), QStringLiteral("Save & Exit"));

        QSignalSpy clicked(marked.button, &QAbstractButton::clicked);
        marked.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(marked.window.get()));
        QTest::keyClick(marked.window.get(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(clicked.count(), 1); // the button's press shows for a moment first
        QVERIFY(!MnemonicsShown());       // Alt is up again
    }

    void paintsThroughItsPaintEvent() {
        Fixture f(QSize(140, 21), QStringLiteral("Abort"));
        const QImage grabbed = f.button->grab().toImage();
        QCOMPARE(rgb(grabbed, 20, 10), CLR_BUTTON_FACE & 0xFFFFFF);
        f.button->setDown(true);
        QCOMPARE(rgb(f.button->grab().toImage(), 70, 1), 0u);
        f.button->setDown(false);
        f.button->setEnabled(false);
        QCOMPARE(rgb(f.button->grab().toImage(), 20, 10), CLR_BUTTON_FACE_DISABLED & 0xFFFFFF);
    }

    void longCaptionShrinksToItsClipShortOneKeepsItsSize() {
        QFont font(QStringLiteral("Sans Serif"), 8);
        const QString longCaption = QStringLiteral("TraceSweep Wizard");
        const int width = QFontMetrics(font).horizontalAdvance(longCaption) * 3 / 4;
        const QFont fitted = FittingFont(font, longCaption, width);
        QVERIFY(QFontMetrics(fitted).horizontalAdvance(longCaption) <= width);
        QVERIFY(fitted.pointSizeF() >= 6.0);
        QCOMPARE(FittingFont(font, QStringLiteral("Go"), width).pointSizeF(), 8.0);
    }

    void emptyCaptionDrawsNoText() {
        Fixture f(QSize(140, 21));
        QVERIFY(captionPixels(f.render(0), *f.button).isEmpty());
    }
};

VANEXA_QTEST_MAIN(TestShadedButton)
#include "ShadedButtonTest.moc"
