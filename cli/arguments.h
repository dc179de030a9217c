#pragma once

#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvanel::cli {

// What a subcommand accepts: "--name VALUE" options, "--flag" switches, and how many
// plain arguments ("-" counts as one: standard input).
struct ArgumentForm {
    std::vector<std::string_view> valueOptions;
    std::vector<std::string_view> flags;
    std::size_t positionals = 0;
    std::string_view usage;
    bool morePositionals = false; // `positionals` is then the fewest taken
};

// A subcommand's arguments read against its form; anything else is an InputError that
// shows the usage.
class Arguments {
  public:
    Arguments(std::span<const std::string_view> args, const ArgumentForm& form);

    std::string_view Positional(std::size_t index) const { return positionals_.at(index); }
    std::size_t Positionals() const { return positionals_.size(); }
    std::optional<std::string> Value(std::string_view option) const;
    bool Flag(std::string_view flag) const { return flags_.contains(flag); }

  private:
    std::vector<std::string_view> positionals_;
    std::map<std::string_view, std::string, std::less<>> values_;
    std::set<std::string_view, std::less<>> flags_;
};

} // namespace orvanel::cli
