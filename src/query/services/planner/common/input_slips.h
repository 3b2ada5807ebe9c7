// Time words and words of rank typed with a character of the same sound, the one that the input
// method offered first: 上个越 and 8越 for 上个月 and 8月, 上粥 for 上周, 昨填 and 7填 for 昨天 and
// 7天, 最搞 for 最高, 第以 for 第一, 前三明 for 前三名, 排明 and 拍名 for 排名, 排个明 and 拍个名
// for 排个名, 拍个序 for 排个序, 销量排名字 for 排名次, and the 个 of 上个月 typed as 各, 格 or 哥
// (上各月, 这格礼拜, 本哥月). Each is read as the plain word, one
// character for one, only where it stands as that word would: after the word or the number that
// opens it, and never before a character that makes a word of its own with it (越来越, 越南,
// 最搞笑, 三明治), nor inside a member's name (上粥店, 上粥-美国). The answer says how each was
// read, quoting the word with the number or the word that opens it. So is a department named by
// its number with 部 typed as 布 (9布, 九布), before no word that 布 makes (布料, 布局).
#pragma once

#include <vector>

#include "text.h"

namespace kelvra::planner {

// The slips of a question, left to right, without overlap, their `written` left empty. One pass
// over the question, a bounded look around each point.
std::vector<Typo> input_slips(TextView question);

}  // namespace kelvra::planner
