// Words that staff type in haste or in chat for a plain word of a question: a character of the
// same sound that the input method offered first (倒数第一事哪个 for 是, 从高到底 for 从高到低,
// 现再 for 现在, 最好地部门 and 不到100得asin for 的, or 的 left as its letters, 不到100de asin),
// and the slang of chat (有木有 and 米有 for 有没有 and 没有, 神马 and 啥子 for 什么). Each is read
// as the plain word, one character for one, only where it stands as that word would: before a
// question word, inside a fixed phrase, or apart from a word of its own (实木, 同事, 月底). The
// answer says how each was read.
#pragma once

#include <vector>

#include "text.h"

namespace kelvra::planner {

// The casual words of a question, left to right, without overlap, their `written` left empty.
// One pass over the question, a bounded look around each point.
std::vector<Typo> casual_words(TextView question);

}  // namespace kelvra::planner
