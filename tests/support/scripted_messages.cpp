#include "tests/support/scripted_messages.h"

#include <QStringList>

namespace orvanel::ui {

void ScriptedMessages::Critical(QWidget*, const QString& text) {
    shown_.push_back({ShownMessage::Kind::Critical, text, {}});
}

void ScriptedMessages::Information(QWidget*, const QString& text) {
    shown_.push_back({ShownMessage::Kind::Information, text, {}});
}

bool ScriptedMessages::Question(QWidget*, const QString& text, const QString& title) {
    shown_.push_back({ShownMessage::Kind::Question, text, title});
    if (answers_.empty()) {
        ++unanswered_;
        return false;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void ScriptedMessages::Ok(QWidget*, const QString& text, const QString& title) {
    shown_.push_back({ShownMessage::Kind::Ok, text, title});
}

int ScriptedMessages::Choose(QWidget*, const QString& text, const QStringList& buttons,
                             const QString& title) {
    shown_.push_back({ShownMessage::Kind::Choice, text, title});
    lastButtons_ = buttons;
    const int cancel = static_cast<int>(buttons.size()) - 1;
    if (choices_.empty()) {
        ++unanswered_;
        return cancel;
    }
    const QString button = choices_.front();
    choices_.pop_front();
    const int chosen = static_cast<int>(buttons.indexOf(button));
    if (chosen < 0) {
        ++unanswered_; // an answer the box does not offer counts as none
        return cancel;
    }
    return chosen;
}

QStringList ScriptedMessages::Texts() const {
    QStringList texts;
    for (const ShownMessage& message : shown_) {
        texts << message.text;
    }
    return texts;
}

void ScriptedMessages::Clear() {
    shown_.clear();
    answers_.clear();
    choices_.clear();
    lastButtons_.clear();
    unanswered_ = 0;
}

} // namespace orvanel::ui
