// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's translations and Qt's own, chosen by the user's locale.
#include "app/ui/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

QStringList TranslationFolders() {
    const QString bin = QCoreApplication::applicationDirPath();
    return {bin + QStringLiteral("/translations"), bin + QStringLiteral("/../share/vanexa/translations")};
}

namespace {

// Hands a loaded translator to the application, which owns it from then on.
void install(std::unique_ptr<QTranslator> translator) {
    translator->setParent(QCoreApplication::instance());
    QCoreApplication::installTranslator(translator.release());
}

} // namespace

bool InstallTranslations(const QLocale& locale, const QStringList& folders) {
    auto qt = std::make_unique<QTranslator>();
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        install(std::move(qt));
    // An English locale loads nothing: the sources are English.
    if (locale.language() == QLocale::English || locale.language() == QLocale::C)
        return false;
    for (const QString& folder : folders) {
        auto own = std::make_unique<QTranslator>();
        if (own->load(locale, QStringLiteral("vanexa"), QStringLiteral("_"), folder)) {
            install(std::move(own));
            return true;
        }
    }
    return false;
}
