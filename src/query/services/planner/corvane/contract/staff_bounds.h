// Bounds in staff's words, read as the number they stand for: 上万 is at least 10000, 过百 more
// than 100, 破十万 more than 100000. 到, 够, 满 or 达到 a number write it, and hold it.
#pragma once

#include <optional>

#include "../text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// 好几万, 好几千件: several of a magnitude, with no number written, which the rows are held to
// from twice the magnitude up. A word of comparison before it (跌破好几万, 最多好几千, 没有好几万)
// or 以下 after it would turn that way, and is no such bound.
inline constexpr py::Regex SEVERAL_RE{
    "(?<![于过破到满上没未不多足够及])(?<!没有)好几[十百千万]++(?:\\s*+(?:件|元|块钱|块|美元|单))?+"
    "(?!\\s*+(?:以下|以内|之内))"};

// How such a bound, as written, is read, to be told after it: “，按不少于10000理解，含该数值本身”;
// none where it is no such bound, or where a word before it turns it (没有过百).
std::optional<py::Str> staff_bound_reading_zh(const py::Str& written);

}  // namespace kelvra::corvane
