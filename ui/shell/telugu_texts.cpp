#include "ui/shell/telugu_texts.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>
#include <stdexcept>

namespace orvanel::ui {
namespace {

// The bytes of the texts as the Parts give them, and their Unicode equivalents decoded
// glyph by glyph (five spelling slips of the bytes are mended in the Unicode form).
const std::array<TeluguText, 8> kTexts = {{
    {"B55285BB79F24C69615250AAAB73565620675269DFD3E14C69BF52C187C1B2528556BB52BD564C69"
     "B56A85202E2E2E2E",
     "దత్తాంశము గణించబడుతుంది ...."},
    {"B55285BB79F24C69615250AAAB73565620675269DFD3E14C69BF52C187C1B2548583AB73B56A8585"
     "202E2E2E2E",
     "దత్తాంశము గణించబడినది ...."},
    {"204E5DB5F46A85AAAB73564C69B56A852044B55D5BF967526956CCC183AB73562046734C69BF52C1"
     "564E5D83AB7356C8C14E52505620424E5250E4B2528520C9D3C14E605020C2BFC15BB85285564C69"
     "B254852C404C69B552854C6A69AC732046734C69BF52C1564E5D83AB7356C8C14E525056207C7173"
     "CCC14E60ED502041CDDE2083AB73562083AF4E5250E44C69B254852C2020BB52BD4C526956AA79BB"
     "52BD20FA7A6D737D6D734C606920D5C1CCFDC12083AF4E5250E44C69B25485",
     "కొద్దిమంది ఉద్యోగులను ఎంచుకొనుటకు ఇక్కడ టిక్ చేయండి, అందరిని "
     "ఎంచుకొనుటకు సెలక్ట్ ఆల్ ను నొక్కండి, తరువాత ప్రిపేర్ బిల్ ను నొక్కండి"},
    {"44B55D5BF967526956CCC183AB73562046734C69BF52C1564E52505683AB73F520BB52BD4C526956"
     "AA79BB52BD20D5C1CCFDC156BB52BDB85285564C52695620C2BFC15BB852855656C8C14E52505620"
     "432087C1C8C183B173202083AB73562083AF4E5250E44C69B254852E",
     "ఉద్యోగులను ఎంచుకున్న తరువాత బిల్లు తయారు చేయుటకు ఈ బటన్ ను నొక్కండి."},
    {"B254852EB252852E492078A4A6DC5BB57983AB7356204E534C53F9CCC1B852855620C0C14C526956"
     "8379AAAB7356DBCDC15B4E5250564C69B27920786D73704C6A69F220C2BFC15BB85285564C69B254"
     "85",
     "డి.డి.ఒ హోదాను కార్యాలయ చిరునామా లేకుండా పూర్తి చేయండి"},
    {"424E5250E4B2528520323230322083AB73562083AB73AEAA7357B552855620C2BFC15BB85285564C"
     "69B25485",
     "ఇక్కడ 2202 ను నమోదు చేయండి"},
    {"FA46796852698473564E5250208473B55285F920AA794C52695620273031272083AB7356202CFA46"
     "79B452858473564E5D5B83AB73F5BB52BD208473B55285F9AA794C52695620273032272C42BB52BD"
     "4C526956CCC15620AA794C6A69204E5D5BB260852083AB735620C7D8FA675269BB52BDF267532083"
     "AB73AEAA7357B552855620C2BFC15BB85285564C69B25485",
     "ప్రాథమిక విద్య వారు '01' ను, ప్రాథమికోన్నత విద్య వారు '02', ఇతరులు "
     "వారి కోడ్ ను జాగ్రత్తగా నమోదు చేయండి"},
    {"AAAB73562E786D732D27313031272C20AAAB735656AC733D786D73CDDE2EFA46792E2D2731303327"
     "2C46734C695656AEB585B560852D27313032272C4483AB73F5BB52BD2E46792D27313931272083AB"
     "73AEAA7357B552855620C2BFC15BB85285564C69B25485",
     "మ.ప-'101', మున్సిపల్.ప్రా.-'103', ఎయిడెడ్-'102', ఉన్నత.పా-'191' నమోదు "
     "చేయండి"},
}};

// Windows-1252 characters of the bytes 0x80 to 0x9F; the five bytes it leaves undefined
// stay the control characters of the same number.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    throw std::logic_error("not a hexadecimal digit in a Telugu text");
}

QString FromWindows1252(const std::string& bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(kWindows1252High[byte - 0x80])
                                                 : QChar(byte));
    }
    return text;
}

} // namespace

const TeluguText& TeluguTextOf(TeluguTextId id) {
    return kTexts.at(static_cast<std::size_t>(id) - 1);
}

std::string LegacyBytes(TeluguTextId id) {
    const std::string_view hex = TeluguTextOf(id).legacyHex;
    std::string bytes;
    bytes.reserve(hex.size() / 2);
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])));
    }
    return bytes;
}

TeluguDisplay TeluguDisplay::ForThisMachine() {
    return TeluguDisplay(
        QFontDatabase::families().contains(QString::fromLatin1(kLegacyTeluguFont)));
}

QString TeluguDisplay::Text(TeluguTextId id) const {
    if (legacy_) {
        return FromWindows1252(LegacyBytes(id));
    }
    const std::string_view unicode = TeluguTextOf(id).unicode;
    return QString::fromUtf8(unicode.data(), static_cast<qsizetype>(unicode.size()));
}

QFont TeluguDisplay::Font(const QFont& base) const {
    QFont font(base);
    font.setFamilies({QString::fromLatin1(legacy_ ? kLegacyTeluguFont : kUnicodeTeluguFont)});
    return font;
}

} // namespace orvanel::ui
