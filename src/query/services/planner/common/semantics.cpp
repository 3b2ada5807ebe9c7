/*
 * Reads a question against the rules in an order that matters: figure words come first because
 * they can cancel metric terms, and metric terms come before domains because their spans can
 * cancel domain evidence. The results are indices into the rules, so the dict builders must be
 * given the same rules that the question was read with.
 */
#include "semantics.h"

#include <algorithm>

#include "extension/unicode.h"

namespace kelvra::planner {
namespace {

// Both ends are inclusive, so a domain term equal to a metric term is swallowed too, while one
// that straddles two adjacent metric spans is not.
bool lies_within_one(const Span& span, const Spans& metric_spans) {
  return std::ranges::any_of(metric_spans, [&](const Span& metric) {
    return metric.start <= span.start && span.end <= metric.end;
  });
}

// 销售 in 销售一部 or 销售2部 starts a department's name: the question asks nothing of sales.
bool starts_a_department(TextView question, const Span& span) {
  constexpr std::u32string_view NUMERALS = U"零〇一二两三四五六七八九十百";
  std::size_t at = span.end;
  while (at < question.size() &&
         (py::is_decimal(question[at]) || NUMERALS.find(question[at]) != NUMERALS.npos)) {
    ++at;
  }
  // At least one numeral must have been passed, so 销售部 does not match. In 销售2部 the span ends at 2,
  // the scan stops at 3 on 部, and the name holds unless 门 follows.
  return at > span.end && at < question.size() && question[at] == U'部' &&
         (at + 1 == question.size() || question[at + 1] != U'门');
}

}  // namespace

Semantics read_semantics(TextView question, const Rules& rules) {
  Semantics semantics;
  Spans metric_spans;
  // 占比 with no figure named is a share that implies one, not a figure of its own.
  const std::vector<FigureHit> hits = figure_words(question);
  const auto implied = [&](const Span& span) {
    return std::ranges::any_of(hits, [&](const FigureHit& hit) {
      return hit.figure->cue && hit.span.start <= span.start && span.end <= hit.span.end;
    });
  };
  for (std::size_t index = 0; index < rules.metric_terms.size(); ++index) {
    Spans spans = term_spans(rules.metric_terms[index].match, question);
    // Implied spans go before either use below: they neither list the metric nor shield a domain
    // term that lies inside them.
    std::erase_if(spans, implied);
    if (!spans.empty()) semantics.metrics.push_back(index);
    extend(metric_spans, spans);
  }
  for (std::size_t index = 0; index < rules.domains.size(); ++index) {
    const bool evident =
        std::ranges::any_of(rules.domains[index].record.terms, [&](const Term& term) {
          return std::ranges::any_of(term_spans(term.match, question), [&](const Span& span) {
            return !lies_within_one(span, metric_spans) && !starts_a_department(question, span);
          });
        });
    if (evident) semantics.domains.push_back(index);
  }
  // A metric term of the rules names the figure that a rank stands on (点击量最差).
  semantics.figures = semantics.metrics.empty() ? hits : without_lone_ranks(hits);
  const SiblingTerms siblings = sibling_terms(rules);
  // Holds a pointer to the sibling terms, which must therefore outlive every matched_values call
  // in the loop.
  const ValueMatching matching{RecordPart::terms, Finder::term, &siblings};
  for (const SlotKind kind : rules.slot_order) {
    semantics.slots[std::size_t(kind)] = matched_values(question, rules.slot(kind), matching);
  }
  return semantics;
}

py::Dict slots_dict(const SlotReading& slots, const Rules& rules) {
  py::Dict dict;
  for (const SlotKind kind : rules.slot_order) {
    const ValueSet& values = slots[std::size_t(kind)];
    // A slot with no values gets no key at all, rather than an empty list.
    if (values.empty()) continue;
    const Slot& slot = rules.slot(kind);
    dict.set(name_of(kind),
             py::List::from(values, [&](std::size_t value) { return slot.values[value].key; }));
  }
  return dict;
}

py::Dict to_dict(const Semantics& semantics, const Rules& rules) {
  return {{"domains", py::List::from(semantics.domains,
                                     [&](std::size_t index) { return rules.domains[index].name; })},
          {"metrics",
           py::List::from(semantics.metrics,
                          [&](std::size_t index) { return rules.metric_terms[index].text; })},
          {"slots", slots_dict(semantics.slots, rules)}};
}

}  // namespace kelvra::planner
