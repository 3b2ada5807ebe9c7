// 最多100件, 最低50, 至多100: a superlative right before a number bounds the figure (at most, at
// least) where it would otherwise rank. Before a count of rows, a period or a share (最高10个,
// 最多的3个, 最高一天, 最低10%) it still ranks. The rank words and the conditions both read this.
#pragma once

// The number that a superlative bounds: no count of rows, period or share follows it.
#define BOUNDED_NUMBER                                                                         \
  "\\s*+(?:[0-9０-９.]++|[零〇一两二三四五六七八九十百千万亿]++)(?!\\s*+(?:个|名|位|款|条|行|" \
  "项|种|只|家|支|天|日|号|周|星期|礼拜|月|季|年|小时|%|％|成|分之|/))"
// What may stand between the superlative and its number: the verb of selling (最少卖了5件), and
// 要 or 有 before it (最少要20件, 最多有3件).
#define SOLD_BEFORE_BOUND "(?:[要有]\\s*+)?(?:卖(?:出去|出|掉)?\\s*+了?)?"
// At most and at least, as the bound's side.
#define AT_MOST_ZH "(?:(?:最多|最高|最大)(?=" SOLD_BEFORE_BOUND BOUNDED_NUMBER ")|至多|顶多)"
#define AT_LEAST_ZH "(?:最少|最低|最小)(?=" SOLD_BEFORE_BOUND BOUNDED_NUMBER ")"
