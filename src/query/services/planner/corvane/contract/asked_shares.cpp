#include "../filters/open_shares.h"
#include "../filters/wholes.h"
#include "builder.h"
#include "period_shares.h"
#include "ranks.h"
#include "shares.h"

namespace kelvra::corvane {

void ContractBuilder::read_share_words(const Question& question) {
  // 销售额占比 names 销售额 and a share of it, which no field holds and the rows give.
  Spans labels;
  for (const py::List& records : {list_at(labels_, "dimensions"),
                                  list_at(dict_at(guidance_, "field_guidance"), "dimensions")}) {
    for (const py::Object& record : records) {
      if (record.is<py::Dict>()) extend(labels, label_spans(label_of(record), question.text));
    }
  }
  shares_ = share_words(question.text, named_figures(question), labels);
  // 前三名加起来占多少, 前三名的占比之和: the share of the top rows together, over every row. It
  // takes the place of a share word it holds (占比 of 占比之和).
  if (const auto summed = summed_share_word(question.text)) {
    const AskedRanks ranks = read_ranks(question.text);
    const bool holds_the_shares = std::ranges::all_of(shares_, [&](const Span& share) {
      return summed->start <= share.start && share.end <= summed->end;
    });
    if (holds_the_shares && ranks.count && *ranks.count > 1 && !ranks.several && !ranks.place) {
      shares_ = {*summed};
      summed_share_ = ranks.written;
    }
  }
  for (const Span& share : implied_row_shares(question.figures)) {
    if (std::ranges::none_of(shares_, [&](const Span& word) { return word == share; }))
      shares_.push_back(share);
  }
}

void ContractBuilder::read_row_shares(const Question& question) {
  // 各渠道占多少, 各国家销量占几成: with the rows broken down, a share is each row's, within a
  // member named before 各 (美国各渠道销量占几成). Of the top rows (前三名asin占多少) it may be
  // each one's or their sum's, and where a member is named with no 各 before it
  // (日本在所有渠道里占多少, 各渠道里日本占多少) it may be the member's share rather than each
  // row's within it: both stay asked. 各 or 各自 before 占 (前三的国家各占多少) asks each one's.
  const AskedRanks asked_ranks = read_ranks(question.text);
  // 今年各月销量占全年的比例: the rows by month are broken down as well.
  const bool by_period = fields_.dimensions.empty() && !broken_down_shares(question.text).empty() &&
                         rows_by_period(read_time_breakdown(
                             question.text, {normalize(dataset_.get("display_name_zh"))},
                             question.negated, window_months_));
  if ((!fields_.dimensions.empty() || by_period) &&
      (!(asked_ranks.count && *asked_ranks.count > 1) || asks_each_share(question.text))) {
    Spans broken_down = implied_row_shares(question.figures, true);
    extend(broken_down, broken_down_shares(question.text));
    // 各渠道销售额占星禾-美国多少 divides each row by the member, which the filter stage reads once
    // it is bound: no share of the rows' sum.
    // 九部每月销量占九部全年的比例 divides each month by the member kept, the rows' own sum.
    const auto kept_whole = [&](const Span& share) {
      return by_period && fields_.dimensions.empty() &&
             whole_of_kept_member(question.text, share.start, share.end);
    };
    std::erase_if(broken_down, [&](const Span& share) {
      return names_a_member(question.text.slice(share.start, share.end)) && !kept_whole(share);
    });
    std::ranges::sort(broken_down, {}, &Span::start);
    // The first share decides for all, which ask the same: only what stands before it is read.
    const planner::Text text = question.text.code_points();
    const auto each_rows = [&](const Span& share) {
      if (!names_a_member(query_) || kept_whole(share)) return true;
      std::size_t at = std::min(share.start, text.size());
      while (at > 0 && text[at - 1] != U'各') --at;
      return at > 0 && !names_a_member(query_.slice(at - 1, share.start));
    };
    if (!broken_down.empty() && each_rows(broken_down.front())) {
      for (const Span& share : broken_down) {
        if (std::ranges::none_of(shares_, [&](const Span& word) { return inside(share, word); }))
          shares_.push_back(share);
      }
    } else if (!broken_down.empty() && shares_.empty()) {
      // Which of the two is meant is asked once the member is bound; the words are read.
      open_shares_ = broken_down;
      const Span& share = broken_down.front();
      pending_rows_ask_ = py::Dict{{OPEN_SHARE, question.text.slice(share.start, share.end)}};
    }
  }
  // 前三名asin占多少: each of the top rows' share or their sum's, which is asked, naming both.
  if (!fields_.dimensions.empty() && asked_ranks.count && *asked_ranks.count > 1 &&
      shares_.empty() && summed_share_.empty() && !asks_each_share(question.text)) {
    const Spans open = broken_down_shares(question.text);
    if (!open.empty() &&
        !names_a_member(question.text.slice(open.front().start, open.front().end))) {
      if (ledger_) ledger_->read(open.front());
      clarify("grain",
              py::format(
                  "原文「{}」可指排在前 {} 的各行各自占全部的比例，也可指它们合计占全部的比例："
                  "确认是哪一种（各自的可写“各占多少”，合计的可写“加起来占多少”）",
                  question.text.slice(open.front().start, open.front().end), *asked_ranks.count));
    }
  }
  // 各占多少 of rows broken down is their share; of members with no breakdown (九部和二部各占多少),
  // the filter stage reads it once the members are bound.
  const Spans each_share = each_share_words(question.text, shares_, named_figures(question));
  if (!shares_.empty() || !fields_.dimensions.empty()) {
    each_share_ = !each_share.empty();
    extend(shares_, each_share);
  }
}

// 可售库存占在途库存的比例, 在途库存占可售库存多少, 可售库存是在途库存的百分之几: one figure over
// another, with a share word or none.
void ContractBuilder::read_figure_ratio(const Question& question) {
  std::vector<py::Str> labels;
  for (const py::Object& record : list_at(labels_, "metrics")) {
    if (record.is<py::Dict>()) labels.push_back(label_of(record.as<py::Dict>()));
  }
  std::vector<std::pair<Span, py::Str>> words;
  for (const planner::FigureHit& hit : question.figures) {
    if (!hit.figure->cue) words.emplace_back(hit.span, planner::to_str(hit.figure->label));
  }
  figure_ratio_ = figure_over_figure(question.text, labels, words);
}

}  // namespace kelvra::corvane
