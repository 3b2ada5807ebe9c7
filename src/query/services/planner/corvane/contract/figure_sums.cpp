#include "figure_sums.h"

#include <algorithm>

#include "../text.h"
#include "builder.h"
#include "ranks.h"

namespace kelvra::corvane {
namespace {

using planner::skip_blanks;
using planner::Text;
using planner::TextView;

// Between two figures, a sign or a verb of adding sums them whatever follows (可售+在途, 销量加
// 退货); a plain join, or none, does only with a word of summing after the second
// (可售和在途加起来, 可售在途加起来).
constexpr std::u32string_view ADDING[] = {U"加上", U"+", U"＋", U"加"};
constexpr std::u32string_view JOINS[] = {U"以及", U"和", U"与", U"跟", U"及", U"、"};
constexpr std::u32string_view SUMMING[] = {U"加起来", U"加在一起", U"合起来", U"合在一起", U"相加",
                                           U"之和",   U"总和",     U"合计",   U"一共",     U"总共",
                                           U"共计",   U"总数",     U"的和"};

struct Mention {
  planner::Span span;
  std::size_t metric;
};

std::optional<std::size_t> after_word(TextView text, std::size_t at,
                                      std::span<const std::u32string_view> words) {
  for (std::u32string_view word : words) {
    if (text.substr(at).starts_with(word)) return at + word.size();
  }
  return std::nullopt;
}

// Where a word of summing ends that starts at `at`, after blanks and a 的 (可售和在途的总和).
std::optional<std::size_t> summed_at(TextView text, std::size_t at) {
  at = skip_blanks(text, at);
  if (const auto summed = after_word(text, at, SUMMING)) return summed;
  if (at < text.size() && text[at] == U'的')
    return after_word(text, skip_blanks(text, at + 1), SUMMING);
  return std::nullopt;
}

enum class Link { none, adding, joined };

// How `next` is joined to the figure before it: by a sign or verb of adding, by a plain join, or
// side by side (可售在途加起来); none where other words stand between.
Link link_between(TextView text, const Mention& before, const Mention& next) {
  const std::size_t between = skip_blanks(text, before.span.end);
  if (const auto added = after_word(text, between, ADDING);
      added && skip_blanks(text, *added) == next.span.start)
    return Link::adding;
  if (const auto joined = after_word(text, between, JOINS);
      joined && skip_blanks(text, *joined) == next.span.start)
    return Link::joined;
  return between == next.span.start ? Link::joined : Link::none;
}

}  // namespace

std::vector<FigureSum> figure_sums(const Question& question, const std::vector<py::Dict>& metrics) {
  const Text text = question.text.code_points();
  std::vector<Mention> mentions;
  for (std::size_t index = 0; index < metrics.size(); ++index) {
    const py::Str label = label_of(metrics[index]);
    if (label.empty()) continue;
    for (const planner::Span& span : label_spans(label, question.text)) {
      mentions.push_back({span, index});
    }
    for (const planner::FigureHit& hit : question.figures) {
      if (hit.figure->names(label.code_points())) mentions.push_back({hit.span, index});
    }
  }
  std::ranges::sort(mentions, [](const Mention& a, const Mention& b) {
    return a.span.start != b.span.start ? a.span.start < b.span.start : a.span.end > b.span.end;
  });
  // A chain of figures (可售+在途+预留, 可售、在途和预留合计) sums every figure in it: all linked
  // by adding words, or closed by a word of summing.
  std::vector<FigureSum> sums;
  for (std::size_t at = 0; at + 1 < mentions.size(); ++at) {
    const Mention& first = mentions[at];
    if (!sums.empty() && sums.back().span.end > first.span.start) continue;
    const bool money = is_money(label_of(metrics[first.metric]));
    std::vector<std::size_t> chain{at};
    std::size_t taken = 0;
    std::optional<std::size_t> end;
    bool all_added = true;
    for (std::size_t next = at + 1; next < mentions.size(); ++next) {
      const Mention& before = mentions[chain.back()];
      const Mention& mention = mentions[next];
      if (mention.span.start < before.span.end) continue;  // another name of the same words
      if (is_money(label_of(metrics[mention.metric])) != money ||
          std::ranges::any_of(
              chain, [&](std::size_t in) { return mentions[in].metric == mention.metric; }))
        break;
      const Link link = link_between(text, before, mention);
      if (link == Link::none) break;
      all_added = all_added && link == Link::adding;
      chain.push_back(next);
      const auto summed = summed_at(text, mention.span.end);
      if (summed || all_added) {
        end = summed ? *summed : mention.span.end;
        taken = chain.size();
      }
    }
    if (!end) continue;
    std::vector<py::Dict> parts;
    for (std::size_t index = 0; index < taken; ++index)
      parts.push_back(metrics[mentions[chain[index]].metric]);
    sums.push_back({{first.span.start, *end}, std::move(parts)});
  }
  return sums;
}

py::Str summed_parts_zh(const FigureSum& sum) {
  py::List labels;
  for (const py::Dict& part : sum.parts) labels.append(text_of(part.get("verbose_name")));
  return py::Str("”与“").join(labels);
}

py::Str figure_sum_disclosure_zh(const FigureSum& sum, const py::Str& written,
                                 const py::Str& rank_written) {
  const py::Str parts = summed_parts_zh(sum);
  const py::Str items = sum.parts.size() == 2 ? "两项" : "各项";
  if (rank_written.empty()) {
    return py::format(
        "用户要求的是“{0}”之和（{1}）：查询结果不含{2}之和，本次逐行返回{2}各自的数值，须把每行的{2}相加"
        "后作答，不得只报其中一项。",
        parts, written, items);
  }
  return py::format(
      "用户要求按“{0}”之和排名（{1}，{2}）：查询模板无法按{3}之和排序，本次未应用排序与行数限制，逐行返回"
      "{3}各自的数值，须把每行的{3}相加后按其和排出名次作答，不得按其中一项的名次汇报。",
      parts, written, rank_written, items);
}

// 哪个国家可售+在途加起来最少: no order of either figure ranks their sum, so the rows come
// whole and unsorted, and the answer adds and ranks them.
void ContractBuilder::add_up_figures(py::Dict& filled, const OrderAndLimit& order) {
  const FigureSum& sum = sums_.front();
  const py::Str written = normalize(query_).slice(sum.span.start, sum.span.end);
  const AskedRanks ranks = read_ranks(query_);
  py::Str rank_written;
  if (order.order_by.truthy() || ranks.order_asked || !order_unresolved_.empty()) {
    rank_written = !ranks.extreme_written.empty() ? ranks.extreme_written : ranks.written;
    if (rank_written.empty()) rank_written = "排序";
    if (ranks.count && *ranks.count > 1) rank_written += py::format("，取 {} 行", *ranks.count);
    filled.set("orderBy", py::None);
    filled.set("limit", py::None);
    order_unresolved_ = "";
    std::erase(figure_notes_, order.ranked_by);
    std::erase(figure_notes_, order.figure_note);
  }
  sum_disclosure_ = figure_sum_disclosure_zh(sum, written, rank_written);
}

}  // namespace kelvra::corvane
