#pragma once

#include <algorithm>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace orvanel::cli {

// Exit codes of orvanel-cli.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 2; // a refusal or bad input, one line on standard error

// The streams a subcommand talks to.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// One subcommand: its name and what it runs with the arguments after its name. A run
// reports faults by throwing; the dispatcher prints them as one line.
struct Command {
    std::string_view name;
    int (*run)(std::span<const std::string_view> args, Streams streams);
};

// Errors reach the clerk as exactly one line.
inline std::string OneLine(std::string message) {
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

} // namespace orvanel::cli
