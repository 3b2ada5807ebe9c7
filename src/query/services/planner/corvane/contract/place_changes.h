// A change of places between two periods (排名变化, 名次变了吗, 掉了几名), which neither period's
// order gives: every row of both periods comes back, and the answer ranks each period itself.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// Where the normalised question asks how the places moved between the periods it compares.
planner::Spans place_change_words(const py::Str& normalized_question);

// What the answer of such rows must say: rank the rows by each period's figure (`figures`, the
// labels of the metrics) and compare each row's two places, from the earlier period to the later
// (`later`: the period compared with comes after the one asked about). `written` are the words as
// the question wrote them, `rank` the rank of that change as written (最大 of 排名变化最大), or
// empty; `limit` the rows asked (前10), or None.
py::Str place_change_zh(const std::vector<py::Str>& written, const std::vector<py::Str>& figures,
                        const py::Dict& scope, bool later, const py::Str& rank,
                        const py::Object& limit);

}  // namespace kelvra::corvane
