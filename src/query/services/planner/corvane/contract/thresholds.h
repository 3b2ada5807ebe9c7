// Conditions on a figure (销售额超过2万, 可售库存为0) that the rows of a breakdown answer, and what
// the answer is told of the rows that meet them.
#pragma once

#include <vector>

#include "../text.h"
#include "labels.h"

namespace kelvra::corvane {

// A condition on a figure (销售额超过2万) that no template holds and the rows answer: where it
// stands, the metric it bounds and where that is named, and which end of that metric's order the
// rows that meet it lead.
struct Threshold {
  Span span;
  py::Str written;
  py::Dict metric;
  Span name;
  bool ascending;
  Spans yes_or_no;  // 吗, 有没有: whether the one total meets it
  py::Str summed;   // the figures whose sum it bounds (可售+在途不到300), as told; empty for one
  bool either = false;   // joined to the bound before by 或: a row meets one of them or both
  bool on_mean = false;  // on the row's mean (日均销量超过20), beside one on its total or level
  // Asked of each row, yes or no (各SKU还有货吗): every row is answered, those that fail it too.
  bool each_whether = false;
  py::Str shown;  // `written` as the user typed it (不少于５００), where told; empty for `written`
  // The count of every row asked in a clause of its own before the bound (有几个SKU of 有几个SKU，
  // 销量超过80的是哪些), as written; empty where no such count is asked.
  py::Str counted_apart;
};

// What the ask says of a condition on a figure that no reader took.
inline constexpr const char* CONDITION_UNREAD_ZH =
    "无法按指标数值条件筛选：确认去掉该条件后查询，或换一种说法重新提问";

// Whether some of the bounds are held together and or-ed with another (大于100小于200或者大于500).
bool grouped(const std::vector<Threshold>& thresholds);
// The conditions as the user wrote them, each after its figure: “可售库存”超过500，且“在途库存”是0.
py::Str conditions_zh(const std::vector<Threshold>& thresholds);
// What the answer is told of every day asked to have sold (每天都有出单) beside a bound with days
// of its own: each day's `metric` above nothing, as `written`.
py::Str every_day_sold_zh(const py::Dict& metric, const py::Str& written);
// What the answer of rows over two periods must do where a condition bounds the change between
// them (涨超20%) and not, or not only, the period's own figure; `later` as for the change.
// How a question whether rows by day meet the bounds reads: of one day at least (有超过50的吗),
// of every day (日销量都超过30吗), or neither said (日销量超过50吗).
enum class DaysAsked { unsaid, one, every };
// What those rows are told: whether one day does, whether every day does, or both and how many.
py::Str days_whether_zh(const std::vector<Threshold>& thresholds, DaysAsked asked);
// What rows by day are told where the bounds are asked of every day of a kind (周末可售库存都
// 低于300吗), whose days the breakdown note lists: yes or no, day by day among those alone.
py::Str kind_days_whether_zh(const std::vector<Threshold>& thresholds, const py::Str& sorted);
// The same where it is asked of one of those days or of every one, unsaid: both answers.
py::Str kind_days_either_zh(const std::vector<Threshold>& thresholds, const py::Str& sorted);
py::Str change_bounds_zh(const std::vector<Threshold>& thresholds, bool later);

// What the rows of thresholds are told: which of them meet every condition, sorted as `sorted`
// says (按“销售额”降序) or not at all (""); of those, the answer takes `taken` (前 3 行, 第 2 行)
// where a limit `limited` was asked. The metrics are labelled as the user reads them.
py::Str threshold_disclosure_zh(const std::vector<Threshold>& thresholds,
                                const std::vector<py::Dict>& dimensions, const py::Str& sorted,
                                const py::Object& limited, const py::Str& taken);

// What the one total row is told: whether it meets every condition, in each of the two periods
// where `compared`.
py::Str total_threshold_disclosure_zh(const std::vector<Threshold>& thresholds, bool compared);

}  // namespace kelvra::corvane
