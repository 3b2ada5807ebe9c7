// The currencies in which a question wants its monetary figures, in the order it names them.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

std::vector<py::Str> detect_global_currencies(const py::Str& query);
std::optional<py::Str> detect_global_currency(const py::Str& query);

// The currency words that the question contains (「加拿大元」, "usd"), lower-cased.
std::vector<py::Str> currency_keywords_in(const py::Str& query);

// The codes that detection can return, as the module publishes them.
py::List supported_global_currencies();

// Whether a metric of the plan's `execution` is an amount, which a currency is the unit of.
bool prices_an_amount(const py::Dict& execution);

}  // namespace kelvra::corvane
