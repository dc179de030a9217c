#pragma once

#include <stdexcept>

namespace orvanel::store {

// The record store cannot do what was asked; the message names the file and the problem.
class StoreError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The store's file does not read whole: nothing is read from it or written to it until a
// backup is restored. The message names the fault and the backup to restore.
class DamagedStore : public StoreError {
  public:
    using StoreError::StoreError;
};

} // namespace orvanel::store
