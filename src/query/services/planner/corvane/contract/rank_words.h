// The words that ranks are written in, as pieces of the rank patterns: the units that count rows,
// numerals, the words for either end, and what may stand around a place. Each file that builds
// a pattern from them undefines them once it is built.
#pragma once

#include "bounding_superlatives.h"

// Units that count rows. 个 counts rows only when no period word follows: 「前3个月」 is a window.
// Blanks are taken whole, so that a long run of them is read once rather than split every way.
#define ROW_UNIT "名|行|条|位|项|个(?!月|季度|星期|工作日|小时)|款|种|款式"
#define NUMERAL "[0-9０-９]+|[零〇一两二三四五六七八九十百千万亿]+"
// A count before a period word is a window (前3天, 前两周, 前3个月), and one before a share is no
// row count (前10%, 前百分之十, 前三分之一, 前1/3, 前一半).
#define NO_PERIOD                                                                              \
  "(?![0-9０-９零〇一两二三四五六七八九十百千万亿]|\\s*+(?:个\\s*+)?(?:天|日|号|周|星期|礼拜|" \
  "月|季|年|小时|钟|工作日|%|％|成(?!交)|分之|/|／|半))"
#define SHARE "(?:%|％|成(?!交)|分之|/|／)"
// A bottom count without a unit ends where a word or the question does (后3, 后三的, 后3和前3):
// before another counter it counts no rows (最后一次, 最后一笔, 售后5单).
#define NO_COUNTER_AHEAD "(?![\u4e00-\u9fff](?<![的和与及或也、]))"
// 俩 and 仨 are a count and its unit at once: 最高的俩渠道.
#define PAIR "俩|仨"
#define COUNTED "(?:(?<=俩|仨)|\\s*+(?:" ROW_UNIT "))"
#define DIGIT_AHEAD "(?![0-9０-９零〇一两二三四五六七八九十百千万亿])"
// 排第二 ranks, 安排第二批 does not.
#define RANKED "(?<![安编彩并])排(?:名|行)?"
// 之后, 然后, 今后, 周末, 月末 and 期末 rank nothing, nor does the 后 of 小数点后两位 or 3点后.
#define NO_TIME_BEFORE "(?<![之以然此其随今往午稍过落背日周月季年期点])"
// at least 10 and at most 5 are bounds, not ranks. top sku and bottom asin name the one row, as
// best sku does; top 3 is a count, and top skus the first rows, which only sorts.
#define ONE_END_EN \
  "(?![a-z])(?!\\s*+(?:[0-9０-９零〇一两二三四五六七八九十百千万亿]|[a-z]*s(?![a-z])))"
#define HIGHEST_EN                                                                                               \
  "(?<![a-z])(?<!at )(?:(?:highest|most|best|largest|biggest|busiest|hottest|strongest)(?![a-z])|top" ONE_END_EN \
  ")"
#define LOWEST_EN                                                                                   \
  "(?<![a-z])(?<!at )(?:(?:lowest|least|worst|smallest|weakest|slowest)(?![a-z])|bottom" ONE_END_EN \
  ")"
// Staff's words for the best and the worst: 最猛, 爆款 and 卖爆 lead, as 最久 right after a state
// out of stock does (断货最久, the most days out); 最拉胯, 最烂 and 拖后腿
// trail (拖后腿的两个SKU are the last two, as 最差的两个 are).
#define HIGHEST_ZH                                         \
  "(?:最高|最多|最大)(?!" SOLD_BEFORE_BOUND BOUNDED_NUMBER \
  ")|最好|最贵|(?<=[A-Za-z0-9个款家品])贵(?![州司方宾族重人阳姓干])|最畅销|最能卖|最火|最猛|最凶|最欢|最牛|最强|最旺|最爆|爆款|卖爆|最快|(?<=断货|缺货)(?:最久|时间最长)"
#define LOWEST_ZH                                          \
  "(?:最低|最少|最小)(?!" SOLD_BEFORE_BOUND BOUNDED_NUMBER \
  ")|最差|最便宜|(?<=[A-Za-z0-9个款家品])便宜|最难卖|最不好卖|最烂|最拉胯|拉胯|最惨|最菜|最弱|最慢|[拖扯拉]后腿"
#define HIGHEST HIGHEST_ZH "|" HIGHEST_EN
#define LOWEST LOWEST_ZH "|" LOWEST_EN
// What the one row is called: 最高的那个, 最低的是哪款, 哪家店铺…最多.
#define ONE_ROW "个|款|家|位|种|条|只|项|支"
#define ONE_DAY "天|日"
#define THE_ONE "\\s*+的?\\s*+(?:是\\s*+)?(?:那|哪)\\s*+一?\\s*+"
// 最高的ASIN是哪个, 最少的渠道是哪一个
#define NAMED_ONE "\\s*+的[^，。,;；!?！？\\n]{1,12}?是\\s*+(?:那|哪)\\s*+一?\\s*+"
// What stands between it and its word ends before the next one asked (第一 哪个最后).
#define WHICH_ONE                                                          \
  "(?:哪\\s*+一?\\s*+(?:" ONE_ROW                                          \
  ")|谁|(?<![a-z])(?:which|who)(?![a-z]))(?:(?!哪\\s*+一?\\s*+(?:" ONE_ROW \
  ")|谁)[^，。,;；!?！？\\n]){"                                            \
  "0,24}?"
#define WHICH_DAY "哪\\s*+一?\\s*+(?:" ONE_DAY ")[^，。,;；!?！？\\n]{0,24}?"
// The period asked of rows by time: 哪天, 哪周, 哪个星期, 哪半个月, 哪段时间 (never 哪个周末 or
// 哪周一, a day).
#define WHICH_PERIOD                                               \
  "哪\\s*+一?\\s*+(?:个\\s*+)?(?:" ONE_DAY                         \
  "|周|星期|礼拜|季度|年|半\\s*+个?\\s*+月|段\\s*+(?:时间|日子)?)" \
  "(?![末一二三四五六日天几])[^，。,;；!?！？\\n]{0,24}?"
// The day of the first or last row asked by its date or weekday: 最低的那天是几号, 最高的是哪号,
// 最多的一天是星期几; 几号…最高 asks the same, while 星期几…最多 may ask for a weekday over many
// weeks and is not read so.
#define DATE_WORD "几\\s*+号|几\\s*+月\\s*+几\\s*+[号日]|哪\\s*+号|哪个日期"
#define WEEKDAY_WORD "星期几|礼拜几|周几"
#define THE_DATE \
  "\\s*+的?\\s*+(?:(?:那|哪)?\\s*+一\\s*+[天日]\\s*+|那\\s*+[天日]\\s*+)?(?:是\\s*+)?"
// 最高的一天是星期几: the count of one day, asked by its date.
// 最少的两天是哪两天: the days asked again after them.
#define THE_DAYS_DATE                                                           \
  "(?:\\s*+的?\\s*+是\\s*+(?:" DATE_WORD "|" WEEKDAY_WORD "|哪\\s*+(?:" NUMERAL \
  "|几|些)\\s*+[天日]))?"
#define WHICH_DATE "(?:" DATE_WORD ")[^，。,;；!?！？\\n]{0,24}?"
// A range of places (前3到5, 第3到第5名, 排在第3至第5, 排名4-6, 排在3-5名): 排名 or 排在 opens
// one right before a number.
#define PLACE_RANGE                                         \
  "(?:前|第|排\\s*+在\\s*+第|" RANKED                       \
  "(?:\\s*+在)?(?=\\s*+[0-9０-９一二三四五六七八九]))\\s*+" \
  "(?P<range_from>" NUMERAL ")\\s*+(?:" ROW_UNIT            \
  ")?\\s*+[到至~～－—-]\\s*+(?:第\\s*+)?"                   \
  "(?P<range_to>" NUMERAL ")(?:\\s*+(?:" ROW_UNIT ")|" PLACE_END ")"
// A range of places from the bottom (倒数第2到第3名, 倒数第二至倒数第四): the places count from the
// lowest row.
#define BOTTOM_RANGE                                            \
  "倒数\\s*+第\\s*+(?P<back_from>" NUMERAL ")\\s*+(?:" ROW_UNIT \
  ")?\\s*+[到至~～－—-]\\s*+"                                   \
  "(?:倒数\\s*+)?(?:第\\s*+)?(?P<back_to>" NUMERAL ")(?:\\s*+(?:" ROW_UNIT ")|" PLACE_END ")"
// 排名第3 that opens a range (排名第3到第5) is read as the range.
#define NO_RANGE_AHEAD "(?!\\s*+(?:" ROW_UNIT ")?\\s*+[到至~～－—-])"
// Where a place or the end of a range of places stands without a unit: 第3的, 第3到第5的, 第一吗,
// and before the next clause or rank (第一 哪个垫底, 第一哪个最后, 第一和最后), though not before a
// period (第三 季度, 第一和第二季度, 第一和最后一天).
#define PERIOD_WORD "(?:个\\s*+)?(?:天|日|号|周|星期|礼拜|月|季|年|小时|次|批|期)"
#define PLACE_END                                                                                              \
  "(?=\\s*+(?:的|是|$|[，。,.;；!?！？]|哪|谁|吗|么|嘛)|\\s*+(?:和|与|跟|及|、)(?!\\s*+(?:第?\\s*+(?:" NUMERAL \
  ")|(?:最后|最末)\\s*+(?:" NUMERAL "|几)?)\\s*+" PERIOD_WORD ")|\\s++(?!" PERIOD_WORD "|名|位))"
// What is dropped outside the first rows keeps them: 去掉前两名以外的 is the first two.
// A word of more or less softened by a negation before it (不太高, 不算高, 不是很畅销, 不怎么好卖,
// 没那么卖得好) names neither end: it is no order of its own.
#define NOT_SOFTENED                                                                                   \
  "(?<!不)(?<!不太)(?<!不大)(?<!不很)(?<!不是很)(?<!不怎么)(?<!不是太)(?<!不算)(?<!不算太)(?<!不算很)" \
  "(?<!没那么)(?<!没有那么)(?<!不那么)"
#define NOT_DROPPED "(?<!去掉|去除|刨去|刨除|排除|删掉|删除|不算|不要)"
