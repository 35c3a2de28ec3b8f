#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_dialogs.h"

namespace nuvek {
namespace {

// Acts on the modal box once it is up, as a user would.
void whenBoxShows(std::function<void(QWidget*)> act) {
    QTimer::singleShot(0, [act] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        act(box);
    });
}

QPushButton* buttonCaptioned(QWidget* box, const QString& caption) {
    for (QPushButton* b : box->findChildren<QPushButton*>())
        if (b->text() == caption) return b;
    return nullptr;
}

TEST(QtDialogs, MessageBoxShowsTheTextsAndAnswersWithTheButtonClicked) {
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs; // the default arguments are the interface's
    whenBoxShows([](QWidget* widget) {
        auto* box = qobject_cast<QMessageBox*>(widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), QString::fromUtf8("Votre décision"));
        EXPECT_EQ(box->text(), QString::fromUtf8("Retour à la Liste A d'origine?\nVraiment"));
        EXPECT_EQ(box->icon(), QMessageBox::Question);
        EXPECT_EQ(box->defaultButton()->text(), QString::fromUtf8("&Non"));
        ASSERT_NE(buttonCaptioned(box, "Annuler"), nullptr);
        buttonCaptioned(box, "&Oui")->click();
    });
    EXPECT_EQ(dialogs.message("Retour à la Liste A d'origine?\r\nVraiment", "Votre décision",
                              DialogButtons::YesNoCancel, DialogIcon::Question, 2),
              Answer::Yes);
}

TEST(QtDialogs, EscapeAnswersCancel) {
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs; // the default arguments are the interface's
    whenBoxShows([](QWidget* widget) { qobject_cast<QMessageBox*>(widget)->reject(); });
    EXPECT_EQ(dialogs.message("?", "NUVEK919", DialogButtons::YesNoCancel), Answer::Cancel);
}

TEST(QtDialogs, InputBoxReturnsTheTextOrNothingOnCancel) {
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs; // the default arguments are the interface's
    whenBoxShows([](QWidget* widget) {
        auto* box = qobject_cast<QInputDialog*>(widget);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "PACKET");
        EXPECT_EQ(box->textValue(), "C:\\WINPACK");
        box->setTextValue(QString::fromUtf8("D:\\RÉSEAU"));
        box->accept();
    });
    EXPECT_EQ(dialogs.input("Quel est son chemin?", "PACKET", "C:\\WINPACK"), "D:\\RÉSEAU");

    whenBoxShows([](QWidget* widget) {
        EXPECT_NE(buttonCaptioned(widget, "Annuler"), nullptr);
        qobject_cast<QInputDialog*>(widget)->reject();
    });
    EXPECT_EQ(dialogs.input("Quel est son chemin?", "PACKET", "C:\\WINPACK"), "");
}

// An input box is as wide as its title needs, however short its prompt: the title bar
// shows the whole title beside its icon and buttons.
TEST(QtDialogs, AnInputBoxShowsItsWholeTitle) {
    QtDialogs qtDialogs;
    Dialogs& dialogs = qtDialogs; // the default arguments are the interface's
    const char* titles[] = {"Calculs à partir de quelle date:", "Mise à la Date du jour",
                            "Mise à jour Automatique", "Recherche de Texte", "PACKET"};
    for (const char* title : titles) {
        whenBoxShows([title](QWidget* box) {
            QFont bold = box->font();
            bold.setBold(true);
            const QFontMetrics metrics(bold);
            EXPECT_EQ(box->windowTitle(), QString::fromUtf8(title));
            // The title, and an icon and three buttons about as wide as the bar is high.
            EXPECT_GE(box->width(),
                      metrics.horizontalAdvance(QString::fromUtf8(title)) + 4 * metrics.height())
                << title;
            EXPECT_GE(box->width(), QtDialogs::titleWidth(*box)) << title;
            qobject_cast<QInputDialog*>(box)->reject();
        });
        dialogs.input("Année  :", title, "2026");
    }
}

// A box stays with the window the user works in, even in the moment between two boxes
// when the window system has made no window active yet: a box owned by the main window
// would bring the main window up over the browser.
TEST(QtDialogs, BoxesInARowStayWithTheWindowTheUserWorksIn) {
    QWidget main, browser;
    main.show();
    browser.show();
    QtDialogs qtDialogs(&main);
    Dialogs& dialogs = qtDialogs; // the default arguments are the interface's
    struct Step {
        QWidget* active; // the window active as the box opens
        bool browserShown;
        QWidget* owner;
    };
    const Step steps[] = {
        {&browser, true, &browser}, // the user works in the browser
        {nullptr, true, &browser},  // the next box, before the browser is active again
        {nullptr, false, &main},    // the browser closed
        {&main, true, &main},
    };
    for (const Step& step : steps) {
        browser.setVisible(step.browserShown);
        QApplication::setActiveWindow(step.active);
        QWidget* owner = nullptr;
        whenBoxShows([&owner](QWidget* box) {
            owner = box->parentWidget();
            qobject_cast<QMessageBox*>(box)->accept();
        });
        dialogs.message("Vous avez choisi", "C:\\NUVEK\\TABLES");
        EXPECT_EQ(owner, step.owner) << (&step - steps);
    }
}

} // namespace
} // namespace nuvek
