// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's translations and Qt's own, chosen by the user's locale.
#pragma once

#include <QLocale>
#include <QStringList>

// Where the program's .qm files are looked for, first match wins: beside the program in the build
// tree, then the installed data folder relative to the program's folder.
QStringList TranslationFolders();

// Installs Qt's own translation (file dialogs, standard buttons) and the program's translation for
// `locale` into the running application; a language without a translation stays English. Returns
// whether the program's own translation was found. Needs a QCoreApplication; call once.
bool InstallTranslations(const QLocale& locale = QLocale(), const QStringList& folders = TranslationFolders());
