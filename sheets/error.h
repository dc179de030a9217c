#pragma once

#include <new>
#include <stdexcept>
#include <string>

namespace orvanel::sheets {

// A workbook operation that cannot be done: a bad address, a missing sheet, a file that
// cannot be read or written. The message names the file or the address.
class WorkbookError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The workbook has no sheet of the name or position asked for, so that a caller who needs
// one sheet can say which is missing without reading the message.
class NoSuchSheet : public WorkbookError {
  public:
    using WorkbookError::WorkbookError;
};

// Runs `work` on a file and names the file before the reason of any WorkbookError it
// throws ("Cannot read \"x.xlsx\": ..."), keeping the error's type. Memory that runs out
// while a file is read means the file is too large to read. Anything else (the caller's own
// error from a callback, or a fault of ours) passes as it is.
template <class Work>
auto NamingTheFile(const std::string& prefix, Work work) {
    try {
        return work();
    } catch (const NoSuchSheet& error) {
        throw NoSuchSheet(prefix + error.what());
    } catch (const WorkbookError& error) {
        throw WorkbookError(prefix + error.what());
    } catch (const std::bad_alloc&) {
        throw WorkbookError(prefix + "it is too large");
    }
}

} // namespace orvanel::sheets
