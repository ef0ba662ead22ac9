/*
 * Tests that the main window and the progress text follow the locale. Language sets the default
 * locale and installs translations for one test; its destructor deletes every QTranslator child of
 * the application and goes back to en_US. Each test therefore creates its Language before its
 * LoadedWindow, because the form's texts come from the translations installed when it loads. The
 * tests compare window texts, check that keyboard letters do not collide, and check number
 * formatting in ProgressStatusText.
 */
#include "app/JoinWindowAdapter.h"
#include "app/MainMenu.h"
#include "app/MainWindow.h"
#include "frame/Translations.h"
#include "join/FakeWord.h"
#include "support/Fakes.h"

#include <memory>
#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>

namespace {

// Members are built in declaration order: desktop, then services from it, the engine on its
// clipboard, and finally the form, which uses all three.
struct LoadedWindow {
    fakes::Desktop desktop;
    platform::Services services = desktop.services();
    fakeword::Engine word{desktop.clipboard};
    app::MainWindow form{services, word, QStringLiteral("/nonexistent")};

    LoadedWindow() { form.load(); }
};

// The program in `language` for one test; English again afterwards.
struct Language {
    explicit Language(const QString& name) {
        QLocale::setDefault(QLocale(name));
        // True when translations were installed; the shipped languages expect true, and en_GB
        // expects false.
        installed = frame::InstallTranslations(QLocale(name));
    }
    ~Language() {
        // Deleting a QTranslator also removes it from the application, so the next test starts
        // without this language.
        qDeleteAll(QCoreApplication::instance()->findChildren<QTranslator*>());
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    bool installed = false;
};

// Returns the lowercased character after the first "&" that is not part of "&&" (those pairs are
// skipped two at a time). "Verbinden &starten" gives 's' and "开始合并(&S)" gives 's'; text with no
// letter, or with "&" last, gives a null QChar.
QChar Mnemonic(const QString& text) {
    for (qsizetype at = text.indexOf(QLatin1Char('&')); at >= 0 && at + 1 < text.size();
         at = text.indexOf(QLatin1Char('&'), at + 2))
        if (text.at(at + 1) != QLatin1Char('&'))
            return text.at(at + 1).toLower();
    return {};
}

const QStringList ShippedLanguages{"de", "fr", "es", "it", "pt_BR", "zh_CN"};

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    // Every test starts from en_US, whatever locale the machine has.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // The user's language reaches the window, its menus, its status line and Qt's own
    // buttons; a regional variant finds its language.
    void windowSpeaksTheUsersLanguage_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("rest");
        QTest::addColumn<QString>("bar");
        // fr_CA and de_DE show that a regional variant uses its language's translation.
        QTest::newRow("de_DE") << "de_DE"
                               << "Verbinden &starten"
                               << "&Datei"
                               << "Verbinden: keine Optionen gewählt"
                               << "Fortschrittsanzeige";
        QTest::newRow("fr_CA") << "fr_CA"
                               << "&Démarrer l’assemblage"
                               << "&Fichier"
                               << "Joindre : aucune option cochée"
                               << "Barre de progression";
        QTest::newRow("pt_BR") << "pt_BR"
                               << "&Iniciar a união"
                               << "&Arquivo"
                               << "Unir: nenhuma opção marcada"
                               << "Barra de progresso";
        QTest::newRow("zh_CN") << "zh_CN"
                               << "开始合并(&S)"
                               << "文件(&F)"
                               << "合并：未勾选任何选项"
                               << "进度条";
    }
    void windowSpeaksTheUsersLanguage() {
        QFETCH(QString, locale);
        QFETCH(QString, start);
        QFETCH(QString, file);
        QFETCH(QString, rest);
        QFETCH(QString, bar);
        Language language(locale);
        QVERIFY(language.installed);
        LoadedWindow window;
        QCOMPARE(window.form.startButton->text(), start);
        QCOMPARE(window.form.menu->actions().first()->text(), file);
        // The count of documents comes first, then the options.
        QVERIFY2(window.form.statusLine->text().endsWith(QStringLiteral(" \u00b7 ") + rest),
                 qPrintable(window.form.statusLine->text()));
        QCOMPARE(window.form.progressBar->text(), bar);
        // Qt's own translation came with ours: its dialogs' buttons are not English.
        QVERIFY(QCoreApplication::translate("QPlatformTheme", "Cancel") !=
                QStringLiteral("Cancel"));
    }

    // en_GB installs nothing and still shows the source texts.
    void englishNeedsNoTranslation() {
        Language language(QStringLiteral("en_GB"));
        QVERIFY(!language.installed);
        LoadedWindow window;
        QCOMPARE(window.form.startButton->text(), QStringLiteral("&Start Joining"));
    }

    // In every language each Alt letter of the window opens one thing, and each menu item has
    // a letter of its own within its menu; Alt+B is the browse button's.
    void lettersStayUnique_data() {
        QTest::addColumn<QString>("locale");
        for (const QString& name : ShippedLanguages)
            QTest::newRow(qPrintable(name)) << name;
    }
    void lettersStayUnique() {
        QFETCH(QString, locale);
        Language language(locale);
        QVERIFY(language.installed);
        LoadedWindow window;
        // 'b' is reserved for the browse button up front, because the loop below skips that
        // button.
        QStringList owners{QStringLiteral("(Alt+B)")};
        QList<QChar> letters{QLatin1Char('b')};
        // Fails on a text with no letter or on a letter already taken, naming both texts.
        auto take = [&](const QString& text) {
            const QChar letter = Mnemonic(text);
            QVERIFY2(!letter.isNull(), qPrintable(text));
            if (letters.contains(letter))
                QFAIL(qPrintable(text + " and " + owners.at(letters.indexOf(letter))));
            letters << letter;
            owners << text;
        };
        // Menu titles and button texts share one set of letters.
        for (QAction* menu : window.form.menu->actions())
            take(menu->text());
        for (QAbstractButton* button : window.form.findChildren<QAbstractButton*>())
            if (button != window.form.browseButton && !button->text().isEmpty())
                take(button->text());
        // The set is cleared for each menu, so items only need to differ within their own menu;
        // separators have no text.
        for (QAction* menu : window.form.menu->actions()) {
            letters.clear();
            owners.clear();
            for (QAction* item : menu->menu()->actions())
                if (!item->isSeparator())
                    take(item->text());
        }
    }

    // The status line counts and estimates in the user's locale.
    void statusFollowsTheLocale_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("expected");
        QTest::newRow("en_US") << "en_US"
                               << "12 of 1,000, about 16 min left";
        QTest::newRow("de_DE") << "de_DE"
                               << "12 von 1.000, noch etwa 16 min";
        QTest::newRow("fr_FR") << "fr_FR"
                               << "12 sur 1\u202f000, encore environ 16 min";
    }
    void statusFollowsTheLocale() {
        QFETCH(QString, locale);
        QFETCH(QString, expected);
        Language language(locale);
        // The arguments are the same for every row, so only the words and separators change:
        // "1,000", "1.000", and a narrow no-break space in French.
        QCOMPARE(app::ProgressStatusText(12, 1000, 11000), expected);
    }
};

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
