/*
 * Answers the program's dialogs from a queue of scripted answers and records every dialog shown.
 * message() takes an Answer and input() takes a string from the front of the queue, so the script
 * must list answers in the order the program asks. notice() records its dialog and takes nothing
 * from the queue.
 */
#include "platform/headless/scripted_dialogs.h"

namespace nuvek {

namespace {
// Text for the exception, such as: message box "Title": "Text".
std::string describe(const DialogRecord& r) {
    return std::string(r.kind == DialogRecord::Kind::Message ? "message box" : "input box") +
           " \"" + r.title + "\": \"" + r.text + "\"";
}
} // namespace

const DialogRecord& ScriptedDialogs::last() const {
    if (records_.empty()) throw std::out_of_range("no dialog was shown");
    return records_.back();
}

Answer ScriptedDialogs::message(const std::string& text, const std::string& title,
                                DialogButtons buttons, DialogIcon icon, int defaultButton) {
    // Recorded before the queue is checked, so a test that catches UnexpectedDialog can still read
    // the dialog through last().
    DialogRecord& r = records_.emplace_back();
    r.kind = DialogRecord::Kind::Message;
    r.text = text;
    r.title = title;
    r.buttons = buttons;
    r.icon = icon;
    r.defaultButton = defaultButton;
    // A front entry of the wrong kind throws as well, and it stays in the queue.
    if (queue_.empty() || !std::holds_alternative<Answer>(queue_.front()))
        throw UnexpectedDialog("unexpected " + describe(r));
    const Answer a = std::get<Answer>(queue_.front());
    queue_.pop_front();
    return a;
}

std::string ScriptedDialogs::input(const std::string& prompt, const std::string& title,
                                   const std::string& defaultText,
                                   std::optional<DialogPosition> position) {
    DialogRecord& r = records_.emplace_back();
    r.kind = DialogRecord::Kind::Input;
    r.text = prompt;
    r.title = title;
    r.defaultText = defaultText;
    r.position = position;
    if (queue_.empty() || !std::holds_alternative<std::string>(queue_.front()))
        throw UnexpectedDialog("unexpected " + describe(r));
    // Moved out, because the entry is popped next.
    std::string text = std::move(std::get<std::string>(queue_.front()));
    queue_.pop_front();
    return text;
}

void ScriptedDialogs::notice(const std::string& text, const std::string& title, DialogIcon icon) {
    DialogRecord& r = records_.emplace_back();
    // Notices need no answer, so they never throw and leave the queue as it was.
    r.kind = DialogRecord::Kind::Notice;
    r.text = text;
    r.title = title;
    r.icon = icon;
}

} // namespace nuvek
