// What stands right before a place in a question, which a casual word there depends on: a bound
// on a number (不到100, 超过20件, 100以上), a figure of what was sold, or the word of a field that
// the rows are split by (按国家分类).
#pragma once

#include <cstddef>

#include "text.h"

namespace kelvra::planner {

enum class CasualBound : unsigned char {
  none,
  counted,  // its number has a unit or a closing word: 超过20件, 100以上
  bare,     // its number stands alone: 不到100
};

// Which bound on a number ends right before `end`: 不到100, 超过20件, 100以上, and never the
// digits of a code (B0C1234567) or a number no bound opens (近30). `opens` is where the word
// that opens it starts.
CasualBound bound_ends_at(TextView question, std::size_t end, std::size_t& opens);

// Whether a figure of what was sold ends right before `at`, blanks aside: 销量不到5.
bool after_sold_figure(TextView question, std::size_t at);

// Whether a field's word that the rows are split by ends right before `at`: 按国家分类, ASIN分类,
// 按店铺归类, but not 全站分类, 店铺分类 or 热门分类.
bool after_split_field(TextView question, std::size_t at);

}  // namespace kelvra::planner
