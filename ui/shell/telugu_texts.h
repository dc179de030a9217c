#pragma once

#include <QFont>
#include <QString>

#include <string>
#include <string_view>

namespace orvanel::ui {

// The Telugu status and help texts, by their ids T1 to T8.
enum class TeluguTextId {
    T1 = 1, // working message: while a case is confirmed and while a bill is prepared
    T2,     // ready message: a bill is ready; the bill window's help line
    T3,     // help over the bill window's employee list
    T4,     // help over "Prepare Bill"
    T5,     // help over the bill window's DDO designation box
    T6,     // help over the first four head-of-account boxes
    T7,     // help over the fifth and sixth head-of-account boxes
    T8,     // help over the seventh to ninth head-of-account boxes
};

// One text in both of its forms: the bytes of the legacy 8-bit Telugu font encoding as the
// Windows-1252 characters the font draws as Telugu glyphs (hexadecimal), and the same text
// in Unicode Telugu (UTF-8).
struct TeluguText {
    std::string_view legacyHex;
    std::string_view unicode;
};

const TeluguText& TeluguTextOf(TeluguTextId id);

// The legacy bytes of a text.
std::string LegacyBytes(TeluguTextId id);

// The font that draws the legacy bytes as Telugu.
inline constexpr const char* kLegacyTeluguFont = "GIST-TLTTDraupadi";
// A Unicode Telugu font (Debian's fonts-lohit-telu).
inline constexpr const char* kUnicodeTeluguFont = "Lohit Telugu";

// How the Telugu texts are shown: as the legacy bytes in the legacy font where that font is
// installed, otherwise as Unicode Telugu in a Unicode Telugu font, so the legacy bytes never
// appear as Latin letters.
class TeluguDisplay {
  public:
    // Chooses by whether the legacy font is installed on this machine.
    static TeluguDisplay ForThisMachine();
    explicit TeluguDisplay(bool legacyFontInstalled) : legacy_(legacyFontInstalled) {}

    bool UsesLegacyFont() const { return legacy_; }
    QString Text(TeluguTextId id) const;
    // The font for the texts, in the size of base.
    QFont Font(const QFont& base) const;

  private:
    bool legacy_;
};

} // namespace orvanel::ui
