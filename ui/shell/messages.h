#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace orvanel::ui {

// Every message box and Yes/No question of the program goes through this seam, so a test
// can read what was shown and answer in order. A message without a title of its own
// carries the program's name as its title.
class Messages {
  public:
    // The button a Yes/No question has as its default (Enter chooses it). A question whose
    // Yes pays, stores twice, replaces or deletes has No as its default.
    enum class Default { Yes, No };

    virtual ~Messages() = default;

    // A refusal or failure: critical icon, OK button.
    virtual void Critical(QWidget* parent, const QString& text) = 0;
    // A notice: information icon, OK button.
    virtual void Information(QWidget* parent, const QString& text) = 0;
    // A question with Yes and No; true for Yes.
    virtual bool Question(QWidget* parent, const QString& text, const QString& title = {},
                          Default defaultButton = Default::Yes) = 0;
    // A plain box with a single OK button (the print prompts).
    virtual void Ok(QWidget* parent, const QString& text, const QString& title = {}) = 0;
    // A question with buttons of its own, the last of them the one that cancels (Escape and
    // closing the box choose it too, and it is the default); the index of the button chosen.
    virtual int Choose(QWidget* parent, const QString& text, const QStringList& buttons,
                       const QString& title = {}) = 0;
};

// The title of a message box that has none of its own.
inline QString ProgramTitle() {
    return QStringLiteral("Orvanel Increments");
}

} // namespace orvanel::ui
