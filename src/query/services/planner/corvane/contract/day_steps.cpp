// Days ranked by their change from the day before (上个月哪天涨得最多, 哪天跌得最狠, 哪天销量变化
// 最大): the rows by day of the window and of the day before its first, in date order and uncut,
// and how the answer works out each day's change before it ranks them. No day's own figure is its
// change.
#include <algorithm>
#include <chrono>

#include "average.h"
#include "builder.h"
#include "changes.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

// 哪天, 哪一天, 哪日, 哪三天, 哪几天: the days that the change picks.
constexpr py::Regex WHICH_DAY_RE{
    "哪\\s*+(?:[0-9]++|[一两二三四五六七八九十几]++)?\\s*+[天日](?![元本币圆站区韩亚语文系])"};
// 涨得最多的一天, 变化最大的三天, 跌得最狠的那天: the days counted right after the superlative of
// the change.
constexpr py::Regex DAYS_AFTER_RE{
    "\\s*+的\\s*+(?:那\\s*+(?:[0-9]++|[一两二三四五六七八九十几]++)?|[0-9]++|[一两二三四五六七八九十几]++)\\s*+"
    "[天日](?![元本币圆站区韩亚语文系])"};
// 比前一天, 跟前一天比, 环比前一天: the day before, said in so many words.
constexpr py::Regex DAY_BEFORE_RE{
    "(?:环比|比|较|跟|和|与)\\s*+(?:前一天|前一日|上一天|前日)(?:\\s*+(?:相比|比))?"};

constexpr const char* DAY_STEPS_ZH =
    "用户问的是每天与前一天相比的变化（{0}）：查询结果不含变化列，本次按日期逐日返回 {1} 至 {2} 每天的{3}，"
    "未排序、未限制行数；须按日期先后逐日以当天{4}减前一天{4}得出变化（比例以差值除以前一天计算），{1} 只作为 "
    "{5} 的前一天返回，本身不属于所问范围，不得列为所问的一天，也不得计入任何合计、平均或天数；再按用户所问的方向（{6}）比较各天的变化{7}："
    "涨、增长、比前一天多取增加最多的，跌、下滑、比前一天少取减少最多的，变化、波动取增减绝对值最大的，并写明是哪一天、比前一天增减多少；"
    "不得把数值最高或最低的一天当作变化最大的一天。某天在返回的行中没有任何行时表示该天没有数据（不是 0），"
    "与它相邻的变化不得计算，须写明{8}。";
constexpr const char* DAY_STEPS_TODAY_ZH =
    "；今天 {} 尚未结束，数据不完整，今天比昨天的变化不得当作完整一天的变化汇报，今天没有行时不得按 0 计";

}  // namespace

bool ContractBuilder::step_by_day(const Question& question) {
  // 销量超过100的日子里哪天涨得最多: a bound on the days is no reading of their steps. With no time
  // written the window is the default one, which the plan asks about as for any other rank of days.
  if (!scope_ || breakdown_.average || !thresholds_.empty() || !threshold_days_.empty() ||
      (breakdown_.grain != Grain::none && breakdown_.grain != Grain::day &&
       breakdown_.grain != Grain::unspecified) ||
      scope_->get("comparison").truthy() || !fields_.dimensions.empty() ||
      !list_at(*scope_, "periods").empty() || !list_at(*scope_, "day_kinds").empty() ||
      scope_->get("each_day").truthy())
    return false;
  const Spans superlatives = superlatives_of_changes(question.text);
  if (superlatives.empty()) return false;
  // 跌得最狠的一天: the days counted after the superlative are the rows, which no rank word of a
  // figure's own names.
  std::optional<py::Match> counted;
  for (const Span& superlative : superlatives) {
    if (!counted) counted = DAYS_AFTER_RE.match(question.text, superlative.end);
  }
  const auto day =
      breakdown_.grain == Grain::none ? std::nullopt : WHICH_DAY_RE.search(question.text);
  if (!day && !counted) return false;
  if (counted && ledger_) ledger_->read(Span{counted->start(), counted->end()});
  // 哪天比前一天涨得最多, 比前一天涨得最多的一天是哪天: the day before, wherever it is written.
  if (const auto before = DAY_BEFORE_RE.search(question.text); before && ledger_)
    ledger_->read(Span{before->start(), before->end()});
  const auto start = day_of(scope_->get("start"));
  if (!start || !day_of(scope_->get("end"))) return false;
  py::Dict stepped = scope_->copy();
  stepped.set("start", iso(*start - std::chrono::days{1}));
  stepped.set("label_zh", py::format("{}（连同其前一天）", scope_->get("label_zh")));
  day_step_from_ = iso(*start);
  scope_ = std::move(stepped);
  period_steps_ = change_words(question.text);
  steps_ = true;
  breakdown_.grain = Grain::day;
  return true;
}

py::Str ContractBuilder::day_steps_disclosure(const Question& question, bool stock) const {
  std::vector<py::Str> written;
  for (const Span& word : period_steps_)
    append_unique(written, question.text.slice(word.start, word.end));
  const Spans superlatives = superlatives_of_changes(question.text);
  const py::Str rank = question.text.slice(superlatives.front().start, superlatives.front().end);
  const AskedRanks ranks = read_ranks(question.text);
  const py::Str taken =
      ranks.count && *ranks.count > 1 ? py::format("，取变化排在最前的 {} 天", *ranks.count)
      : !ranks.few.empty()
          ? py::format("，取变化排在最前的几天（{}，原文未写明几天，须写明列了几天）", ranks.few)
          : py::Str("，取变化排在最前的一天");
  const auto end = day_of(scope_->get("end"));
  const auto today = day_of(scope_->get("reference_date"));
  const py::Str partial =
      end && today && *end == *today ? py::format(DAY_STEPS_TODAY_ZH, iso(*today)) : py::Str();
  return py::format(DAY_STEPS_ZH, py::Str("、").join(written), scope_->get("start"),
                    scope_->get("end"), stock ? "库存水平" : "数值",
                    stock ? "的库存水平" : "的数值", day_step_from_, rank, taken, partial);
}

}  // namespace kelvra::corvane
