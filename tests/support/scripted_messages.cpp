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
    unanswered_ = 0;
}

} // namespace orvanel::ui
