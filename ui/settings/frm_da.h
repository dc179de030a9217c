#pragma once

#include "ui/shell/program_context.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;

namespace orvanel::ui {

class ProgramStatus;

// The DA rates window: the revised DA per cent from January and July 2010 with their
// government orders, kept in the settings cells of DATA.xlsx, and a "Find data" frame that
// lists the stored cases matching a treasury ID, a DDO code or a name. Saving hides the
// window, which keeps what it shows; closing it unloads it.
class frmDA final : public QWidget {
    Q_OBJECT

  public:
    // Saving tells what was saved in the main window's status bar.
    frmDA(ProgramContext& context, ProgramStatus& status, QWidget* parent = nullptr);

  public slots:
    // "Save and  E&xit": the four cells stored, the window hidden.
    void Save();
    // "Search": the stored cases matching every box filled in the "Find data" frame.
    void Search();

  private:
    void BuildControls();
    void Load();
    void Fail(const std::exception& failure);

    ProgramContext& context_;
    ProgramStatus& status_;
    QLineEdit* txtjanOda_;
    QLineEdit* txtjanNda_;
    QLineEdit* JanGo_;
    QLineEdit* txtjulyOda_;
    QLineEdit* txtjulyNda_;
    QLineEdit* JulyGo_;
    QLineEdit* txttresid_;
    QLineEdit* txtddocode_;
    QLineEdit* txtempname_;
    QLabel* lblfound_;
    QTableWidget* gridfound_;
};

} // namespace orvanel::ui
