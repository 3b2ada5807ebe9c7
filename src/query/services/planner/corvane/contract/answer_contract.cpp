#include "average.h"
#include "bare_pairs.h"
#include "builder.h"
#include "changes.h"
#include "headline.h"
#include "labels.h"
#include "level_at_end.h"
#include "level_days.h"
#include "order.h"
#include "period_ratio.h"
#include "ranked_periods.h"
#include "shop_channels.h"
#include "summed_periods.h"
#include "time_window.h"
#include "unit_figures.h"
#include "unnamed_where.h"

namespace kelvra::corvane {
namespace {

// 上个月每天销售额走势: rows by day that no order was asked of come in whatever order the
// backend groups them, and a series is read from its first day on. Whatever else the answer is
// told to do with them (add up each week, rank the weeks), the days are read in their order.
std::optional<py::Str> days_unordered_zh(const py::Dict& filled,
                                         const std::vector<py::Dict>& dimensions,
                                         const std::vector<py::Dict>& date_fields) {
  if (filled.get("orderBy").truthy() || filled.get("limit").truthy() ||
      day_rows(dimensions, date_fields) == DayRows::none)
    return std::nullopt;
  return py::Str(
      "结果按日期逐行返回，查询未指定排序，行的先后不一定是日期顺序：按日期列出、读取走势或逐日累计时，"
      "须先按日期从早到晚排列。");
}

// Stock levels of periods added up (9月加11月可售库存, 9月、11月和12月的在途库存合计): no day's
// level, nor any period's, so each period's level is given apart.
constexpr const char* LEVELS_OF_TWO_NOT_ADDED_ZH =
    "原文把两期相加，但库存是某一天的快照：两期的库存水平相加不是任何一天的库存，也不是两期的累计，不得相加"
    "后报出；作答时须分别给出两期各自的库存水平及其日期，并说明不能相加；如问的是两期的销量或入库，请改问。";
constexpr const char* LEVELS_OF_PERIODS_NOT_ADDED_ZH =
    "原文把以上各时段相加，但库存是某一天的快照：各时段的库存水平相加不是任何一天的库存，也不是各时段的累计，"
    "不得相加后报出；作答时须分别给出各时段各自的库存水平及其日期，并说明不能相加；如问的是各时段的销量或入库，"
    "请改问。";

// The window's name where recent days were written with no count of them (最近, 近期), read as
// the last 30 days.
constexpr const char* UNCOUNTED_RECENT_ZH = "（未写明天数，按近30天）";

// 最近卖得怎么样: the 30 days are a reading the user did not write, told as such.
std::optional<py::Str> uncounted_recent_zh(const py::Dict& scope) {
  const py::Str label = text_of(scope.get("label_zh"));
  const auto at = label.find(py::Str(UNCOUNTED_RECENT_ZH));
  if (!at) return std::nullopt;
  return py::format(
      "原文只写了「{}」，没有写明多少天：本次按近30天（{} 至 {}）查询，作答时须向用户说明这一口径；如需其他"
      "时间范围，请在问题中写明。",
      label.head(*at), scope.get("start"), scope.get("end"));
}

}  // namespace

void ContractBuilder::build_answer_contract() {
  answer_contract_ = answer_contract(status_, reasons_, platform_state_, guidance_);
  py::List disclosures = answer_contract_.at("required_disclosures_zh").as<py::List>();
  const auto add = [&](const py::Object& text) {
    if (!disclosures.contains(text)) disclosures.append(text);
  };
  for (const py::Object& text : platform_disclosures_) add(text);
  if (const auto defaults = model_view_.find("default_filters_zh")) {
    disclosures.append(py::Str("本次查询已自动应用数据集默认条件：") +
                       py::Str("；").join(*defaults));
  }
  if (const auto grain = model_view_.find("grain_disclosure_zh")) disclosures.extend(*grain);
  if (date_scope_unavailable_) disclosures.append(NO_DATE_FIELD_DISCLOSURE_ZH);
  if (status_ == "planned") {
    if (const auto counts = counts_carry_no_currency_zh(fields_.metrics))
      disclosures.append(*counts);
  }
  if (!order_unresolved_.empty()) disclosures.append(order_unresolved_);
  if (!breakdown_disclosure_.empty()) disclosures.append(breakdown_disclosure_);
  if (latest_level_ && status_ == "planned")
    disclosures.append(latest_level_disclosure_zh(*scope_));
  bool level_told = false;  // a stock level's own note on its day tells today too
  if (month_edge_level_zh_ && status_ == "planned") {
    disclosures.append(*month_edge_level_zh_);
  } else if (scope_ && !latest_level_ && status_ == "planned" && breakdown_.grain == Grain::none) {
    if (const auto day = level_on_last_day_zh(*scope_, fields_, date_fields_)) {
      level_told = day->contains(py::Str(TODAY_UNFINISHED_ZH));
      disclosures.append(*day);
    } else if (const auto days = levels_compared_zh(*scope_, fields_, date_fields_)) {
      level_told = true;  // two snapshot days, neither of them today
      disclosures.append(*days);
    }
  }
  if (scope_ && status_ == "planned") {
    // Today is told once: beside the period compared with, in the grain's, the mean's or the
    // stock level's text, or on its own for any other window that reaches it.
    const bool told = level_told || breakdown_disclosure_.contains(py::Str(TODAY_UNFINISHED_ZH));
    const bool stock_level =
        !fields_.metrics.empty() && std::ranges::all_of(fields_.metrics, is_snapshot);
    // A stock level's note on its two days tells today already.
    if (const auto partial = level_told ? std::nullopt : partial_today_comparison_zh(*scope_)) {
      disclosures.append(*partial);
    } else if (!told && !latest_level_) {
      if (const auto note = window_through_today_zh(*scope_, stock_level))
        disclosures.append(*note);
    }
    const bool totals = breakdown_.grain == Grain::none && !stock_level;
    if (const auto reading = window_reading_zh(*scope_)) disclosures.append(*reading);
    if (const auto at_end = level_at_end_zh(scope_, fields_)) disclosures.append(*at_end);
    if (const auto counted =
            month_counted_after_rank_zh(normalize(query_), breakdown_, window_months_))
      disclosures.append(*counted);
    if (const auto days = compared_days_zh(*scope_, totals)) disclosures.append(*days);
    if (const auto empty = empty_comparison_zh(*scope_)) disclosures.append(*empty);
    if (const auto year = year_before_zh(*scope_)) disclosures.append(*year);
    if (const auto year = year_begun_today_zh(*scope_)) disclosures.append(*year);
  }
  if (!share_disclosure_.empty()) disclosures.append(share_disclosure_);
  if (!spread_disclosure_.empty() && status_ == "planned") disclosures.append(spread_disclosure_);
  if (!middle_disclosure_.empty() && status_ == "planned") disclosures.append(middle_disclosure_);
  if (!same_tops_disclosure_.empty() && status_ == "planned")
    disclosures.append(same_tops_disclosure_);
  if (!sum_disclosure_.empty()) disclosures.append(sum_disclosure_);
  if (!threshold_disclosure_.empty()) disclosures.append(threshold_disclosure_);
  if (!changes_.empty() && status_ == "planned") {
    disclosures.append(change_disclosure_zh(changes_, true, scope_ ? *scope_ : py::Dict()));
    if (const auto presumed = presumed_way_zh(normalize(query_))) disclosures.append(*presumed);
  }
  if (scope_ && status_ == "planned" && !period_ratio_.empty())
    disclosures.append(period_ratio_zh(*scope_, period_ratio_));
  if (scope_ && status_ == "planned") {
    // 11月和10月比哪天涨得最多: rows by day of two months, each day beside the day as far into
    // the other month.
    if (breakdown_.grain == Grain::day) {
      if (const py::Str lined = days_lined_up_zh(*scope_); !lined.empty())
        disclosures.append(lined);
    }
    if (const auto recent = uncounted_recent_zh(*scope_)) disclosures.append(*recent);
    // Stock levels are snapshots of a day: those of several periods add up to nothing, nor do
    // their means. Their days counted (有几天断货) add up.
    const bool levels = !fields_.metrics.empty() &&
                        std::ranges::all_of(fields_.metrics, is_snapshot) &&
                        threshold_days_.empty() && !days_whether_ && !day_count_bound_;
    if (const auto parts = summed_parts_zh(normalize(query_), *scope_)) {
      disclosures.append(levels ? py::Str(LEVELS_OF_PERIODS_NOT_ADDED_ZH) : *parts);
    }
    if (const auto implied = implied_base_zh(*scope_, changes_)) disclosures.append(*implied);
    // 上上周和上周比, 10月和11月相比: the base of two periods written earlier first.
    if (changes_.empty()) {
      // 本周加上上周: the two periods added up, which no base orders.
      const auto summed = summed_periods_zh(normalize(query_), *scope_, breakdown_.average);
      if (const auto base = later_base_zh(*scope_); base && !summed) disclosures.append(*base);
      // Where no other note says what to read off the two periods (a share's change, a level's
      // two days, a condition on the change, rows by day read as a mean or as periods of their
      // own), the answer works the change out of them.
      bool told = false;
      for (const py::Object& text : py::each(disclosures))
        told = told || text.str().contains("之差");
      const bool shared = !share_disclosure_.empty() || !shares_.empty() || !open_shares_.empty() ||
                          figure_ratio_.has_value();
      const bool days_read = breakdown_.average || !breakdown_disclosure_.empty();
      if (summed) disclosures.append(levels ? py::Str(LEVELS_OF_TWO_NOT_ADDED_ZH) : *summed);
      if (!summed && !told && !shared && !days_read && thresholds_.empty() &&
          threshold_disclosure_.empty() && period_ratio_.empty()) {
        if (const auto both = periods_side_by_side_zh(*scope_)) disclosures.append(*both);
      }
    }
  }
  if (!side_by_side_.empty() && status_ == "planned") {
    disclosures.append(change_disclosure_zh(side_by_side_, false));
  }
  for (const py::Str& note : figure_notes_) add(note);
  if (status_ == "planned") {
    const py::Dict filled = dict_at(execution_ref_, "query_template");
    for (const SummedField& summed : fields_.summed) add(summed_field_zh(summed));
    // The sum of every member is the rows' sum only where no limit cuts them: the highest of all
    // countries returns one row, which is no total. Nor is it where the top rows' sum is the part
    // of a share (前三的国家加起来占多少), which its own note tells over the rows left uncut.
    const bool one_summed = fields_.one_summed_zh && list_at(filled, "dimensions").size() == 1 &&
                            filled.get("limit").is_none() && summed_share_.empty();
    if (one_summed) add(*fields_.one_summed_zh);
    // 每天的销量，再求和; 销量前十的ASIN，求和: the rows returned, whatever they are, added up,
    // unless the whole beside a rank tells its sum already.
    if (!one_summed && fields_.summed.empty() && fields_.rows_summed_zh && !total_beside_rank_ &&
        summed_share_.empty() && list_at(filled, "dimensions").size() > 0)
      add(*fields_.rows_summed_zh);
    for (const FieldBreakdowns::Overall& overall : fields_.breakdowns.overall) {
      if (const auto told = overall_field_zh(overall, filled)) add(*told);
    }
    for (const py::Str& written : fields_.breakdowns.stand_ins) {
      add(shop_as_channel_zh(written, filled.get("limit"), filled.get("orderBy").truthy()));
    }
    // Beside rows by channel too, each row is a shop in its site and no country's total.
    const bool by_channel = std::ranges::any_of(fields_.dimensions, [](const py::Dict& field) {
      return label_of(field).contains(py::Str("渠道"));
    });
    for (const py::Str& written : fields_.breakdowns.sites_as_countries) {
      if (!by_channel) add(site_as_country_zh(written));
    }
    for (const py::Str& written : fields_.breakdowns.places_as_countries)
      add(where_as_country_zh(written));
    for (const py::Str& written : fields_.breakdowns.listings_as_asins) {
      add(py::format(
          "「{}」按ASIN拆分：一条链接（listing）即一个ASIN，作答时须说明是按ASIN读的；如指公司SKU，"
          "请在问题中写明。",
          written));
    }
    if (const auto days = days_unordered_zh(filled, fields_.dimensions, date_fields_)) add(*days);
    // The days that rows by day add (断货超过7天的sku) pair with no field the user wrote.
    std::vector<py::Dict> paired;
    for (const py::Dict& field : fields_.dimensions) {
      const py::Str name = text_of(field.get("field_name"));
      if (std::ranges::none_of(date_fields_, [&](const py::Dict& date) {
            return text_of(date.get("field_name")) == name;
          }))
        paired.push_back(field);
    }
    if (list_at(filled, "dimensions").size() < 2) paired.clear();
    if (const py::Str pairs = bare_pairs_zh(query_, fields_.breakdowns, paired, filled.get("limit"),
                                            !threshold_disclosure_.empty());
        !pairs.empty())
      add(pairs);
  }
  for (const char* key : {"block_reason_zh", "authorized_alternatives_zh"}) {
    const py::Object text = model_view_.get(key);
    if (text.truthy()) disclosures.append(text);
  }
}

}  // namespace kelvra::corvane
