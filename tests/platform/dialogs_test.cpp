/*
 * Checks `joinLines`, the numeric values of `Answer`, and `ScriptedDialogs`. `ScriptedDialogs`
 * consumes queued answers from `answer()` and typed texts from `type()` in order, one per box. It
 * records every message and input box, even one that finds no matching queued item and throws
 * `UnexpectedDialog`.
 */
#include "platform/headless/scripted_dialogs.h"

#include <gtest/gtest.h>

namespace nuvek {
namespace {

// Lines are joined with CR LF between them and none after the last.
TEST(JoinLines, SeparatesWithCrLf) {
    EXPECT_EQ(joinLines({"Vous avez fait une erreur", "Veuillez recommencer."}),
              "Vous avez fait une erreur\r\nVeuillez recommencer.");
    EXPECT_EQ(joinLines({"a", "", "b"}), "a\r\n\r\nb");
    // No lines give an empty string.
    EXPECT_EQ(joinLines({}), "");
}

TEST(Answer, KeepsHistoricalNumbers) {
    // These exact numbers are part of the contract; code may compare or store them as integers.
    EXPECT_EQ(int(Answer::Ok), 1);
    EXPECT_EQ(int(Answer::Cancel), 2);
    EXPECT_EQ(int(Answer::Retry), 4);
    EXPECT_EQ(int(Answer::Yes), 6);
    EXPECT_EQ(int(Answer::No), 7);
}

TEST(ScriptedDialogs, AnswersInOrderAndRecordsEveryBox) {
    ScriptedDialogs dialogs;
    dialogs.answer(Answer::No);
    dialogs.type("12:30:00");
    dialogs.type(""); // Cancel

    Dialogs& asked = dialogs;
    EXPECT_EQ(asked.message(joinLines({"Une autre modification?"}),
                            "Votre choix:", DialogButtons::YesNo, DialogIcon::Question, 2),
              Answer::No);
    EXPECT_EQ(asked.input("Entrez l'heure", "Mise à l'heure locale", "12:00:00",
                          DialogPosition{5100, 3800}),
              "12:30:00");
    // The queued empty text is returned as typed.
    EXPECT_EQ(asked.input("Satellite:", "Entrez votre choix", "AUCUN"), "");
    // Every queued answer and text has been consumed.
    EXPECT_EQ(dialogs.pending(), 0u);

    ASSERT_EQ(dialogs.records().size(), 3u);
    const DialogRecord& m = dialogs.records()[0];
    EXPECT_EQ(m.kind, DialogRecord::Kind::Message);
    EXPECT_EQ(m.text, "Une autre modification?");
    EXPECT_EQ(m.title, "Votre choix:");
    EXPECT_EQ(m.buttons, DialogButtons::YesNo);
    EXPECT_EQ(m.icon, DialogIcon::Question);
    EXPECT_EQ(m.defaultButton, 2);

    const DialogRecord& in = dialogs.records()[1];
    EXPECT_EQ(in.kind, DialogRecord::Kind::Input);
    EXPECT_EQ(in.title, "Mise à l'heure locale");
    EXPECT_EQ(in.defaultText, "12:00:00");
    ASSERT_TRUE(in.position.has_value());
    EXPECT_EQ(in.position->left, 5100);
    EXPECT_EQ(in.position->top, 3800);
    // An input box asked without a position records an empty optional.
    EXPECT_FALSE(dialogs.last().position.has_value());
    EXPECT_EQ(dialogs.last().defaultText, "AUCUN");
}

TEST(ScriptedDialogs, UnexpectedBoxThrowsAndIsStillRecorded) {
    ScriptedDialogs dialogs;
    // No answer is queued, so the box throws, yet the record is kept.
    EXPECT_THROW(
        dialogs.message("Stockage en cours", "Impression", DialogButtons::Ok, DialogIcon::None, 1),
        UnexpectedDialog);
    EXPECT_EQ(dialogs.last().text, "Stockage en cours");

    // An answer of the wrong kind is as unexpected as none.
    dialogs.answer(Answer::Yes);
    // A queued `Answer` cannot satisfy an input box, which needs typed text.
    EXPECT_THROW(dialogs.input("Quel fichier de configuration?", "Chemin", "", {}),
                 UnexpectedDialog);
    dialogs.clearRecords();
    EXPECT_TRUE(dialogs.records().empty());
    // `last()` on an empty record list throws rather than returning a default record.
    EXPECT_THROW(dialogs.last(), std::out_of_range);
}

} // namespace
} // namespace nuvek
