// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's pictures: loading by resource id, and the sixteen state pictures.
#include "skin/SkinBitmaps.h"

#include "skin/BitmapFiles.h"
#include "skin/SkinColours.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIconEngine>
#include <QImageReader>
#include <QLocale>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>

// Q_INIT_RESOURCE must be used outside any namespace.
static void registerSkinResources() {
    Q_INIT_RESOURCE(skin);
}

void EnsureSkinResources() {
    static std::once_flag once;
    std::call_once(once, registerSkinResources);
}

namespace {

// The words written over the pictures when they are loaded, so that they follow the user's
// language and the version the program was built as; the artwork leaves their places empty.
enum class Words { Version, Tagline, TaglineCaps, Steps, Credit, Loading };

struct Lettering {
    int id;
    QRectF box;
    double pixelSize;
    bool bold;
    QRgb colour;
    QRgb shadow; // with its alpha; 0 for none
    Qt::Alignment align;
    Words words;
    bool band = false; // laid over a dark band (CLR_LETTERING_BAND): the picture is bright there
};

constexpr Lettering kLettering[] = {
    // 135: the title banner, right of the name, above and below its light rule.
    {135, QRectF(196, 12, 146, 14), 9, true, qRgb(182, 255, 166), qRgba(0, 0, 0, 110), Qt::AlignRight,
     Words::TaglineCaps},
    {135, QRectF(196, 33, 146, 12), 8, false, qRgb(150, 226, 140), qRgba(0, 0, 0, 110), Qt::AlignRight, Words::Steps},
    {135, QRectF(196, 45, 146, 11), 8, true, qRgb(150, 226, 140), qRgba(0, 0, 0, 110), Qt::AlignRight, Words::Credit},
    // 175: the splash, under the name and over the progress track.
    {175, QRectF(26, 122, 200, 20), 15, true, qRgb(236, 255, 226), qRgba(0, 40, 0, 160), Qt::AlignLeft, Words::Version,
     true},
    {175, QRectF(26, 144, 220, 18), 12, false, qRgb(210, 255, 196), qRgba(0, 40, 0, 160), Qt::AlignLeft, Words::Tagline,
     true},
    {175, QRectF(26, 240, 200, 18), 12, true, qRgb(255, 255, 255), qRgba(0, 40, 0, 180), Qt::AlignLeft, Words::Loading,
     true},
    {175, QRectF(26, 294, 260, 14), 10, false, qRgb(226, 255, 216), qRgba(0, 30, 0, 160), Qt::AlignLeft, Words::Credit,
     true},
    // 179: the information window's side picture, on its name plate.
    {179, QRectF(0, 290, 169, 14), 10, true, qRgb(226, 255, 216), qRgba(0, 0, 0, 110), Qt::AlignHCenter,
     Words::Version},
    {179, QRectF(0, 304, 169, 12), 8, true, qRgb(170, 226, 160), qRgba(0, 0, 0, 110), Qt::AlignHCenter, Words::Credit},
};

QString wordsText(Words words) {
    switch (words) {
    case Words::Version:
        return VersionLine();
    case Words::Tagline:
        return QCoreApplication::translate("SkinBitmaps", "Secure file shredder");
    case Words::TaglineCaps:
        return QLocale().toUpper(QCoreApplication::translate("SkinBitmaps", "Secure file shredder"));
    case Words::Steps:
        return QCoreApplication::translate("SkinBitmaps", "Overwrite · Rename · Remove");
    case Words::Credit:
        return QCoreApplication::translate("SkinBitmaps", "© 2026 The Vanexa developers");
    case Words::Loading:
        return QCoreApplication::translate("SkinBitmaps", "Loading, please wait...");
    }
    return {};
}

// The lettering's font: DejaVu Sans at `pixelSize`, stepped down by half pixels (not below three
// quarters of it) until `text` fits `width`, since a translation may run longer than the English.
QFont letteringFont(const Lettering& line, const QString& text) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(line.bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    for (double size = line.pixelSize; size >= line.pixelSize * 0.75; size -= 0.5) {
        font.setPixelSize(static_cast<int>(std::lround(size)));
        if (line.words == Words::TaglineCaps) // capitals read better spaced out: two spaces' room
            font.setWordSpacing(QFontMetricsF(font).horizontalAdvance(QLatin1Char(' ')));
        if (QFontMetricsF(font).horizontalAdvance(text) <= line.box.width())
            break;
    }
    return font;
}

void writeLettering(QPixmap& picture, int id) {
    if (picture.isNull())
        return;
    QPainter painter(&picture);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    for (const PictureText& line : PictureLettering(id)) {
        painter.setFont(line.font);
        const int flags = int(line.align | Qt::AlignVCenter);
        if (line.band) {
            const QRectF words = QFontMetricsF(line.font).boundingRect(line.box, flags, line.text);
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor::fromRgba(CLR_LETTERING_BAND));
            painter.drawRoundedRect(words.adjusted(-3, -1, 3, 1), 3, 3);
        }
        if (qAlpha(line.shadow) > 0) {
            painter.setPen(QColor::fromRgba(line.shadow));
            painter.drawText(line.box.translated(0.6, 0.8), flags, line.text);
        }
        painter.setPen(QColor::fromRgba(line.colour));
        painter.drawText(line.box, flags, line.text);
    }
}

} // namespace

std::vector<PictureText> PictureLettering(int id) {
    std::vector<PictureText> lines;
    for (const Lettering& line : kLettering) {
        if (line.id != id)
            continue;
        const QString text = wordsText(line.words);
        lines.push_back({line.box, text, letteringFont(line, text), line.colour, line.shadow, line.align, line.band});
    }
    return lines;
}

QString VersionLine() {
    return QCoreApplication::translate("SkinBitmaps", "Version %1").arg(QStringLiteral(VANEXA_VERSION));
}

namespace {

// Read as PNG by Qt's own decoder. Left to guess, Qt first loads every image format plugin to ask
// each whether it reads the file.
QPixmap readPng(const QString& path) {
    QImageReader reader(path, QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
    return QPixmap::fromImageReader(&reader);
}

} // namespace

QPixmap LoadSkinBitmap(int id) {
    EnsureSkinResources();
    const std::string_view name = BitmapFileName(id);
    if (name.empty())
        return QPixmap();
    const QString base = QStringLiteral(":/bitmaps/") + QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
    if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
        const QString doubled = base + QStringLiteral("@2x.png");
        QPixmap hiDpi = QFile::exists(doubled) ? readPng(doubled) : QPixmap();
        if (!hiDpi.isNull()) {
            hiDpi.setDevicePixelRatio(2.0);
            writeLettering(hiDpi, id);
            return hiDpi;
        }
    }
    QPixmap picture = readPng(base + QStringLiteral(".png"));
    if (picture.isNull())
        return QPixmap();
    picture.setDevicePixelRatio(1.0);
    writeLettering(picture, id);
    return picture;
}

namespace {

// The program icon, each drawn size read from the resources only when a size near it is asked
// for: a window system that takes no icon (Wayland) decodes none of the six.
class SkinIconEngine final : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State /*state*/) override {
        QPixmap picture = drawn(nearestSide(size));
        if (picture.width() > size.width() || picture.height() > size.height())
            picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        if (mode != QIcon::Normal && qobject_cast<QApplication*>(qApp) != nullptr) {
            QStyleOption option;
            option.palette = QGuiApplication::palette();
            picture = QApplication::style()->generatedIconPixmap(mode, picture, &option);
        }
        return picture;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }
    QSize actualSize(const QSize& size, QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        const int side = nearestSide(size);
        return QSize(side, side).boundedTo(size);
    }
    QList<QSize> availableSizes(QIcon::Mode /*mode*/, QIcon::State /*state*/) override {
        QList<QSize> sizes;
        for (int side : kSides)
            sizes.append(QSize(side, side));
        return sizes;
    }
    QIconEngine* clone() const override { return new SkinIconEngine(*this); }
    QString key() const override { return QStringLiteral("SkinIconEngine"); }

private:
    static constexpr std::array<int, 6> kSides = {16, 32, 48, 64, 128, 256};

    // The smallest drawn size that fills `size`, else the largest.
    static int nearestSide(const QSize& size) {
        const int wanted = std::max(size.width(), size.height());
        for (int side : kSides)
            if (side >= wanted)
                return side;
        return kSides.back();
    }
    QPixmap drawn(int side) {
        auto found = m_drawn.find(side);
        if (found == m_drawn.end())
            found = m_drawn.emplace(side, readPng(QStringLiteral(":/icons/vanexa-%1.png").arg(side))).first;
        return found->second;
    }

    std::map<int, QPixmap> m_drawn;
};

} // namespace

QIcon LoadSkinIcon() {
    EnsureSkinResources();
    return QIcon(new SkinIconEngine);
}

namespace {

template <typename T, std::size_t N> const T* entryAt(const std::array<T, N>& items, int index) {
    // A state out of range shows no picture rather than whatever lies next in memory.
    return index >= 0 && static_cast<std::size_t>(index) < N ? &items[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

QPixmap SkinBitmaps::picture(const Entry& entry) {
    if (!entry.picture)
        entry.picture = LoadSkinBitmap(entry.id);
    return *entry.picture;
}

QPixmap SkinBitmaps::GetOptionPicture(int option, int checked) const {
    const std::array<const std::array<Entry, 2>*, 4> options = {&m_bmpCache, &m_bmpCookies, &m_bmpFormInfo,
                                                                &m_bmpSiteHistory};
    const auto* pair = entryAt(options, option);
    const Entry* entry = pair != nullptr ? entryAt(**pair, checked) : nullptr;
    return entry != nullptr ? picture(*entry) : QPixmap();
}

QPixmap SkinBitmaps::GetSpinnerFrame(int frame) const {
    return frame >= 0 && frame < 4 ? picture(m_bmpProgress[static_cast<std::size_t>(frame)]) : QPixmap();
}

QPixmap SkinBitmaps::GetDonePicture() const {
    return picture(m_bmpProgress[4]);
}

QPixmap SkinBitmaps::GetLevelMeter(int level) const {
    const Entry* entry = entryAt(m_bmpMeter, level);
    return entry != nullptr ? picture(*entry) : QPixmap();
}
