// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's pictures: loading by resource id, and the sixteen state pictures.
#include "skin/SkinBitmaps.h"

#include "skin/BitmapFiles.h"
#include "skin/SkinColours.h"

#include <QCoreApplication>
#include <QFile>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QPainter>

#include <cmath>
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

template <std::size_t N> QPixmap entry(const std::array<QPixmap, N>& pictures, int index) {
    // A state out of range shows no picture rather than whatever lies next in memory.
    if (index < 0 || static_cast<std::size_t>(index) >= N)
        return QPixmap();
    return pictures[static_cast<std::size_t>(index)];
}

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

QPixmap LoadSkinBitmap(int id) {
    EnsureSkinResources();
    const std::string_view name = BitmapFileName(id);
    if (name.empty())
        return QPixmap();
    const QString base = QStringLiteral(":/bitmaps/") + QLatin1String(name.data(), static_cast<qsizetype>(name.size()));
    if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
        const QString doubled = base + QStringLiteral("@2x.png");
        QPixmap hiDpi;
        if (QFile::exists(doubled) && hiDpi.load(doubled)) {
            hiDpi.setDevicePixelRatio(2.0);
            writeLettering(hiDpi, id);
            return hiDpi;
        }
    }
    QPixmap picture;
    if (!picture.load(base + QStringLiteral(".png")))
        return QPixmap();
    picture.setDevicePixelRatio(1.0);
    writeLettering(picture, id);
    return picture;
}

QIcon LoadSkinIcon() {
    EnsureSkinResources();
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/vanexa-%1.png").arg(size), QSize(size, size));
    return icon;
}

void SkinBitmaps::Load() {
    m_bmpMeter = {LoadSkinBitmap(155), LoadSkinBitmap(156), LoadSkinBitmap(154)};
    m_bmpProgress = {LoadSkinBitmap(140), LoadSkinBitmap(141), LoadSkinBitmap(142), LoadSkinBitmap(143),
                     LoadSkinBitmap(148)};
    m_bmpCache = {LoadSkinBitmap(168), LoadSkinBitmap(169)};
    m_bmpCookies = {LoadSkinBitmap(162), LoadSkinBitmap(161)};
    m_bmpFormInfo = {LoadSkinBitmap(166), LoadSkinBitmap(165)};
    m_bmpSiteHistory = {LoadSkinBitmap(164), LoadSkinBitmap(163)};
}

QPixmap SkinBitmaps::GetOptionPicture(int option, int checked) const {
    switch (option) {
    case 0:
        return entry(m_bmpCache, checked);
    case 1:
        return entry(m_bmpCookies, checked);
    case 2:
        return entry(m_bmpFormInfo, checked);
    case 3:
        return entry(m_bmpSiteHistory, checked);
    default:
        return QPixmap();
    }
}

QPixmap SkinBitmaps::GetSpinnerFrame(int frame) const {
    return frame >= 0 && frame < 4 ? entry(m_bmpProgress, frame) : QPixmap();
}

QPixmap SkinBitmaps::GetDonePicture() const {
    return m_bmpProgress[4];
}

QPixmap SkinBitmaps::GetLevelMeter(int level) const {
    return entry(m_bmpMeter, level);
}
