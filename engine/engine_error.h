#pragma once

#include <stdexcept>

namespace orvanel::engine {

// Input the engine cannot compute: a date box that holds no date, a worksheet cell that
// does not convert, a statement too long for its sheet. The message names the field,
// row or value so the clerk can correct it.
class EngineError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace orvanel::engine
