// The words staff use for a figure instead of its label: 营业额 and GMV for 销售额, 卖了多少件 for
// 销量, 在途的货 for 在途库存. Each word names one or two labels of the account's metrics, and no
// business domain. A word that fits two figures where only one can decide (卖得最好: units or
// amount) names one by a fixed rule, and its note tells the user which.
#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "text.h"

namespace kelvra::planner {

struct FigureWord {
  std::u32string_view word;  // normalised
  std::u32string_view label;
  std::u32string_view second_label;  // empty, or another figure that the word asks for as well
  std::u32string_view note;          // empty, or what the answer must say about the rule applied
  bool bare = false;  // stands only where no word goes on into a figure of its own (库存周转)
  // stands only where the clause ends after it, or a breakdown or 多少 follows: the 销售 of
  // 昨天的销售 and 上月销售 按渠道, not of 销售一部 nor 销售是张三
  bool closing = false;
  // A rank that names no figure (最差, 爆款): it stands for one only where the question names no
  // other figure, as 销量 in 销量最差.
  bool alone = false;
  // A word that another reader takes (涨 of a change, 占多少 of a share): it tells which figure
  // the question implies, and the figure reader records none of it, so that a word its own
  // reader leaves (涨价, 跌停) is still seen as unread.
  bool cue = false;

  bool names(TextView text) const {
    return text == label || (!second_label.empty() && text == second_label);
  }
};

struct FigureHit {
  Span span;
  const FigureWord* figure;
};

// The figure words of a normalised question, left to right, without overlap: at each place the
// longest word is taken. An ASCII word stands between word boundaries, as an ASCII rule term does.
// A rank that names no figure is one only where no other figure word, and no label of the figures
// in these tables, stands in the question.
std::vector<FigureHit> figure_words(TextView question);

// The hits, with what `read_at` finds where no hit reads added, in the question's order: at each
// such place, `read_at(at, read)` gives the hit that starts there or none, with `read` the hits
// so far; one that would run into the next hit is left out.
template <class ReadAt>
std::vector<FigureHit> with_hits_between(std::vector<FigureHit> hits, TextView question,
                                         ReadAt read_at) {
  std::vector<FigureHit> read;
  auto next = hits.begin();
  for (std::size_t at = 0; at < question.size();) {
    if (next != hits.end() && next->span.start <= at) {
      at = std::max(at, next->span.end);
      read.push_back(*next++);
      continue;
    }
    const std::optional<FigureHit> found = read_at(at, std::as_const(read));
    if (found && (next == hits.end() || found->span.end <= next->span.start)) {
      read.push_back(*found);
      at = found->span.end;
    } else {
      ++at;
    }
  }
  return read;
}

// The words of a change or a share (vs, 环比, 占多少) that would imply a figure, wherever they
// stand and whatever figure is named beside them, left to right.
Spans figure_cues(TextView question);

// The hits without the ranks that stand for a figure only alone: what a caller keeps where the
// question names a figure that these tables do not know (点击量最差).
std::vector<FigureHit> without_lone_ranks(std::vector<FigureHit> hits);

std::span<const FigureWord> all_figure_words();

// The hits with 出单最多 and its siblings read on the orders placed where one of the dataset's
// `metric_labels` (normalised) counts them; elsewhere they stay on the units sold, which they say.
std::vector<FigureHit> orders_where_counted(std::vector<FigureHit> hits,
                                            std::span<const Text> metric_labels);

// Whether a metric labelled `label` holds the figure that `name` names (both normalised): the two
// stand for one label by the tables (销售金额 and 销售额, 点击率 and ctr), or an English name that
// the tables give no other label stands in the label as a word (roas in roas(%)).
bool holds_figure_named(TextView label, TextView name);

// Whether the question names the figure of a metric labelled `label` by another of its names:
// 销售额 for a metric labelled 销售金额, ctr for 点击率.
bool names_figure_of(TextView label, TextView question);

// Whether the question names a figure by a name that no figure word stands for, or by the label
// that name stands for (点击率, conversion rate).
bool names_a_figure_by_another_name(TextView question);

// Whether the question names the sellable level by the state of being out of it (断货, 缺货,
// 断过货), which the rows of the sellable level at nothing tell: 上月有几天断货.
bool names_a_stock_out(TextView question);

}  // namespace kelvra::planner
