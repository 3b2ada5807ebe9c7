// The words that may compare things in a planned question (对比, 相比, 比), and whether each of
// them compares the members given rows or the currencies named, and not a period as well
// (九部和销售一部 的销售额和前月对比).
#pragma once

#include <optional>

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// Whether the planned contract gives each of two or more members a row, and every comparison word
// of the question compares them: between them, or after them with no other term joined to them.
bool compares_members(const py::Dict& contract, const py::Str& query);

// Where the comparison words of the planned question stand, when it names two or more currencies
// and every such word compares them: 日本上月销售额，欧元和美元对比 gives one result in each
// currency. None otherwise.
planner::Spans currency_comparison_words(const py::Dict& contract, const py::Str& query);

// The question with the words that may compare members (对比, 相比, 比) blanked, offsets kept, when
// the plan asks and the time parser left its time unread: 美国和加拿大上月销售额对比 compares
// the countries, and the time parser took it for 上月 compared with a period it could not read.
// None otherwise.
std::optional<py::Str> time_read_without_comparison(const py::Dict& contract, const py::Str& query);

// Whether a 比 that such blanking takes ends a word of what sold (卖得比日本多多少, 卖的对比下):
// blanked, the word would be left unread and its figure lost, so only the time may be read without
// it.
bool blanks_a_sold_word(const py::Str& query);

// Where 卖得比 or 卖的比 stands: what sold, set against what follows (not 卖得比较好); or 卖的对比,
// 卖得相比: what sold, side by side.
planner::Spans sold_than_words(const py::Str& query);

}  // namespace kelvra::corvane
