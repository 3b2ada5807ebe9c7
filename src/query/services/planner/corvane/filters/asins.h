// Amazon product identifiers, which a question names by their form alone.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

// The start of the filter line of ASINs taken as the question writes them.
inline constexpr const char* ASIN_LITERAL_ZH = "商品 ID 按原文字面锁定为 ";

bool is_asin_like(const py::Str& token);
// The ASIN-like tokens of the question, upper-cased, in order, each once.
std::vector<py::Str> extract_asin_values(const py::Str& query);
// The tokens written like an ASIN with a character too many or too few (B0C123456, B0C12345678),
// upper-cased, in order, each once. No enumeration lists ASINs: such a token is no ASIN at all.
std::vector<py::Str> misshapen_asins(const py::Str& query);
// The ask for them: an ASIN is ten letters and digits.
py::Str misshapen_asins_zh(const std::vector<py::Str>& tokens);
// The strict Amazon form: B and nine digits or capitals, with at least one digit.
bool is_strict_asin(const py::Str& value);

}  // namespace kelvra::corvane
