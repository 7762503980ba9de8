// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's radio indicator, pixel by pixel on both greens: the checked button shows a dark dot
// with its white disc visible all round it, an unchecked one only an empty ring (the window's
// green inside), and a disabled one is greyed, never brighter than an enabled one.
#include "skin/SkinBitmaps.h"
#include "skin/SkinColours.h"
#include "skin/WindowSkin.h"
#include "support/QtTestMain.h"

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include <cmath>

namespace {

// Grey levels along the indicator's horizontal radius, from its centre out to one pixel past the
// rim, and the window's own colour beside the indicator.
struct Indicator {
    std::vector<int> grey; // grey[d]: d pixels right of the centre
    QRgb centre;
    QRgb beside; // the window under no control, just above the indicator (the same column)
};

Indicator look(QRadioButton& radio) {
    QStyleOptionButton option;
    option.initFrom(&radio);
    const QRect box = radio.style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, &radio);
    const QImage image = radio.window()->grab().toImage();
    const QPoint origin = radio.mapTo(radio.window(), box.center());
    Indicator seen;
    for (int d = 0; d <= box.width() / 2 + 1; ++d)
        seen.grey.push_back(qGray(image.pixel(origin + QPoint(d, 0))));
    seen.centre = image.pixel(origin);
    seen.beside = image.pixel(origin.x(), radio.mapTo(radio.window(), QPoint(0, 0)).y() - 3);
    return seen;
}

// The widest run of light (> 200) pixels along the radius.
int lightRun(const Indicator& seen) {
    int best = 0;
    int run = 0;
    for (int g : seen.grey) {
        run = g > 200 ? run + 1 : 0;
        best = std::max(best, run);
    }
    return best;
}

double contrast(QRgb a, QRgb b) {
    auto luminance = [](QRgb c) {
        auto linear = [](int channel) {
            const double v = channel / 255.0;
            return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(c)) + 0.7152 * linear(qGreen(c)) + 0.0722 * linear(qBlue(c));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool sameColour(QRgb a, QRgb b, int tolerance) {
    return std::abs(qRed(a) - qRed(b)) <= tolerance && std::abs(qGreen(a) - qGreen(b)) <= tolerance &&
           std::abs(qBlue(a) - qBlue(b)) <= tolerance;
}

} // namespace

class TestRadioIndicator : public QObject {
    Q_OBJECT
private slots:
    void checkedIsADotInAWhiteDisc_data() {
        QTest::addColumn<bool>("mainWindow");
        QTest::newRow("secondary window green") << false;
        QTest::newRow("main window background") << true;
    }
    void checkedIsADotInAWhiteDisc() {
        QFETCH(bool, mainWindow);
        QWidget window;
        window.setFixedSize(200, 110);
        auto* on = new QRadioButton(QStringLiteral("Professional"), &window);
        auto* off = new QRadioButton(QStringLiteral("Government"), &window);
        auto* greyed = new QRadioButton(QStringLiteral("Fast"), &window);
        on->setGeometry(20, 10, 150, 20);
        off->setGeometry(20, 40, 150, 20);
        greyed->setGeometry(20, 70, 150, 20);
        on->setChecked(true);
        if (mainWindow)
            ApplyMainColours(&window, LoadSkinBitmap(192), nullptr, nullptr, nullptr);
        else
            ApplyDialogColours(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        const Indicator checked = look(*on);
        const Indicator unchecked = look(*off);
        const QString where = mainWindow ? QStringLiteral("main: ") : QStringLiteral("dialog: ");
        auto describe = [&](const Indicator& i) {
            QStringList greys;
            for (int g : i.grey)
                greys << QString::number(g);
            return where + greys.join(QLatin1Char(' '));
        };
        // Checked: dark in the middle, then at least two light pixels of the white disc, then the
        // dark edge of the ring.
        QVERIFY2(checked.grey[0] < 90, qPrintable(describe(checked)));
        QVERIFY2(lightRun(checked) >= 2, qPrintable(describe(checked)));
        QVERIFY2(*std::min_element(checked.grey.end() - 3, checked.grey.end()) < 120, qPrintable(describe(checked)));
        // Unchecked: no mark in the middle, only the window's green (no white disc, no dot) ...
        QVERIFY2(sameColour(unchecked.centre, unchecked.beside, 40), qPrintable(describe(unchecked)));
        // ... inside a light ring that shows against that green.
        QVERIFY2(lightRun(unchecked) >= 1, qPrintable(describe(unchecked)));
        QVERIFY2(unchecked.grey[0] < 200, qPrintable(describe(unchecked)));

        // Disabled: the same marks, greyed: nothing of it brighter than the enabled ones.
        greyed->setChecked(true);
        greyed->setEnabled(false);
        const Indicator disabledOn = look(*greyed);
        QVERIFY2(*std::max_element(disabledOn.grey.begin(), disabledOn.grey.end()) <
                     *std::max_element(checked.grey.begin(), checked.grey.end()),
                 qPrintable(describe(disabledOn)));
        QVERIFY2(disabledOn.grey[0] < *std::max_element(disabledOn.grey.begin(), disabledOn.grey.end()) - 60,
                 qPrintable(describe(disabledOn)));
    }

    // The keyboard focus on a radio button or a check box of a skinned window: a light frame edged
    // in dark green around its label, at least 3:1 from the flat green it covers; none without
    // the focus.
    void focusedLabelShowsALightFrame() {
        QWidget window;
        window.resize(240, 80);
        auto* radio = new QRadioButton(QStringLiteral("Professional"), &window);
        radio->setGeometry(10, 10, 120, 20);
        auto* box = new QCheckBox(QStringLiteral("Cookies"), &window);
        box->setGeometry(10, 40, 120, 20);
        ApplyDialogColours(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        for (QAbstractButton* control : {static_cast<QAbstractButton*>(radio), static_cast<QAbstractButton*>(box)}) {
            auto framePixels = [&] {
                const QImage image = control->grab().toImage();
                int count = 0;
                for (int y = 0; y < image.height(); ++y)
                    for (int x = 0; x < image.width(); ++x)
                        count += (image.pixel(x, y) & 0xFFFFFF) == (CLR_FOCUS_RING & 0xFFFFFF) ? 1 : 0;
                return count;
            };
            control->clearFocus();
            QCOMPARE(framePixels(), 0);
            control->setFocus(Qt::TabFocusReason);
            QVERIFY(control->hasFocus());
            const QString caption = control->text();
            QVERIFY2(framePixels() >= 2 * control->fontMetrics().horizontalAdvance(caption),
                     qPrintable(caption + QStringLiteral(": ") + QString::number(framePixels())));
        }
        // The dark edge stands out on the window's green, the light frame on the dark edge.
        QVERIFY(contrast(CLR_RADIO_DOT, CLR_DIALOG_FACE) >= 3.0);
        QVERIFY(contrast(CLR_FOCUS_RING, CLR_RADIO_DOT) >= 3.0);
    }
};

VANEXA_QTEST_MAIN(TestRadioIndicator)
#include "RadioIndicatorTest.moc"
