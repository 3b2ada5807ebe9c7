// 够3万, 满100件, 到了5000, and 到3万了吗, 有3万了吗, 上万了没: words of reaching a number, which
// bound the figure from below and hold the number itself. 到, 有 and 上 say so only where the
// question asks whether it is reached (了吗, 没, 吧), or 到 leads to the rows kept (到了1万的国家,
// 到100的ASIN; never 降到100的) or follows the verb of selling (有几个ASIN卖到100), and 上 a
// magnitude in words that does (上万的ASIN), since 到 also closes a range (1号到15号), 有 counts
// (有3个) and 上 opens a period (上3个月). A word asked both ways (到没到3万, 过没过3万, 有没有3万)
// is one bound, asked whether it holds, and never the negated word inside it.
#pragma once

// The number reached, right after the word.
#define REACHED_NUMBER "\\s*+(?:[0-9]|[零〇一二两三四五六七八九十百千万亿])"
// The number reached, with its magnitude and unit: 3万, 100件, 5000块. A count of things (有3个,
// 有5个ASIN) is no figure reached.
#define REACHED_FIGURE                                                                          \
  "\\s*+(?:[0-9]++(?:\\.[0-9]++)?|[零〇一二两三四五六七八九十百千万亿]++)\\s*+[万千百kw]?\\s*+" \
  "(?:件|元|块钱|块|美元|单|笔)?\\s*+"
// The number and what closes the question after it: 3万了吗, 100件没有, 5000吧.
#define REACHED_ASKED REACHED_FIGURE "了?\\s*+(?:吗|么|嘛|没|不|吧|呢|[?？])"
// The number that leads to the rows kept after 到了: 销售额到了1万的国家.
#define REACHED_ROWS REACHED_FIGURE "的"
// The number that ends the clause after 卖到, which sells up to it: 有几个ASIN卖到100.
#define SOLD_TO REACHED_FIGURE "(?:$|[，。,;；!！])"
// A magnitude in words that leads to the rows kept after 上, or ends its clause, or another bound
// joins it: 销量上万的ASIN, 上千件的SKU, 多少个国家销售额上万, 销售额上万且销量过百.
#define MAGNITUDE_ROWS \
  "[十百千万亿]++\\s*+(?:件|元|块钱|块|美元|单|笔)?\\s*+(?:的|$|[，。,;；!！且或但并而])"
// The number that ends the question, or only its particles and marks after it: 有没有3万.
#define REACHED_CLOSED REACHED_FIGURE "(?:[吗呢啊呀?？。!！]|$)"
// What comes before a word that only nears the number, or puts it as little: 能到, 会满 and 能上
// ask what is still to come, which no total so far answers; 快到, 快要满, 马上到 and 差不多到
// ask whether it is near, and 才到, 只到 and 仅有 put it as little.
#define REACHED_NOT_YET "(?<![能会快要将才只仅])(?<!马上)(?<!差不多)"
// The words, as one alternative of the comparison words. 不够, 不满, 没到 and 不到 are read as
// falling short elsewhere; 就有 and 还有 put the number as little too.
#define REACHED_ZH                                                                                                                \
  REACHED_NOT_YET                                                                                                                 \
  "(?<![不足没未])够(?=" REACHED_NUMBER ")|" REACHED_NOT_YET                                                                      \
  "(?<![不没未])满了?(?=" REACHED_NUMBER ")|" REACHED_NOT_YET                                                                     \
  "(?<![不没未达从至降跌掉减落回0-9零〇一二两三四五六七八九十百千万亿kw件个元单笔块钱刀金欧镑币号日月])到(?:了?(?=" REACHED_ASKED \
  ")|了?(?=" REACHED_ROWS ")|(?<=卖到)了?(?=" SOLD_TO "))|" REACHED_NOT_YET                                                       \
  "(?<![没就还])有(?=" REACHED_ASKED ")|" REACHED_NOT_YET                                                                         \
  "(?<![线马早晚往向以])上(?=" REACHED_ASKED "|" MAGNITUDE_ROWS                                                                   \
  ")|"                                                                                                                            \
  "到没到|满没满|过没过|破没破|超没超过?|有没有(?=" REACHED_CLOSED ")"
