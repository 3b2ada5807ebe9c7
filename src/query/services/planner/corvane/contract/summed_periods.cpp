#include "summed_periods.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "../../common/days.h"

namespace kelvra::corvane {
namespace {

#define STOP "[^，。,;；!?！？比]"
// 加上, 加, 连同 or a plus sign between the periods; or 和, 跟, 与 between them with a word of the
// total after (和上周一共, 与上周合计), or the two periods counted again (双十一和双十二两天,
// 9月和11月两个月). 加 never opens 加拿大, nor closes 增加 or 追加; 和前两天, 和最后两天 and
// 和两周前 are days of their own.
constexpr py::Regex SUMMED_RE{
    "(?P<join>(?<![增追参叠外附])加(?:上|起来)?(?![拿购入急价班])|连同|[+＋])"
    "|(?:和|跟|与|同|及)" STOP
    "{1,16}?(?:(?P<total>一共|合计|总共|共计|总计|加起来|加在一起|加总|总和|合起来)"
    "|(?<![前近后头首初底末中第这那每])"
    "(?P<days>(?:这|那)?(?:两|俩)(?:天|日(?!均)|个?(?:周|星期|礼拜|月)))(?![内里前后以之]))",
    py::Regex::IGNORE_CASE};
#undef STOP
// Each of the days counted again asked on its own: 两天各卖了多少, 两天分别多少, 两天每天; not
// the mean of 两天平均每天.
constexpr py::Regex DAYS_EACH_RE{
    "各自|分别|各是|各为|各\\s*+(?:卖|有|是|多少|销量|销售额)|(?<!均)每"};

// Words that set the periods against each other: the sum is then of members, or of the figures,
// set against the other period (美国和日本加起来的销量和上月比).
constexpr py::Regex COMPARED_RE{
    "(?<!占)(?<!百分)比(?![例率重如利])|对比|相比|环比|同比|vs|(?<![比])较(?![高低好差多少大小快慢])"
    "|变化|增长|下降|下滑|涨|跌",
    py::Regex::IGNORE_CASE};

// The word of the total that the match holds: 一共, or 两天 where the days are counted again.
py::Str total_of(const py::Match& match) {
  const py::Str total = match.text("total");
  return total.empty() ? match.text("days") : total;
}

// The first word that adds two periods up inside a passage that the time reader took with them
// (11月加12月, 上周和本周一共): 可售库存加在途库存 outside it adds two figures of each period. The
// whole question where the reader reports no passage.
std::optional<py::Match> adding_word(const py::Str& question, const py::Dict& scope) {
  const auto consumed = scope.get("consumed_spans").try_as<py::List>();
  if (!consumed || consumed->size() == 0) return SUMMED_RE.search(question);
  for (const py::Object& span : *consumed) {
    const py::List bounds = py::List::of(span);
    if (bounds.size() != 2) return SUMMED_RE.search(question);
    const auto start = static_cast<std::size_t>(py::Int::of(bounds[0]).value());
    const auto end = static_cast<std::size_t>(py::Int::of(bounds[1]).value());
    const std::optional<py::Match> match = SUMMED_RE.search(question, start);
    if (match && match->start() < end) return match;
  }
  return std::nullopt;
}

// Two periods listed with no word between them, or with 、, counted again at the end of a
// passage that the time reader took: 黑五网一这两天, 黑五 网一 两天, 9月、11月两个月. 近两天 and
// 和这两天 are days of their own; the time reader takes 两个月 and 两周 only after periods of
// their kind, and 两天 is taken here only after two single days. Its join and total are empty,
// as SUMMED_RE's are where the periods are counted.
constexpr py::Regex LISTED_COUNTED_RE{
    "(?<![前近后头首初底末中第这那每最和跟与及、,，])"
    "(?P<days>(?:这|那)?(?:两|俩)(?P<unit>天|个?(?:周|星期|礼拜|月)))(?P<join>)(?P<total>)"};

std::optional<py::Match> listed_days_counted(const py::Str& question, const py::Dict& scope) {
  const auto one_day = [](const py::Dict& window) {
    return !text_of(window.get("start")).empty() &&
           text_of(window.get("start")) == text_of(window.get("end"));
  };
  const auto consumed = scope.get("consumed_spans").try_as<py::List>();
  if (!consumed) return std::nullopt;
  const bool days = one_day(scope) && one_day(dict_at(scope, "comparison"));
  for (const py::Object& span : *consumed) {
    const py::List bounds = py::List::of(span);
    if (bounds.size() != 2) return std::nullopt;
    const auto start = static_cast<std::size_t>(py::Int::of(bounds[0]).value());
    const auto end = static_cast<std::size_t>(py::Int::of(bounds[1]).value());
    // The count closes the passage: 两天, 这两天, 两个月, 这两个星期, two to five characters
    // before its end.
    for (std::size_t back = 5; back >= 2; --back) {
      if (end < start + back) continue;
      const std::optional<py::Match> match = LISTED_COUNTED_RE.match(question, end - back);
      if (match && match->end() == end && (days || match->text("unit") != py::Str("天")))
        return match;
    }
  }
  return std::nullopt;
}

// After the two periods, each one's figure asked and then their sum in a clause of its own:
// 10月和11月各卖了多少，一共多少, 昨天和前天分别是多少，加起来呢. A field named between (各渠道,
// 分国家, 按部门, 每个ASIN) makes the sum one of its rows.
constexpr py::Regex SUMMED_AFTER_EACH_RE{
    "\\s*+(?:的\\s*+)?(?:各自|分别|各是|各为|各)?[^，,。;；!?！？\\n各每分按]{0,12}?[，,]\\s*+"
    "(?:然后|再|那)?\\s*+(?P<total>加起来|加在一起|加一起|合起来|合在一起|合计|总计|求和|相加|加总|总和"
    "|(?:一共|总共)(?=\\s*+(?:是|卖了|有)?\\s*+多少(?![个种家款位天周月次条名])))"};

// The sum asked right after a passage that the time reader took (the periods, or their 各).
std::optional<py::Match> summed_after_each(const py::Str& question, const py::Dict& scope) {
  const auto consumed = scope.get("consumed_spans").try_as<py::List>();
  if (!consumed) return std::nullopt;
  for (const py::Object& span : *consumed) {
    const py::List bounds = py::List::of(span);
    if (bounds.size() != 2) return std::nullopt;
    const auto end = static_cast<std::size_t>(py::Int::of(bounds[1]).value());
    if (end > question.size()) return std::nullopt;
    if (auto match = SUMMED_AFTER_EACH_RE.match(question, end)) return match;
  }
  return std::nullopt;
}

// A total asked anywhere of periods listed with 、 (1月、3月、5月一共), which no word after 和 need
// join to them.
constexpr py::Regex TOTAL_RE{"一共|合计|总共|共计|总计|累计|加起来|加在一起|加总|总和|合起来"};
// Each period's own total: 每个周末一共卖了多少.
constexpr py::Regex EACH_RE{"各自|分别|各是|各为|每"};
// A rank of the periods themselves (9月加11月加12月哪个月最好, 一共多少，哪个周末最多): 加 only
// lists them, and a total asked beside is told with no word against setting them side by side.
constexpr py::Regex PERIOD_RANKED_RE{
    "哪\\s*+(?:[一两二三四五六七八九十几]\\s*+)?(?:个\\s*+)?(?:月|周末|周|星期|礼拜|天|日|季度|季|年|期|段|次|节)"};

// Whether days that none of the periods holds lie between two of them (1月、3月和5月), which no
// one window leaves out; 上中下旬 meet, and their sum is the window's.
bool parted(const py::List& periods) {
  std::vector<std::pair<std::chrono::sys_days, std::chrono::sys_days>> spans;
  for (const py::Object& period : periods) {
    const auto dict = period.try_as<py::Dict>();
    if (!dict) return false;
    const auto start = planner::day_of(dict->get("start"));
    const auto end = planner::day_of(dict->get("end"));
    if (!start || !end) return false;
    spans.emplace_back(*start, *end);
  }
  std::ranges::sort(spans);
  for (std::size_t at = 1; at < spans.size(); ++at) {
    if (spans[at].first > spans[at - 1].second + std::chrono::days{1}) return true;
  }
  return false;
}

}  // namespace

std::optional<py::Str> summed_parts_zh(const py::Str& normalized_question, const py::Dict& scope) {
  if (scope.get("comparison").try_as<py::Dict>()) return std::nullopt;
  const auto periods = scope.get("periods").try_as<py::List>();
  if (!periods || periods->size() < 2 || !parted(*periods)) return std::nullopt;
  if (COMPARED_RE.search(normalized_question) || EACH_RE.search(normalized_question))
    return std::nullopt;
  const auto added = adding_word(normalized_question, scope);
  const auto total = TOTAL_RE.search(normalized_question);
  if (!added && !total) return std::nullopt;
  const bool ranked = PERIOD_RANKED_RE.search(normalized_question).has_value();
  if (ranked && !total) return std::nullopt;
  const py::Str word = !added                        ? total->text()
                       : added->text("join").empty() ? total_of(*added)
                                                     : added->text("join");
  return py::format(
      "原文要的是以上各时段相加（{0}）：各时段之间有不属于所问范围的日期，没有一个时间窗能只含这些时段，"
      "须先把各时段分别汇总，再把它们相加报出合计，并写明各时段各自的数值与所含日期；某个时段没有数据时须如实"
      "说明，不得当作 0{1}。",
      word, ranked ? "" : "；这不是各时段的比较，不得报增减或增长率");
}

std::optional<py::Str> summed_periods_zh(const py::Str& normalized_question, const py::Dict& scope,
                                         bool average) {
  const auto compared = scope.get("comparison").try_as<py::Dict>();
  if (!compared) return std::nullopt;
  std::optional<py::Match> added = adding_word(normalized_question, scope);
  if (!added) added = listed_days_counted(normalized_question, scope);
  const std::optional<py::Match> after =
      added ? std::nullopt : summed_after_each(normalized_question, scope);
  if ((!added && !after) || COMPARED_RE.search(normalized_question)) return std::nullopt;
  // 平安夜和圣诞两天各卖了多少: the two days counted again, each asked on its own.
  if (added && added->group("days") && DAYS_EACH_RE.search(normalized_question))
    return std::nullopt;
  const py::Str total = added ? total_of(*added) : after->text("total");
  const py::Str word = added && !added->text("join").empty() ? added->text("join") : total;
  // 9月加11月哪个月卖得好 and 双十一和双十二两天哪天多 set them side by side; 一共多少，哪个月多
  // asks both.
  const bool ranked = PERIOD_RANKED_RE.search(normalized_question).has_value();
  const bool total_word = !(added ? added->text("total") : after->text("total")).empty();
  if (ranked && !total_word && !TOTAL_RE.search(normalized_question)) return std::nullopt;
  // 双十一和双十二两天的日均, 两个月的月均: one mean over both, not the sum of two means.
  const py::Str asked =
      average ? py::format("合起来（{}）的平均值", word) : py::format("相加（{}）", word);
  const char* answer =
      average
          ? "按所问的平均口径把两期合起来计算：两期的合计相加，再除以两期各自作分母的天数（按周、按月求平均"
            "时为周数、月数）之和，报出两期合起来的一个平均值，并写明两期各自的合计、分母与所含日期"
          : "把两期相加报出合计，并写明两期各自的数值与所含日期";
  return py::format(
      "原文要的是「{0}」（{1} 至 {2}）与「{3}」（{4} 至 {5}）两期{6}：本次分别返回两期的数值（对比期一列即「{3}」），"
      "作答时须{7}；某期数值为空时该期没有数据，须如实说明，不得当作 0{8}。",
      scope.get("label_zh"), scope.get("start"), scope.get("end"), compared->get("label_zh"),
      compared->get("start"), compared->get("end"), asked, answer,
      ranked ? "" : "；这不是两期的比较，不得报增减或增长率");
}

}  // namespace kelvra::corvane
