#pragma once

namespace orvanel::sheets {

// One visitor from several lambdas, for std::visit over a cell's value.
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>; // clang before 17 does not deduce it for aggregates

} // namespace orvanel::sheets
