#include "condition.h"

namespace kelvra::corvane {
namespace {

// A number is taken whole (possessive), so that a shorter one cannot slip past what follows it.
// Blanks are taken whole too, where nothing that follows them can match a blank: a long run of
// them is then read once rather than split every way.
// A Chinese one counts only before a unit or where its phrase ends: 一般 and 一部分 hold none.
#define UNIT \
  "个月|个|件|元|块|美元|美金|单|笔|次|天|日|周|星期|季度|年|小时|%|台|套|箱|人|位|名|条|款|种|项|行"
#define CHINESE_NUMERAL "[零〇一二两三四五六七八九十百千万亿]"
#define NUMBER                                 \
  "(?:[0-9]++(?:\\.[0-9]++)?|" CHINESE_NUMERAL \
  "++"                                         \
  "(?=\\s*+(?:" UNIT "|的|以上|以下|[,.;:!?，。；：！？、)）]|$)))"
// A number that opens a date (2024-01-01, 2024年1月) or names a month is part of a time window.
#define NOT_A_DATE "(?!\\s*+(?:[-/.年]\\s*+[0-9]|月))"
// 超过30天前 is a point in time.
#define NOT_A_TIME_POINT \
  "(?!\\s*+个?(?:天|日|周|星期|月|季度|年|小时|分钟)\\s*+(?:以|之)?(?:前|后))"

// 大于1000, 不少于10, ≥1000, 大于等于1000. A number that runs on into a word is a value
// (部门等于9部), not a quantity; one that a blank parts from the word (等于9 部) compares. So the
// blanks before that test may give way: it then holds at the first blank, and costs no more.
constexpr py::Regex BEFORE_NUMBER_RE{
    "(?:不少于|不低于|不高于|不超过|不多于|不大于|不小于|不足|不到|不满|大于|小于|高于|低于|多于|"
    "少于|超过|超出|至少|等于|>|<|≥|≤|≠|!=)\\s*+(?:或?等于|=)?\\s*+" NUMBER
        NOT_A_DATE NOT_A_TIME_POINT "\\s*[万千百亿kw]?\\s*(?:" UNIT
    ")?(?!(?![的且和或并及以之时])[\u4e00-\u9fff])"};
// 1000以上, 10件以下, 1万及以上. The number of a rank, a recent window or a code stands after
// 前, 头, 近, 过去 or a letter: 前10名以上 and 近7天以下 compare nothing.
constexpr py::Regex AFTER_NUMBER_RE{"(?<![a-z0-9_.\\-前头近去])(?<!" CHINESE_NUMERAL
                                    ")" NUMBER NOT_A_DATE "\\s*+(?:[万千百亿kw])?\\s*+(?:" UNIT
                                    ")?\\s*+[及或]?(?:以上|以下)"};

#undef NOT_A_TIME_POINT
#undef NOT_A_DATE
#undef NUMBER
#undef CHINESE_NUMERAL
#undef UNIT

}  // namespace

bool compares_a_number(const py::Str& normalized_query) {
  return BEFORE_NUMBER_RE.search(normalized_query).has_value() ||
         AFTER_NUMBER_RE.search(normalized_query).has_value();
}

}  // namespace kelvra::corvane
