// 将近1万, 接近1000, 近万, 近两万, 小一千, 快到1000, 差不多到5万, 快上万, as one alternative of the
// comparison words, with the bar that closes it: words of a figure near a number, which ask how
// near it is (near_bounds.h) and are read as a bound so that the number is not left unread.
// 将近30天 and 接近一个月 are windows, 最小十个 a rank. A share near a number (占比接近30%) is left
// unread, to be asked about: the note of a share held to a bound would judge it yes or no.
#pragma once

#define NEAR_OR                                                                            \
  "(?<!占比|比例|份额)(?:将近|接近|(?<![最临就])近(?=[一两二三四五六七八九]?十?[百千万])|" \
  "(?<![大最较更])小(?=[一两二三四五六七八九]?[十百千万])|"                                \
  "(?<![最很])快(?=[一两二三四五六七八九]?[十百千万])|"                                    \
  "(?:快要?|就快|差不多|马上就?要?|眼看就?要?)\\s*+(?:到|上(?=[十百千万亿])))"             \
  "(?=\\s*+[0-9零〇一二两三四五六七八九十百千万])"                                         \
  "(?!\\s*+[0-9零〇一二两三四五六七八九十百千万]++\\s*+个?(?:天|日|周|星期|月|季度|年|小时))|"
