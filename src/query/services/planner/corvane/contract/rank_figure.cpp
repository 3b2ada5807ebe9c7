#include "rank_figure.h"

#include <algorithm>

#include "../../common/counted_money.h"
#include "../../common/figures.h"
#include "../text.h"
#include "labels.h"
#include "ranks.h"
#include "ratios.h"

namespace kelvra::corvane {
namespace {

using planner::skip_blanks;
using planner::skip_blanks_back;
using planner::Text;
using planner::TextView;

// What joins two figures into one list (销售额和销量, 销售额、销量), and what names the figure that
// a rank is taken by wherever the rank stands (按销量, 根据销售额).
constexpr std::u32string_view JOINS[] = {U"以及", U"还有", U"和", U"与", U"及",
                                         U"跟",   U"、",   U",",  U"，"};
// What closes a clause that asks how much (上月卖了多少，销量前2的国家): the comma after it ends
// the clause, and lists no figures.
constexpr std::u32string_view ASKED_ENDS[] = {U"多少", U"多少钱", U"多少件", U"几件", U"几单"};
constexpr std::u32string_view BY_WORDS[] = {U"根据", U"依据", U"按照", U"按", U"以"};
// What puts one figure in the place of another, said after the question (销量前五的ASIN 换成
// 销售额): the rank is taken by the figure named last after it, whatever the rank is written on.
constexpr std::u32string_view REPLACING_WORDS[] = {U"换成", U"改成", U"换为",
                                                   U"改为", U"改用", U"换用"};
// What may stand between such a word and its figure: 改成按销售额, 换成看销量, 改成用销售额排.
constexpr std::u32string_view REPLACED_BY[] = {U"根据", U"依据", U"按照", U"按",
                                               U"看看", U"看",   U"用"};

// Where a figure is named: by its label, or by a word for it (营业额 for 销售额, 卖得最好 for
// 销量).
struct Mention {
  Span span;
  std::size_t metric;
  const planner::FigureWord* word = nullptr;  // none where the label is written
};

// Where `word` ends when it starts at `at`, and where it starts when it ends at `at`.
std::optional<std::size_t> word_from(const Text& text, std::size_t at, std::u32string_view word) {
  if (text.size() - at < word.size() || TextView(text).substr(at, word.size()) != word) {
    return py::None;
  }
  return at + word.size();
}
std::optional<std::size_t> word_until(const Text& text, std::size_t at, std::u32string_view word) {
  if (at < word.size() || TextView(text).substr(at - word.size(), word.size()) != word) {
    return py::None;
  }
  return at - word.size();
}

// The mentions, without those inside a longer mention of another figure (销售额 in 广告销售额), in
// one sweep from left to right.
std::vector<Mention> outermost(std::vector<Mention> mentions) {
  std::ranges::sort(mentions, [](const Mention& a, const Mention& b) {
    return a.span.start != b.span.start ? a.span.start < b.span.start : a.span.end > b.span.end;
  });
  // The farthest end reached so far, by which figure, and the farthest reached by any other.
  std::size_t reach = 0, reach_metric = 0, reach_other = 0;
  std::vector<Mention> kept;
  for (const Mention& mention : mentions) {
    const std::size_t other = reach_metric != mention.metric ? reach : reach_other;
    // A word that names two figures (卖得咋样) names both, one span each, side by side.
    const bool inside_another =
        other >= mention.span.end && (kept.empty() || kept.back().span != mention.span);
    if (!inside_another) kept.push_back(mention);
    if (mention.span.end > reach) {
      if (reach_metric != mention.metric) reach_other = reach;
      reach = mention.span.end;
      reach_metric = mention.metric;
    } else if (mention.metric != reach_metric) {
      reach_other = std::max(reach_other, mention.span.end);
    }
  }
  return kept;
}

constexpr const char* REPLACED_ZH = "读作名次改按";

class Reading {
 public:
  Reading(const py::Str& question, const std::vector<py::Dict>& metrics)
      : text_(question.code_points()), ranks_(read_ranks(question).spans) {
    std::ranges::sort(ranks_, {}, &Span::start);
    std::size_t farthest = 0;
    for (const Span& rank : ranks_) {
      farthest = std::max(farthest, rank.end);
      reach_.push_back(farthest);
      rank_ends_.push_back(rank.end);
    }
    std::ranges::sort(rank_ends_);
    for (const py::Dict& metric : metrics) {
      labels_.push_back(normalize(metric.get("label_zh")).code_points());
    }
    const std::vector<planner::FigureHit> words =
        planner::orders_where_counted(planner::figure_words(text_), labels_);
    std::vector<Mention> mentions;
    for (std::size_t index = 0; index < metrics.size(); ++index) {
      const py::Str label = normalize(metrics[index].get("label_zh"));
      if (label.empty()) continue;
      for (const Span& span : label_spans(label, question)) mentions.push_back({span, index});
      for (const planner::FigureHit& hit : words) {
        if (hit.figure->names(label.code_points()))
          mentions.push_back({hit.span, index, hit.figure});
      }
    }
    mentions_ = outermost(std::move(mentions));
    for (const Mention& mention : mentions_)
      mention_ends_.push_back({mention.span.end, mention.metric});
    std::ranges::sort(mention_ends_);
  }

  // The one figure that the ranks stand on, or none. A rank after a figure, or a figure named
  // with 按, decides before a rank written ahead of one: in 销售额最高的那天卖了多少件 the rank is
  // on 销售额, not on what comes after the day.
  // A word for two figures (业绩, 卖得咋样) that a rank stands on ranks by the first of them, the
  // amount: what a team achieved is what it sold for.
  struct Ranked {
    std::size_t metric;
    const planner::FigureWord* both = nullptr;
    Span replacing{0, 0};  // the words that put the figure in another's place, where they do
  };
  std::optional<Ranked> ranked() const {
    struct Choice {
      std::optional<std::size_t> metric;
      bool open = false;  // two figures, or a list of them
      const Mention* last = nullptr;
      const planner::FigureWord* both = nullptr;
    };
    if (const auto replacing = replacing_figure())
      return Ranked{replacing->second, nullptr, replacing->first};
    Choice near, ahead;
    for (const Mention& mention : mentions_) {
      // 卖得最多的ASIN比第二名多多少钱: the gap is counted in money, the rank stands elsewhere.
      if (mention.word && mention.word->note == planner::GAP_IN_MONEY) continue;
      const auto side = ranked_side(mention.span);
      if (!side) continue;
      Choice& choice = *side == Side::ahead ? ahead : near;
      const bool one_word = choice.last && choice.last->word == mention.word && mention.word &&
                            !mention.word->second_label.empty() &&
                            choice.last->span == mention.span;
      if (one_word) {
        if (labels_[mention.metric] == mention.word->label) choice.metric = mention.metric;
        if (labels_[*choice.metric] == mention.word->label) {
          choice.both = mention.word;
        } else {
          choice.open = true;
        }
        continue;
      }
      if (in_a_list(mention, *side) || (choice.metric && *choice.metric != mention.metric)) {
        choice.open = true;
      }
      choice.metric = mention.metric;
      choice.last = &mention;
      choice.both = nullptr;
    }
    const Choice& decided = near.metric ? near : ahead;
    if (!decided.metric) return one_word_apart();
    if (decided.open) return std::nullopt;
    return Ranked{*decided.metric, decided.both};
  }

  // The figure named last right after a word that puts it in the place of another, where a rank
  // stands before that word.
  std::optional<std::pair<Span, std::size_t>> replacing_figure() const {
    if (ranks_.empty()) return std::nullopt;
    std::optional<std::pair<Span, std::size_t>> found;
    for (const Mention& mention : mentions_) {
      std::size_t before = skip_blanks_back(text_, mention.span.start);
      // 改成按销售额, 换成看销量: the basis, or a word for looking, may follow the word.
      for (std::u32string_view word : REPLACED_BY) {
        if (const auto start = word_until(text_, before, word)) {
          before = skip_blanks_back(text_, *start);
          break;
        }
      }
      for (std::u32string_view word : REPLACING_WORDS) {
        const auto start = word_until(text_, before, word);
        if (start && ranks_.front().start < *start)
          found = std::pair{Span{*start, mention.span.end}, mention.metric};
      }
    }
    return found;
  }

  // Where the rank stands apart from the one word for two figures that the question names
  // (前2的国家分别卖了多少), it stands on that word.
  std::optional<Ranked> one_word_apart() const {
    if (mentions_.empty()) return std::nullopt;
    const Mention& first = mentions_.front();
    if (!first.word || first.word->second_label.empty()) return std::nullopt;
    std::optional<std::size_t> metric;
    for (const Mention& mention : mentions_) {
      if (mention.span != first.span || mention.word != first.word) return std::nullopt;
      if (labels_[mention.metric] == first.word->label) metric = mention.metric;
    }
    if (!metric) return std::nullopt;
    return Ranked{*metric, first.word};
  }

  // Whether the ranks stand on two figures apart, each in its own order: 销量前5的ASIN和
  // 销售额最低的ASIN, rather than one list of them (销售额和销量前5).
  bool split() const {
    std::optional<std::size_t> seen;
    for (const Mention& mention : mentions_) {
      const auto side = ranked_side(mention.span);
      if (!side || in_a_list(mention, *side)) continue;
      if (seen && *seen != mention.metric) return true;
      seen = mention.metric;
    }
    return false;
  }

 private:
  // Where the rank stands: after the figure (销量最高, 销售额的前5名) or on it (卖得最好); beside a
  // figure named with 按 (按销量, 前5的ASIN按销量); or ahead of it (最高销量, top5销售额).
  enum class Side { after, by, ahead };

  std::optional<Side> ranked_side(const Span& figure) const {
    if (ranks_.empty()) return py::None;
    std::size_t after = skip_blanks(text_, figure.end);
    if (after < text_.size() && text_[after] == U'的') after = skip_blanks(text_, after + 1);
    if (rank_starting_at(after) || rank_overlapping(figure)) return Side::after;
    const std::size_t before = skip_blanks_back(text_, figure.start);
    for (std::u32string_view word : BY_WORDS) {
      if (word_until(text_, before, word)) return Side::by;
    }
    if (std::ranges::binary_search(rank_ends_, before)) return Side::ahead;
    return py::None;
  }

  bool rank_starting_at(std::size_t at) const {
    return std::ranges::binary_search(ranks_, at, {}, &Span::start);
  }
  bool rank_overlapping(const Span& figure) const {
    const auto past = std::ranges::lower_bound(ranks_, figure.end, {}, &Span::start);
    const auto starting_before = static_cast<std::size_t>(past - ranks_.begin());
    return starting_before > 0 && reach_[starting_before - 1] > figure.start;
  }

  // Whether another figure is joined to this one on the side away from the rank: the rank of
  // 销售额和销量前5 stands on both, and so does 按销售额和销量排序.
  bool in_a_list(const Mention& mention, Side side) const {
    for (std::u32string_view join : JOINS) {
      if (side == Side::after) {
        const auto joined = word_until(text_, skip_blanks_back(text_, mention.span.start), join);
        if (joined && (join == U"," || join == U"，") && asked_until(*joined)) continue;
        if (joined && figure_ending_at(skip_blanks_back(text_, *joined), mention.metric))
          return true;
      } else {
        const auto joined = word_from(text_, skip_blanks(text_, mention.span.end), join);
        if (joined && figure_starting_at(skip_blanks(text_, *joined), mention.metric)) return true;
      }
    }
    return false;
  }

  bool asked_until(std::size_t at) const {
    const planner::TextView before =
        planner::TextView(text_).substr(0, skip_blanks_back(text_, at));
    return std::ranges::any_of(ASKED_ENDS,
                               [&](std::u32string_view end) { return before.ends_with(end); });
  }

  // Whether a figure other than `metric` is named ending or starting at `at`.
  bool figure_ending_at(std::size_t at, std::size_t metric) const {
    const auto [first, last] = std::ranges::equal_range(
        mention_ends_, at, {}, &std::pair<std::size_t, std::size_t>::first);
    return std::any_of(first, last, [&](const auto& end) { return end.second != metric; });
  }
  bool figure_starting_at(std::size_t at, std::size_t metric) const {
    const auto [first, last] = std::ranges::equal_range(
        mentions_, at, {}, [](const Mention& mention) { return mention.span.start; });
    return std::any_of(first, last, [&](const Mention& other) { return other.metric != metric; });
  }

  Text text_;
  std::vector<Text> labels_;            // of each metric, normalised
  planner::Spans ranks_;                // sorted by start
  std::vector<std::size_t> reach_;      // the farthest end of the ranks up to each one
  std::vector<std::size_t> rank_ends_;  // sorted
  std::vector<Mention> mentions_;       // sorted by start
  std::vector<std::pair<std::size_t, std::size_t>> mention_ends_;  // (end, figure), sorted
};

}  // namespace

std::optional<RankedFigure> ranked_figure(const py::Str& normalized_question,
                                          const std::vector<py::Dict>& metrics) {
  const auto ranked = Reading(normalized_question, metrics).ranked();
  if (!ranked) return py::None;
  RankedFigure figure{metrics[ranked->metric], {}};
  if (ranked->replacing.end > ranked->replacing.start) {
    py::List others;
    for (const py::Dict& metric : metrics) {
      if (!metric.is_same(metrics[ranked->metric]))
        others.append(py::Str("“") + text_of(metric.get("label_zh")) + "”");
    }
    const py::Str label = text_of(metrics[ranked->metric].get("label_zh"));
    figure.note =
        py::format("原文「{}」{}“{}”排定：本次按“{}”排名，{}随各行一并返回，不作排名依据。",
                   normalized_question.slice(ranked->replacing.start, ranked->replacing.end),
                   py::Str(REPLACED_ZH), label, label, py::Str("、").join(others));
    return figure;
  }
  // 平均售价最高 ranks by the ratio of the two, which ratios.cpp tells.
  if (const planner::FigureWord* both = ranked->both; both && !is_price_word(*both)) {
    figure.note =
        py::format("「{}」按{}排名；如需按{}排名，请在问题中写明。", planner::to_str(both->word),
                   planner::to_str(both->label), planner::to_str(both->second_label));
  }
  return figure;
}

bool replaces_rank_figure(const py::Str& note) {
  return note.contains(py::Str("」") + REPLACED_ZH);
}

bool ranks_split_figures(const py::Str& normalized_question, const std::vector<py::Dict>& metrics) {
  return Reading(normalized_question, metrics).split();
}

}  // namespace kelvra::corvane
