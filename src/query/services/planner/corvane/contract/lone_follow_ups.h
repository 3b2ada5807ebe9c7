// A question that reads as the follow-up of one before it (那日本呢, 第二名呢, 换成销量) with no
// question before it: each question is planned on its own, so what it would continue is not there,
// and the ask says so.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The words that lead the question where it is such a follow-up alone (那 of 那可售呢): they
// carry it on from the question before, and name nothing to be read.
planner::Spans lone_follow_up_words(const py::Str& query);

// The chat opener set apart before a question of its own (好吧 of 好吧，上周销量多少), which
// names nothing either.
planner::Spans chat_opener_words(const planner::QuestionText& question);

// Where the asked contract's question is a short follow-up alone, its first ask is led by a note
// that nothing came before it to continue. Where the planned one's carries on from a question
// before, it still plans if it names its figure and its period or rows (上周销量呢), with a
// disclosure that it was read alone; lacking them (在途的呢) it asks, offering what it plans read
// alone. A planned narrowing (只看美国的可售库存) has that disclosure where the planner took its
// period, and a planned widening (再加上在途一起看) asks. The contract as it is otherwise. The ask
// quotes the question as `typed`.
py::Dict tell_lone_follow_up(py::Dict contract, const py::Str& query, const py::Str& typed);

// A row picked from a rank or a list (第二个部门的销售额, 最后那个) in a question that holds no
// rank or list to pick it from: what it picks was asked before, which the planner does not see.
// The ask says so first, in place of an ask that the word was not read, and tells how to write the
// two together.
py::Dict tell_lone_pick(py::Dict contract, const py::Str& query, const py::Str& typed);

}  // namespace kelvra::corvane
