// A figure's name, or a field's, typed with one character wrong: a character of the same sound,
// as an input method offers it (消售额 and 销售鹅 for 销售额, 在图库存 for 在途库存, 渠到 for
// 渠道; 库纯 for 库存, whose initials differ only as a flat and a curled one do), or one of a
// like shape (贷 for 货). Such a word is read as the name it stands for, one
// character for one, and the answer says how it was read. A word that reads as the names of two
// figures is read as neither, and asked about.
#pragma once

#include <vector>

#include "text.h"

namespace kelvra::planner {

// The typos of a question, left to right, without overlap, their `written` left empty; none has its
// wrong character inside a name that is written right (销量 of 销量排行). One pass over the
// question for each name.
std::vector<Typo> figure_typos(TextView question);

// Whether `written` may stand for `meant` in a name: the same syllable, tone aside, or one whose
// initial differs only as z, c, s from zh, ch, sh, or a like shape.
bool typed_for(char32_t written, char32_t meant);

}  // namespace kelvra::planner
