// Where a bare value after a label ends: at a period that the time reader took, or at a figure's
// name written onto it.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Where the full name of a figure starts inside a bare value, past its first character, or none:
// 国家：美国销量 names 美国. A word that stands for a figure only at the end of a clause (the 销售
// of 销售一部) is none.
std::optional<std::size_t> figure_inside(const py::Str& value);
// Whether a bare value starts with a figure's name, so that no member is written before it:
// 国家：本月的销量 and 渠道：销售额 name no member, while 销售一部 is one.
bool figure_first(const py::Str& value);
// Where a region below the country starts in a country's bare value from `start` to `end`, or
// none: 国家：美国加州 names 美国, and 加州 is a grain that the account keeps no field of.
std::optional<std::size_t> region_inside(const py::Str& text, std::size_t start, std::size_t end);
// `periods` below are the time reader's spans sorted by where they start, as the stage keeps
// them, so that each look costs a search.
// Those spans, from the pairs of offsets that the contract builder leaves, each within `size`.
planner::Spans time_periods(const py::Object& time_spans, std::size_t size);
// The period that starts at `at`, or none.
std::optional<planner::Span> period_at(const planner::Spans& periods, std::size_t at);
// Whether `at` stands inside a period.
bool within_period(const planner::Spans& periods, std::size_t at);
// Where a period of `periods` starts inside the bare value from `start` to `end`, or none: the end
// of a value that the period follows.
std::optional<std::size_t> period_inside(const py::Str& text, std::size_t start, std::size_t end,
                                         const planner::Spans& periods);
// The periods of `periods` that no member of `members` written in `text` runs past: 品牌：本月精选
// names the brand 本月精选 where the account holds it, though 本月 is a period. `text` is the
// question in its normalised component form, where that form keeps the question's places.
planner::Spans periods_beside_members(const py::Str& text, const planner::Spans& periods,
                                      const py::List& members);

}  // namespace kelvra::corvane
