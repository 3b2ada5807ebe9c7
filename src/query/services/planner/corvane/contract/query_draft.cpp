// The steps that write the order of a query template's rows, their limit, and what the answer is
// told of them.
#include "query_draft.h"

#include <algorithm>

#include "../../common/figure_names.h"
#include "../../common/figure_notes.h"
#include "../text.h"
#include "../visible_whole.h"
#include "builder.h"
#include "changes.h"
#include "day_shares.h"
#include "days_held_disclosures.h"
#include "every_day.h"
#include "fields.h"
#include "grain.h"
#include "order.h"
#include "other_period_wholes.h"
#include "period_bounds.h"
#include "period_shares.h"
#include "picked_places.h"
#include "place_changes.h"
#include "place_reasons.h"
#include "rank_figure.h"
#include "rank_groups.h"
#include "ranks.h"
#include "ratios.h"
#include "shares.h"
#include "total_beside_rank.h"

namespace kelvra::corvane {
namespace {

// A word that points back at the ranked rows (上个月卖得最好的ASIN 它这个月呢): the other period
// is asked of the same rows, not ranked on its own, unless each period's own ranks were asked
// before it (11月和12月各自的前三 它们的销售额).
constexpr py::Regex SAME_ROWS_RE{
    "(?<!其)(?:它们?|他们|她们)(?!所在|所属)|(?<![a-z])(?:its|their)(?![a-z])",
    py::Regex::IGNORE_CASE};

// 卖得最好的 asks for one row, the first of the order, which no limit gives.
bool asks_first_row(const AskedRanks& asked) {
  return asked.extreme && !asked.count && !asked.place && !asked.several;
}

// Which period the rows kept by a limit are ranked in, where another period's figures stand
// beside them.
py::Str ranked_in_window_zh(const py::Dict& scope, const py::Dict& comparison,
                            const py::Object& limit, const py::List& order_by) {
  const bool lowest = !order_by.empty() && !order_by[0].as<py::Dict>().get("desc").truthy();
  const py::Str places = limit == py::Object(std::int64_t{1})
                             ? py::Str(lowest ? "最后一名" : "第一名")
                             : py::format("{} {} 名", lowest ? "后" : "前", limit);
  return py::format(
      "所问的{0}按本期「{1}」（{2} 至 {3}）的数值排定，对比期「{4}」（{5} 至 {6}）的数值只是并列其旁：对比期自己"
      "的名次可能不同，作答时须写明名次按本期排定，不得说成对比期的{0}。",
      places, scope.get("label_zh"), scope.get("start"), scope.get("end"),
      comparison.get("label_zh"), comparison.get("start"), comparison.get("end"));
}

}  // namespace

// The ranks that no order of the template gives: of a change, of places, of a member picked in
// one period, of a ratio. Their rows come back unsorted and uncut.
void ContractBuilder::read_unsorted_ranks(QueryDraft& draft,
                                          const std::vector<py::Dict>& dimensions,
                                          const std::vector<py::Dict>& metrics) {
  const bool compared = draft.compared;
  py::Object& order_by = draft.order_by;
  // 哪个ASIN环比涨得最多 ranks the change, which no order of the template gives: every row comes
  // back unsorted, and the answer ranks their changes.
  // A superlative beside the change ranks it though the rank reader ranks no figure by it
  // (掉得最狠, 增长最快).
  const planner::Spans superlatives = superlatives_of_changes(normalize(query_));
  // 增长的销售额最多 ranks the change of the figure named between.
  std::vector<py::Str> figures;
  for (const py::Dict& metric : metrics)
    figures.push_back(normalize(text_of(metric.get("label_zh"))));
  const std::vector<py::Str> changes = compared && !dimensions.empty() &&
                                               (order_by.truthy() || !superlatives.empty()) &&
                                               thresholds_.empty()
                                           ? ranked_changes(normalize(query_), figures)
                                           : std::vector<py::Str>();
  // 上月vs前月 各asin 排名变化: the places of both periods, which no order of one period gives; a
  // rank beside it (排名变化最大) ranks the change of places, not of the figure.
  const planner::Spans place_changes = compared && !dimensions.empty() && thresholds_.empty()
                                           ? place_change_words(normalize(query_))
                                           : planner::Spans();
  const bool places_change = !place_changes.empty();
  if (places_change) order_by = py::None;
  // 上个月第一的ASIN 这个月排第几: the member is picked in one period and placed in the other.
  const std::optional<PickedPlace> picked =
      compared && !dimensions.empty() && thresholds_.empty() && !places_change
          ? picked_place(query_, *scope_)
          : std::nullopt;
  if (picked) order_by = py::None;
  const bool ranks_a_change =
      !changes.empty() && !places_change && !asks_each_period(query_, query_.size());
  if (ranks_a_change) order_by = py::None;
  if ((ranks_a_change || places_change) && ledger_) ledger_->read(superlatives);
  // 均价（销售额/销量）最高: the rows hold both figures and rank by their ratio, which no column
  // holds, so the template neither sorts nor cuts them.
  std::vector<py::Str> metric_labels;
  for (const py::Dict& metric : metrics) metric_labels.push_back(text_of(metric.get("label_zh")));
  const std::optional<Ratio> ratio =
      ranks_a_change ? std::nullopt : user_ratio(query_, metric_labels);
  const AskedRanks asked = read_ranks(query_);
  // 销售额前3的ASIN均价（…） keeps its rank by 销售额: the ratio is each of those rows'.
  // 单价和销量最高的ASIN: the price opens the list that the rank closes, and ranks.
  const std::optional<RatioList> listed =
      ratio ? ranked_list(*ratio, asked.spans, query_) : std::nullopt;
  const bool ratio_ranked =
      ratio && ((listed && listed->opens) || ranks_the_ratio(*ratio, asked.spans, query_));
  if (ratio_ranked) order_by = py::None;
  if (ratio && ledger_) {
    for (const Span& span : ratio->spans) ledger_->read_written(span);
  }
  const bool unordered = ranks_a_change || ratio_ranked || places_change || picked;
  draft.superlatives = superlatives;
  draft.changes = changes;
  draft.place_changes = place_changes;
  draft.places_change = places_change;
  draft.picked = picked;
  draft.ranks_a_change = ranks_a_change;
  draft.metric_labels = std::move(metric_labels);
  draft.ratio = ratio;
  draft.asked = asked;
  draft.ratio_ranked = ratio_ranked;
  draft.listed = listed;
  draft.unordered = unordered;
}

// The order of the rows, and the notes that say which figure ranks them.
void ContractBuilder::order_rows(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                                 const std::vector<py::Dict>& metrics) {
  const OrderAndLimit& order = draft.order;
  const bool sorted = draft.sorted;
  const bool compared = draft.compared;
  const bool all_told = draft.all_told;
  const bool ratio_ranked = draft.ratio_ranked;
  const bool unordered = draft.unordered;
  const std::vector<Threshold>& told = draft.told;
  py::Object& order_by = draft.order_by;
  py::Dict& filled = draft.filled;
  if (!order.ranked_by.empty() && !unordered) figure_notes_.push_back(order.ranked_by);
  if ((thresholds_.empty() || all_told) && !ratio_ranked)
    note_absent_members(dimensions, metrics, told, order_by, order);
  if (sorted && !compared) sort_for_middle(order_by, metrics, dimensions);
  if (sorted && !compared) sort_for_same_tops(order_by, metrics, dimensions);
  if (sorted && !compared) sort_for_pick_in_rank(order_by, metrics, dimensions, draft.ratio);
  if (order_by.truthy()) filled.set("orderBy", order_by);
}

// What the answer is told of the shares asked: of one figure over another, or of each row.
void ContractBuilder::tell_shares(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                                  const std::vector<py::Dict>& metrics) {
  const OrderAndLimit& order = draft.order;
  const AskedRanks& asked = draft.asked;
  // A share is of the total of every row: a limit would leave rows out of it.
  // The share of a member with no breakdown is the filter stage's, once the member is bound.
  const auto planned = [&](const py::Str& label) {
    return std::ranges::any_of(
        metrics, [&](const py::Dict& metric) { return text_of(metric.get("label_zh")) == label; });
  };
  if (figure_ratio_ && planned(figure_ratio_->over) && planned(figure_ratio_->under)) {
    std::vector<py::Str> labels;
    for (const py::Dict& dimension : dimensions)
      labels.push_back(text_of(dimension.get("label_zh")));
    share_disclosure_ = figure_ratio_zh(*figure_ratio_, labels);
  } else if (!shares_.empty() && !pending_rows_ask_.find("message")) {
    // 占比最大，各占多少 asks every row's share beside the first; 前三名各占多少 the three's.
    const bool every_share = each_share_ && asked.extreme && (!asked.count || *asked.count == 1);
    share_disclosure_ =
        !summed_share_.empty() && order.limit.truthy()
            ? summed_share_disclosure_zh(metrics, dimensions, order.limit, summed_share_)
            : share_disclosure_zh(metrics, dimensions, every_share ? py::Object() : order.limit);
    // 今年各月销量占比: the rows by day add up to each month, which is the part shared. Rows by
    // a field as well (各月各国家销量占比) share each row, as any breakdown does.
    const auto dated = [&](const py::Dict& dimension) {
      return std::ranges::any_of(date_fields_, [&](const py::Dict& date) {
        return text_of(date.get("field_name")) == text_of(dimension.get("field_name"));
      });
    };
    const bool by_days_alone = std::ranges::all_of(dimensions, dated);
    const py::Str question = normalize(query_);
    // The rows of a field beside days that only the days asked bring by day (上个月周末各国家
    // 销售额占比): each member's share within those days, not each day's row.
    std::vector<py::Dict> fields;
    for (const py::Dict& dimension : dimensions) {
      if (!dated(dimension)) fields.push_back(dimension);
    }
    const bool days_unasked = breakdown_.grain == Grain::day && !breakdown_.average &&
                              breakdown_.word.start == breakdown_.word.end;
    const bool fields_beside_days =
        !fields.empty() && fields.size() < dimensions.size() && days_unasked &&
        shares_days(scope_, shares_, metrics) &&
        day_share(scope_, question, shares_, leaves_rows_to_members()) == DayShare::days;
    if (breakdown_.grain != Grain::day && by_days_alone && shares_periods(breakdown_, scope_) &&
        (!leaves_rows_to_members() || shares_of_kept_member(question, shares_))) {
      share_disclosure_ = period_shares_zh(breakdown_.grain, metrics);
    } else if (by_days_alone && shares_days(scope_, shares_, metrics)) {
      // 上个月周末销售额占比, 双十一当天销量占整个11月的多少: the days asked over every day.
      const DayShare shared = day_share(scope_, question, shares_, leaves_rows_to_members());
      if (shared != DayShare::none)
        share_disclosure_ = day_share_zh(*scope_, shared == DayShare::member_days, question);
    } else if (fields_beside_days) {
      share_disclosure_ = field_day_share_zh(*scope_, question, shares_, fields);
    } else if (shares_of_period_beside(question, shares_, scope_)) {
      // 上月销量占去年的比例, 各国家上月销量占去年的: the days are no parts; the note on the
      // periods tells which total divides which, each row's own beside a field.
      share_disclosure_ = py::Str();
      return;
    }
    // Every share's whole is what the account may see, named or not; each member's own, where it
    // is its own days' whole, says so itself, as does a whole inside the window's days.
    const py::Str whole = named_whole(question);
    if (!dimensions.empty() && !own_whole_told(*scope_, question, shares_, fields_beside_days)) {
      py::List labels;
      for (const py::Dict& dimension : fields_beside_days ? fields : dimensions)
        labels.append(text_of(dimension.get("label_zh")));
      share_disclosure_ +=
          visible_whole_zh(whole, py::Str("”“").join(deduplicate(labels)), fields_beside_days);
    }
  }
}

// The limit on the rows, where none of them may be left out of what the answer reads.
void ContractBuilder::limit_rows(QueryDraft& draft, const std::vector<py::Dict>& dimensions) {
  const OrderAndLimit& order = draft.order;
  const bool sorted = draft.sorted;
  const bool unordered = draft.unordered;
  py::Dict& filled = draft.filled;
  // 11月和12月前五名分别是哪些 ranks each period: a limit on the rows ordered by the first would
  // keep its top rows alone, with the other period's figures beside them. So does a period asked
  // again after a rank (上周卖得最好的ASIN 上上周呢), or two periods listed before the rank
  // (11月和10月销量最高的ASIN), and the first row of each (各自卖得最好的) is no first row of the
  // order, nor each group's first rows those of the other period.
  const py::Dict comparison = scope_ ? dict_at(*scope_, "comparison") : py::Dict();
  const auto pointing = SAME_ROWS_RE.search(query_);
  const bool each_period = sorted &&
                           (order.limit.truthy() || order.in_groups ||
                            (asks_first_row(draft.asked) && !dimensions.empty())) &&
                           comparison.truthy() &&
                           (comparison.get("ranked_apart").truthy() ||
                            (pointing ? asks_each_period(query_, pointing->start())
                                      : asks_each_period(query_, query_.size()) ||
                                            comparison.get("asked_apart").truthy()));
  // 九部上月销售额多少，哪个ASIN卖得最好: the total asked first is the sum of every row, and
  // 每个ASIN卖了多少，哪个最好 asks every row.
  std::optional<AskedBeforeRank> total;
  if (sorted && order.limit.truthy() && !dimensions.empty()) {
    std::vector<py::Str> labels;
    for (const py::Dict& dimension : dimensions)
      labels.push_back(normalize(dimension.get("label_zh")));
    total = asked_before_rank(normalize(query_), labels);
    // Days picked among periods or kinds of day come by day over the whole window.
    const bool some_days =
        rows_told_apart_ && scope_ &&
        (!list_at(*scope_, "periods").empty() || !list_at(*scope_, "day_kinds").empty());
    if (total) append_unique(figure_notes_, asked_before_rank_zh(*total, order.limit, some_days));
    total_beside_rank_ = total.has_value();
  }
  // Nor may a limit cut off the rows that meet a threshold: the first rows by the figure need not.
  const bool plain = sorted && shares_.empty() && threshold_disclosure_.empty() && !each_period &&
                     !unordered && !middle_ && same_tops_disclosure_.empty() && !rows_told_apart_ &&
                     !total && pick_in_rank_disclosure_.empty();
  if (plain && order.limit.truthy()) filled.set("limit", order.limit);
  // 上周和上上周比销量前3的渠道, 本周和上周比最差的SKU: the rows kept, or the first row, are the
  // first period's top; the other period's figures only stand beside them.
  if (plain && (order.limit.truthy() || asks_first_row(draft.asked)) && comparison.truthy() &&
      !dimensions.empty() && draft.order_by.truthy()) {
    const py::Object limit = order.limit.truthy() ? order.limit : py::Object(std::int64_t{1});
    append_unique(figure_notes_,
                  ranked_in_window_zh(*scope_, comparison, limit, draft.order_by.as<py::List>()));
  }
  draft.each_period = each_period;
}

// What the answer is told of the rows' order: the gap between its ends, and what it must do where
// the template's order does not give what is ranked.
void ContractBuilder::tell_order(QueryDraft& draft, const std::vector<py::Dict>& dimensions,
                                 const std::vector<py::Dict>& metrics) {
  const OrderAndLimit& order = draft.order;
  const bool sorted = draft.sorted;
  const bool compared = draft.compared;
  const bool ranks_a_change = draft.ranks_a_change;
  const bool places_change = draft.places_change;
  const bool ratio_ranked = draft.ratio_ranked;
  const bool each_period = draft.each_period;
  const planner::Spans& superlatives = draft.superlatives;
  const std::vector<py::Str>& changes = draft.changes;
  const planner::Spans& place_changes = draft.place_changes;
  const std::vector<py::Str>& metric_labels = draft.metric_labels;
  const std::optional<PickedPlace>& picked = draft.picked;
  const std::optional<Ratio>& ratio = draft.ratio;
  const AskedRanks& asked = draft.asked;
  const py::Object& order_by = draft.order_by;
  // 最高和最低的部门差多少: the top row less the bottom one. Two periods compared (本月和上月最高和
  // 最低差多少) come sorted by the first alone, so the ends of the other are not its first and
  // last.
  if (sorted && order_by.truthy() && !dimensions.empty() && !compared)
    tell_spread(order_by, metrics);
  order_unresolved_ = sorted ? order.reason
                      : levels_averaged_
                          ? py::Str()
                          : period_rank_disclosure_zh(breakdown_.grain, breakdown_.ranked,
                                                      breakdown_.within, breakdown_.ends);
  // 九部上月销售额多少，第二名的ASIN是哪个 and 上月和本月销量第二名的ASIN: no limit cuts the rows,
  // and each period takes its own place where each is ranked.
  if (sorted && order.place && order.place->kind == Place::Kind::places &&
      order_unresolved_ == place_reason(*order.place, order.sorted) &&
      !draft.filled.get("limit").truthy()) {
    order_unresolved_ = each_period && !order.in_groups
                            ? place_in_each_period_zh(*order.place, order.sorted)
                            : place_over_every_row_zh(*order.place, order.sorted);
  }
  // The first row may be no day of the kinds asked, nor a half of a month: the breakdown note
  // tells which rows to read.
  if (rows_told_apart_) order_unresolved_ = "";
  // 销量第一和销售额第一: each figure's top is read off every row, as its own note says.
  if (!same_tops_disclosure_.empty()) {
    order_unresolved_ = "";
    std::erase(figure_notes_, order.ranked_by);
  }
  if (ranks_a_change) {
    const AskedRanks ranks = read_ranks(query_);
    const bool at_places = order.place && order.place->kind == Place::Kind::places;
    py::Str written = at_places                       ? order.place->written
                      : ranks.extreme_written.empty() ? ranks.written
                                                      : ranks.extreme_written;
    if (written.empty() && !superlatives.empty())
      written = normalize(query_).slice(superlatives.front().start, superlatives.front().end);
    const py::Str rank = written.empty() ? py::Str("排名") : written;
    // 每个国家涨得最多的ASIN ranks the changes inside each country.
    const auto within =
        ranked_within(normalize(query_), ranks, dimensions, day_rows(dimensions, date_fields_));
    order_unresolved_ =
        ranked_change_zh(changes, rank, order.limit, at_places ? place_rows_zh(*order.place) : "",
                         scope_ && compared_later(*scope_), within.value_or(py::Str()));
  }
  if (places_change) tell_place_changes(place_changes, metric_labels, superlatives, order.limit);
  if (picked) tell_picked_place(*picked, dimensions, metrics);
  if (ratio) {
    const py::Str told = ratio_disclosure_zh(*ratio, ratio_ranked, asked.ascending, order.limit,
                                             asks_first_row(asked), order.place);
    if (ratio_ranked)
      order_unresolved_ = told;
    else
      figure_notes_.push_back(told);
    if (ratio_ranked && draft.listed)
      figure_notes_.push_back(ranked_list_zh(*ratio, *draft.listed));
    if (ratio_ranked && !draft.listed) {
      if (auto other = other_rank_zh(*ratio, asked.spans, query_, metric_labels))
        figure_notes_.push_back(std::move(*other));
    }
  }
  if (!pick_in_rank_disclosure_.empty()) {
    // The ratio is worked out for each row; the pick among the first rows is its own note's.
    if (ratio && ratio_ranked) {
      std::erase_if(figure_notes_,
                    [](const py::Str& note) { return note.starts_with("原文另对"); });
      figure_notes_.push_back(ratio_disclosure_zh(*ratio, false, false, py::Object(), false));
    }
    order_unresolved_ = pick_in_rank_disclosure_;
  }
  if (each_period && order.in_groups && !order_unresolved_.empty()) {
    // 上周每个国家卖得最好的ASIN 上上周呢: the rank runs within each country, and in each period.
    order_unresolved_ +=
        "两个时段须各自取名次：本期按本期的数值、对比期按对比期的数值分别在每组内取，不得把本期的名次当作对比期的名"
        "次汇报。";
  } else if (each_period && asks_first_row(asked) && !order.limit.truthy()) {
    const bool lowest =
        order_by.truthy() && !order_by.as<py::List>()[0].get(py::Str("desc")).truthy();
    order_unresolved_ = py::format(
        "用户要求的是两个时段各自排在最前的一行（{}），查询模板只能按本期排序：本次按本期的数值{}返回完整结果"
        "集，对比期的数值并列其旁，须分别按本期和对比期的数值各取{}一行，不得把本期的第一行当作对比期的结果汇报。",
        asked.extreme_written, lowest ? "升序" : "降序", lowest ? "最低的" : "最高的");
  } else if (each_period && order_unresolved_.empty()) {
    // 两个月各自最差的 is the bottom of each: its rows run from the lowest.
    const bool lowest =
        order_by.truthy() && !order_by.as<py::List>()[0].get(py::Str("desc")).truthy();
    const char* end = lowest ? "后" : "前";
    order_unresolved_ = py::format(
        "用户要求的是两个时段各自的{} {} 名，查询模板只能按本期排序：本次按本期的数值{}返回完整结果集，对比期"
        "的数值并列其旁，须分别按本期和对比期的数值各取{} {} 名，不得把本期的名次当作对比期的名次汇报。",
        end, order.limit, lowest ? "升序" : "降序", lowest ? "最低的" : "最高的", order.limit);
  }
  if (sorted && !order.figure_note.empty() && same_tops_disclosure_.empty())
    append_unique(figure_notes_, order.figure_note);
  // 卖得最好的ASIN 换成销售额: the rank word's own figure gives way to the one named after it.
  if (sorted && replaces_rank_figure(order.figure_note)) {
    std::erase_if(figure_notes_, [](const py::Str& note) {
      return note.ends_with(py::Str(planner::figure_names::RANKED_BY_UNITS));
    });
  }
  if (sorted && !order.direction_note.empty()) append_unique(figure_notes_, order.direction_note);
  // 今年和去年哪个卖得多: the rank is of the two periods, whose totals come back, not of rows.
  if (compared && dimensions.empty() && !order.reason.empty()) {
    order_unresolved_ =
        "用户比较的是两个时期谁高谁低：本次不拆分，分别返回本期与对比期的合计，须比较两期的数值作答，不得"
        "只报其中一期。";
  }
}

}  // namespace kelvra::corvane
