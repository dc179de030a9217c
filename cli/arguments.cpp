#include "cli/arguments.h"

#include "cli/input_error.h"

#include <algorithm>

namespace orvanel::cli {
namespace {

bool Listed(const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace

Arguments::Arguments(std::span<const std::string_view> args, const ArgumentForm& form) {
    const auto refuse = [&form] {
        throw InputError(std::string(form.usage));
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (Listed(form.valueOptions, arg)) {
            if (i + 1 >= args.size() || values_.contains(arg)) {
                refuse();
            }
            values_.emplace(arg, std::string(args[++i]));
        } else if (Listed(form.flags, arg)) {
            flags_.insert(arg);
        } else if ((arg == "-" || !arg.starts_with("--")) &&
                   (form.morePositionals || positionals_.size() < form.positionals)) {
            positionals_.push_back(arg);
        } else {
            refuse();
        }
    }
    if (positionals_.size() < form.positionals ||
        (!form.morePositionals && positionals_.size() != form.positionals)) {
        refuse();
    }
}

std::optional<std::string> Arguments::Value(std::string_view option) const {
    const auto found = values_.find(option);
    if (found == values_.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace orvanel::cli
