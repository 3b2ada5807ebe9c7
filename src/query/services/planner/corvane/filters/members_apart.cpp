#include "members_apart.h"

#include <algorithm>

#include "../../common/whether_compared.h"
#include "../contract/currency.h"
#include "../text.h"
#include "member_base.h"
#include "members_set_against.h"
#include "ranked_members.h"

namespace kelvra::corvane {
namespace {

// Words that set members side by side. 占比, 比例, 环比 and 同比 compare no members; 比 alone does,
// with the word of more or less after the second member (美国比加拿大多多少, 九部是不是比一部高),
// and so do 谁 and 哪个 before one (哪个卖得多) and 还是 between two (美国还是日本卖得多), or after
// the word of more or less (美国卖得多还是日本), which is then read with it. Of 比,
// 哪个 or 还是 and the word after them, only those two are read: what stands between them is a
// member, or words that other readers must take (头灯 of 比加拿大头灯卖得多), and the 高 of 高端款
// is none of more; a gap may be counted in money or pieces (差几件, 多多少钱, 多卖了几件), but
// 最少多少钱 is an end, not a gap; a 更 before the word is read with it (哪个的销售额更高), and so
// is the word asked both ways (九部比二部多不多). After 比, 大 is none either: it ends 加拿大. The
// word may be counted in hundredths (比加拿大站高百分之多少). 各 asks for each member where a
// figure or a selling verb follows it (美国和日本各卖了多少, 各是多少, 各为多少), not where a field
// does (各部门). In English: which sold more, who did better, by how much, how much more money,
// the difference, and each one's figure (respectively, japan and canada each).
#define EACH_IN_ENGLISH "respectively|each(?=\\s*+(?:$|[,，.。;；?？!！]))"
#define ENGLISH_GAPS                                                                                                    \
  "(?<![a-z])(?:by\\s++how\\s++much|how\\s++much\\s++(?:more|less)[^,.;?!，。；？！\\n]{0,40}?"                         \
  "(?<![a-z])than(?![a-z])|how\\s++much\\s++(?:more|less|higher|lower)|differences?|diff|"                              \
  "(?:more|less|better|worse|higher|lower)\\s++than(?!\\s*+\\$?\\s*+[0-9])|"                                            \
  "(?:which|who)(?![a-z])[^，。,;；!?！？\\n]{0,24}?(?<![a-z])(?:more|less|better|worse|higher|lower)|" EACH_IN_ENGLISH \
  ")(?![a-z])"
constexpr py::Regex COMPARES_RE{
    "对比|比较|相比|比起|分别|各自|分开|各(?=\\s*+(?:是|为|卖|销|赚|花|出|走|有|多少|几))|差多少|"
    "差了多少|差了?几(?![倍天])|(?<![最至])(?:高|低|多|少|好|强|弱)出?了?多少(?:块钱|钱|块)?|"
    "(?<![最至])[多少]卖了?(?:多少|几(?![倍天]))|相差|差距|差异|区别|几倍|多少倍|vs|(?:高|多|好|低|少|差|强)(?:一些|一点|些|点)?还是|"
    "(谁|哪(?:个|一个|家|位)|还是)[^，。,;；!?！？\\n]{0,12}?(更?(?:高|多|好|大|低|少|差|强|猛|牛|火|惨|烂|菜|弱|拉胯|贵|便宜))|"
    "(?<![占环同])(比)(?![例率重如利]|不[上过])"
    "(?:[^，。,;；!?！？\\n]{0,12}?(更?(?:高不高|多不多|好不好|低不低|少不少|强不强|弱不弱|差不差|高|多|好|低|少|差|强|弱))(?!于)"
    "(?=$|\\W|[了吗呢吧啊呀么些点几一很太得的卖赚出多百]))?|"
    // 美国没日本好吗, 九部没有二部高吧: the first set below the second, asked yes or no; not the
    // 没 of 有没有, 还没 or 都没
    "(?<![有还都也])(没)有?[^，。,;；!?！？\\n]{1,12}?((?:那么|这么)?(?:好|多(?!少)|高|强))"
    "(?=(?:一些|一点|些|点)?[吗么嘛吧?？])|"
    // 九部卖得不如二部好吗: the word of falling short and the way after the second member
    "(不如|不及|比不上|比不过|赶不上)[^，。,;；!?！？\\n]{1,12}?((?:那么|这么)?(?:好|多(?!少)|高|强))"
    "(?=(?:一些|一点|些|点)?[吗么嘛吧?？])|"
    // 九部有没有二部高, 日本销量有没有加拿大多, 有没有二部那么高: whether the first comes up to
    // the second, asked by 有没有 itself; not 有没有比二部高, 有没有部门比二部高, 有没有更多, a
    // number (有没有100多) or whether any row does (有没有哪个国家销量高)
    "(有没有)(?!\\s*+(?:[比更很那这0-9上去前昨今本同哪谁啥]|什么|任何|其他|其它|别的|"
    "[一二两三四五六七八九十百千万几][一二两三四五六七八九十百千万几件元块个单成倍半多]))"
    "[^，。,;；!?！？\\n比]{1,12}?((?:那么|这么)?(?:好|多(?!少)|高|强|低|(?<!多)少|差|弱))"
    "(?=(?:一些|一点|些|点)?(?:[吗么嘛吧呢?？，。,;；!！]|$))|"
    // 美国销量不如日本吗, 九部低于二部吗: one member set below or above another, asked yes or no;
    // not a number (低于1000吗, 合计低于三千吗, 不如一千件吗), which is a bound
    "(?:低于|高于|少于|多于|不如|不及|比不上|比不过|赶不上)"
    "(?!\\s*+[一二两三四五六七八九十百千万]++\\s*+(?:[十百千万亿件元块个单成倍半]|吗|么|嘛|吧|[?？]|$))"
    "(?=[^，。,;；!?！？\\n0-9]{1,12}?(?:吗|么|嘛|吧|[?？]))|"
    // 日本销量是不是不如美国: asked yes or no before the word, to the clause's end
    "(?:(?<=是不是)|(?<=是否))(?:不如|不及|比不上|比不过|赶不上)"
    "(?!\\s*+[一二两三四五六七八九十百千万]++\\s*+(?:[十百千万亿件元块个单成倍半，。,;；!?！？\\n]|$))(?=[^，。,;；!?！？\\n0-9]{1,12}(?:$|[，。,;；!?！？\\n]))|" ENGLISH_GAPS,
    py::Regex::IGNORE_CASE};

constexpr py::Regex EACH_IN_ENGLISH_RE{"(?<![a-z])(?:" EACH_IN_ENGLISH ")(?![a-z])",
                                       py::Regex::IGNORE_CASE};

// Words that rank the members named where no rows are asked for besides (九部和二部上月销量排名,
// 美国和日本谁第一, 哪个排第一, 哪个更贵, 哪个销量最高, 谁卖得好): each member is a row, and the
// rank is theirs among themselves.
constexpr py::Regex RANKS_RE{
    "(?:谁|哪(?:个|一个|家|位|边))[^，。,;；!?！？\\n]{0,8}?(?:是|排|排在|排名|能排|拿了?|位居|位列)?第一"
    "(?![0-9一二三四五六七八九十两]|个?(?:周|星期|礼拜|天|日|月|季|年|次|批|单))|"
    "(?:谁|哪(?:个|一个|家|款))[^，。,;；!?！？\\n]{0,8}?(?:贵|便宜)|"
    // 哪个比加拿大高 sets them against another member, and 哪个第二高 asks a place, whose limit
    // the rank reader gives.
    "(?:谁|哪(?:个|一个|家|位|边|款))(?:(?!比(?!较)|第)[^，。,;；!?！？\\n]){0,8}?(?:最|更)?"
    "(?:高|多(?!少)|好|大|低|(?<!多)少|差|强|弱|猛|火|拉胯)(?![于过])|"
    "排名|排行|排\\s*+(?:个|下|一下)\\s*+(?:名次?|序)|排序|排个榜|排一排|(?<![a-z])rank(?:ing)?(?![a-z])",
    py::Regex::IGNORE_CASE};

constexpr py::Regex AMONG_ALL_RE{"所有|全部|整个|全体|全公司|各个|一众"};

// Members listed with no rows asked (加拿大、日本上周销量, 九部和二部的销售额) are asked each for
// its own figure, unless the question adds them up (合计, 共计, 整体, 累计, 相加, 美国+日本,
// 美国加上日本 but not the 上 of 加上周, 一起卖了多少, though 一起看看 only shows them together),
// holds them to a bound or a whole, asks a place (排第几, 第一, not 第二周), asks which of them
// (哪个没出单), ranks them (top3, 前3, 前三名) or asks each in a currency of its own, which other
// readers take. A number is a bound, but not the digits of a code (B0C1234567, QM10023) nor of a
// time (近7天, 12月1号, 1到7号, 2026-12-01, 双11; 5000日元 is money).
constexpr py::Regex NOT_APART_RE{
    "加起来|加在一起|加一起|加一块|加在一块|合起来|合在一起|合在?一块|相加|求个?和|之和|合计|加上(?![周季年次]|个?月|半年|个?星期|个?礼拜)|共|总|整体|累计|合并|占|比例|都|均|过|超|低于|高于|大于|小于|不到|不足|不够|以上|以下|哪|谁|没|吗|"
    "少于|多于|达到|一起(?!\\s*+(?:看|列|查|给|发|放|拉|比|对比|展示|显示))|"
    "第(?![0-9一二三四五六七八九十两]++(?:季度?|周|个?星期|天|日|个?月|年|半年))|"
    "(?<![-/.:0-9a-z双])[0-9]++(?!天|日(?![元币圆])|号|月|年|周|个月|个?星期|季度?|小时|[qh][1-4]|"
    "\\s*+(?:[-/.:~～]|到|至)\\s*+[0-9])|万|千|"
    "(?<=[前后头])[一二三四五六七八九十两]++(?!天|日|号|个?月|年|周|个?星期|季度?|小时|半)|"
    "(?<![a-z])(?:combined|total|altogether|sum|summed|added\\s++up|add\\s++up|both|together|top|"
    "bottom)(?![a-z])",
    py::Regex::IGNORE_CASE};

// Words that set each member apart, or ask which of them: 各自, 分别, 谁涨得多, 哪个.
constexpr py::Regex EACH_OR_WHICH_RE{"各|分别|分开|谁|哪|(?<![a-z])(?:each|which|who)(?![a-z])",
                                     py::Regex::IGNORE_CASE};

// 美国和日本加起来的销量和上月比, 美国+日本比上月涨了多少: the members' sum is set against
// another period, which the comparison window holds, and no member against another.
bool summed_over_periods(const py::Dict& execution, const py::Str& query, const py::Str& text) {
  return (asks_their_sum(text) || summed_by_plus(execution, query)) &&
         dict_at(execution, "time_scope").get("comparison_start").truthy() &&
         !EACH_OR_WHICH_RE.search(text);
}

}  // namespace

MembersAsked members_asked(const py::Dict& execution, const py::Dict& query_template,
                           const py::Str& query, const py::Str& text, bool rows_before) {
  MembersAsked asked;
  // 在所有部门里的排名 asks their places among every member, which the filter stage widens to.
  asked.ranked = !rows_before && !AMONG_ALL_RE.search(text) ? RANKS_RE.search(text) : std::nullopt;
  // 美国和日本上月ASIN销量从高到低 sorts the ASINs over both: a sort makes the members rows only
  // where no other rows are asked for.
  const bool sorted = !rows_before && orders_members(text);
  asked.apart = asked.ranked || sorted || asks_written_ratio(text) ||
                (COMPARES_RE.search(text) && !summed_over_periods(execution, query, text));
  // 九部和一部各站销量 asks each member's rows of the other field too: a row per member and site
  // gives both, where no order or limit picks rows over the members together; so does each day's
  // row of the members listed (美国和日本上周每天销量), unless the question adds them up.
  const bool unpicked =
      query_template.get("orderBy").is_none() && query_template.get("limit").is_none();
  asked.listed = !asked.apart && (!rows_before || unpicked) && !NOT_APART_RE.search(text) &&
                 !summed_by_plus(execution, query) && detect_global_currencies(query).size() < 2;
  return asked;
}

std::optional<py::Match> ranks_named(const py::Str& text) { return RANKS_RE.search(text); }

bool asks_each_in_english(const py::Str& query) {
  return EACH_IN_ENGLISH_RE.search(query).has_value();
}

planner::Spans words_setting_apart(const py::Str& query) {
  planner::Spans words;
  const planner::Text text = query.code_points();
  for (const py::Match& word : COMPARES_RE.find_all(query)) {
    // 九部和一部加起来有没有二部高: a sum against a member, which one row a side does not answer.
    if (word.group(9) && planner::summed_beside_whether(text, word.start(), word.end())) continue;
    const bool parted =
        word.group(1) || word.group(3) || word.group(5) || word.group(7) || word.group(9);
    if (!parted) words.push_back({word.start(), word.end()});
    for (const int group : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}) {
      if (parted && word.group(group)) words.push_back({word.start(group), word.end(group)});
    }
  }
  return words;
}

}  // namespace kelvra::corvane
