// A share or a rank of the one total row (上个月销量占比, 上个月销售额前五, 昨天可售库存从多到少)
// has no rows to divide or to order. Where the question names a member (日本站, 九部), the member's
// field may give them, which only the filter stage can tell once the member is bound: the ask is
// left to it. Otherwise the user is asked which field to break the figure down by.
#include "../filters/asins.h"
#include "../filters/wholes.h"
#include "../text.h"
#include "builder.h"
#include "day_shares.h"
#include "grain.h"
#include "other_period_wholes.h"
#include "period_shares.h"
#include "place_changes.h"
#include "ranked_periods.h"
#include "ranks.h"
#include "who_ranks.h"
#include "whole_period.h"

namespace kelvra::corvane {
namespace {

// Two names joined (星禾和远川, 远川还是星禾) may be members that only the account's values tell:
// a shop is known by its channels, which the filter stage binds.
constexpr py::Regex TWO_NAMES_RE{
    "[\\u4e00-\\u9fff]{2}\\s*(?:和|与|跟|还是|以及)\\s*[\\u4e00-\\u9fff]{2}"};

constexpr const char* SHARE_OF_THE_TOTAL_ZH =
    "用户要求占比但没有按维度拆分，结果只有一行合计：确认按哪个维度（如国家、ASIN）拆分后计算各部分"
    "占合计的比例，或改为只查该指标本身";

constexpr const char* MEMBER_OR_PERIODS_ZH =
    "原文同时写了成员和每{0}的「{1}」，可指该成员每{0}的数值占它自己全期合计的比例，也可指每{0}里该成员"
    "占全部的比例：请确认是哪一种；前者请在「占」后写上该成员的名称（如“占××全年的比例”），后者请写明"
    "“占全公司的比例”";

constexpr const char* PERIODS_OF_ANOTHER_WHOLE_ZH =
    "原文按每{0}问「{1}」，分母是{2}的合计：本次不逐{0}计算这种占比。请确认是问所查时段的合计占"
    "那一时段的比例（去掉“每{0}”），还是问每{0}占所查时段合计的比例（改问“占比”）";

// 星禾上个月销量前三: a name that no reader took before the rank may be a member that stands for
// several rows of its field (a shop, by its channels), which only the filter stage can bind. A
// word that binds nothing is asked about there, as is the rank. The figure words (`figures`) and
// the rank may still lie in the passage unread, and are no name.
bool unread_name_before(const planner::Ledger* ledger, const Span& rank, Spans figures) {
  if (ledger == nullptr) return false;
  std::ranges::sort(figures, {}, &Span::start);
  // The figures are walked once along the passages, which come in the question's order.
  auto figure = figures.begin();
  const auto in_figure = [&](std::size_t at) {
    while (figure != figures.end() && figure->end <= at) ++figure;
    return figure != figures.end() && figure->start <= at;
  };
  for (const planner::Passage& passage : ledger->unread()) {
    if (!passage.meaningful || passage.span.start >= rank.start) continue;
    const planner::Text text = passage.text.code_points();
    if (text.size() != passage.span.end - passage.span.start) continue;
    planner::Text run;
    const auto names = [&] {
      const bool name =
          !run.empty() && (planner::passage_kinds(run, false) & planner::word_kind::content);
      run.clear();
      return name;
    };
    for (std::size_t at = 0; at < text.size() && passage.span.start + at < rank.start; ++at) {
      if (!in_figure(passage.span.start + at)) {
        run.push_back(text[at]);
      } else if (names()) {
        return true;
      }
    }
    if (names()) return true;
  }
  return false;
}

}  // namespace

bool ContractBuilder::leaves_rows_to_members() const {
  return ledger_ != nullptr && (names_a_member(query_) || TWO_NAMES_RE.search(query_));
}

void ContractBuilder::ask_for_share_rows(const Question& question) {
  // 双十一当天销量占整个11月的多少, 上个月周末销售额占比: days of the window shared in its total,
  // where no field breaks the rows down, of the members' own rows where the share names a time
  // as its whole, and otherwise the members' share among all, which the filter stage reads.
  // Members are looked for only where such a share is written: reading them walks the question.
  const Spans day_shares =
      fields_.dimensions.empty() ? day_share_words(question.text, scope_) : Spans();
  if (!day_shares.empty()) {
    Spans asked = shares_;
    for (const Span& share : day_shares) {
      if (std::ranges::none_of(shares_, [&](const Span& word) { return inside(share, word); }))
        asked.push_back(share);
    }
    if (day_share(scope_, question.text, asked, leaves_rows_to_members()) != DayShare::none)
      shares_ = std::move(asked);
  }
  if (ledger_ != nullptr) {
    for (const Span& words : words_within_periods(scope_, question.text, shares_))
      ledger_->read(words);
  }
  if (shares_.empty() || guidance_.empty() || fields_.metrics.empty()) return;
  // 九部可售库存占在途库存的比例: the one row holds both figures, and the ratio is read off it.
  const auto planned = [&](const py::Str& label) {
    return std::ranges::any_of(fields_.metrics,
                               [&](const py::Dict& metric) { return label_of(metric) == label; });
  };
  if (figure_ratio_ && planned(figure_ratio_->over) && planned(figure_ratio_->under)) return;
  const Span& word = shares_.front();
  const TimeBreakdown periods =
      read_time_breakdown(question.text, {normalize(dataset_.get("display_name_zh"))},
                          question.negated, window_months_);
  // 今年每月销量占去年的比例, 今年每月销量占上个月的比例: each period's share of the total of a
  // time apart from the window's, or inside it, is no share that the rows by day are told to give;
  // nor is each period's share of each row of a field (上个月每周各渠道销量占今年的比例).
  const bool inside = scope_ && whole_inside_window(*scope_, question.text);
  const bool held = shares_days(scope_, shares_, fields_.metrics);
  if (shares_of_period_beside(question.text, shares_, scope_) && rows_by_period(periods) &&
      periods.grain != Grain::day && (inside || !held || !fields_.dimensions.empty())) {
    const char* whole = inside ? "所查时段之内另一时段"
                        : held ? "包含所查时段的另一时段"
                               : "所查时段以外另一时段";
    return clarify_worded("grain",
                          py::format(PERIODS_OF_ANOTHER_WHOLE_ZH,
                                     grain_names(periods.grain, sunday_weeks(*scope_)).label,
                                     query_.slice(word.start, word.end), whole));
  }
  if (!fields_.dimensions.empty()) {
    // 各SKU上月销量占全年的比例: the whole is a period whose rows are not returned.
    if (const auto other = share_of_another_period_zh(question.text, shares_, scope_))
      return clarify_worded("grain", *other);
    // 上月日本站销量占比，按国家: the member kept alone would be the whole of itself; the filter
    // stage widens its field where the rows are broken down by it. Nothing is asked.
    if (leaves_rows_to_members())
      pending_rows_ask_ = py::Dict{{"share", query_.slice(word.start, word.end)}};
    return;
  }
  // 今年各月销量占比: the months are the rows shared, each the total of its days. A stock level
  // is no sum of its days, so its share of a month is still asked.
  // A member named beside them may be the whole instead (九部各月销量占全公司的比例), which the
  // filter stage reads, unless the share names it as its own whole (占九部全年的比例).
  // A whole of another time (12月每天销量占全年的比例) is not the rows returned: still asked.
  if (shares_periods(periods, scope_) && std::ranges::none_of(fields_.metrics, is_snapshot) &&
      (!leaves_rows_to_members() || shares_of_kept_member(question.text, shares_)) &&
      wholes_are_window(question.text, shares_, scope_))
    return;
  // 九部今年各月销售额占比 may be each month's share of the member's own total, or the member's
  // share of everyone's in each month: the user is asked which.
  if (shares_periods(periods, scope_) && std::ranges::none_of(fields_.metrics, is_snapshot) &&
      names_a_member(query_) && std::ranges::all_of(shares_, [&](const Span& share) {
        return bare_share(question.text.slice(share.start, share.end)) &&
               !whole_within_member(question.text, share);
      })) {
    // 每天 has no grain of its own words: its periods are the days.
    const char* label = periods.grain == Grain::day
                            ? "天"
                            : grain_names(periods.grain, sunday_weeks(*scope_)).label;
    return clarify_worded(
        "grain", py::format(MEMBER_OR_PERIODS_ZH, label, query_.slice(word.start, word.end)));
  }
  // 上个月周末销售额占比, 双十一当天销量占整个11月的多少: the window's rows by day hold both.
  if (shares_days(scope_, shares_, fields_.metrics) &&
      day_share(scope_, question.text, shares_, leaves_rows_to_members()) != DayShare::none)
    return;
  // 上月销量占今年的比例: the rows by day of both periods hold the part and the whole.
  if (shares_of_period_beside(question.text, shares_, scope_)) return;
  // 远川销量占总销量的比例: the share of a member needs no rows named, so it is always the filter
  // stage's to widen, and to ask where no member is bound.
  // 上月销量占全年的比例: one total, a share of a period whose rows are not returned.
  if (const auto other = !rows_by_period(periods)
                             ? share_of_another_period_zh(question.text, shares_, scope_)
                             : std::nullopt)
    return clarify_worded("grain", *other);
  if (ledger_ == nullptr) return clarify("grain", SHARE_OF_THE_TOTAL_ZH);
  pending_rows_ask_ = py::Dict{{"message", py::Str(SHARE_OF_THE_TOTAL_ZH) + "。"},
                               {"confirmation", SHARE_OF_THE_TOTAL_ZH},
                               {"share", query_.slice(word.start, word.end)}};
}

// The dataset's fields that rows may be broken down by, as the user reads them: every dimension
// but its dates.
py::Str ContractBuilder::breakdown_labels() const {
  py::List labels;
  for (const py::Object& record : list_at(labels_, "dimensions")) {
    if (!record.is<py::Dict>()) continue;
    const py::Str field = text_of(record.get("field_name"));
    const bool date = std::ranges::any_of(date_fields_, [&](const py::Dict& date_field) {
      return text_of(date_field.get("field_name")) == field;
    });
    const py::Str label = text_of(record.get("verbose_name")).or_text(label_of(record));
    if (!date && !label.empty()) labels.append(label);
  }
  return py::Str("、").join(deduplicate(labels));
}

std::optional<py::Dict> ContractBuilder::dimension_labelled(const char* label) const {
  const py::Str wanted(label);
  for (const py::Object& record : list_at(labels_, "dimensions")) {
    const auto dict = record.try_as<py::Dict>();
    if (dict && normalize(label_of(*dict)) == wanted) return dict;
  }
  return std::nullopt;
}

// 上个月销售额前五: nothing is named to rank. Two periods compared (今年和去年哪个多) and rows by
// day (销售额最高的那天) rank what they give, though not a change of places (上月B0C1234567排名
// 变化), whose places are among rows that the one total of each period does not hold.
void ContractBuilder::ask_for_ranked_rows() {
  if (!shares_.empty() || guidance_.empty() || fields_.metrics.empty()) return;
  // 最高的3月各国家销量: read as March, the rank word would rank the rows of March, while the
  // first three months are as near a reading. Which is meant is asked.
  const py::Str named = period_named_after_rank(normalize(query_), window_months_);
  const bool rows = !fields_.dimensions.empty() || !fields_.recommended_dimensions.empty() ||
                    breakdown_.grain != Grain::none;
  if (const std::size_t count = months_the_period_may_count(named);
      rows && count > 0 && !contains(reasons_, py::Str("grain"))) {
    // A window not read from the question (近30天, the default) is no period that it names.
    py::Str label = scope_ && !scope_->get("is_default").truthy() ? text_of(scope_->get("label_zh"))
                                                                  : py::Str();
    if (const auto aside = label.find(py::Str("（"))) label = label.slice(0, *aside);
    return clarify(
        "grain",
        py::format(
            "排名词之后的「{}」可指{}这一个时段（在其中的各行之间排名），也可指排名靠前的 {} "
            "个月：原文没有写明，确认是哪一种（要看排名靠前的几个月，请写“最高的{}个月”）",
            named, label, count, count));
  }
  if (!fields_.dimensions.empty() || !fields_.recommended_dimensions.empty() ||
      contains(reasons_, py::Str("grain")) || !ambiguous_labels_.empty() ||
      !unknown_fields_.empty())
    return;
  if (scope_ && scope_->get("comparison").truthy() &&
      place_change_words(normalize(query_)).empty()) {
    // 上个月和销量最高的3月比: the month named after the rank is one of the two periods compared,
    // which the answer says.
    if (!named.empty()) append_unique(figure_notes_, period_named_after_rank_compared_zh(named));
    return;
  }
  const AskedRanks ranks = read_ranks(query_);
  if (!ranks.order_asked || ranks.spans.empty()) return;
  const Span& first = ranks.spans.front();
  const py::Str written = as_typed(query_, first);
  const py::Str fields = breakdown_labels();
  // 销量最高的3月份, 卖得最火的十一月: the rank word says how the month named went, and its one
  // total is what is asked; the answer says so, and how to rank months instead.
  if (!named.empty()) {
    append_unique(figure_notes_, period_named_after_rank_zh(named, scope_));
    return;
  }
  // 日本站上月销量前三是谁: the goods ranked within the member, by ASIN where the dataset has it.
  if (const auto who = who_after_rank(query_, first);
      who && leaves_rows_to_members() && (ranks.count || ranks.place || ranks.extreme) &&
      extract_asin_values(query_).empty()) {
    if (const auto asin = dimension_labelled("asin")) {
      fields_.dimensions.push_back(*asin);
      if (ledger_) ledger_->read(*who);
      append_unique(figure_notes_,
                    who_as_goods_zh(query_.slice(who->start, who->end),
                                    text_of(asin->get("verbose_name")).or_text(label_of(*asin))));
      return;
    }
  }
  // 本月的销售额是不是最高: the month's own place, which no other month beside it can give. A
  // member named (本月美国是不是第一) is asked of its place among members instead.
  if (!leaves_rows_to_members())
    if (const auto lone = lone_window_placed_zh(scope_, normalize(query_), written))
      return clarify("grain", *lone);
  rows_to_rank_zh_ = py::format(
      "用户要求了排名（{}），但没有说明要排的是哪些行，不拆分时结果只有一行合计：请说明按哪个维度排名{}。",
      written, fields.empty() ? py::Str("") : py::format("（可按{}）", fields));
  const py::Str confirmation = py::format("确认按哪个维度（{}）逐行排名，或改为只查合计",
                                          fields.empty() ? py::Str("如ASIN") : fields);
  if (!leaves_rows_to_members() && !((ranks.count || ranks.place || ranks.extreme) &&
                                     unread_name_before(ledger_, first, metric_terms_)))
    return clarify("grain", confirmation);
  pending_rows_ask_ = py::Dict{{"message", rows_to_rank_zh_}, {"confirmation", confirmation}};
  // 日本站销量排名 may ask 日本's place among the countries, or a rank inside 日本: the filter
  // stage, which binds the member, names both. A count (日本站销量前三) or an end (最高) ranks
  // rows inside it.
  if (!ranks.count && !ranks.place && !ranks.extreme) {
    pending_rows_ask_.set("rank", written);
    pending_rows_ask_.set("fields", fields);
  }
}

}  // namespace kelvra::corvane
