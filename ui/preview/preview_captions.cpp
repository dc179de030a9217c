#include "ui/preview/preview_captions.h"

#include <array>

namespace orvanel::ui {
namespace {

constexpr std::array<const char*, 3> kCasePages = {"   ( Worksheet )", "   ( Request Letter )",
                                                   "   ( Proceedings )"};

constexpr std::array<const char*, 7> kBillPages = {"Preview Arrear bill  (Form 47 Front)",
                                                   "Preview Arrear bill  (Form 47 Back)",
                                                   "Preview Arrear bill  (Paper Token)",
                                                   "Preview Arrear bill  (101)",
                                                   "Preview Arrear bill  ( Annexure- I )",
                                                   "Preview Arrear bill  (P.Tax)",
                                                   "Preview Arrear bill  (P.F)"};

} // namespace

bool IsCaseCaption(const QString& caption) {
    return caption.startsWith(kCasePreviewCaption);
}

QString PreviewCaption(const QString& current, int page) {
    const auto index = static_cast<std::size_t>(page - 1);
    if (IsCaseCaption(current)) {
        return page >= 1 && index < kCasePages.size()
                   ? kCasePreviewCaption + QString::fromLatin1(kCasePages[index])
                   : current;
    }
    return page >= 1 && index < kBillPages.size() ? QString::fromLatin1(kBillPages[index])
                                                  : current;
}

} // namespace orvanel::ui
