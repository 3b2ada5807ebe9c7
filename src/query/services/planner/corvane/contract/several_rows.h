// One end of the order asked of several rows, with no count written (哪几个站卖得最好, 哪些ASIN
// 销量最高, 销量最高的是哪几款, 最高的几天): the leading rows, however many the answer finds to
// lead, never the first row alone.
#pragma once

#include <optional>

#include "extension/py.h"

namespace kelvra::corvane {

// What the answer must be told where the normalised question asks the end `extreme` (最好) of
// several rows, which come `sorted` (按“销量”降序); none where it asks of one row, or of no rows
// at all. `few` is the passage the ranks read as several rows of that end (最高的几天), "" when
// they read none.
std::optional<py::Str> several_rows_zh(const py::Str& normalized_question, const py::Str& extreme,
                                       const py::Str& few, const py::Str& sorted);

// What the answer must be told where the question asks of several rows and, beside them, of the
// one row first among them, written `first` (哪些ASIN卖得好，最好的是哪个): the leading rows and
// which of them leads; none where it does not ask of both.
std::optional<py::Str> several_and_first_zh(const py::Str& normalized_question,
                                            const py::Str& first, const py::Str& sorted);

// What the answer of rows by day must be told where several periods of one end are asked with no
// count (哪几周销量最高, 哪几个周末最好), each `period` (周, 时段) a total of its days, `few` and
// the end `extreme` as the ranks read them: the leading periods by their totals, never the first
// alone.
py::Str several_periods_zh(const char* period, const py::Str& few, const py::Str& extreme);

}  // namespace kelvra::corvane
