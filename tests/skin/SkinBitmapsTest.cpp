// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the skin's pictures: every bitmap at its size, the state pictures and what they show.
#include "skin/SkinBitmaps.h"
#include "skin/BitmapFiles.h"
#include "support/QtTestMain.h"

#include <QApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

bool samePicture(const QPixmap& a, const QPixmap& b) {
    return !a.isNull() && !b.isNull() && a.toImage() == b.toImage();
}

int brightest(const QImage& image, QPoint p) {
    const QRgb c = image.pixel(p);
    return std::max({qRed(c), qGreen(c), qBlue(c)});
}

// Where the program finds bitmap `id` ("@2x.png" or ".png" after its name).
QString bitmapPath(int id, const QString& suffix) {
    const std::string_view name = BitmapFileName(id);
    return QStringLiteral(":/bitmaps/") + QLatin1String(name.data(), static_cast<qsizetype>(name.size())) + suffix;
}

} // namespace

class TestSkinBitmaps : public QObject {
    Q_OBJECT
private slots:
    void everyBitmapHasItsSize_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QSize>("size");
        QTest::newRow("135 banner") << 135 << QSize(352, 61);
        QTest::newRow("136 bottom strip") << 136 << QSize(369, 30);
        QTest::newRow("137 top strip") << 137 << QSize(369, 30);
        for (int id : {140, 141, 142, 143, 148})
            QTest::addRow("%d spinner or badge", id) << id << QSize(35, 35);
        for (int id : {154, 155, 156})
            QTest::addRow("%d meter", id) << id << QSize(21, 64);
        for (int id : {161, 162, 163, 164, 165, 166, 168, 169})
            QTest::addRow("%d option", id) << id << QSize(40, 30);
        QTest::newRow("175 splash") << 175 << QSize(457, 320);
        QTest::newRow("179 information side") << 179 << QSize(169, 320);
        QTest::newRow("192 main background") << 192 << QSize(368, 642);
    }
    void everyBitmapHasItsSize() {
        QFETCH(int, id);
        QFETCH(QSize, size);
        const QPixmap picture = LoadSkinBitmap(id);
        QVERIFY(!picture.isNull());
        QCOMPARE(picture.deviceIndependentSize().toSize(), size);
        // The high-density copy covers the same area at twice the pixels.
        QPixmap doubled(bitmapPath(id, QStringLiteral("@2x.png")));
        QCOMPARE(doubled.size(), size * 2);
        // Nothing is left blank: the middle of every picture is drawn.
        QVERIFY(qAlpha(picture.toImage().pixel(size.width() / 2, size.height() / 2)) > 0);
    }

    // The words on the banner, the splash and the information window's side picture (the version
    // the program was built as, the tagline, the loading line, the credit) are written into the
    // picture where it is loaded: inside their lines and nowhere else, each line in light letters,
    // in a font that fits its line; the artwork itself carries none.
    void picturesCarryTheirWordsFromTheProgram_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<QStringList>("words");
        QTest::newRow("banner") << 135
                                << QStringList{QStringLiteral("SECURE FILE SHREDDER"),
                                               QStringLiteral("Overwrite \u00b7 Rename \u00b7 Remove"),
                                               QStringLiteral("\u00a9 2026 The Vanexa developers")};
        QTest::newRow("splash") << 175
                                << QStringList{QStringLiteral("Version " VANEXA_VERSION),
                                               QStringLiteral("Secure file shredder"),
                                               QStringLiteral("Loading, please wait..."),
                                               QStringLiteral("\u00a9 2026 The Vanexa developers")};
        QTest::newRow("information window") << 179
                                            << QStringList{QStringLiteral("Version " VANEXA_VERSION),
                                                           QStringLiteral("\u00a9 2026 The Vanexa developers")};
    }
    void picturesCarryTheirWordsFromTheProgram() {
        QFETCH(int, id);
        QFETCH(QStringList, words);
        QCOMPARE(VersionLine(), QStringLiteral("Version " VANEXA_VERSION));
        const std::vector<PictureText> lines = PictureLettering(id);
        QStringList texts;
        for (const PictureText& line : lines) {
            texts << line.text;
            QVERIFY2(QFontMetricsF(line.font).horizontalAdvance(line.text) <= line.box.width(), qPrintable(line.text));
        }
        QCOMPARE(texts, words);
        const QImage shown = LoadSkinBitmap(id).toImage().convertToFormat(QImage::Format_RGB32);
        QImage art(bitmapPath(id, QStringLiteral(".png")));
        art = art.convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), art.size());
        std::vector<int> changed(lines.size()), light(lines.size());
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x) {
                // A step or two in one channel is the rounding of the drawing, which differs between
                // processors (one pixel of the banner's corner on some), not a letter.
                const QRgb was = art.pixel(x, y), is = shown.pixel(x, y);
                if (std::abs(qRed(is) - qRed(was)) <= 2 && std::abs(qGreen(is) - qGreen(was)) <= 2 &&
                    std::abs(qBlue(is) - qBlue(was)) <= 2)
                    continue;
                // The shadow reaches one pixel past the line's box, a band under it a few more.
                const auto line = std::find_if(lines.begin(), lines.end(), [x, y](const PictureText& l) {
                    return l.box.toAlignedRect().adjusted(-4, -2, 4, 2).contains(x, y);
                });
                QVERIFY2(line != lines.end(), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                const auto at = static_cast<std::size_t>(line - lines.begin());
                ++changed[at];
                if (qGray(shown.pixel(x, y)) > 120)
                    ++light[at];
            }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const QString what =
                QStringLiteral("%1: %2 changed, %3 light").arg(words[int(i)]).arg(changed[i]).arg(light[i]);
            QVERIFY2(changed[i] > 40, qPrintable(what));
            QVERIFY2(light[i] > 10, qPrintable(what));
        }
    }

    void unknownBitmapIsNull() {
        QVERIFY(LoadSkinBitmap(167).isNull());
        QVERIFY(LoadSkinBitmap(0).isNull());
    }

    void iconComesInAllSizes() {
        const QIcon icon = LoadSkinIcon();
        for (int size : {16, 32, 48, 64, 128, 256})
            QCOMPARE(icon.pixmap(QSize(size, size)).size(), QSize(size, size));
        QVERIFY(QFile::exists(QStringLiteral(":/icons/vanexa-256.png")));
        // A size between the drawn ones is the next larger one scaled down, never one scaled up.
        QCOMPARE(icon.pixmap(QSize(20, 20)).size(), QSize(20, 20));
        QCOMPARE(icon.pixmap(QSize(512, 512)).size(), QSize(256, 256));
        QCOMPARE(icon.actualSize(QSize(40, 40)), QSize(40, 40));
        QCOMPARE(icon.availableSizes().size(), 6);
        // Disabled is drawn apart from normal, as with any other icon.
        QVERIFY(icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage() != icon.pixmap(QSize(32, 32)).toImage());
        QCOMPARE(icon.pixmap(QSize(32, 32)).toImage(), QPixmap(QStringLiteral(":/icons/vanexa-32.png")).toImage());
    }

    void statePicturesMapToTheirBitmaps() {
        SkinBitmaps skin;
        // A picture is loaded once, when first asked for, and then handed out as it is.
        const QPixmap done = skin.GetDonePicture();
        QVERIFY(!done.isNull());
        QCOMPARE(skin.GetDonePicture().cacheKey(), done.cacheKey());
        const int options[4][2] = {{168, 169}, {162, 161}, {166, 165}, {164, 163}};
        for (int option = 0; option < 4; ++option)
            for (int checked = 0; checked < 2; ++checked)
                QVERIFY2(samePicture(skin.GetOptionPicture(option, checked), LoadSkinBitmap(options[option][checked])),
                         qPrintable(QStringLiteral("option %1 checked %2").arg(option).arg(checked)));
        for (int frame = 0; frame < 4; ++frame)
            QVERIFY(samePicture(skin.GetSpinnerFrame(frame), LoadSkinBitmap(140 + frame)));
        QVERIFY(samePicture(skin.GetDonePicture(), LoadSkinBitmap(148)));
        QVERIFY(samePicture(skin.GetLevelMeter(0), LoadSkinBitmap(155)));
        QVERIFY(samePicture(skin.GetLevelMeter(1), LoadSkinBitmap(156)));
        QVERIFY(samePicture(skin.GetLevelMeter(2), LoadSkinBitmap(154)));
        // States out of range show no picture at all.
        QVERIFY(skin.GetLevelMeter(3).isNull());
        QVERIFY(skin.GetLevelMeter(-1).isNull());
        QVERIFY(skin.GetSpinnerFrame(4).isNull());
        QVERIFY(skin.GetOptionPicture(4, 0).isNull());
        QVERIFY(skin.GetOptionPicture(0, 2).isNull());
    }

    void spinnerFramesTurnAndDiffer() {
        for (int id = 140; id < 143; ++id)
            QVERIFY(LoadSkinBitmap(id).toImage() != LoadSkinBitmap(id + 1).toImage());
        // A turn of one frame moves black sectors onto yellow ground just off the top centre.
        const QImage first = LoadSkinBitmap(140).toImage();
        const QImage second = LoadSkinBitmap(141).toImage();
        int changed = 0;
        for (int y = 4; y < 31; ++y)
            for (int x = 4; x < 31; ++x)
                changed += (brightest(first, QPoint(x, y)) < 80) != (brightest(second, QPoint(x, y)) < 80);
        QVERIFY(changed > 60);
    }

    void metersLightTheirBands_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("lit");
        QTest::newRow("Fast 155") << 155 << 1;
        QTest::newRow("Professional 156") << 156 << 3;
        QTest::newRow("Government 154") << 154 << 5;
    }
    void metersLightTheirBands() {
        QFETCH(int, id);
        QFETCH(int, lit);
        const QImage meter = LoadSkinBitmap(id).toImage();
        // Five bands, the bottom one first; a lit band is bright in its middle.
        for (int band = 0; band < 5; ++band) {
            const QPoint middle(10, 56 - band * 12);
            const bool on = brightest(meter, middle) > 160;
            QVERIFY2(on == (band < lit), qPrintable(QStringLiteral("band %1").arg(band)));
        }
        // The bottom band is green, the top band red.
        const QRgb bottom = meter.pixel(10, 56);
        QVERIFY(qGreen(bottom) > qRed(bottom));
        const QRgb top = LoadSkinBitmap(154).toImage().pixel(10, 8);
        QVERIFY(qRed(top) > qGreen(top));
    }

    // The completion picture ends failed runs too: a plain green disc with no mark on it. Every
    // opaque pixel is green-dominant (a white or dark tick is not), and the disc is round.
    void completionPictureIsAPlainGreenBadge() {
        const QImage badge = LoadSkinBitmap(148).toImage().convertToFormat(QImage::Format_ARGB32);
        int discPixels = 0;
        for (int y = 0; y < badge.height(); ++y)
            for (int x = 0; x < badge.width(); ++x) {
                const QRgb c = badge.pixel(x, y);
                const double r = std::hypot(x + 0.5 - 17.5, y + 0.5 - 17.5);
                if (r > 13.5) // the rim, its shadow and the corners
                    continue;
                ++discPixels;
                QVERIFY2(qAlpha(c) == 255, qPrintable(QStringLiteral("hole at %1,%2").arg(x).arg(y)));
                QVERIFY2(qGreen(c) >= qRed(c) + 30 && qGreen(c) >= qBlue(c) + 30,
                         qPrintable(QStringLiteral("not green at %1,%2: %3").arg(x).arg(y).arg(c, 8, 16)));
            }
        QVERIFY(discPixels > 500);
        for (QPoint corner : {QPoint(0, 0), QPoint(34, 0), QPoint(0, 34)})
            QVERIFY(qAlpha(badge.pixel(corner)) < 64);
    }

    void offPicturesAreDarkerThanOn() {
        for (auto [on, off] : {std::pair{161, 162}, {163, 164}, {165, 166}, {169, 168}}) {
            const QImage a = LoadSkinBitmap(on).toImage();
            const QImage b = LoadSkinBitmap(off).toImage();
            qint64 lightOn = 0;
            qint64 lightOff = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    lightOn += qGray(a.pixel(x, y)) * qAlpha(a.pixel(x, y));
                    lightOff += qGray(b.pixel(x, y)) * qAlpha(b.pixel(x, y));
                }
            QVERIFY2(lightOff * 2 < lightOn, qPrintable(QString::number(on)));
        }
    }
};

VANEXA_QTEST_MAIN(TestSkinBitmaps)
#include "SkinBitmapsTest.moc"
