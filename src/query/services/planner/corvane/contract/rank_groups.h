// Ranks over rows of several fields: the groups within which a question ranks them (每个国家销量
// 最高的ASIN), groups ranked first and rows within each after (前2的部门 各自卖最好的asin), and the
// member of another field asked of each ranked row (前3的ASIN分别是哪个国家的).
#pragma once

#include <optional>
#include <vector>

#include "extension/py.h"
#include "field_steps.h"
#include "order.h"
#include "ranks.h"

namespace kelvra::corvane {

// The group within which the ranks run (每个国家, 每天), or none when they run over all rows;
// `members_apart` where each member of the last dimension is asked on its own.
std::optional<py::Str> ranked_within(const py::Str& text, const AskedRanks& ranks,
                                     const std::vector<py::Dict>& dimensions, DayRows days,
                                     bool members_apart = false);
// What the answer of groups ranked first, then rows within each, must do; none for other ranks.
// `metrics` are the figures queried, and `sorted` how the rows come ordered ("" unsorted).
std::optional<FieldSteps> ranked_groups_zh(const py::Str& text, const AskedRanks& ranks,
                                           const std::vector<py::Dict>& dimensions,
                                           const std::vector<py::Dict>& metrics,
                                           const py::Str& sorted);
// The field whose member is asked of each ranked row, where one is.
std::optional<py::Dict> asked_of_each_row(const py::Str& text,
                                          const std::vector<py::Dict>& dimensions);
// What the answer of ranked rows beside the member `asked` of each must do.
py::Str ranked_with_their_members_zh(const py::Dict& asked, const std::vector<py::Dict>& dimensions,
                                     const py::Str& written, const py::Str& sorted);
// A field's label as the question may write it: 公司SKU as SKU too, 国家 as 站点, 渠道 as 店铺.
std::vector<py::Str> labels_written(const py::Dict& dimension);
// What the answer of a rank within each group must do; `first_only` is the word as written where
// one row of each is asked (最高 of 每个国家销量最高的ASIN), and empty otherwise.
py::Str group_reason(const py::Str& each, const py::Str& written, const py::Str& sorted,
                     const py::Str& first_only);

}  // namespace kelvra::corvane
