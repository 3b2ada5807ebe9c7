/*
 * Weighs a count against the bounds by where they stand in the text: the offsets of the count, the
 * figure words, the other fields and the punctuation between them. Both public tests read the
 * first bound, so the conditions must hold at least one. The two tests exclude each other before
 * the bounds by the same clause check, and both can be false, as when another field stands
 * between.
 */
#include "counted_rows.h"

#include <algorithm>

#include "field_breakdown.h"
#include "labels.h"

namespace kelvra::corvane {
namespace {

// What parts two clauses of a question.
constexpr py::Regex CLAUSE_BREAK_RE{"[，,。;；!！?？]"};

// 有几个ASIN，销量超过100的有哪些 asks two things, the count of them all among them.
bool in_one_clause(const Question& question, std::size_t from, std::size_t to) {
  return !CLAUSE_BREAK_RE.search(question.text.slice(from, to)).has_value();
}

// Another field named in [from, to): 国家 of 有几个国家的ASIN销量超过100.
bool field_between(const CountBeside& beside, std::size_t from, std::size_t to) {
  return std::ranges::any_of(beside.fields.breakdowns.dimensions,
                             [&](const BreakdownField& field) {
                               // Only where the field starts is tested here, while a label below
                               // must lie wholly inside the range.
                               return field.position >= from && field.position < to;
                             }) ||
         std::ranges::any_of(beside.fields.dimensions, [&](const py::Dict& field) {
           return std::ranges::any_of(
               label_spans(label_of(field), beside.question.text),
               [&](const Span& label) { return label.start >= from && label.end <= to; });
         });
}

}  // namespace

bool counts_the_rows(const CountBeside& beside, const Span& count) {
  // No clause check on this side: a count after the last bound refers back to it even across a
  // comma.
  if (count.start >= beside.conditions.back().span.end) return true;
  const std::size_t first = beside.conditions.front().span.start;
  return count.end <= first && in_one_clause(beside.question, count.end, first) &&
         std::ranges::any_of(beside.figures, [&](const Span& figure) {
           return figure.start >= count.end && figure.end <= first &&
                  !field_between(beside, count.end, figure.start);
         });
}

bool counts_apart(const CountBeside& beside, const Span& count) {
  const std::size_t first = beside.conditions.front().span.start;
  if (count.end > first || in_one_clause(beside.question, count.end, first)) return false;
  const py::Str between = beside.question.text.slice(count.end, first);
  std::size_t clause = count.end;
  // The last mark wins, and its offset is relative to the slice. In 有几个SKU，销量超过80 with a count
  // ending at 3, the comma ends at 4 in the slice, so the clause opens at 7, where 销量 starts.
  for (const py::Match& mark : CLAUSE_BREAK_RE.find_all(between)) clause = count.end + mark.end();
  return std::ranges::any_of(beside.figures, [&](const Span& figure) {
    return figure.start >= clause && figure.end <= first;
  });
}

}  // namespace kelvra::corvane
