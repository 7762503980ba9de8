// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's pictures: loading by resource id, and the sixteen state pictures.
#include "skin/SkinBitmaps.h"

#include <QFile>
#include <QGuiApplication>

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

} // namespace

QPixmap LoadSkinBitmap(int id) {
    EnsureSkinResources();
    const QString base = QStringLiteral(":/bitmaps/%1").arg(id);
    if (qApp != nullptr && qApp->devicePixelRatio() > 1.0) {
        const QString doubled = base + QStringLiteral("@2x.png");
        QPixmap hiDpi;
        if (QFile::exists(doubled) && hiDpi.load(doubled)) {
            hiDpi.setDevicePixelRatio(2.0);
            return hiDpi;
        }
    }
    QPixmap picture;
    if (!picture.load(base + QStringLiteral(".png")))
        return QPixmap();
    picture.setDevicePixelRatio(1.0);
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
