#include "frame/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace frame {

bool InstallTranslations(const QLocale& locale) {
    auto* program = new QTranslator(QCoreApplication::instance());
    if (!program->load(locale, QStringLiteral("quillary"), QStringLiteral("_"),
                       QStringLiteral(":/i18n"))) {
        delete program;
        return false;
    }
    QCoreApplication::installTranslator(program);
    // Qt's own texts where the system has them; without them its dialogs stay English.
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
    else
        delete qt;
    return true;
}

} // namespace frame
