#pragma once

#include <QString>

#include <string_view>

namespace orvanel::render {

// The family the renderer draws a workbook's font name in. The templates name fonts of
// another platform (Calibri, Arial, Comic Sans MS); each is drawn in a free font made to
// the same widths, so text breaks and fits alike in the preview, on paper and in a PDF on
// every machine. Any other name is drawn as named.
QString PrintedFontFamily(std::string_view name);

} // namespace orvanel::render
