#pragma once

#include <QLocale>

// The program's texts and Qt's own (its dialogs' buttons) in the language of `locale`; English,
// the source language, needs none. The translators are installed into the running application,
// which owns them.
namespace frame {

// Whether a translation of the program's own texts was found and installed.
bool InstallTranslations(const QLocale& locale = QLocale());

} // namespace frame
