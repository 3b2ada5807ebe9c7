#include "lacking_figures.h"

#include <algorithm>
#include <span>

#include "extension/unicode.h"

namespace kelvra::corvane {
namespace {

// What buyers gave back and how they rated, saved and carted the goods, the traffic and clicks
// that the listings drew, what the ads cost and drew, what the fulfilment charged, the stock that
// cannot be sold, the targets that sales are held to, and forecasts: the rows hold what happened.
constexpr std::u32string_view LACKING_NAMES[] = {
    U"退款率",   U"退款额",     U"退款金额",    U"退款数",     U"退款量",     U"退款",
    U"退货率",   U"退货量",     U"退货数",      U"退货",       U"评分",       U"星级",
    U"评星",     U"星评",       U"广告费",      U"广告支出",   U"推广费",     U"点击量",
    U"广告费用", U"广告花费",   U"广告花销",    U"广告开销",   U"广告投入",   U"推广费用",
    U"点击数",   U"曝光量",     U"展示量",      U"好评率",     U"差评",       U"refunds",
    U"rating",   U"ratings",    U"fba费用",     U"fba费",      U"费用",       U"配送费",
    U"仓储费",   U"运费",       U"物流费",      U"佣金",       U"手续费",     U"fees",
    U"fee",      U"不可售库存", U"非可售库存",  U"目标完成率", U"目标达成率", U"完成率",
    U"达成率",   U"销售目标",   U"业绩目标",    U"流量",       U"点击",       U"曝光",
    U"traffic",  U"clicks",     U"impressions", U"加购数",     U"加购",       U"收藏数",
    U"收藏",     U"好评数",     U"好评",        U"预测",       U"预估",       U"预判",
    U"forecast", U"forecasts",  U"prediction",  U"predict",
};

// When stock in transit arrives: the stock rows hold its units on each day, never a date of
// arrival, so each of these is asked as the arrival date that no dataset holds.
constexpr std::u32string_view ARRIVAL_WORDS[] = {
    U"到货时间", U"到货日期",     U"到货日",       U"预计到货",   U"何时到货", U"何时能到",
    U"何时到",   U"什么时候到货", U"什么时候能到", U"什么时候到", U"啥时候到", U"几号到货",
    U"几号到",   U"哪天到货",     U"哪天到",       U"多久到货",   U"多久能到", U"多久到",
    U"eta",      U"arrival",      U"arrive",       U"arrives",
};
constexpr const char* ARRIVAL_NAME = "到货日期";
// Whether it has come, which no row of the stock says either: no record of what arrived.
constexpr std::u32string_view ARRIVED_WORDS[] = {
    U"到货了吗", U"到货了没有", U"到货了没", U"到货没",   U"到仓了吗",   U"到仓了没",
    U"入仓了吗", U"入仓了没",   U"货到了吗", U"货到了没", U"货到了没有",
};
constexpr const char* ARRIVED_NAME = "到货记录";
// What the ads cost, asked by a verb of spending: 广告花了多少钱, 推广烧了多少, 广告投了多少.
constexpr std::u32string_view AD_SPENDING_WORDS[] = {
    U"广告花了", U"广告花",   U"广告投了", U"广告烧了",   U"推广花了",
    U"推广花",   U"推广烧了", U"推广投了", U"投广告花了", U"打广告花了",
};
constexpr const char* AD_SPENDING_NAME = "广告花费";

bool stands_at(planner::TextView question, std::size_t at, std::u32string_view name) {
  if (question.substr(at, name.size()) != name) return false;
  // An English name stands between word boundaries: the rating of ratings is none.
  if (!py::is_ascii_letter(name.front())) return true;
  const std::size_t end = at + name.size();
  return (at == 0 || !py::is_ascii_letter(question[at - 1])) &&
         (end == question.size() || !py::is_ascii_letter(question[end]));
}

// 什么时候到 asks when the goods arrive, but 什么时候到100件 and 哪天到达最高 when a figure
// reaches a number or a peak, and 从什么时候到什么时候 which days.
constexpr std::u32string_view REACHED_AFTER = U"一二三四五六七八九十百千万什哪几多最峰顶高低";

bool arrives_at(planner::TextView question, std::size_t at, std::u32string_view word) {
  if (!stands_at(question, at, word)) return false;
  std::size_t end = at + word.size();
  if (!word.ends_with(U"到")) return true;
  if (end < question.size() && question[end] == U'达') ++end;
  if (end == question.size()) return true;
  const char32_t next = question[end];
  return !py::is_ascii_digit(next) && REACHED_AFTER.find(next) == planner::TextView::npos;
}

// The same asked in parts: a word that asks when, a word of being able or expected, and a verb
// of arriving (啥时候能到货, 几时会到, 多久才能到仓, 什么时候预计到达).
constexpr std::u32string_view WHEN_WORDS[] = {U"什么时候", U"什么时间", U"啥时候",  U"啥时",
                                              U"何时",     U"几时",     U"几号",    U"哪天",
                                              U"哪一天",   U"多久",     U"多长时间"};
constexpr std::u32string_view EXPECTED_WORDS[] = {U"才能", U"可以", U"预计", U"大概", U"估计",
                                                  U"能",   U"会",   U"才",   U"可"};
constexpr std::u32string_view ARRIVING_WORDS[] = {U"到货", U"到仓", U"入仓", U"到"};

std::size_t longest_at(planner::TextView question, std::size_t at,
                       std::span<const std::u32string_view> words) {
  std::size_t longest = 0;
  for (const std::u32string_view word : words) {
    if (word.size() > longest && question.substr(at, word.size()) == word) longest = word.size();
  }
  return longest;
}

// The length of an arrival asked in parts at `at`, or 0.
std::size_t arrival_in_parts(planner::TextView question, std::size_t at) {
  const std::size_t when = longest_at(question, at, WHEN_WORDS);
  if (when == 0) return 0;
  const std::size_t expected = at + when + longest_at(question, at + when, EXPECTED_WORDS);
  const std::size_t verb = longest_at(question, expected, ARRIVING_WORDS);
  if (verb == 0) return 0;
  if (!arrives_at(question, expected, question.substr(expected, verb))) return 0;
  // 到达 is read whole
  const std::size_t end = expected + verb;
  return end - at + (end < question.size() && question[end - 1] == U'到' && question[end] == U'达');
}

}  // namespace

std::vector<LackingFigure> lacking_figures(planner::TextView question) {
  std::vector<LackingFigure> found;
  for (std::size_t at = 0; at < question.size();) {
    std::size_t longest = 0;
    for (const std::u32string_view name : LACKING_NAMES) {
      if (name.size() > longest && stands_at(question, at, name)) longest = name.size();
    }
    std::size_t arrival = arrival_in_parts(question, at);
    const char* arrival_name = ARRIVAL_NAME;
    for (const std::u32string_view word : ARRIVAL_WORDS) {
      if (word.size() > arrival && arrives_at(question, at, word)) arrival = word.size();
    }
    for (const std::u32string_view word : ARRIVED_WORDS) {
      if (word.size() > arrival && arrives_at(question, at, word)) {
        arrival = word.size();
        arrival_name = ARRIVED_NAME;
      }
    }
    for (const std::u32string_view word : AD_SPENDING_WORDS) {
      if (word.size() > arrival && word.size() >= longest && stands_at(question, at, word)) {
        arrival = word.size();
        arrival_name = AD_SPENDING_NAME;
      }
    }
    if (arrival > longest) {
      found.push_back({{at, at + arrival}, py::Str(arrival_name)});
      at += arrival;
      continue;
    }
    if (longest == 0) {
      ++at;
      continue;
    }
    found.push_back({{at, at + longest}, planner::to_str(question.substr(at, longest))});
    at += longest;
  }
  return found;
}

}  // namespace kelvra::corvane
