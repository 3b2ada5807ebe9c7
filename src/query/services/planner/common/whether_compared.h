// A yes-or-no comparison that names no figure (九部比二部高吗, 九部不如二部吗, 美国没日本好吗,
// 这个月没上个月好吗, 美国最高吗): read as one of the amount sold, as a bare 比 between two
// periods is, the way taken from the word.
#pragma once

#include <optional>
#include <vector>

#include "figures.h"

namespace kelvra::planner {

// The comparison asked yes or no, as a hit that only implies the amount sold: none where the
// question asks no yes or no of two sides or of a place, or where more or fewer may count the
// rows it names (九部的SKU比二部多吗).
std::optional<FigureHit> whether_compared(TextView question);

// Two sides set against each other yes or no, whatever figure is named (九部销售额不如二部吗,
// 美国卖得没日本好吗): the words written, and whether the yes is the first side above.
struct WhetherSides {
  Span written;
  bool above;
  bool or_equal;  // 有没有二部高 asks whether the first comes up to the second
};
std::optional<WhetherSides> whether_sides(TextView question);

// Whether the sides of 有没有 written from `start` to `end` are sums of members (九部和一部加起来
// 有没有二部高, 美国有没有日本和加拿大加起来多), which no reading of one row against another
// answers.
bool summed_beside_whether(TextView question, std::size_t start, std::size_t end);

// The hits, with a bare 强吗 or 弱吗 after 没 (美国没有日本强吗) taken as the 没 that sets the
// first side below: the word alone does not say which way the yes goes.
std::vector<FigureHit> whether_not_as_good(std::vector<FigureHit> hits, TextView question);

}  // namespace kelvra::planner
