// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's radio indicator, pixel by pixel on both greens: the checked button shows a dark dot
// with its white disc visible all round it, an unchecked one only an empty ring (the window's
// green inside), and a disabled one is greyed, never brighter than an enabled one.
#include "skin/SkinBitmaps.h"
#include "skin/WindowSkin.h"
#include "support/QtTestMain.h"

#include <QApplication>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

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
};

VANEXA_QTEST_MAIN(TestRadioIndicator)
#include "test_radio_indicator.moc"
