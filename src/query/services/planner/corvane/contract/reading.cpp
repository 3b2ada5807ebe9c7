// What the readers of the model contract took of the question: the fields and figures it names
// (营业额 and 卖了多少件 among them), the breakdowns it asks for or refuses, the totals and
// averages it asks for, the passages it negates, its currencies and the dataset it names, whole
// or by the part of its name in one script (FBA of FBA库存快照). The time
// reader records its own as it parses, and the order its ranks as the template is written.
#include "../../common/figure_names.h"
#include "../../common/selling_verbs.h"
#include "../filters/wholes.h"
#include "../text.h"
#include "average.h"
#include "bound_questions.h"
#include "builder.h"
#include "changes.h"
#include "condition.h"
#include "currency.h"
#include "day_figures.h"
#include "extension/unicode.h"
#include "field_steps.h"
#include "fields.h"
#include "level_days.h"
#include "pair_words.h"
#include "period_ratio.h"
#include "periods_compared.h"
#include "ranked_picks.h"
#include "stock_goods.h"
#include "time_window.h"
#include "whether_changed.h"

namespace kelvra::corvane {
namespace {

// 对比九部 and 跟九部比比 set the rows against one member that the question names, which its
// filter would keep alone: no rows of the breakdown are then set side by side.
constexpr std::u32string_view JOINS_BEFORE = U"跟和与同";
using planner::CLAUSE_ENDS;
constexpr std::size_t JOIN_REACH = 12;

// A rank of what sold softened by a negation before it (不太畅销, 不是很畅销, 不算热卖) says
// neither the best nor the worst sellers, nor a bound: the plan must not read it as a rank.
constexpr std::u32string_view SOFTENERS[] = {
    U"不太",   U"不大", U"不很",   U"不是很",   U"不怎么", U"不是太", U"不算太",
    U"不算很", U"不算", U"没那么", U"没有那么", U"没多",   U"不那么"};

// The softening words before the rank word at `span`, none where it stands unsoftened.
std::optional<planner::Span> softened_rank(planner::TextView text,
                                           const planner::FigureWord& figure, planner::Span span) {
  namespace names = planner::figure_names;
  if (figure.note != names::RANKED_BY_UNITS && figure.note != names::UNNAMED_BY_UNITS)
    return std::nullopt;
  std::size_t end = span.start;
  while (end > 0 && py::is_space(text[end - 1])) --end;
  const planner::TextView before = text.substr(0, end);
  std::size_t longest = 0;
  for (std::u32string_view word : SOFTENERS) {
    if (before.ends_with(word)) longest = std::max(longest, word.size());
  }
  if (longest == 0) return std::nullopt;
  return planner::Span{end - longest, end};
}

bool against_a_member(const py::Str& question, const planner::Text& text, const Span& word) {
  if (names_a_member(question.slice(word.end))) return true;
  for (std::size_t at = word.start; at > 0 && word.start - at < JOIN_REACH; --at) {
    const char32_t c = text[at - 1];
    if (CLAUSE_ENDS.find(c) != std::u32string_view::npos) break;
    if (JOINS_BEFORE.find(c) != std::u32string_view::npos)
      return names_a_member(question.slice(at, word.start));
  }
  return false;
}

// The runs of a dataset's name that one script writes, each of two characters or more: FBA and
// 库存快照 of FBA库存快照. Each names the dataset as the whole name does.
std::vector<planner::TextView> script_runs(planner::TextView name) {
  std::vector<planner::TextView> runs;
  for (std::size_t at = 0; at < name.size();) {
    if (!py::is_word(name[at])) {
      ++at;
      continue;
    }
    std::size_t end = at + 1;
    while (end < name.size() && py::is_word(name[end]) &&
           py::is_ascii_alnum(name[end]) == py::is_ascii_alnum(name[at]))
      ++end;
    if (end - at >= 2) runs.push_back(name.substr(at, end - at));
    at = end;
  }
  return runs;
}

// After two currencies, the words that ask a result in each: 各出一份, 各来一个, 各自一版.
constexpr py::Regex EACH_RESULT_RE{
    "\\s*+(?:都\\s*+)?各自?\\s*+(?:出|来|给|要|做|导|拉|发|算)?\\s*+(?:一\\s*+(?:份|个|版|张|次))?"};
// After the last of them, the words that set their results side by side: 人民币和美元对照.
constexpr py::Regex SIDE_BY_SIDE_RE{"\\s*+(?:对照|并列|并排)\\s*+(?:显示|展示|列出|着看|看)?"};

}  // namespace

void ContractBuilder::record_reading(const Question& question) {
  planner::Ledger& ledger = *ledger_;
  // A refusal is read where a reader that honours it took what it refuses: the fields leave out
  // 在途 in 不含在途, the platform scope VC in 不要VC. A breakdown refused in so many words
  // (不用分ASIN) is honoured wherever it stands.
  ledger.read_where_taken(question.negated);
  ledger.read(question.refusals);
  for (const BoundWord& word : question.bound) {
    ledger.read({word.span.start - 1, word.span.end});  // with the 不 or 非 that binds it
  }
  const Spans figures = figure_spans(question);
  const Spans quantities = quantity_word_spans(question.text);
  for (const Span& span : figures) {
    const bool refused_quantity = std::ranges::find(quantities, span) != quantities.end() &&
                                  std::ranges::any_of(question.negated, [&](const Span& passage) {
                                    return inside(span, passage);
                                  });
    if (!refused_quantity) ledger.read(span);
  }
  ledger.read(metric_words_);  // conversion in conversion rate
  for (const planner::FigureHit& hit : question.figures) {
    // A word that only implies the figure (涨, 占多少) is its own reader's to take.
    if (hit.figure->cue) continue;
    // 不太畅销 names no end of the rank: the word is left for the ask, which quotes it alone.
    if (const auto softener = softened_rank(question.text.code_points(), *hit.figure, hit.span)) {
      ledger.read(*softener);
      continue;
    }
    ledger.read(hit.span);
    // 卖的QM10023有几件: the count past the code is the sale's.
    if (const auto count = planner::sold_of_code_count(question.text.code_points(), hit.span))
      ledger.read(*count);
    // 有销量的SKU有几个 counts the rows that sold, as its note tells the answer.
    if (hit.figure->note == planner::figure_names::SOLD_AT_ALL)
      ledger.read(threshold_counts(question.text, hit.span));
  }
  const bool levels = !fields_.metrics.empty() && std::ranges::all_of(fields_.metrics, is_snapshot);
  // 在途还有货吗: the 货 of a stock level is that level.
  if (levels) {
    ledger.read(stock_goods_words(question.text));
    ledger.read(day_figure_words(question.text));  // 按昨天的数
  }
  ledger.read(question.overruled);
  for (const FigureSum& sum : sums_) ledger.read(sum.span);
  ledger.read(words_beside_bounds_);
  ledger.read(shares_);
  ledger.read(open_shares_);
  if (figure_ratio_) ledger.read(figure_ratio_->words);
  // 涨了还是跌了 and 增长率 of two periods compared: the two periods' rows give the change.
  const bool broken_down = std::ranges::any_of(fields_.dimensions, [&](const py::Dict& record) {
    return std::ranges::none_of(date_fields_, [&](const py::Dict& date) {
      return text_of(date.get("field_name")) == text_of(record.get("field_name"));
    });
  });
  if (scope_ && scope_->get("comparison").truthy()) {
    // 上周销量是上上周的几倍: the ratio of the two periods, whose words are no change.
    const std::optional<PeriodRatio> ratio = period_ratio(question.text);
    if (ratio) {
      ledger.read(ratio->words);
      period_ratio_ = question.text.slice(ratio->ratio.start, ratio->ratio.end);
    }
    Spans read_changes;
    for (const Span& word : change_words(question.text)) {
      if (ratio && inside(word, ratio->words)) continue;
      // 日本站销量百分比和上月比: the share's word, whose change the periods give.
      if (std::ranges::any_of(shares_, [&](const Span& share) { return inside(word, share); }))
        continue;
      ledger.read(word);
      read_changes.push_back(word);
      append_unique(changes_, quoted_as_typed(question.text, word));
    }
    // 环比涨了没, 跌没跌: whether it changed, which the two periods' rows tell.
    ledger.read(whether_changed_words(question.text, read_changes, !broken_down));
    ledger.read(whether_more_words(question.text));
    // 卖得比上上个月好吗: better is more units, as the answer is told.
    if (const std::optional<Span> better = sold_better_word(question.text)) {
      ledger.read(*better);
      append_unique(figure_notes_,
                    sold_better_zh(question.text.slice(better->start, better->start + 1)));
    } else if (const std::optional<FaredWord> fared = fared_word(question.text)) {
      // 比上个月差吗, 不如上个月: a lower figure than the other period's.
      ledger.read(fared->span);
      append_unique(figure_notes_,
                    fared_zh(question.text.slice(fared->written.start, fared->written.end),
                             fared->better, broken_down));
    }
    // 比上月多多少, 两周相差多少: the gap of the two periods, which their rows give.
    for (const Span& word : difference_words(question.text)) {
      if (std::ranges::any_of(read_changes, [&](const Span& read) {
            return word.start < read.end && read.start < word.end;
          }))
        continue;
      ledger.read(word);
      append_unique(changes_, quoted_as_typed(question.text, word));
    }
  } else if (broken_down) {
    // 国家之间比一比: the rows of the breakdown set its members side by side.
    const planner::Text text = question.text.code_points();
    for (const Span& word : side_by_side_words(question.text)) {
      if (against_a_member(question.text, text, word)) continue;
      ledger.read(word);
      append_unique(side_by_side_, quoted_as_typed(question.text, word));
    }
  }
  // 10月前半个月比后半个月多吗: the two periods that the window holds, each one's total.
  if (scope_ && !scope_->get("comparison").truthy() && !broken_down &&
      list_at(*scope_, "periods").size() == 2) {
    const bool latest = is_text(scope_->get("resolution_source"), LATEST_SNAPSHOT_SOURCE);
    const PeriodValues values = !levels  ? PeriodValues::totals
                                : latest ? PeriodValues::latest_levels
                                         : PeriodValues::levels;
    if (const std::optional<Span> way = periods_compared_way(question.text)) {
      ledger.read(*way);
      ledger.read(whether_more_words(question.text));
      // 高不高 asks whether it is 高.
      figure_notes_.push_back(periods_compared_zh(
          list_at(*scope_, "periods"), question.text.slice(way->start, way->start + 1), values));
    } else if (const std::optional<Span> gap = periods_gap_words(question.text)) {
      // 本月比昨天多多少: the gap of the two periods' totals, or of their levels.
      ledger.read(*gap);
      figure_notes_.push_back(periods_gap_zh(list_at(*scope_, "periods"),
                                             question.text.slice(gap->start, gap->end), values));
    }
  }
  // 12月每周环比 哪周跌得最多: each week against the one before, and the rank of that change.
  if (steps_) {
    ledger.read(period_steps_);
    ledger.read(superlatives_of_changes(question.text));
  }
  for (const Threshold& threshold : thresholds_) ledger.read(threshold.span);
  if (!thresholds_.empty()) {
    // 可售超过500 而且在途是0: the word that joins them.
    if (thresholds_.size() > 1) {
      const Threshold& last = thresholds_.back();
      const std::size_t join =
          last.name.start >= thresholds_.front().span.end ? last.name.start : last.span.start;
      ledger.read({thresholds_.front().span.end, join});
    }
    ledger.read(threshold_counts(question.text, thresholds_.back().span));
    ledger.read(threshold_days_);
    if (day_count_bound_ && !threshold_days_.empty()) ledger.read(*day_count_bound_);
    ledger.read(thresholds_.front().yes_or_no);
    // 各渠道销量超过300没: whether each row meets it, which the rows answer.
    if (const auto tail = whether_tail(question.text, thresholds_.back().span)) ledger.read(*tail);
  }
  ledger.read(average_words(question.text, figures));
  // 单日销量最高是哪天: on rows by day, each row is one day's figure.
  if (breakdown_.grain == Grain::day && !breakdown_.average)
    ledger.read(one_day_words(question.text, figures));
  for (const std::vector<py::Dict>* named : {&fields_.dimensions, &fields_.metrics}) {
    for (const py::Dict& record : *named) ledger.read(label_spans(label_of(record), question.text));
  }
  ledger.read(fields_.breakdowns.read);
  ledger.read(field_step_words(question.text));  // 在哪个国家卖的, 前三的国家里面
  // 前三的国家里面销量最高的ASIN
  if (const auto among = pick_among_word(question.text, execution_fields(fields_.dimensions),
                                         execution_fields(fields_.metrics)))
    ledger.read(*among);
  ledger.read(pair_words(question.text, fields_.breakdowns.read));  // 国家和ASIN组合
  ledger.read(field_counts(question));
  const planner::Text name = planner::normalized(dataset_.get("display_name_zh"));
  const planner::Text text = question.text.code_points();
  ledger.read(planner::literal_spans(name, text));
  for (const planner::TextView run : script_runs(name)) ledger.read(planner::term_spans(run, text));
  // The word that splits by time is read outside the refusals already (不看每天 is none).
  if (breakdown_.word.end > breakdown_.word.start) {
    ledger.read(breakdown_.word);
    ledger.read(breakdown_.trend);
    ledger.read(breakdown_.again);
  }
  // An average is one for every figure it stands before: 日均销售额和日均销量.
  if (breakdown_.average && breakdown_.word.end > breakdown_.word.start) {
    ledger.read_word(question.text.slice(breakdown_.word.start, breakdown_.word.end));
  }
  ledger.read(breakdown_.totals);
  if (latest_level_) ledger.read(latest_words(question.text));
  if (latest_level_ && scope_ && list_at(*scope_, "periods").size() == 2)
    ledger.read(more_or_less_words(question.text));
  // A Latin currency word is read as a word of its own: the eur of europe names no currency here.
  const bool currencies = detect_global_currencies(query_).size() > 1;
  for (const py::Str& word : currency_keywords_in(query_)) {
    for (const Span& at : planner::term_spans(planner::normalized(word), text)) {
      ledger.read(at);
      // 美金和欧元各出一份: each currency gets a result of its own.
      if (!currencies) continue;
      if (const auto each = EACH_RESULT_RE.match(question.text, at.end);
          each && each->end() > at.end)
        ledger.read({each->start(), each->end()});
      if (const auto side = SIDE_BY_SIDE_RE.match(question.text, at.end);
          side && side->end() > at.end)
        ledger.read({side->start(), side->end()});
    }
  }
  if (currency_shorthand_) ledger.read(currency_shorthand_->span);
  if (unheld_bound_) ledger.read(unheld_bound_->span);
  if (days_of_cover_) ledger.read(*days_of_cover_);
  if (days_bound_) ledger.read(*days_bound_);
  if (stock_money_) ledger.read(stock_money_->span);
}

}  // namespace kelvra::corvane
