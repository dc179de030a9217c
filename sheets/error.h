#pragma once

#include <stdexcept>
#include <string>

namespace orvanel::sheets {

// A workbook operation that cannot be done: a bad address, a missing sheet, a file that
// cannot be read or written. The message names the file or the address.
class WorkbookError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace orvanel::sheets
