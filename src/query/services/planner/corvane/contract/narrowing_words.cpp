// Words that narrow which rows are meant. A stock state (断货的ASIN, 缺货的SKU, 有库存的ASIN) is
// a condition on the sellable level, read on one snapshot day, which the rows of the breakdown
// asked answer as a threshold does: 断货 is 可售库存为0, 有库存 is 可售库存大于0. A state with no
// bound (快断货, 库存不足) and a state over many days (上个月断货的) leave open which rows are
// meant, and are asked about. So is a word of a domain before a plain list of a field's values
// (出单的ASIN, 有成交的SKU, 哪些ASIN退货了): no figure is asked for that the rows could be kept by,
// and a list of every value would answer as if the word were not there.
#include "../../common/figures.h"
#include "../text.h"
#include "builder.h"
#include "every_day.h"
#include "field_breakdown.h"
#include "grain.h"
#include "stock_goods.h"
#include "threshold_days.h"
#include "time_window.h"

namespace kelvra::corvane {
namespace {

enum class State { out, in, low };

struct StockWord {
  std::u32string_view word;  // normalised
  State state;
};

// Longer words first where one holds another: 没有库存 before 有库存, 没断货 before 断货.
constexpr StockWord STOCK_WORDS[] = {
    {U"没有断货", State::in},
    {U"没有缺货", State::in},
    {U"不缺货", State::in},
    {U"没缺货", State::in},
    {U"没断货", State::in},
    {U"未断货", State::in},
    {U"不断货", State::in},
    {U"快要断货", State::low},
    {U"即将断货", State::low},
    {U"快断货", State::low},
    {U"要断货", State::low},
    {U"快缺货", State::low},
    {U"库存不足", State::low},
    {U"库存紧张", State::low},
    {U"库存告急", State::low},
    {U"库存偏低", State::low},
    {U"低库存", State::low},
    {U"需要补货", State::low},
    {U"要补货", State::low},
    {U"该补货", State::low},
    {U"待补货", State::low},
    {U"急需补货", State::low},
    {U"需补货", State::low},
    {U"得补货", State::low},
    {U"赶紧补货", State::low},
    {U"快补货", State::low},
    {U"赶紧补", State::low},
    {U"该补了", State::low},
    {U"要补了", State::low},
    {U"得补了", State::low},
    {U"没有库存", State::out},
    {U"没库存", State::out},
    {U"无库存", State::out},
    {U"零库存", State::out},
    {U"不在库", State::out},
    {U"断货", State::out},
    {U"断过货", State::out},
    {U"缺过货", State::out},
    {U"断了货", State::out},
    {U"缺货", State::out},
    {U"没货", State::out},
    {U"无货", State::out},
    {U"售罄", State::out},
    {U"卖断了", State::out},
    {U"没卖完", State::in},
    {U"没卖光", State::in},
    {U"卖完", State::out},
    {U"卖光", State::out},
    // 可售库存都卖出去了吗: all of it sold, as 卖完 is
    {U"都卖出去了", State::out},
    {U"全卖出去了", State::out},
    {U"都卖掉了", State::out},
    {U"全卖掉了", State::out},
    {U"有库存", State::in},
    {U"有货", State::in},
    {U"有存货", State::in},
    {U"在库", State::in},
    {U"out of stock", State::out},
    {U"in stock", State::in},
};

constexpr std::u32string_view SELLABLE = U"可售库存";
// After a stock word, these make a figure of it, not a state: 断货天数, 缺货率, 断货风险.
constexpr std::u32string_view DAYS_COUNTED = U"天数";
// What may follow such a count (断货天数是多少, 断货天数分别几天, 断货天数和销量), or a rank on it
// among them (断货天数最多, 断货天数排前三, 断货天数从多到少).
constexpr std::u32string_view AFTER_DAYS_COUNTED = U"是多分各有和、及呢吗啊？?，,。！!最排前从由";
// A bound on the count by days (断货天数超过7天, 断货天数至少3天) is the state held on that many
// days, as 断货超过7天 is.
constexpr py::Regex DAYS_BOUND_RE{
    "\\s*+(?:已经|已)?\\s*+(?:超过|超出|多于|大于|至少|满)\\s*+[0-9零〇一二两三四五六七八九十]++\\s*+天"};

// Whether 天数 after the state counts its days where each member's may be counted: with no
// bound in the question (`bounded`) but one on the count itself.
bool closes_with_days(const py::Str& question, const Span& state, planner::TextView rest,
                      bool bounded) {
  if (!rest.starts_with(DAYS_COUNTED)) return false;
  if (DAYS_BOUND_RE.match(question, state.end + DAYS_COUNTED.size())) return true;
  const planner::TextView after = rest.substr(planner::skip_blanks(rest, DAYS_COUNTED.size()));
  return !bounded &&
         (after.empty() || AFTER_DAYS_COUNTED.find(after.front()) != planner::TextView::npos);
}
constexpr std::u32string_view FIGURE_AFTER[] = {U"天数", U"次数", U"率",   U"时长",
                                                U"时间", U"日期", U"风险", U"预警"};

// A number right after a state of a low level makes it a bound on the level: 库存不足100 is
// 可售库存 under 100, which the threshold reader takes.
constexpr std::u32string_view NUMBER_START = U"0123456789零一二两三四五六七八九十百千万";

// Another stock figure right before a state makes it the state of that figure: 在途缺货 and
// 预留有货 say nothing of the sellable level.
constexpr std::u32string_view OTHER_LEVEL_BEFORE[] = {U"在途", U"预留", U"入库", U"调拨"};

// What may stand between that figure and the state, in any order: 在途还有货, 在途的也有货,
// 在途库存是不是都卖出去了, 预留全部缺货, 在途的货都卖掉了.
constexpr std::u32string_view BETWEEN_LEVEL_AND_STATE[] = {
    U"全都", U"全部", U"都", U"全", U"是不是", U"是否", U"库存", U"货", U"还", U"的", U"也"};

bool names_another_level(planner::TextView text, const Span& state) {
  planner::TextView before = text.substr(0, state.start);
  const auto trim = [&] {
    while (!before.empty() && (before.back() == U' ' || before.back() == U'\u3000'))
      before.remove_suffix(1);
  };
  trim();
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const std::u32string_view between : BETWEEN_LEVEL_AND_STATE) {
      if (!before.ends_with(between)) continue;
      before.remove_suffix(between.size());
      trim();
      stripped = true;
    }
  }
  return std::ranges::any_of(OTHER_LEVEL_BEFORE,
                             [&](std::u32string_view level) { return before.ends_with(level); });
}

// Whether the state closes a question of whether there is stock (还有货吗, 有货没) that asks
// which of nothing: no 哪, 谁, 什么, 啥 or 几 stands in the question.
bool asks_whether_in_stock(const Question& question, const Span& state) {
  const planner::Text text = question.text.code_points();
  const planner::TextView view = text;
  if (view.find_first_of(U"哪谁啥几") != planner::TextView::npos ||
      view.find(U"什么") != planner::TextView::npos)
    return false;
  return std::ranges::any_of(stock_goods_words(question.text), [&](const Span& word) {
    return word.start < state.end && state.start < word.end;
  });
}

// The words of a state that the question must close on, and what may follow them then.
bool closes_only(const StockWord& word) {
  return word.word.starts_with(U"都") || word.word.starts_with(U"全");
}
constexpr std::u32string_view CLOSING_AFTER_STATE = U"吗呢吧啊呀没么?？。!！";

struct StateFound {
  Span span;
  const StockWord* word;
};

// The first stock word of the question outside its negated passages, the longest at its place.
// The 没有断货 of 有没有断货的 asks whether any is out of stock: 断货 is the state. The 有库存 that
// the 有 of 有没有 starts is one only where no other state follows (有没有库存的, not 有没有库存
// 卖完的). Where each member's days may be counted (rows are named, and no figure), 天数 after a
// state counts its days.
std::optional<StateFound> first_state(const Question& question, bool days_countable, bool bounded) {
  const planner::Text text = question.text.code_points();
  std::optional<StateFound> first;
  std::optional<StateFound> borrowed;
  for (const StockWord& word : STOCK_WORDS) {
    for (const Span& found : planner::term_spans(word.word, text)) {
      const planner::TextView rest = planner::TextView(text).substr(found.end);
      // 各SKU断货天数 counts each member's days in the state, where no other bound is set on them.
      const bool days_counted =
          days_countable && closes_with_days(question.text, found, rest, bounded);
      if (planner::asks_whether_at(text, found.start) ||
          std::ranges::any_of(question.negated,
                              [&](const Span& passage) { return inside(found, passage); }) ||
          (!days_counted && !rest.starts_with(U"时间最长") &&
           std::ranges::any_of(FIGURE_AFTER,
                               [&](std::u32string_view after) { return rest.starts_with(after); })))
        continue;
      const planner::TextView number = rest.substr(planner::skip_blanks(rest, 0));
      // 都卖出去了 is a state only where the question closes on it (都卖出去了吗); 都卖出去了多少
      // asks how many sold.
      if (closes_only(word) && !number.empty() &&
          CLOSING_AFTER_STATE.find(number.front()) == std::u32string_view::npos)
        continue;
      if (word.state == State::low && !number.empty() &&
          NUMBER_START.find(number.front()) != std::u32string_view::npos)
        continue;
      const bool closes_whether = found.start >= 1 && text[found.start] == U'有' &&
                                  planner::asks_whether_at(text, found.start - 1);
      std::optional<StateFound>& kept = closes_whether ? borrowed : first;
      const bool earlier = !kept || found.start < kept->span.start ||
                           (found.start == kept->span.start && found.end > kept->span.end);
      if (earlier) kept = StateFound{found, &word};
    }
  }
  return first ? first : borrowed;
}

// The dataset's metric of the sellable level, which every stock state is read on.
std::optional<py::Dict> sellable_metric(const py::Dict& guidance) {
  for (const py::Object& entry : list_at(dict_at(guidance, "field_guidance"), "metrics")) {
    const auto record = entry.try_as<py::Dict>();
    if (record && planner::holds_figure_named(label_of(*record).code_points(), SELLABLE))
      return record;
  }
  return std::nullopt;
}

// The dataset's dimension of the goods that the stock is kept by (ASIN), whose days out of stock
// a question that names no rows counts: 上月有几天断货.
std::optional<py::Dict> goods_dimension(const py::Dict& guidance) {
  for (const py::Object& entry : list_at(dict_at(guidance, "field_guidance"), "dimensions")) {
    const auto record = entry.try_as<py::Dict>();
    if (record && normalize(label_of(*record)) == py::Str("asin")) return record;
  }
  return std::nullopt;
}

constexpr const char* GOODS_DAYS_ZH =
    "原文「{0}」没有说明按哪个维度数天数：本次按“{1}”逐日返回可售库存，回答须分别数出每个“{1}”可售库存为0"
    "的天数；结果含多个“{1}”时，还须说明任一“{1}”断货的天数与全部“{1}”同时断货的天数，不得把各“{1}”的库存"
    "相加后再判断。";

// 各国在途还有货吗: whether each member has any of that level, yes or no, those with none too.
constexpr const char* EACH_LEVEL_LEFT_ZH =
    "用户问的是每个“{0}”的“{1}”是否还有（大于 0），是或否：回答须逐个“{0}”作答，大于 0 的答“有”并给出数值，"
    "为 0 的答“没有”并写出其名称；结果中没有其行的“{0}”须写明没有可见的库存快照，不得报为 0。";
constexpr const char* STATE_DEFAULT_WINDOW_ZH =
    "原文「{}」数的是一段时间里的日子，但没有写明时间：本次按默认的近30天（{} 至 {}）逐日判断，回答须写明"
    "是这段时间，并说明可指定其他时间重新查询。";

// A window of more than one day, which a level of one snapshot day cannot stand for.
bool spans_days(const py::Dict& scope) {
  if (scope.get("is_default").truthy() ||
      is_text(scope.get("resolution_source"), LATEST_SNAPSHOT_SOURCE))
    return false;
  return scope.get("unbounded").truthy() || !(scope.get("start") == scope.get("end"));
}

// After a domain word, these make it the topic the values are drawn from, not a condition on
// them: 销售数据里的SKU, 库存表中的ASIN.
constexpr std::u32string_view TOPIC_AFTER[] = {U"数据", U"报表", U"表", U"明细", U"里", U"中"};

bool is_topic(planner::TextView text, const Span& word) {
  const planner::TextView rest = text.substr(planner::skip_blanks(text, word.end));
  return std::ranges::any_of(TOPIC_AFTER,
                             [&](std::u32string_view after) { return rest.starts_with(after); });
}

}  // namespace

void ContractBuilder::ask_for_narrowing_words(const Question& question) {
  // A figure asked that no field carries (退货率, 库龄) is asked about already.
  if (!fields_.metrics.empty() || !fields_.recommended_metrics.empty() ||
      fields_.dimensions.empty() || fields_.figure_unnamed || !metric_terms_.empty())
    return;
  const planner::Text text = question.text.code_points();
  Spans fields = fields_.breakdowns.read;
  for (const py::Dict& dimension : fields_.dimensions)
    extend(fields, label_spans(label_of(dimension), question.text));
  for (const planner::Text& word : field_words()) extend(fields, planner::term_spans(word, text));
  extend(fields,
         planner::literal_spans(planner::normalized(dataset_.get("display_name_zh")), text));
  extend(fields, question.negated);
  extend(fields, metric_words_);
  for (const Span& word : domain_words_) {
    if (std::ranges::any_of(fields, [&](const Span& field) { return inside(word, field); }) ||
        is_topic(text, word))
      continue;
    clarify_worded(
        "metric_condition_unsupported",
        py::format(
            "原文「{}」限定了要列出哪些行，只列出维度的取值无法体现：确认按哪个指标的什么条件筛选"
            "（如销量大于0），或去掉该限定",
            question.text.slice(word.start, word.end)));
    return;
  }
}

void ContractBuilder::read_stock_state(const Question& question) {
  const bool bounded = !conditions_on_figures(question).empty();
  // 可售库存和断货天数 asks for a level beside the count, which the rows by day do not say.
  const auto found =
      first_state(question, !fields_.dimensions.empty() && fields_.metrics.empty(), bounded);
  if (!found || !thresholds_.empty() || guidance_.empty()) return;
  const py::Str written = question.text.slice(found->span.start, found->span.end);
  const auto ask = [&](const py::Str& why) {
    clarify_worded(
        "metric_condition_unsupported",
        py::format("原文「{}」{}：确认{}", written, why,
                   "可售库存按什么条件筛选、看哪一天，或改为按可售库存从低到高列出各行"));
  };
  const auto metric = sellable_metric(guidance_);
  // 可售库存低于100的ASIN 要补货了: the bound on the sellable level is the low level meant, and
  // the state only says why it is asked; the threshold reader takes the bound.
  if (found->word->state == State::low && bounded && metric &&
      (label_is_named(question, label_of(*metric)) ||
       std::ranges::any_of(fields_.metrics, [&](const py::Dict& named) {
         return text_of(named.get("field_name")) == text_of(metric->get("field_name"));
       }))) {
    words_beside_bounds_.push_back(found->span);
    return;
  }
  if (found->word->state == State::low) return ask("没有给出可售库存的界限");
  if (names_another_level(question.text.code_points(), found->span)) {
    // 各SKU在途还有货吗 asks whether there is any of that level, which its rows tell; 哪些SKU在途
    // 有货 keeps some rows, by a bound on that level that no state word gives.
    if (asks_whether_in_stock(question, found->span)) {
      if (!fields_.dimensions.empty() && !fields_.metrics.empty())
        figure_notes_.push_back(py::format(EACH_LEVEL_LEFT_ZH,
                                           text_of(fields_.dimensions.front().get("verbose_name")),
                                           text_of(fields_.metrics.front().get("verbose_name"))));
      return;
    }
    return ask("说的是可售库存以外的库存状态");
  }
  // A bound beside the state: on the sellable level it says the state again (可售库存为0的ASIN
  // （断货了）), and the threshold reader takes it; on another figure (断货且在途大于100) neither
  // reading holds the whole.
  if (bounded) {
    if (metric && label_is_named(question, label_of(*metric))) return;
    return ask("与原文的数值条件一起出现，无法确定各行须满足的全部条件");
  }
  // 还有库存吗 asks for the total; a state of no rows named says nothing of which rows to list,
  // unless its days are counted or any of them is asked of (上月有几天断货, 断货了几天, 缺过货吗):
  // each of the goods' days, which a sum of every one's level would hide.
  if (fields_.dimensions.empty() && found->word->state == State::out && metric && scope_) {
    const auto goods = goods_dimension(guidance_);
    const std::int64_t days = window_days(*scope_).value_or(0);
    if (goods &&
        (state_days(question.text, days) || written.contains(py::Str("过货")) ||
         counted_days(question.text, threshold_days(question.text, found->span, found->span)))) {
      fields_.dimensions.push_back(*goods);
      fields_.recommended_dimensions.clear();
      fields_.recommended_metrics.clear();
      figure_notes_.push_back(py::format(GOODS_DAYS_ZH, written, goods->get("verbose_name")));
    }
  }
  if (fields_.dimensions.empty()) {
    if (found->word->state == State::out)
      ask("按可售库存为0读取，但没有说明按哪个维度（如ASIN）列出");
    return;
  }
  if (!metric) return ask("按可售库存读取，但所选数据集没有可售库存");
  // 连续3天断货, 一直断货, 有一天断货: the days it held on, a row a day; with none named, the state
  // of the last day and of any day are both readings.
  if (scope_ && state_over_window_) {
    // 断货超过7天: out on each of the days counted back, which no level of one day shows.
    days_held_ = DaysWord{found->span, DaysHeld::every};
    threshold_days_.push_back(found->span);
  } else if (scope_ && spans_days(*scope_)) {
    if (!hold_state_on_days(question, found->span)) return;
    if (!days_held_) return ask("可指这段时间最后一天的库存状态，也可指其中任一天的库存状态");
  } else if (scope_ && scope_->get("is_default").truthy() && !unread_window(*scope_) &&
             !planner::TextView(question.text.code_points())
                  .substr(found->span.end)
                  .starts_with(DAYS_COUNTED)) {
    // 有3天断货, 哪些ASIN断过货 with no time: the days of the default window, confirmed as any
    // default window is, where a snapshot of the latest day would say nothing of them.
    if (!hold_state_on_days(question, found->span)) return;
    if (days_held_) {
      state_default_window_ = true;
      figure_notes_.push_back(
          py::format(STATE_DEFAULT_WINDOW_ZH, written, scope_->get("start"), scope_->get("end")));
    }
  }
  const py::Str field = text_of(metric->get("field_name"));
  if (std::ranges::none_of(fields_.metrics, [&](const py::Dict& named) {
        return text_of(named.get("field_name")) == field;
      }))
    fields_.metrics.push_back(*metric);
  // 断货天数超过7天 counts the days out of some window, and no time says which.
  if (!days_held_ && scope_ && is_text(scope_->get("resolution_source"), "default_window") &&
      planner::TextView(question.text.code_points()).substr(found->span.end).starts_with(U"天数")) {
    drop_counted_terms({{found->span.end, found->span.end + 2}});
    return clarify_worded(
        "time_scope_confirmation",
        py::format(
            "原文「{}天数」数的是一段时间里处于这种状态的天数，但没有写明是哪段时间：请写明时间范围"
            "（如上月、近30天）后重新查询",
            written));
  }
  const bool out = found->word->state == State::out;
  const py::Str condition = py::format("{}（原文「{}」）", out ? "为0" : "大于0", written);
  thresholds_.push_back(Threshold{found->span, condition, *metric, found->span, out});
  // 各SKU还有货吗 asks it of each SKU, which the answer tells one by one.
  thresholds_.back().each_whether =
      !fields_.dimensions.empty() && asks_whether_in_stock(question, found->span);
}

}  // namespace kelvra::corvane
