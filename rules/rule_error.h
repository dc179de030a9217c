#pragma once

#include <stdexcept>

namespace orvanel::rules {

// A pay rule asked for something outside its tables (a pay that is no stage, a stage above
// the top of a scale, an amount the words cannot spell). The message names the value.
class RuleError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace orvanel::rules
