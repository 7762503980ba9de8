// SPDX-License-Identifier: GPL-3.0-or-later
// The skin's pictures: loading by resource id, and the sixteen state pictures that the main
// window keeps and the other windows borrow.
#pragma once

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>
#include <vector>

// Registers the skin's embedded pictures with the resource system. They live in a static library,
// where nothing else would pull them in; safe to call any number of times, from any thread.
void EnsureSkinResources();

// Bitmap `id` (135 to 192) from the program's resources, in its catalogue size in device-
// independent pixels; on a high-density screen the double-resolution drawing. A null pixmap when
// there is no such bitmap.
QPixmap LoadSkinBitmap(int id);
// A line of words written over a picture when it is loaded: where (the picture's own
// device-independent pixels), what, and how.
struct PictureText {
    QRectF box;
    QString text;
    QFont font;
    QRgb colour;
    QRgb shadow; // drawn 0.6 right and 0.8 down first; alpha 0 for none
    Qt::Alignment align;
    bool band; // over a dark band (CLR_LETTERING_BAND), where the picture is bright
};
// The words picture `id` carries, in the user's language (the banner's tagline and credit, the
// splash's version, tagline and loading line, the version on the information window's side
// picture); empty for a picture without any. The artwork itself holds no text.
std::vector<PictureText> PictureLettering(int id);
// "Version X.Y.Z" with the version the program was built as; the splash and the information
// window's side picture carry it.
QString VersionLine();
// The program icon (resource 128) in all its drawn sizes.
QIcon LoadSkinIcon();

// The sixteen state pictures, each loaded when first asked for and kept: a right-click run shows
// five of them, and a start-up that decodes none leaves the shredding the processor.
class SkinBitmaps {
public:
    // option 0 Cache, 1 Cookies, 2 Form Info, 3 Site History; checked 0 or 1.
    QPixmap GetOptionPicture(int option, int checked) const;
    // Spinner frame 0 to 3.
    QPixmap GetSpinnerFrame(int frame) const;
    QPixmap GetDonePicture() const;
    // Level meter for WipeLevel 0 Fast, 1 Professional, 2 Government.
    QPixmap GetLevelMeter(int level) const;

private:
    // One picture of the arrays below: loaded from bitmap `id` when first asked for, then kept. A
    // picture that fails to load stays null, and showing it clears the picture control.
    struct Entry {
        int id;
        mutable std::optional<QPixmap> picture;
    };
    static QPixmap picture(const Entry& entry);

    std::array<Entry, 3> m_bmpMeter{{{155, {}}, {156, {}}, {154, {}}}};
    std::array<Entry, 5> m_bmpProgress{{{140, {}}, {141, {}}, {142, {}}, {143, {}}, {148, {}}}}; // spinner, done
    std::array<Entry, 2> m_bmpCache{{{168, {}}, {169, {}}}};                                     // off, on
    std::array<Entry, 2> m_bmpCookies{{{162, {}}, {161, {}}}};
    std::array<Entry, 2> m_bmpFormInfo{{{166, {}}, {165, {}}}};
    std::array<Entry, 2> m_bmpSiteHistory{{{164, {}}, {163, {}}}};
};
