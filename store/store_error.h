#pragma once

#include <stdexcept>

namespace orvanel::store {

// The record store cannot do what was asked; the message names the file and the problem.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

} // namespace orvanel::store
