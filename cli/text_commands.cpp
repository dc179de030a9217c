/*
 * Defines two one-argument commands that print a rules result: words prints an amount in words,
 * and capitalize prints the text with its words capitalized. Any other argument count throws
 * InputError carrying the usage line, and nothing is printed.
 */
#include "cli/text_commands.h"

#include "cli/input_error.h"
#include "rules/amount_in_words.h"
#include "rules/capitalize_words.h"

#include <ostream>

namespace orvanel::cli {

namespace {

int RunWords(std::span<const std::string_view> args, Streams streams) {
    if (args.size() != 1) {
        throw InputError("Usage: orvanel-cli words AMOUNT");
    }
    streams.out << rules::AmountInWords(args[0]) << '\n';
    return kExitDone;
}

int RunCapitalize(std::span<const std::string_view> args, Streams streams) {
    if (args.size() != 1) {
        throw InputError("Usage: orvanel-cli capitalize TEXT");
    }
    streams.out << rules::CapitalizeWords(args[0]) << '\n';
    return kExitDone;
}

} // namespace

Command WordsCommand() {
    return {"words", RunWords};
}

Command CapitalizeCommand() {
    return {"capitalize", RunCapitalize};
}

} // namespace orvanel::cli
