// A share whose whole is a period other than the rows' (九部各SKU上月销量占全年销量的比例, 本月各
// 国家销量占上半年的几成): one query returns the rows of one window, and the other period's total
// is not among them, so the rows alone would divide by the wrong whole.
#pragma once

#include <optional>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The ask where the share `word` (占全年的比例) names past 占 a period that is not the window of
// `scope`, nor one that `before` (the question up to the share) or the time reader's
// `time_spans` of the question read the window from; none where it names no time.
std::optional<py::Str> other_period_whole_zh(const py::Str& word, const py::Str& before,
                                             const std::optional<py::Dict>& scope,
                                             const py::Object& time_spans);

// Where the period that the time reader read right after the 占 of the share `word`, at `start`
// of the question, stands in the question (its `time_spans`): 今年 of 占今年的几成, 前年3月 of
// 占前年3月的比例, 11月 of 占整个11月; none where no time read stands there.
std::optional<planner::Span> period_after_share_verb(const py::Str& word, std::size_t start,
                                                     const py::Object& time_spans);

// Whether the words of a share's whole right after its period, at `period` of the question, name
// every member as well (占今年全公司的比例, 占本月全部, 占今年所有渠道的几成, 占今年总销量).
bool every_member_past(const py::Str& question, const planner::Span& period);

// Whether the share `word`, at `start` of the question, names past 占 a period that the time
// reader read, its `time_spans` (占前年的几成, read as the period compared with).
bool whole_is_period_read(const py::Str& word, std::size_t start, const py::Object& time_spans);

// Whether the share `word`, at `start` of the question, names past 占 a period that the time
// reader read beside another, its `time_spans` (九部上个月销量占今年的几成): the member's rows by
// day hold both, where the plan tells the periods apart.
bool whole_is_period_beside(const py::Str& word, std::size_t start, const py::Object& time_spans);

// Whether the planned `contract` returns the days of several periods, each told apart.
bool periods_told_apart(const py::Dict& contract);

// Whether each of the `shares` (spans of the normalised question) names past 占 a period that the
// time reader of `scope` read beside another and told apart (上月销量占今年的比例): the days of
// both periods give the part and the whole, with no rows broken down.
bool shares_of_period_beside(const py::Str& question, const planner::Spans& shares,
                             const std::optional<py::Dict>& scope);

// The same for the first of the `shares` (spans of the normalised question) names past 占 a period
// that is not the window of `scope`, naming both; none where every whole is the window or names no
// time.
std::optional<py::Str> share_of_another_period_zh(const py::Str& question,
                                                  const planner::Spans& shares,
                                                  const std::optional<py::Dict>& scope);

// Where a planned contract returns the days of several periods asked apart (上个月各渠道销量占本季
// 度的几成) and its share names one of them past 占, tells the answer that this period's total of
// every row is the whole, and the other period's rows the parts. The whole is named as the
// question writes the time that the reader read past 占, its `time_spans`.
py::Dict tell_period_share_whole(py::Dict contract, const py::Str& question,
                                 const py::Object& time_spans);

}  // namespace kelvra::corvane
