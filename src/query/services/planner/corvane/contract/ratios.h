// A figure that the user defines as one named figure over another (均价（销售额/销量）,
// 均价=销售额/ 销量), which no field holds and each row's two figures give.
#pragma once

#include "../../common/figures.h"
#include "../text.h"
#include "ranks.h"

namespace kelvra::corvane {

struct Ratio {
  planner::Spans spans;  // the name and its formula, as read
  py::Str name;          // 均价, as written
  py::Str over;          // the figures as written, 销售额 and 销量
  py::Str under;
  bool implied = false;  // 平均售价 with no formula written: the amount sold over the units sold
};

// Whether the figure word is one for the price a unit sold at (平均售价, 均价).
bool is_price_word(const planner::FigureWord& figure);

// The ratio that the question defines between two of `labels` (the planned metrics' labels), or
// none: the name must be a word for a price or a rate per unit, and the formula follow it. A word
// for the price a unit sold at with no formula (平均售价, 均价) is the amount sold over the units
// sold, where both are planned.
std::optional<Ratio> user_ratio(const py::Str& normalized_question,
                                const std::vector<py::Str>& labels);

// Whether a rank of `ranks` (the rank reader's spans) is the ratio's: written between its name and
// formula (均价最高（…）), right after either (均价（…）最低的), right before the name
// (最高的均价), or around it (哪个ASIN均价（…）最高); or anywhere, where the price a unit sold at
// is the only figure named (各部门单价，哪个最贵), or the figures of the formula are the only ones
// (各渠道均价（销售额/销量），从高到低). 销售额前3的ASIN均价（…） ranks by 销售额, and each of
// those rows has its ratio.
bool ranks_the_ratio(const Ratio& ratio, const planner::Spans& ranks, const py::Str& question);

// The price a unit sold at in one list of figures with a rank right after the list: 单价和销量最高
// opens it, and the rank is taken by the price, as it is by the first figure of any list the
// question names; 销量和单价最高 closes it, beside the rank. The other figures of the list, as
// written, come back with each row.
struct RatioList {
  std::vector<py::Str> others;
  bool opens = false;
};
std::optional<RatioList> ranked_list(const Ratio& ratio, const planner::Spans& ranks,
                                     const py::Str& question);
// What the answer must say of such a list: which figure the rank is taken by.
py::Str ranked_list_zh(const Ratio& ratio, const RatioList& list);

// What the answer must say of a rank on another figure beside the ratio's own (单价最高、销量最高
// 的ASIN): that figure's first row is read off the same rows; none where no such rank stands.
std::optional<py::Str> other_rank_zh(const Ratio& ratio, const planner::Spans& ranks,
                                     const py::Str& question, const std::vector<py::Str>& labels);

// What the note of a ranked ratio says of the template, which neither sorts nor cuts the rows.
inline constexpr std::string_view RATIO_UNSORTED_ZH = "（本次未按任一指标排序或截断行数）";

// Whether the answer ranks the rows by a ratio that no column holds: no order of the template may
// stand for it, nor a limit cut the rows it is taken among.
bool ranks_by_a_ratio(const py::Dict& contract);

// What the answer must say: the rows hold both figures, each row's ratio is theirs, and where the
// ratio is ranked (`ranked`, its direction `ascending`, the rows asked `limit` or None, or the
// places asked `place`), the rows are ranked by it; `first_row` where one end alone is asked
// (单价最高的), which the answer names.
py::Str ratio_disclosure_zh(const Ratio& ratio, bool ranked, bool ascending,
                            const py::Object& limit, bool first_row,
                            const std::optional<Place>& place = std::nullopt);

}  // namespace kelvra::corvane
