// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's pictures: loading by resource id, and the sixteen state pictures.
#include "skin/SkinBitmaps.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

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

// The pictures that carry the program's version (the splash, the information window's side
// picture) get it written in when they are loaded, so they show the version the program was
// built as, in the place, font and colours the artwork leaves for it.
void writeVersion(QPixmap& picture, int id) {
    struct Line {
        int id;
        QRectF box;
        int pixelSize;
        QColor colour;
        QColor shadow;
        Qt::Alignment align;
    };
    static const Line lines[] = {
        {175, QRectF(26, 122, 200, 20), 15, QColor(236, 255, 226), QColor(0, 40, 0, 160), Qt::AlignLeft},
        {179, QRectF(0, 290, 169, 14), 10, QColor(226, 255, 216), QColor(0, 0, 0, 110), Qt::AlignHCenter},
    };
    for (const Line& line : lines) {
        if (line.id != id || picture.isNull())
            continue;
        QFont font(QStringLiteral("DejaVu Sans"));
        font.setPixelSize(line.pixelSize);
        font.setBold(true);
        font.setHintingPreference(QFont::PreferNoHinting);
        font.setStyleStrategy(QFont::PreferAntialias);
        const QString text = VersionLine();
        QPainter painter(&picture);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
        painter.setFont(font);
        painter.setPen(line.shadow);
        painter.drawText(line.box.translated(0.6, 0.8), line.align | Qt::AlignVCenter, text);
        painter.setPen(line.colour);
        painter.drawText(line.box, line.align | Qt::AlignVCenter, text);
    }
}

} // namespace

QString VersionLine() {
    return QCoreApplication::translate("SkinBitmaps", "Version %1").arg(QStringLiteral(VANEXA_VERSION));
}

QPixmap LoadSkinBitmap(int id) {
    EnsureSkinResources();
    const QString base = QStringLiteral(":/bitmaps/%1").arg(id);
    if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
        const QString doubled = base + QStringLiteral("@2x.png");
        QPixmap hiDpi;
        if (QFile::exists(doubled) && hiDpi.load(doubled)) {
            hiDpi.setDevicePixelRatio(2.0);
            writeVersion(hiDpi, id);
            return hiDpi;
        }
    }
    QPixmap picture;
    if (!picture.load(base + QStringLiteral(".png")))
        return QPixmap();
    picture.setDevicePixelRatio(1.0);
    writeVersion(picture, id);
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
