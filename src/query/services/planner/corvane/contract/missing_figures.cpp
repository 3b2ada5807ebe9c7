// The figures that a question names and no metric carries (毛利, 转化率, 卖了多少单): each by the
// whole word the user wrote or by the figure a verb stands for, for the ask that names them
// (absent_figures.cpp), and what a figure that is there was read as.
#include "../../common/counted_money.h"
#include "../../common/figure_names.h"
#include "../../common/selling_verbs.h"
#include "../text.h"
#include "builder.h"
#include "field_breakdown.h"
#include "field_cues.h"
#include "lacking_figures.h"

namespace kelvra::corvane {
namespace {

// The word at `span` of the normalised `text` as the user wrote it in `query` (GMV or ＧＭＶ for
// gmv, FBA费用 for fba费用), where normalising kept its places; else `word` as read.
py::Str as_written(const py::Str& query, const py::Str& text, planner::Span span,
                   const py::Str& word) {
  if (query.size() != text.size()) return word;
  const py::Str written = query.slice(span.start, span.end);
  return normalize(written) == word ? written : word;
}

// A figure told as read by a name other than its label: once, however often its names stand.
struct OtherNames {
  std::vector<const planner::FigureWord*> seen;

  bool first(const planner::FigureWord& figure) {
    if (contains(seen, &figure)) return false;
    seen.push_back(&figure);
    return true;
  }
};

}  // namespace

std::vector<MissingFigure> ContractBuilder::read_figure_words(const Question& question) {
  std::vector<planner::Text> carried;
  py::List sums;  // the sums of money among them, as the dataset writes them (Ad Spend)
  for (const py::List& records :
       {list_at(labels_, "metrics"), list_at(dict_at(guidance_, "field_guidance"), "metrics")}) {
    for (const py::Object& record : records) {
      if (!record.is<py::Dict>()) continue;
      planner::Text label = label_of(record).code_points();
      if (contains(carried, label)) continue;
      if (planner::names_a_sum(label)) sums.append(text_of(record.get("verbose_name")));
      carried.push_back(std::move(label));
    }
  }
  std::vector<planner::Text> elsewhere;
  for (const py::Object& record : list_at(labels_, "account_metrics")) {
    if (record.is<py::Dict>()) append_unique(elsewhere, label_of(record).code_points());
  }
  std::vector<MissingFigure> absent;
  OtherNames other_names;
  for (const planner::FigureHit& hit : question.figures) {
    const planner::FigureWord& figure = *hit.figure;
    const auto held = [&](const planner::Text& label) {
      return figure.names(label) || planner::holds_figure_named(label, figure.word);
    };
    if (std::ranges::none_of(carried, held)) {
      // What the account lacks is the figure: 卖了多少单 asks for 订单数. A rank that names no
      // figure asks for none: where the figure it is read as is not there, it is read as before.
      if (!figure.alone) {
        absent.push_back({hit.span, planner::to_str(figure.label),
                          std::ranges::any_of(elsewhere, held), datasets_holding(held)});
      }
      continue;
    }
    // 金额 or 钱 by itself is the amount sold where that is the only sum the rows hold; beside
    // another (退款金额, 广告花费) it may be either, which the user is asked.
    if (figure.note == planner::AMOUNT_WORD_READ && sums.size() > 1) {
      clarify_worded(
          "dataset_constraints",
          py::format("原文只写了「{}」，当前数据集有多个金额指标（{}）：确认按哪一个查询",
                     as_typed(question.text, hit.span), py::Str("、").join(sums)));
      continue;
    }
    const bool applied = std::ranges::any_of(fields_.metrics, [&](const py::Dict& record) {
      return figure.names(label_of(record).code_points());
    });
    // 没出单 and 滞销 are read as a condition on the units, which says how they were read.
    const bool as_condition = figure.note == planner::figure_names::SOLD_NOTHING ||
                              figure.note == planner::figure_names::SOLD_SLOWLY;
    const bool sold_at_all = as_condition || figure.note == planner::figure_names::SOLD_AT_ALL;
    if (applied && sold_at_all && figure.note != planner::figure_names::SOLD_SLOWLY) {
      const py::Str word = question.text.slice(hit.span.start, hit.span.end);
      if (word.contains(py::Str("单"))) {
        append_unique(figure_notes_, py::Str("「") + word + py::Str("」") +
                                         py::Str(planner::figure_names::ORDERS_PLACED_AS_UNITS));
      }
    }
    // 营业额, GMV, 流水: a name of the figure other than its label is told as typed, with the
    // label it was read as, so that the user sees that the figure answered is the one meant. A
    // name typed wrong has the typo's own note.
    if (applied && figure.note.empty() && !figure.alone && !figure.cue &&
        !planner::counted_plainly(figure)) {
      const py::Str word = question.text.slice(hit.span.start, hit.span.end);
      std::vector<py::Str> read_as;
      for (const py::Dict& record : fields_.metrics) {
        const py::Str label = label_of(record);
        if (figure.names(label.code_points())) append_unique(read_as, label);
      }
      if (as_typed(question.text, hit.span) == word && !read_as.empty() &&
          !contains(read_as, word) && other_names.first(figure)) {
        append_unique(figure_notes_, py::format("原文的「{}」按「{}」查询。",
                                                as_written(query_, question.text, hit.span, word),
                                                py::Str("」「").join(py::List::from(read_as))));
      }
    }
    // 业绩（不算销量）: a word of two figures with one of them taken out is read as the other,
    // which is what the answer is told, not the two.
    const auto applied_as = [&](std::u32string_view label) {
      return std::ranges::any_of(fields_.metrics, [&](const py::Dict& record) {
        return label_of(record).code_points() == label;
      });
    };
    if (applied && !figure.second_label.empty() &&
        applied_as(figure.label) != applied_as(figure.second_label)) {
      const py::Str word = question.text.slice(hit.span.start, hit.span.end);
      append_unique(
          figure_notes_,
          py::format(
              "原文的「{}」按「{}」查询。", as_written(query_, question.text, hit.span, word),
              planner::to_str(applied_as(figure.label) ? figure.label : figure.second_label)));
      continue;
    }
    if (applied && !figure.note.empty() && !as_condition) {
      const py::Str word = as_typed(question.text, hit.span);
      const py::Str note = py::Str("「") + word + py::Str("」") + py::Str(figure.note);
      append_unique(figure_notes_, note);
      // Which figure a word stands for, where the word names one (卖得最好, 库存, 出单).
      if (figure.note != planner::figure_names::SOLD_AT_ALL &&
          !figure.note.starts_with(U"未写明指标"))
        append_unique(figure_readings_, note);
      // 有销量的SKU有几个 and 有销量的有几个 ask for the members that sold: one total row cannot
      // tell them. 上个月有销量吗 asks of the total, which answers it.
      if (figure.note == planner::figure_names::SOLD_AT_ALL && fields_.dimensions.empty() &&
          (names_a_field(question.text) || asks_for_members(question.text))) {
        clarify_worded(
            "grain",
            py::Str("用户问的是「") + word +
                "」的成员，但本次查询没有按该字段拆分，结果只有一行合计：确认按哪个字段（如"
                "ASIN、SKU）逐行查看销量");
      }
    }
  }
  return absent;
}

// 库存快照 上周vs上上周 各SKU: a change or a share on a dataset without the amount sold, where no
// figure is named, has nothing to compare; the dataset's figures are offered.
void ContractBuilder::ask_for_an_implied_figure(const Question& question) {
  if (status_ != "planned" || guidance_.empty() || !fields_.metrics.empty() ||
      !fields_.recommended_metrics.empty())
    return;
  const Spans cues = planner::figure_cues(question.text.code_points());
  if (cues.empty()) return;
  py::List offered;
  for (const py::Object& record : list_at(dict_at(guidance_, "field_guidance"), "metrics")) {
    if (record.is<py::Dict>()) offered.append(text_of(record.get("verbose_name")));
  }
  offered = deduplicate(offered);
  py::Str ask = py::format("「{}」未写明指标，当前数据集没有销售额可以代替",
                           question.text.slice(cues.front().start, cues.front().end));
  if (!offered.empty()) ask += py::format("：确认按哪个指标（{}）", py::Str("、").join(offered));
  clarify("dataset_constraints", ask);
}

// The whole words of those metric terms that no metric label holds (the chosen dataset's, or
// with none chosen the account's): 转化率 where no label holds it, not 广告花费 where one is
// labelled 花费, nor 销售额 where one is labelled 销售金额. A count of a field's values (店铺数量)
// is the count reader's to ask about.
std::vector<MissingFigure> ContractBuilder::metric_words_absent(const Question& question,
                                                                const Spans& terms) const {
  std::vector<planner::Text> labels;
  for (const py::Object& record : list_at(labels_, "metrics")) {
    if (record.is<py::Dict>()) labels.push_back(label_of(record).code_points());
  }
  std::vector<planner::Text> elsewhere;
  for (const py::Object& record : list_at(labels_, "account_metrics")) {
    if (record.is<py::Dict>()) elsewhere.push_back(label_of(record).code_points());
  }
  const Spans counts = field_counts(question);
  const planner::Text text = question.text.code_points();
  std::vector<MissingFigure> absent;
  for (const Span& word : metric_words_) {
    const bool of_terms =
        std::ranges::any_of(terms, [&](const Span& term) { return inside(term, word); }) &&
        std::ranges::none_of(counts, [&](const Span& count) { return inside(word, count); });
    const planner::TextView named =
        planner::TextView(text).substr(word.start, word.end - word.start);
    const auto holds = [&](const planner::Text& label) {
      return planner::term_occurs(named, label) || planner::term_occurs(label, named) ||
             planner::holds_figure_named(label, named);
    };
    if (of_terms && std::ranges::none_of(labels, holds)) {
      absent.push_back({word, question.text.slice(word.start, word.end),
                        std::ranges::any_of(elsewhere, holds), datasets_holding(holds)});
    }
  }
  return absent;
}

// 退款最多的SKU, 评分最低的ASIN: figures that no figure word names and no metric of the account
// holds.
std::vector<MissingFigure> ContractBuilder::lacking_named(const Question& question) const {
  const auto labels_of = [&](std::initializer_list<py::List> lists) {
    std::vector<planner::Text> labels;
    for (const py::List& records : lists) {
      for (const py::Object& record : records) {
        if (record.is<py::Dict>()) labels.push_back(label_of(record).code_points());
      }
    }
    return labels;
  };
  const std::vector<planner::Text> labels = labels_of(
      {list_at(labels_, "metrics"), list_at(dict_at(guidance_, "field_guidance"), "metrics")});
  const std::vector<planner::Text> elsewhere = labels_of({list_at(labels_, "account_metrics")});
  std::vector<MissingFigure> absent;
  const planner::Text text = question.text.code_points();
  for (const LackingFigure& figure : lacking_figures(text)) {
    const planner::TextView named =
        planner::TextView(text).substr(figure.span.start, figure.span.end - figure.span.start);
    // A label holds the figure where one stands in the other (退款金额 and 退款, 点击 and 点击量),
    // but not inside a word that negates it: 不可售库存 is no 可售库存.
    const bool negated = named.starts_with(U"不") || named.starts_with(U"非");
    const auto holds = [&](const planner::Text& label) {
      return planner::term_occurs(named, label) || (!negated && planner::term_occurs(label, named));
    };
    if (std::ranges::none_of(labels, holds)) {
      absent.push_back({figure.span, as_written(query_, question.text, figure.span, figure.name),
                        std::ranges::any_of(elsewhere, holds), datasets_holding(holds)});
    }
  }
  return absent;
}

}  // namespace kelvra::corvane
