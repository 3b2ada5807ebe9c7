#include "condition.h"

#include "../claim_tags.h"
#include "bounding_superlatives.h"
#include "leading_ranges.h"
#include "middle_bounds.h"
#include "near_words.h"
#include "reached_bounds.h"

#include <algorithm>

namespace kelvra::corvane {
namespace {

// The particles that end a sentence (超过1000了吗, 是不是0啊, 有没有大于100的呀).
#define PARTICLES "吗呢吧啊呀嘛哈哦咯捏啦呐哇嘞咩"
// A number is taken whole (possessive), so that a shorter one cannot slip past what follows it.
// Blanks are taken whole too, where nothing that follows them can match a blank: a long run of
// them is then read once rather than split every way.
// A Chinese one counts only before a unit, where its phrase ends or where another bound joins it
// (一万且, 上万或): 一般 and 一部分 hold none.
#define UNIT                                                                                                                 \
  "个月|个|件|元|块钱|块|美元|美金|美刀|刀|欧元|欧|日元|加元|英镑|人民币|单|笔|次|天|日|周|星期|季度|年|小时|%|台|套|箱|人|" \
  "位|名|条|款|种|项|行"
#define CHINESE_NUMERAL "[零〇一二两三四五六七八九十百千万亿]"
#define NUMBER                                 \
  "(?:[0-9]++(?:\\.[0-9]++)?|" CHINESE_NUMERAL \
  "++"                                         \
  "(?=\\s*+(?:" UNIT "|的|以上|以下|[了" PARTICLES ",.;:!?，。；：！？、)）且或但并而]|$)))"
#define MAGNITUDE "[万千百亿kw]"
// A number that opens a date (2024-01-01, 2024年1月) or names a month is part of a time window.
#define NOT_A_DATE "(?!\\s*+(?:[-/.年]\\s*+[0-9]|月))"
// 超过30天前 is a point in time.
#define NOT_A_TIME_POINT \
  "(?!\\s*+个?(?:天|日|周|星期|月|季度|年|小时|分钟)\\s*+(?:以|之)?(?:前|后))"
// A figure's range or value counts things: 1号到15号 and 7到14天 are time windows, 5到10名 ranks.
// over 30 days, under 2 weeks: in English too, a number of days is a span of time.
#define NOT_AN_ENGLISH_SPAN "(?!\\s*+(?:days?|weeks?|months?|years?|hours?)(?![a-z]))"
#define NOT_A_WINDOW_OR_RANK \
  "(?!\\s*+个?(?:天|日|号|周|星期|月|季度|年|小时|分钟|名|位|条|行))" NOT_AN_ENGLISH_SPAN
// A number that runs on into a word is a value (部门等于9部), not a quantity. One that ends the
// sentence (超过1000了, 过千了吗) is, and so is one before a word that joins another (超过200同时,
// 不到50但是) or opens the other end (不低于1500小于8000). 超过200没, 低于10了没有, 过千不: a 没,
// 没有 or 不 that closes the question asks whether the bound holds.
#define WHETHER_TAIL "(?:没有?|不)(?=[" PARTICLES "\\s?？!！。.]*+$)"
// 超过600是吧, 过万对不对: the words that put the bound as a claim and ask of it, those of
// claim_tags.cpp but a lone 吧, which is a particle here.
#define CLAIM_TAIL                                                                            \
  "(?:是不是真的|是不是这样|是真的吗|没有错吧|是这样吗|是这样吧|对不对|是不是|没错吧|没错吗|" \
  "真的吗|不是吗|对吗|对么|对嘛|对吧|是吗|是吧|是么|没错)"                                    \
  "(?=[" PARTICLES "\\s?？!！。.]*+$)"
#define NOT_INTO_A_WORD                                                                             \
  "(?!(?![的且和或并及以之时了" PARTICLES                                                           \
  "但却]|而(?!已)|同时|(?<![天日号周月年])(?:不?[小大高低少多]于|不[到足满]|不?超过)|" WHETHER_TAIL \
  "|" CLAIM_TAIL ")[\u4e00-\u9fff])"
// over 100, below 50, more than 500, at least 10: the English words before a number.
#define ENGLISH_COMPARISON                                                                \
  "(?<![a-z])(?:(?:more|less|fewer|greater|higher|lower)\\s++than|at\\s++(?:least|most)|" \
  "over|under|below|above|exceeding)(?=\\s)"
#define COMPARISON                                                                                                                           \
  "(?:不少于|不下于|不低于|不高于|不超过|不超出|不多于|不大于|不小于|不足|不到|不满|未满|够不够|够没够|(?<!够)不够|不及|不如|比不上|比不过|" \
  "赶不上|逊于|未达到|未达|没达到|没到|达到|突破|跌破|大于|小于|高于|低于|多于|少于|超过|超出|" NEAR_OR                                      \
  "至少|最起码|起码|" AT_MOST_ZH "|" AT_LEAST_ZH "|" REACHED_ZH                                                                              \
  "|等于|(?<=[涨跌升降增减长])超|超(?=\\s*+[0-9一二两三四五六七八九十])|>|<|≥|≤|≠|!=|" ENGLISH_COMPARISON                                    \
  ")\\s*+了?\\s*+(?:或?等于|=)?\\s*+"
// What a figure's count may carry after its number: 1.5万, 50件, 一千元. Blanks belong to it only
// before such a word: 在途是0 按昨天的 ends at its 0, and what follows the blank is another
// passage.
#define COUNT_TAIL NOT_A_WINDOW_OR_RANK "(?:\\s*+(?:" MAGNITUDE "))?(?:\\s*+(?:" UNIT "))?"
#define QUANTITY NUMBER NOT_A_DATE COUNT_TAIL
#define RANGE_SEPARATOR "\\s*+(?:到|至|-|~|〜|—|–)\\s*+"
// 1.1到1.31, 1/1-1/31 and 2024-01-01到2024-01-31 are days, and 2024-01 a month.
#define DAY                                                                             \
  "(?:[0-9]{4}\\s*+[-/.年]\\s*+)?[0-9][0-9]?\\s*+[-/.月]\\s*+[0-9][0-9]?(?![0-9])\\s*+" \
  "[日号]?"
// 2024.1-2024.3 and 2024/01到2024/03 are months.
#define MONTH "(?:19|20)[0-9][0-9]\\s*+[-/.年]\\s*+[0-9][0-9]?(?![0-9])\\s*+月?"
#define NOT_A_DATE_RANGE                                           \
  "(?!" DAY RANGE_SEPARATOR DAY ")(?!" MONTH RANGE_SEPARATOR MONTH \
  ")(?!(?:19|20)[0-9][0-9]\\s*+-\\s*+[0-9][0-9]?(?![0-9.]))"
// The first bound of a range may stand before a hyphen (1000-5000), and a Chinese one before
// the word that closes it (一千到五千).
#define LOWER_BOUND                                                         \
  NOT_A_DATE_RANGE "(?:" NUMBER "|" CHINESE_NUMERAL "++(?=" RANGE_SEPARATOR \
                   "|\\s*+[和与]))"                                         \
                   "(?!\\s*+(?:[/.年]\\s*+[0-9]|月))" COUNT_TAIL
// The last bound, which a Chinese one may also end where the range ends (一千到五千之间).
#define RANGE_WORD "\\s*+(?:之间|区间|范围内?)"
#define UPPER_BOUND "(?:" NUMBER "|" CHINESE_NUMERAL "++(?=" RANGE_WORD "))" NOT_A_DATE COUNT_TAIL

// 大于1000, 不少于10, 跌破一千, ≥1000, 大于等于1000. A number that a blank parts from the word
// after it (等于9 部) compares, so the blanks before that word may give way: the test then holds at
// the first blank, and costs no more. The verb of selling may stand between the word and its
// number (至少卖了3件, 起码卖出5件), 有 or 是 after 至少, 起码, 最少 or 最多 (至少有100,
// 起码是10件, 最多有3件), and 要 after any of them (至少要100件, 起码要卖10件).
constexpr py::Regex BEFORE_NUMBER_RE{
    COMPARISON
    "(?:(?<=至少|起码|最少|最多|至多|顶多)[有是]\\s*+|要\\s*+)?(?:卖(?:出去|出|掉)?\\s*+了?\\s*+)?" NUMBER
        NOT_A_DATE NOT_A_TIME_POINT NOT_AN_ENGLISH_SPAN "\\s*" MAGNITUDE "?\\s*(?:" UNIT
    ")?" NOT_INTO_A_WORD};
// 1000以上, 10件以下, 1万及以上, 100以内. The number of a rank, a recent window or a code stands
// after 前, 头, 近, 过去 or a letter: 前10名以上 and 近7天以下 compare nothing, and neither do
// 3天以内 or 前10名以内.
constexpr py::Regex AFTER_NUMBER_RE{"(?<![a-z0-9_.\\-前头近去])(?<!" CHINESE_NUMERAL
                                    ")" NUMBER NOT_A_DATE "(?:\\s*+(?:" MAGNITUDE ")?\\s*+(?:" UNIT
                                    ")?\\s*+[及或]?(?:以上|以下)|" NOT_A_WINDOW_OR_RANK
                                    "\\s*+(?:" MAGNITUDE ")?\\s*+(?:" UNIT ")?\\s*+[以之]内)"};
// 超过一半, 不到三成, 高于百分之二十, 超过上周, 不及去年, 高于平均: a share of the figure, or
// the figure of another period or of the average, which no template compares with either.
constexpr py::Regex BEFORE_SHARE_RE{COMPARISON
                                    "(?:一半|半数|百分之|" CHINESE_NUMERAL
                                    "成|[0-9]++成|平均|均值|"
                                    "(?:上|前)一?个?(?:天|日|周|星期|月|季度|年)|去年|前年|昨天|"
                                    "昨日|同期|上期)"};
// 一半以上, 半数以下, 三成以上: the same share, its bound written after it.
constexpr py::Regex AFTER_SHARE_RE{"(?:一半|半数|" CHINESE_NUMERAL
                                   "成|(?<![0-9])[0-9]++成)\\s*+[及或]?(?:以上|以下)"};
// 下降超过一半, 降了一半, 涨了一倍, 跌了三成, 增长超过百分之二十: a bound on a change by a share of
// the period compared with, which each row's two periods answer as a bound by a number does.
constexpr py::Regex CHANGE_SHARE_RE{
    "(?:增长|增加|上涨|上升|提升|下降|下滑|下跌|减少|回落|涨|跌|升|降|掉)\\s*+了?\\s*+"
    "(?:超过|超出|高于|多于|大于|不到|不足|低于|少于|至少|将近|近)?\\s*+了?\\s*+"
    "(?:一半|半数|[一两二三四五六七八九十0-9]++倍|[一二三四五六七八九0-9]成|百分之[零一二三四五六七八九十百]++)"};
// A word of which way a figure went with the amount it went by right after it, in a condition:
// 比10月涨超20%, 环比下降超过一半, 减少了5000以上, 增长率超过20%. 跌破100, 涨到200以上,
// 减少到100以下 and 环比下降，且低于100件 bound the figure the period ends at, not the change.
constexpr py::Regex CHANGE_BOUND_RE{
    "(?:增长|增加|上涨|上升|提升|下降|下滑|下跌|减少|回落|涨|跌|升|降|掉)(?:率|幅度?|速度?)?\\s*+了?\\s*+"
    "(?:超过|超出|超|高于|低于|多于|少于|大于|小于|不到|不足|不少于|不低于|不超过|至少|将近|近|达到|达)?"
    "\\s*+了?\\s*+[0-9０-９.一二两三四五六七八九十百千万半几]"};
// 过千, 破百, 破十万, 过万件, 过半: a threshold in words, or by a number (过150, 破1.5w, 过了2千).
// 经过百度, 过万圣节, 过百年, 过半年, 过3天 and 过12月 name none; nor does 不过千 or 不破万, whose
// 不 may as well be the 不过 of but.
constexpr py::Regex COLLOQUIAL_RE{
    "(?:(?<!不)[过破]十?[百千万亿]++" COUNT_TAIL
    "|(?<![经通超不])[过破]\\s*+了?\\s*+" NUMBER NOT_A_DATE NOT_A_TIME_POINT COUNT_TAIL
    "|过半数?" NOT_A_WINDOW_OR_RANK ")" NOT_INTO_A_WORD};
// Right after a figure word: 销量1000-5000, 销售额在1000到5000之间, 销售额介于1000和5000之间,
// 销量1000~5000件, 销售额为0. Elsewhere such a number is a value (部门为9部) or a window
// (1号到15号, 2024-01-01到2024-01-31).
// 一直 or 始终 between the figure and its bound keeps it on every day: 在途一直为0; so does 都
// after a word of each day (每天销量都是0), which every_day.cpp reads. 在100到300之外 and
// 100-300以外 ask for the rows outside the range, which no range read here holds.
constexpr py::Regex FIGURE_RANGE_RE{
    "\\s*+(?:(?:(?:一直|始终)都?|都)\\s*+)?(?:为|是|等于|在|从|介于|处于|达到\\s*+了?)?\\s*+" LOWER_BOUND
    "(?:" RANGE_SEPARATOR UPPER_BOUND "(?:" RANGE_WORD ")?|\\s*+[和与]\\s*+" UPPER_BOUND
    "\\s*+之间)(?!(?:" RANGE_WORD ")?\\s*+[之以]?外)" NOT_INTO_A_WORD};
// 不为0, 不是0, 非0: every row but those of that value; 是不是0 and 是否为0 ask whether a row has
// it. The days that have it may stand between (在途库存有哪天是0, 销量有一天为0, 销量连续3天为0),
// which rows by day give.
constexpr py::Regex FIGURE_VALUE_RE{
    "\\s*+(?:(?:有(?:没有)?\\s*+(?:[哪那]\\s*+[一几些]?|一)|某\\s*+一?|任[何意]?\\s*+一|(?:连续|连着)\\s*+"
    "[0-9零〇一二两三四五六七八九十]++)\\s*+天\\s*+)?(?:(?:(?:一直|始终)都?|都)\\s*+)?(?:不为|不是|不等于|非|是不是|是否为?|为|是|等于|==?)\\s*+" QUANTITY
        NOT_INTO_A_WORD};

// A bare 0 right after a figure, before its unit or the 的 that leads to the rows: 销量0件的ASIN,
// 在途零的SKU. Any other bare number after a figure is a value of something else.
constexpr py::Regex FIGURE_ZERO_RE{"\\s*+[0零](?![0-9.])(?:\\s*+(?:件|单|个|笔))?(?=\\s*+的)"};
// In English the 0 may end the phrase: sales 0, units of 0, sales = 0, revenue at zero.
#define ENGLISH_ZERO \
  "\\s*+(?:(?:of|at|is|are|was|were|equals|equal\\s++to|=)\\s*+)?(?:0|zero)(?![0-9.,a-z])"
constexpr py::Regex ENGLISH_ZERO_RE{"(?<=[a-z])\\s++" ENGLISH_ZERO};
constexpr py::Regex ENGLISH_ZERO_WHOLE_RE{ENGLISH_ZERO "\\s*+"};

// The words of a condition that keep the rows under a bound: 低于100, 不足50件, 100以内, 为0, 0件.
constexpr py::Regex LOW_SIDE_RE{
    "less\\s++than|fewer\\s++than|lower\\s++than|at\\s++most|under|below|" AT_MOST_ZH
    "|不高于|不超过|不超出|不多于|不大于|不足|不到|不满|未满|(?<!够)不够|不及|不如|比不上|比不过|赶不上|逊于|未达|没达到|(?<!到)没到|"
    "跌破|小于|低于|少于|以下|以内|之内|<|≤|^\\s*+[0零](?![0-9.])|^" ENGLISH_ZERO
    "|^\\s*+(?:(?:有(?:没有)?\\s*+(?:[哪那]\\s*+[一几些]?|一)|某\\s*+一?|任[何意]?\\s*+一)\\s*+天\\s*+)?(?:(?:(?:一直|始终)都?|都)\\s*+)?(?:为|是|等于|==?)"};

// A negation turns the side over: 不低于3万, 不少于5000 and 没跌破1000 keep the rows over the
// bound, 没超过5000, 没突破1万, 没有过百, 没上千 and 不上万 the rows under it. The negation may
// stand before the condition's own words. The 没 of 有没有 and 有没 asks whether the bound holds,
// and turns nothing (有没有超过1000); in 有没有没超过 the second 没 does. In English: no less than
// 100, not over 50.
#define KELVRA_NOT_WHETHER "(?<!(?<!没)有)(?<![过破超])"
constexpr py::Regex NEGATED_LOW_RE{
    "(?:不|" KELVRA_NOT_WHETHER
    "没有?|未|并不)(?:低于|少于|小于|下于|跌破)|"
    "(?<![a-z])(?:not?\\s++(?:less|fewer|lower)\\s++than|not\\s++(?:under|below))(?![a-z])"};
constexpr py::Regex NEGATED_HIGH_RE{
    "(?:" KELVRA_NOT_WHETHER
    "没有?|未|并未)\\s*+(?:超过|超出|高于|大于|多于|突破|过|破|上(?=\\s*+[十百千万亿]))|"
    "(?<!上)不\\s*+上(?=\\s*+[十百千万亿])|"
    "(?<![a-z])(?:not?\\s++(?:more|greater|higher)\\s++than|not\\s++(?:over|above|exceeding))(?![a-z])"};
#undef KELVRA_NOT_WHETHER

#undef ENGLISH_ZERO
#undef UPPER_BOUND
#undef RANGE_WORD
#undef LOWER_BOUND
#undef NOT_A_DATE_RANGE
#undef MONTH
#undef DAY
#undef RANGE_SEPARATOR
#undef QUANTITY
#undef COUNT_TAIL
#undef COMPARISON
#undef ENGLISH_COMPARISON
#undef NOT_INTO_A_WORD
#undef WHETHER_TAIL
#undef NOT_A_WINDOW_OR_RANK
#undef NOT_AN_ENGLISH_SPAN
#undef NOT_A_TIME_POINT
#undef NOT_A_DATE
#undef MAGNITUDE
#undef NUMBER
#undef CHINESE_NUMERAL
#undef UNIT
#undef CLAIM_TAIL
#undef PARTICLES

}  // namespace

std::vector<Condition> find_conditions(const py::Str& normalized_query,
                                       const planner::Spans& figures) {
  std::vector<Condition> found;
  const auto take = [&](std::size_t start, std::size_t end, bool on_a_number) {
    found.push_back({{start, end}, on_a_number});
  };
  // Each form's first three conditions, at the most: two may join, a third is asked about.
  const auto search = [&](const py::Regex& form, bool on_a_number) {
    std::size_t from = 0;
    for (int count = 0; count < 3; ++count) {
      const auto match = form.search(normalized_query, from);
      if (!match) return;
      // 过半 bounds the figure by a share of the whole.
      take(match->start(), match->end(), on_a_number && !match->text().contains(py::Str("半")));
      from = match->end();
    }
  };
  for (const auto* form : {&BEFORE_NUMBER_RE, &AFTER_NUMBER_RE, &COLLOQUIAL_RE, &SEVERAL_RE}) {
    search(*form, true);
  }
  // A share that bounds a change is no share of the figure itself: 超过一半 of 下降超过一半.
  std::vector<planner::Span> changes;
  for (const py::Match& match : CHANGE_SHARE_RE.find_all(normalized_query)) {
    changes.push_back({match.start(), match.end()});
    take(match.start(), match.end(), true);
  }
  std::size_t from = 0;
  for (int count = 0; count < 3; ++count) {
    const auto match = BEFORE_SHARE_RE.search(normalized_query, from);
    if (!match) break;
    from = match->end();
    if (std::ranges::none_of(changes, [&](const planner::Span& change) {
          return change.start <= match->start() && match->end() <= change.end;
        }))
      take(match->start(), match->end(), false);
  }
  for (const py::Match& match : AFTER_SHARE_RE.find_all(normalized_query)) {
    if (std::ranges::none_of(found, [&](const Condition& condition) {
          return condition.span.start < match.end() && match.start() < condition.span.end;
        }))
      take(match.start(), match.end(), false);
  }
  for (const planner::Span& figure : figures) {
    if (const auto range = range_before_figure(normalized_query, figure))
      take(range->start, range->end, true);
    for (const py::Regex* form :
         {&FIGURE_RANGE_RE, &FIGURE_VALUE_RE, &FIGURE_ZERO_RE, &ENGLISH_ZERO_RE}) {
      if (const auto match = form->match(normalized_query, figure.end)) {
        // The blanks and the 为 or 在 before the bounds belong to the condition, not the figure.
        take(figure.end, match->end(), true);
      }
    }
  }
  // 高于平均, 中位数以上: a bound at the rows' own middle, which its reader takes.
  if (const std::optional<MiddleBound> middle = read_middle_bound(normalized_query)) {
    std::erase_if(found, [&](const Condition& condition) {
      return condition.span.start < middle->span.end && middle->span.start < condition.span.end;
    });
  }
  // Conditions that overlap are one, read from where the first of them starts; a bound by a
  // share or another period among them makes the whole one of those.
  std::ranges::sort(found, [](const Condition& a, const Condition& b) {
    return a.span.start != b.span.start ? a.span.start < b.span.start : a.span.end > b.span.end;
  });
  std::vector<Condition> conditions;
  for (const Condition& condition : found) {
    if (!conditions.empty() && condition.span.start < conditions.back().span.end) {
      // 超过10件以上: the bound before the number and the one after it are one condition.
      conditions.back().span.end = std::max(conditions.back().span.end, condition.span.end);
      conditions.back().on_a_number = conditions.back().on_a_number && condition.on_a_number;
      continue;
    }
    conditions.push_back(condition);
  }
  for (Condition& condition : conditions) condition.several = conditions.size() > 1;
  return conditions;
}

bool compares_a_number(const py::Str& normalized_query, const planner::Spans& figures) {
  return !find_conditions(normalized_query, figures).empty();
}

bool bounds_a_change(const py::Str& condition) {
  return CHANGE_BOUND_RE.search(condition).has_value();
}

py::Str change_bound_zh(bool later, const py::Str& on_change, const py::Str& on_figure) {
  const char* const change = later ? "对比期减本期" : "本期减对比期";
  const char* const base = later ? "本期" : "对比期";
  if (on_figure.empty()) {
    return py::format(
        "该条件是对两期之间变化的要求：须先以{}算出变化（比例以差值除以{}计算），再拿变化与条件比较，不得"
        "拿任一期自身的数值与条件比较。",
        change, base);
  }
  // 比前月涨超20%且销量超过50: the one bounds the change, the other the period's own figure.
  return py::format(
      "其中{}是对两期之间变化的要求：须先以{}算出变化（比例以差值除以{}计算），再拿变化与它比较，不得拿任一期"
      "自身的数值与它比较；{}是对本期自身数值的要求：须拿本期的数值与它比较，不得拿变化与它比较。",
      on_change, change, base, on_figure);
}

bool is_english_zero(const py::Str& condition) {
  return ENGLISH_ZERO_WHOLE_RE.full_match(condition).has_value();
}

bool keeps_the_low_rows(const py::Str& quoted, const py::Str& condition) {
  if (NEGATED_LOW_RE.search(quoted)) return false;
  if (NEGATED_HIGH_RE.search(quoted)) return true;
  return LOW_SIDE_RE.search(condition).has_value();
}

std::optional<planner::Span> whether_tail(const py::Str& text, const planner::Span& condition) {
  const planner::Text question = text.code_points();
  std::size_t at = planner::skip_blanks(question, condition.end);
  if (at < question.size() && question[at] == U'了') ++at;
  // 都没超过2000吧, 过万了，对吗: the claim put, and asked of; its words may begin with the 没 or
  // 不 of a closing word (过千了没错吧, 过了100不是吗).
  if (const auto tag = claim_tag_end(question, at)) return planner::Span{at, *tag};
  std::size_t end = at;
  if (planner::TextView(question).substr(at).starts_with(U"没有")) {
    end = at + 2;
  } else if (at < question.size() && (question[at] == U'没' || question[at] == U'不')) {
    end = at + 1;
  } else {
    return std::nullopt;
  }
  // Only the particles and the marks that end a sentence may follow.
  constexpr planner::TextView CLOSING = U"吗呢吧啊呀嘛哈哦 ?？!！。.";
  for (std::size_t rest = end; rest < question.size(); ++rest) {
    if (CLOSING.find(question[rest]) == CLOSING.npos) return std::nullopt;
  }
  return planner::Span{at, end};
}

namespace {

// The edge that a bound's words leave open, and how it is read: 在100到300之间 and 100-300 hold
// both ends; 没过100, 没超过100 and 没突破100 are at most 100, 没低于50 at least 50 (有没有超过
// asks, and negates nothing); 1000以上, 100以下 and 100以内 hold their own number.
constexpr py::Regex RANGE_BOUND_RE{
    "之间|介于|区间|[0-9零〇一二两三四五六七八九十百千万kw件个元单笔块钱刀金欧镑币]\\s*+"
    "(?:到|至|-|~|〜|—|–)\\s*+"
    "[0-9零〇一二两三四五六七八九十]"};
constexpr py::Regex NOT_PAST_RE{
    "(?<![有超过破])(?:没有?|未|并未)\\s*+(?:超过|超出|高于|大于|多于|突破|过|破)"};
constexpr py::Regex NOT_UNDER_RE{"(?<![有低])(?:没有?|未|并未)\\s*+(?:低于|少于|小于|跌破)"};
constexpr py::Regex OWN_NUMBER_RE{"以上|以下|以内|之内|" AT_MOST_ZH "|" AT_LEAST_ZH};
// 至少10件 and 起码1000 hold the number, unless a word of passing bounds it (至少有3天超过10,
// 起码过了5万; not the 过 of 卖过, which says it sold).
constexpr py::Regex AT_LEAST_RE{"至少|起码"};
constexpr py::Regex PASSING_RE{"超过|超出|高于|大于|多于|突破|破|(?<!卖)过"};
// 超过10件以上, 高于1000以上, 起码超过10件, 起码过了5万: the word of passing leaves the number
// out, whatever 以上 or 起码 says.
constexpr py::Regex PAST_AND_OVER_RE{
    "(?:超过|超出|高于|大于|多于)[^以]*+以上|"
    "(?:至少|起码)\\s*+(?:超过|超出|高于|大于|多于|突破|破|过)"};
// 不少于500, 不超过500 and 不超出500 hold 500; so do 不跌破, 大于等于, 高于或等于, ≥, 达到, 够不够,
// at least, no more than and not below.
// 没达到, 没有达到 and 未能达到 leave it out (有没有达到, 有没达到 and 有没到 ask whether it is
// reached).
constexpr py::Regex HELD_BOUND_RE{
    "不少于|不下于|不低于|不小于|不高于|不超过|不超出|不多于|不大于|不跌破|于或?等于|[大小]等于|>=|<=|≥|≤|"
    "够不够|够没够|到没到|满没满|有没到|"
    "(?:有没有?|(?<!没有)(?<![没未能]))达到|"
    "(?<![a-z])at\\s++(?:least|most)(?![a-z])|(?<![a-z])or\\s++(?:more|less|fewer|above|below)(?![a-z])|"
    "(?<![a-z])(?:not?\\s++(?:more|less|fewer|greater|higher|lower)\\s++than|not\\s++(?:over|under|below|above|exceeding))(?![a-z])"};
// 不到500, 不足500 and 没到500 leave 500 out, which their 不 may leave in doubt; so do 多于500,
// 少于500, 超出500 and 破2万, which staff may take to hold it. 超过500 and 低于500 say so by
// themselves.
constexpr py::Regex LEFT_BOUND_RE{
    "不足|不到|不满|未满|不够|不及|未达|没达到|(?<!有)没有达到|[没未]能达到|没到|多于|少于|超出|突破|跌破|"
    "(?<![没未])破"};

}  // namespace

py::Str edge_reading_zh(const py::Str& written) {
  if (RANGE_BOUND_RE.search(written)) return py::Str("，含两端的数值");
  if (NOT_PAST_RE.search(written)) return py::Str("，按至多理解，等于该数值也算满足");
  if (NOT_UNDER_RE.search(written)) return py::Str("，按至少理解，等于该数值也算满足");
  if (PAST_AND_OVER_RE.search(written)) return py::Str("，按超过理解，不含该数值本身");
  if (HELD_BOUND_RE.search(written)) return py::Str("，含该数值本身");
  if (OWN_NUMBER_RE.search(written)) return py::Str("，含该数值本身");
  if (AT_LEAST_RE.search(written) && !PASSING_RE.search(written)) return py::Str("，含该数值本身");
  if (LEFT_BOUND_RE.search(written)) return py::Str("，不含该数值本身");
  return plain_bound_reading_zh(written);
}

}  // namespace kelvra::corvane
