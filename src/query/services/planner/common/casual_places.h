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

// Whether a 比 that sets one thing against another stands at `at` (比二部): not the 比 of 占比,
// 环比, 同比, 比例, 比率 or 比重.
bool sets_against(TextView question, std::size_t at);

// Where the first word that sets one thing against another stands (比 of 比二部, 还是), or the
// question's end.
std::size_t first_comparison(TextView question);

// Whether 哪, 谁 or the 还是 between two members stands shortly before `at` in its clause, with no
// 比 after it (哪个渠道上个月更强, 九部还是二部更强, but not 哪个部门比九部更强).
bool asks_which_before(TextView question, std::size_t at);

// Whether a field word that rows are split by opens the text, its letters in either case (SKU,
// Asin).
bool starts_with_field(TextView text);

// Where the last field word starts, or the question's end.
std::size_t last_field(TextView question);

// Whether the word at [at, end) runs into a name written as staff name members: a department
// (米有部), a shop's channel (木有-美国) or a shop (神马店).
bool in_a_name(TextView question, std::size_t at, std::size_t end);

// Whether nothing but a particle or a mark closes the question: 呢, 啊, ？.
bool ends_the_question(TextView rest);

}  // namespace kelvra::planner
