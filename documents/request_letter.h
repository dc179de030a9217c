#pragma once

#include "engine/case_input.h"

#include <string>

namespace orvanel::sheets {
class Worksheet;
}

namespace orvanel::documents {

// "Sir," for a drawing officer titled "Sri " or with no title chosen, "Madam," for
// "Smt. " and "Kum. ": the title's position in the title list.
std::string Salutation(int officerTitle);

// Fills the request letter of the sheet "RequLetter" from the case window's fields (not
// the timeline): the body A16 with the name, designation, school and the two dates
// underlined, the salutation B10, the closing A23, the name under the signature H29 and,
// when one is typed, the drawing officer's address from A5 down, a line per comma.
void WriteRequestLetter(sheets::Worksheet& sheet, const engine::CaseInput& input,
                        const engine::CaseFacts& facts);

} // namespace orvanel::documents
