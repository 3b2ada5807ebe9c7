// Two members set against each other yes or no (九部销售额不如二部吗, 美国卖得没日本好吗, 日本比
// 加拿大高吗): the answer is told which way the yes goes, as the word sets the first side.
#pragma once

#include "../text.h"

namespace kelvra::corvane {

// What the answer is told of the yes or no, on the figure labelled `figure`; none where the
// question sets no two sides against each other yes or no, or already says so in `notes`.
std::optional<py::Str> whether_sides_zh(const py::Str& normalized_question, const py::Str& figure,
                                        const std::vector<py::Str>& notes);

}  // namespace kelvra::corvane
