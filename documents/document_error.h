#pragma once

#include <stdexcept>

namespace orvanel::documents {

// A document cannot be filled: a missing template, a sheet that is not there, a store that
// cannot take the record. The message names the file or the field.
class DocumentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace orvanel::documents
