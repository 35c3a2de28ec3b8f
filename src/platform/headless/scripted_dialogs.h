// Dialogs answered from a script, for tests and batch runs: every box takes the next
// queued answer and is recorded with its texts (a notice is recorded and takes none). A box with no
// answer left (or with an answer of the other kind) throws UnexpectedDialog instead of waiting for
// a user.
#pragma once

#include "platform/dialogs.h"

#include <deque>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace nuvek {

class UnexpectedDialog : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

struct DialogRecord {
    enum class Kind { Message, Input, Notice };
    Kind kind = Kind::Message;
    std::string text; // the message text or the input prompt
    std::string title;
    DialogButtons buttons = DialogButtons::Ok; // messages only
    DialogIcon icon = DialogIcon::None;        // messages and notices
    int defaultButton = 1;                     // messages only
    std::string defaultText;                   // input boxes only
    std::optional<DialogPosition> position;    // input boxes only
};

class ScriptedDialogs final : public Dialogs {
public:
    // Answers are used in the order queued, whatever their kind.
    void answer(Answer a) { queue_.emplace_back(a); }
    // The text an input box returns; "" is the answer of Cancel.
    void type(std::string text) { queue_.emplace_back(std::move(text)); }
    std::size_t pending() const { return queue_.size(); }

    const std::vector<DialogRecord>& records() const { return records_; }
    const DialogRecord& last() const; // throws std::out_of_range when none
    void clearRecords() { records_.clear(); }

    Answer message(const std::string& text, const std::string& title, DialogButtons buttons,
                   DialogIcon icon, int defaultButton) override;
    std::string input(const std::string& prompt, const std::string& title,
                      const std::string& defaultText,
                      std::optional<DialogPosition> position) override;
    // Recorded, and takes no answer: nobody has to click it.
    void notice(const std::string& text, const std::string& title, DialogIcon icon) override;

private:
    std::deque<std::variant<Answer, std::string>> queue_;
    std::vector<DialogRecord> records_;
};

} // namespace nuvek
