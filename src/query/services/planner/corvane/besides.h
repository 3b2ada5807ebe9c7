// 除了美国还要看日本, 除了销售额还要销量: a 除了 that goes on to what is wanted as well may add
// rather than leave out, so what it opens is no refusal to act on.
#pragma once

#include "extension/py.h"
#include "spans.h"

namespace kelvra::corvane {

// The 除了 words of `text` that a word wanting something as well (还要, 也看, 以及) follows.
planner::Spans besides_words(const py::Str& text);

}  // namespace kelvra::corvane
