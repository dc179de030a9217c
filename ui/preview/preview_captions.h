#pragma once

#include <QString>

namespace orvanel::ui {

// The preview shows the case documents while its caption begins with this text, and a
// bill otherwise.
inline const QString kCasePreviewCaption = QStringLiteral("Preview Orvanel Increments");
// The caption the bill's preview starts with.
inline const QString kBillPreviewCaption = QStringLiteral("Preview Arrear Bill");

bool IsCaseCaption(const QString& caption);

// The caption for a page the page buttons reached: in case mode "Preview Orvanel
// Increments" with "   ( Worksheet )", "   ( Request Letter )" or "   ( Proceedings )"
// for pages 1 to 3; in bill mode the bill sheet's name for pages 1 to 7. A page without a
// caption of its own keeps the current one.
QString PreviewCaption(const QString& current, int page);

} // namespace orvanel::ui
