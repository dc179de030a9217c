#pragma once

#include "ui/shell/messages.h"

#include <deque>
#include <vector>

namespace orvanel::ui {

// A message as it would have been shown.
struct ShownMessage {
    enum class Kind { Critical, Information, Question, Ok, Choice };

    Kind kind;
    QString text;
    QString title; // as given: empty when the box has no title of its own

    bool operator==(const ShownMessage&) const = default;
};

// Messages for tests and benchmarks: records every message and answers the questions from
// a queue, in order. A question with no answer left is answered No and counted, so a test
// can tell an unexpected question from an expected one.
class ScriptedMessages final : public Messages {
  public:
    void Critical(QWidget* parent, const QString& text) override;
    void Information(QWidget* parent, const QString& text) override;
    bool Question(QWidget* parent, const QString& text, const QString& title = {},
                  Default defaultButton = Default::Yes) override;
    void Ok(QWidget* parent, const QString& text, const QString& title = {}) override;
    // A choice with no answer left takes the last button, the one that cancels, and is
    // counted as unanswered.
    int Choose(QWidget* parent, const QString& text, const QStringList& buttons,
               const QString& title = {}) override;

    // Queues the answer to the next question not yet answered.
    void Answer(bool yes) { answers_.push_back(yes); }
    // Queues the button (by its text) for the next choice not yet answered.
    void AnswerChoice(const QString& button) { choices_.push_back(button); }
    // The buttons of the last choice shown.
    const QStringList& LastButtons() const { return lastButtons_; }

    const std::vector<ShownMessage>& Shown() const { return shown_; }
    // The default button of each message shown, by its text ("Yes", "No", "OK" or the
    // choice's own), in the order shown.
    const QStringList& DefaultButtons() const { return defaults_; }
    // The texts shown, in order.
    QStringList Texts() const;
    int UnansweredQuestions() const { return unanswered_; }
    int PendingAnswers() const { return static_cast<int>(answers_.size() + choices_.size()); }
    void Clear();

  private:
    void Record(ShownMessage message, const QString& defaultButton);

    std::vector<ShownMessage> shown_;
    QStringList defaults_;
    std::deque<bool> answers_;
    std::deque<QString> choices_;
    QStringList lastButtons_;
    int unanswered_ = 0;
};

} // namespace orvanel::ui
