#include "doclist/NaturalOrder.h"

#include <QCollator>
#include <QLocale>

namespace doclist {

namespace {

QCollator NaturalCollator() {
    // The C locale compares code points and knows no numbers; English stands in for it.
    const QLocale locale =
        QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

bool NaturallyBefore(const QString& a, const QString& b) {
    // A collator is costly to make and may not be shared between threads.
    thread_local const QCollator collator = NaturalCollator();
    if (const int natural = collator.compare(a, b); natural != 0)
        return natural < 0;
    const int folded = QString::compare(a, b, Qt::CaseInsensitive);
    return folded != 0 ? folded < 0 : QString::compare(a, b, Qt::CaseSensitive) < 0;
}

} // namespace doclist
