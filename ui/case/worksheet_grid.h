#pragma once

#include "ui/case/worksheet_model.h"

#include <QTableView>

namespace orvanel::ui {

// The heading row is 500 twips high; the columns 1500, 2200, 800, 800 and 1500 twips wide.
inline constexpr int kHeadingRowTwips = 500;
inline constexpr std::array<int, engine::WorksheetTable::kColumnCount> kColumnTwips = {
    1500, 2200, 800, 800, 1500};

// Twips (1/1440 inch) in pixels of a screen of that many logical dots per inch.
int TwipsToPixels(int twips, int logicalDpi);

// The worksheet grid `worksheetgrid`: the timeline's rows under the heading "Date",
// "Reason ", "Already Fixed", "To be Fixed", "Pay Scale ". A clerk corrects a cell by
// typing: a character is appended to the current cell, Backspace removes its last
// character, Enter moves one column to the right or, in the last column of the last row,
// adds an empty row below (the current cell stays). Double-click or F2 opens an ordinary
// editor on the cell as well.
class WorksheetGrid final : public QTableView {
    Q_OBJECT

  public:
    WorksheetGrid(WorksheetModel& model, QWidget* parent = nullptr);

    WorksheetModel& Model() const { return model_; }

    // The heading's height, alignment and the five column widths for this screen. Where the
    // grid is narrower than those widths (a small screen), the columns give up what they have
    // beyond their heading and their texts, so all five stay in sight.
    void LayOutHeading();
    // As wide as the five columns at their full widths.
    QSize sizeHint() const override;
    // The current cell as table row and column; row 0 when there is none.
    int CurrentTableRow() const;
    // Makes a table row's cell current and shows it; rows the grid lacks are passed over.
    void SetCurrentCell(int tableRow, int column);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;

  private:
    // The columns' widths for the grid's width now.
    void FitColumns();

    WorksheetModel& model_;
    // Each column's full width, and the least it reads whole in.
    std::array<int, engine::WorksheetTable::kColumnCount> fullWidths_{};
    std::array<int, engine::WorksheetTable::kColumnCount> leastWidths_{};
};

} // namespace orvanel::ui
