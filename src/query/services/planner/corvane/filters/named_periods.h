// A period's words at the start of a value written after its label: 渠道：今日好物-美国 and
// 品牌：本月精选 name a member by its whole name, and the question gives no time of its own; a
// label with a period and a figure alone after it names none.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "extension/py.h"

namespace kelvra::corvane {

// The spans that the time reader took of `query`, as the contract builder leaves them in the
// execution reference for the filter stage, read before that stage takes them away.
py::Object time_spans_of(const py::Dict& contract);

// `query` with each period blanked that starts a labelled value and leaves, after it, no member
// that the filters of `resolved` bound: the text to read the window from once more. None where no
// value starts with a period, or the rest of each is the member that was bound
// (国家：上月美国销量).
std::optional<py::Str> time_without_named_periods(const py::Dict& resolved, const py::Str& query,
                                                  const py::Object& time_spans);

// `query` with the period's words blanked that start a labelled value, where the time reader could
// not read the question whole (品牌：本月精选上周的销售额 holds 本月 and 上周): the text to read
// the window from once more, which stands only where that reading reads it. None elsewhere.
std::optional<py::Str> time_without_leading_period_words(const py::Dict& contract,
                                                         const py::Str& query);

// Whether what stands at `at` of `text`, after a label's copula, is a period and a figure alone,
// or a figure alone: 站点：上周的销售额 names no member, and asks for the field's rows.
bool no_member_after_label(std::u32string_view text, std::size_t at);

// 国家：本月的销量: a label followed by a period and a figure alone, or a figure alone, names no
// member; where the plan gives the field's rows, the answer is told that they are what was asked,
// and where it gives one total, which was meant is asked.
// `dimensions` are the labels of the fields that the account's datasets hold.
void tell_rows_of_bare_labels(const py::Dict& contract, const py::Str& query,
                              const py::Object& time_spans, const std::vector<py::Str>& dimensions);

}  // namespace kelvra::corvane
