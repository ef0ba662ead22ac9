#pragma once

// The real main window built on fakes, shown, with helpers that drive its list as a user would.

#include "app/DocumentListView.h"
#include "app/MainWindow.h"
#include "support/Fakes.h"
#include "support/NoWord.h"

#include <memory>
#include <QTemporaryDir>
#include <QtTest>

namespace doclisttest {

struct ListWindow {
    fakes::Desktop desktop;
    platform::Services services;
    fakes::NoWord word;
    QTemporaryDir programFolder;
    std::unique_ptr<app::MainWindow> form;

    // `dialogs` stands in for the fake file dialogs when given.
    explicit ListWindow(const QStringList& paths = {}, platform::FileDialogs* dialogs = nullptr)
        : services{desktop.messages,  dialogs != nullptr ? *dialogs : desktop.dialogs,
                   desktop.settings,  desktop.shell,
                   desktop.clipboard, desktop.events} {
        form = std::make_unique<app::MainWindow>(services, word, programFolder.path());
        for (const QString& path : paths)
            form->documents().AddDocument(path);
        form->show();
        if (!QTest::qWaitForWindowExposed(form.get()))
            qWarning("the window was not exposed");
    }

    app::DocumentListView& list() { return *form->documentListView; }
    QWidget* viewport() { return list().viewport(); }
    QStringList paths() { return form->documents().Snapshot(); }
    QModelIndex item(int position) { return list().model()->index(position - 1, 0); }
    QPoint rowCenter(int position) { return list().visualRect(item(position)).center(); }
    QPoint belowLastRow() {
        const QRect last = list().visualRect(item(list().model()->rowCount()));
        return QPoint(last.center().x(), last.bottom() + last.height());
    }
    // The selected position, 0 for none.
    int selectedPosition() { return list().selectedRow() + 1; }
    void select(int position) { list().setCurrentIndex(item(position)); }
    void setBusy(bool busy) {
        form->setMousePointer(busy ? platform::Pointer::Hourglass : platform::Pointer::Default);
    }

    // A move without a button, which QTest only sends through the platform's cursor.
    void hover(const QPoint& position) {
        QMouseEvent move(QEvent::MouseMove, position, viewport()->mapToGlobal(position),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
    }

    // Plays a gesture written as tokens: "p2" press on row 2, "pe" press below the last row,
    // "m3" move onto row 3, "me" move below the last row, "r" release, "c1" click row 1.
    void play(const QString& gesture) {
        QPoint last;
        bool pressed = false;
        for (const QString& token : gesture.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QChar action = token.front();
            const QString where = token.mid(1);
            if (!where.isEmpty())
                last = where == QStringLiteral("e") ? belowLastRow() : rowCenter(where.toInt());
            if (action == QLatin1Char('p'))
                QTest::mousePress(viewport(), Qt::LeftButton, Qt::NoModifier, last);
            else if (action == QLatin1Char('m') && pressed)
                QTest::mouseMove(viewport(), last);
            else if (action == QLatin1Char('m'))
                hover(last);
            else if (action == QLatin1Char('r'))
                QTest::mouseRelease(viewport(), Qt::LeftButton, Qt::NoModifier, last);
            else if (action == QLatin1Char('c'))
                QTest::mouseClick(viewport(), Qt::LeftButton, Qt::NoModifier, last);
            else
                QFAIL(qPrintable(QStringLiteral("unknown gesture token ") + token));
            pressed = action == QLatin1Char('p') || (pressed && action == QLatin1Char('m'));
        }
    }
};

} // namespace doclisttest
