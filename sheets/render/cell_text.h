#pragma once

#include "sheets/format.h"
#include "sheets/value.h"

#include <QFont>
#include <QRectF>
#include <QString>

#include <memory>
#include <vector>

class QPainter;
class QPaintDevice;
class QTextLayout;

namespace orvanel::render {

// A font of the model as Qt draws it, its size multiplied by `scale`.
QFont QtFont(const sheets::Font& font, double scale);

// The smallest type, in points on the paper, that shrink to fit draws text in: a paper
// handed to a treasury must be read without a glass. Text that would need smaller type
// wraps at its blanks instead.
inline constexpr double kLegibleFloorPoints = 7;

// The text of one cell as a spreadsheet prints it: its number format applied, rich text
// runs in their own fonts, laid out by the cell's alignment (horizontal and vertical,
// wrap, shrink to fit, indent, rotation). Each line is as high as the fonts it uses,
// a fallback font drawing another script (Telugu) included, so no line overprints the
// next. Shrink to fit keeps to the legible floor: a text that would need smaller type is
// wrapped at its blanks at the largest size whose lines fit the cell, and drawn smaller
// than the floor only when no wrapping fits, so it is never cut. Lengths are in the
// painter's units; `unit` is how many of them make one point of the sheet as it prints;
// `printScale` is the page's own scale (1 at 100 %), which the floor is measured after.
class CellText {
  public:
    CellText(const sheets::CellValue& value, const sheets::CellFormat& format, double unit,
             const QPaintDevice* device, double printScale = 1);
    ~CellText();
    CellText(const CellText&) = delete;
    CellText& operator=(const CellText&) = delete;

    bool Empty() const { return text_.isEmpty(); }
    // The horizontal alignment in effect: General puts numbers right, booleans in the
    // centre and texts left.
    sheets::HAlign Align() const { return align_; }
    // Left, right or centred text on one line may run on over empty neighbours; numbers,
    // wrapped, shrunk and turned text stay in their cell.
    bool MayOverflow() const;
    // The room the text takes on one line, padding and indent included.
    double Width() const;

    // One line of the text as it is placed in a cell: its characters; its box, as high as
    // the fonts of the line reach; the box of the glyphs it draws; and the size of its
    // smallest type in points on the paper.
    struct Line {
        QString text;
        QRectF box;
        QRectF ink;
        double points = 0;
    };
    // The lines of the text placed in the cell (or merged area) `cell`, unturned text only;
    // a text too wide for its cell reaches past it on one line.
    std::vector<Line> Lines(const QRectF& cell) const;

    // Draws the text for the cell (or merged area) `cell`, showing only what lies in
    // `clip`: the cell itself, or the cell and the empty neighbours it runs on over.
    void Paint(QPainter& painter, const QRectF& cell, const QRectF& clip) const;

  private:
    struct Run {
        int start = 0;
        int length = 0;
        sheets::Font font;
    };

    // How lines break: not at all, at blanks only, or also inside a word wider than the
    // cell.
    enum class Wrap { None, AtBlanks, Anywhere };
    std::unique_ptr<QTextLayout> Layout(double fontScale, double width, Wrap wrap) const;
    // The ascent and the descent of the cell's own fonts at the font scale: where a line
    // of them has its baseline, and how high it is.
    struct Metrics {
        double ascent = 0;
        double descent = 0;
    };
    Metrics CellFontMetrics(double fontScale) const;
    // The largest font scale from `low` to 1 at which the text, wrapped at its blanks,
    // fits `width` and `height`; `low` when none does.
    double LargestWrappedScale(double width, double height, double low) const;
    double SmallestSize() const;
    // A text laid out and placed in its cell; `shown` is null when nothing shows.
    struct Placement {
        std::unique_ptr<QTextLayout> owned; // unless the text shows on its one line as is
        QTextLayout* shown = nullptr;
        double fontScale = 1;
        std::vector<double> heights; // of each line
    };
    // Lays the text out for the cell and places its lines; turned text also turns the
    // painter, when there is one.
    Placement Arrange(QPainter* painter, const QRectF& cell) const;
    // The text unwrapped at its own size, laid out once for measuring and painting.
    QTextLayout& OneLine() const;
    double NaturalWidth() const;
    double Padding() const;
    double Indent() const;

    QString text_;
    std::vector<Run> runs_;
    sheets::Alignment alignment_;
    sheets::HAlign align_ = sheets::HAlign::Left;
    bool number_ = false;
    double unit_ = 1;
    double fontScale_ = 1; // model font points to Qt points on the device
    double printScale_ = 1;
    const QPaintDevice* device_;
    mutable std::unique_ptr<QTextLayout> oneLine_;
};

} // namespace orvanel::render
