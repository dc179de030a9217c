#pragma once

#include <stdexcept>

namespace orvanel::cli {

// Input orvanel-cli cannot use: a call that does not match its usage, a case file that
// cannot be read, a case key of the wrong kind.
class InputError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace orvanel::cli
