// The figures that a question names and no metric carries, asked for: each is named in the ask
// by the whole word the user wrote, beside the figures that are there, and that ask comes
// before what else the plan asks.
#include "../text.h"
#include "bound_questions.h"
#include "builder.h"
#include "condition.h"
#include "near_readings.h"
#include "ratios.h"

namespace kelvra::corvane {
namespace {

// 当前数据集没有「库龄」：可改问该数据集已有的指标（可售库存、在途库存），或更换数据集. The figures
// that are there are offered by name: a missing figure has no label near enough to be suggested.
// `tail` follows the offer, `unoffered` stands in for both where there is nothing to offer.
py::Str absent_figures_zh(const char* lead, const std::vector<py::Str>& absent,
                          const py::List& records, const char* offered_as, const char* tail,
                          const char* unoffered) {
  py::List offered;
  for (const py::Object& record : records) {
    if (record.is<py::Dict>()) offered.append(text_of(record.get("verbose_name")));
  }
  offered = deduplicate(offered);
  py::Str text = py::Str(lead) + py::format("「{}」", py::Str("」「").join(py::List::from(absent)));
  if (offered.empty()) return text + py::Str(unoffered);
  return text + py::format("：可改问{}（{}）", offered_as, py::Str("、").join(offered)) +
         py::Str(tail) + near_readings_zh(absent, offered);
}

// Their names, left to right; one that stands within another is part of it (周转 in 库存周转天数,
// 利润率 read both as a figure and by its metric term).
std::vector<py::Str> names_of(std::vector<MissingFigure> figures) {
  std::ranges::sort(figures, [](const MissingFigure& a, const MissingFigure& b) {
    return a.span.start != b.span.start ? a.span.start < b.span.start : a.span.end > b.span.end;
  });
  std::vector<py::Str> names;
  std::size_t reach = 0;
  for (const MissingFigure& figure : figures) {
    if (figure.span.end <= reach) continue;
    reach = std::max(reach, figure.span.end);
    append_unique(names, figure.name);
  }
  // A share is worked out from a figure, and is no figure the account lacks: of 广告费占比 only
  // the figure is missing, and of walmart渠道销售额占比 what no dataset covers is the platform; so
  // is the share of CA share of total sales.
  constexpr std::u32string_view SHARES[] = {U"占比",   U"比重",  U"份额",       U"比例",
                                            U"百分比", U"share", U"percentage", U"proportion"};
  std::erase_if(names, [&](const py::Str& name) {
    return std::ranges::find(SHARES, name.code_points()) != std::end(SHARES);
  });
  // 流量占比 and 毛利占比 lack 流量 and 毛利: the share after the figure is worked out from it.
  std::vector<py::Str> bare;
  for (const py::Str& name : names) {
    const planner::Text text = name.code_points();
    const auto share = std::ranges::find_if(SHARES, [&](std::u32string_view word) {
      return text.size() > word.size() && planner::TextView(text).ends_with(word);
    });
    append_unique(bare, share == std::end(SHARES) ? name
                                                  : planner::to_str(planner::TextView(text).substr(
                                                        0, text.size() - share->size())));
  }
  return bare;
}

// Prime Big Deal Days names an event whose dates are open, which the ask of the time tells: no
// word of that name is a figure that the account lacks.
void drop_open_time_words(std::vector<MissingFigure>& missing,
                          const std::optional<py::Dict>& scope) {
  if (!scope) return;
  const py::Str why = text_of(scope->get("open_time_zh"));
  const auto opens = why.find(py::Str("「"));
  const auto closes = opens ? why.find(py::Str("」"), *opens) : std::nullopt;
  if (!closes) return;
  const py::Str passage = why.slice(*opens + 1, *closes).nfkc().casefold();
  std::erase_if(missing, [&](const MissingFigure& figure) {
    return !figure.name.empty() && passage.contains(figure.name.nfkc().casefold());
  });
}

// 超过100的天数有没有20天 counts the days that meet the bound, whichever figure it bounds: its 天数
// is no figure that the account lacks. True where such a word was dropped.
bool drop_counted_days_words(const Question& question, const Spans& figures,
                             std::vector<MissingFigure>& missing) {
  if (missing.empty()) return false;
  const std::vector<Condition> conditions = find_conditions(question.text, figures);
  if (conditions.empty()) return false;
  const Spans counts = threshold_counts(question.text, conditions.front().span);
  return std::erase_if(missing, [&](const MissingFigure& figure) {
           return std::ranges::any_of(
               counts, [&](const Span& count) { return inside(figure.span, count); });
         }) > 0;
}

}  // namespace

// 上月各渠道毛利 on a dataset without such a metric: nothing to offer either, so the user is told
// which figure is missing rather than given rows without one. 库龄 beside 库存 is asked about as
// well: the stock alone would answer another question.
void ContractBuilder::require_named_figure(const Question& question,
                                           std::vector<MissingFigure> missing) {
  if (guidance_.empty()) {
    // No dataset covers the question, which the selection asks about already: it names what none
    // of them holds, beside the figures that they do. 上月的转化率 names a figure as plainly as
    // 上月毛利 does, by a metric term of the rules, and 评分最低的ASIN, whose business no rule
    // knows, as plainly again. conversion rate by country ties the datasets, neither of which holds
    // it: the tie is no reason of its own then, and what none of them holds is.
    const bool lacking_asked = contains(reasons_, py::Str("dataset_constraints")) ||
                               contains(reasons_, py::Str("business_scope"));
    const auto tied = std::ranges::find(reasons_, py::Str("dataset_selection"));
    if (!lacking_asked && tied == reasons_.end()) return;
    extend(missing, metric_words_absent(question, metric_terms_));
    extend(missing, lacking_named(question));
    drop_open_time_words(missing, scope_);
    const bool days_counted = drop_counted_days_words(question, figure_spans(question), missing);
    // The ask names each of them: none is a word that nobody read.
    if (ledger_) {
      for (const MissingFigure& figure : missing) ledger_->read(figure.span);
    }
    const std::vector<py::Str> absent = names_of(std::move(missing));
    // 超过100的天数 names no figure but the days counted: what is asked is the figure, among
    // those the account holds.
    if (absent.empty() && days_counted && contains(reasons_, py::Str("dataset_constraints"))) {
      const auto lacking = std::ranges::find(reasons_, py::Str("dataset_constraints"));
      if (contains(reasons_, py::Str("business_scope")))
        reasons_.erase(lacking);
      else
        *lacking = py::Str("business_scope");
      return;
    }
    if (absent.empty()) {
      // 上月各ASIN的销售额和在途库存: each figure is there, in a dataset of its own, which the
      // ask names; the time is told to be asked for each.
      if (contains(reasons_, py::Str("dataset_constraints")))
        figures_apart_ = figures_apart_zh().has_value();
      return;
    }
    if (!lacking_asked) *tied = py::Str("dataset_constraints");
    for (const py::Str& word : absent) append_unique(unknown_fields_, word);
    absent_figures_ = absent_figures_zh("当前账号的数据集都没有", absent,
                                        list_at(labels_, "metrics"), "已有的指标", "", "");
    confirmations_.push_back(absent_figures_);
    return;
  }
  // 上月客单价 on the sales dataset: no field of it carries the figure; nor of 不可售库存 on the
  // stock dataset, whose sellable level stands inside the word.
  extend(missing, metric_words_absent(question, fields_.unnamed_terms));
  extend(missing, lacking_named(question));
  drop_open_time_words(missing, scope_);
  drop_counted_days_words(question, figure_spans(question), missing);
  // 单价=销售额/销量 is defined by two figures that the rows hold.
  std::vector<py::Str> labels;
  for (const py::Dict& metric : fields_.metrics) labels.push_back(text_of(metric.get("label_zh")));
  if (const auto ratio = user_ratio(question.text, labels)) {
    std::erase_if(missing, [&](const MissingFigure& figure) {
      return inside(figure.span, ratio->spans.front());
    });
  }
  const bool held_elsewhere = std::ranges::any_of(missing, &MissingFigure::held_elsewhere);
  const std::vector<MissingFigure> missing_named = missing;
  const std::vector<py::Str> absent = names_of(std::move(missing));
  const bool unnamed =
      fields_.figure_unnamed && fields_.metrics.empty() && fields_.recommended_metrics.empty();
  if (!unnamed && absent.empty()) return;
  if (unnamed) {
    // Each by the whole word it stands in: 退货率, never 货率.
    for (const Span& term : metric_terms_) {
      const auto word =
          std::ranges::find_if(metric_words_, [&](const Span& word) { return inside(term, word); });
      const Span& named = word != metric_words_.end() ? *word : term;
      append_unique(unknown_fields_, question.text.slice(named.start, named.end));
    }
  }
  for (const py::Str& word : absent) append_unique(unknown_fields_, word);
  if (absent.empty()) {
    clarify("dataset_constraints",
            "当前数据集没有用户点名的指标：确认更换数据集，或改问该数据集已有的指标");
    return;
  }
  // 上月reserved units where no dataset of the account holds the figure: another dataset would not
  // help, and none is offered.
  if (labels_.contains("account_metrics") && !held_elsewhere) {
    no_dataset_holds_ = true;
    absent_figures_ = absent_figures_zh("当前账号的数据集都没有", absent,
                                        list_at(labels_, "account_metrics"), "已有的指标", "", "");
    clarify("dataset_constraints", absent_figures_);
    return;
  }
  if (const auto apart = figures_held_apart_zh(missing_named)) {
    figures_apart_ = true;
    absent_figures_ = *apart;
    clarify("dataset_constraints", absent_figures_);
    return;
  }
  absent_figures_ = absent_figures_zh("当前数据集没有", absent,
                                      list_at(dict_at(guidance_, "field_guidance"), "metrics"),
                                      "该数据集已有的指标", "，或更换数据集", "：确认更换数据集");
  clarify("dataset_constraints", absent_figures_);
}

// 库龄超过180天的库存哪个asin最多: whatever the user answers of the bound, the account holds no
// 库龄, so that is said first, and the rest after it in their order. Figures that two datasets
// hold apart are no figure the account lacks: what else is asked (how long the stock lasts, 撑不到
// 14天) keeps its place before them.
void ContractBuilder::ask_first_about_lacking_figures() {
  if (absent_figures_.empty() || figures_apart_) return;
  const auto lacking = std::ranges::find_if(reasons_, [](const py::Str& code) {
    return code == "dataset_constraints" || code == "business_scope";
  });
  if (lacking != reasons_.end()) std::rotate(reasons_.begin(), lacking, lacking + 1);
  const auto told = std::ranges::find(confirmations_, absent_figures_);
  if (told != confirmations_.end()) std::rotate(confirmations_.begin(), told, told + 1);
}

}  // namespace kelvra::corvane
