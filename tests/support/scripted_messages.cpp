#include "tests/support/scripted_messages.h"

#include <QStringList>

#include <utility>

namespace orvanel::ui {

void ScriptedMessages::Record(ShownMessage message, const QString& defaultButton) {
    shown_.push_back(std::move(message));
    defaults_ << defaultButton;
}

void ScriptedMessages::Critical(QWidget*, const QString& text) {
    Record({ShownMessage::Kind::Critical, text, {}}, QStringLiteral("OK"));
}

void ScriptedMessages::Information(QWidget*, const QString& text) {
    Record({ShownMessage::Kind::Information, text, {}}, QStringLiteral("OK"));
}

bool ScriptedMessages::Question(QWidget*, const QString& text, const QString& title,
                                Default defaultButton) {
    Record({ShownMessage::Kind::Question, text, title},
           defaultButton == Default::No ? QStringLiteral("No") : QStringLiteral("Yes"));
    if (answers_.empty()) {
        ++unanswered_;
        return false;
    }
    const bool yes = answers_.front();
    answers_.pop_front();
    return yes;
}

void ScriptedMessages::Ok(QWidget*, const QString& text, const QString& title) {
    Record({ShownMessage::Kind::Ok, text, title}, QStringLiteral("OK"));
}

int ScriptedMessages::Choose(QWidget*, const QString& text, const QStringList& buttons,
                             const QString& title) {
    Record({ShownMessage::Kind::Choice, text, title},
           buttons.isEmpty() ? QString() : buttons.last());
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
    defaults_.clear();
    answers_.clear();
    choices_.clear();
    lastButtons_.clear();
    unanswered_ = 0;
}

} // namespace orvanel::ui
