/*
 * Turns a question into marked stretches of text and uses them to decide which field records it
 * names. read_question normalises the text once and collects negated passages, bound words, figure
 * words and overruled words as spans over it. The selection functions then read that Question:
 * label_is_named accepts a free spelling or a figure word, requested_fields orders the named
 * records by place, and ambiguous_natural_field_labels groups them by label. longest_unique_labels
 * works on a list of records afterwards and drops duplicates and labels covered by longer ones.
 * Offsets hold only for the normalised text, so labels are normalised by label_of before they are
 * compared.
 */
#include "labels.h"

#include <set>

#include "../../common/figure_names.h"
#include "../../common/priced_ranks.h"
#include "../besides.h"
#include "../filters/comparison_words.h"
#include "../services.h"
#include "../text.h"
#include "field_breakdown.h"
#include "rank_basis.h"
#include "ranks.h"
#include "refusals.h"

namespace kelvra::corvane {

py::Str label_of(const py::Object& record) { return normalize(record.get("verbose_name")); }

bool is_explicit(const py::Object& record) {
  return record.get("selection_source") == py::Str("explicit");
}

namespace {

// Written straight before a word, these make another word of it: 不可售库存 is no 可售库存. A
// negation word (不含, 不看) opens a passage of its own, which `negated_spans` finds.
constexpr char32_t BOUND_NEGATIONS[] = {U'不', U'非'};

bool inside_any(const Span& inner, const Spans& spans) {
  return std::ranges::any_of(spans, [&](const Span& outer) { return inside(inner, outer); });
}

// Only the single character before the span is looked at; a span at 0 has none, and the test keeps
// the index from wrapping.
bool follows_bound_negation(const py::Str& text, const Span& span) {
  return span.start > 0 && std::ranges::find(BOUND_NEGATIONS, text[span.start - 1]) !=
                               std::ranges::end(BOUND_NEGATIONS);
}

// The occurrences of the label, left to right and without overlap.
Spans occurrences(const py::Str& text, const py::Str& label) {
  // An empty label must return early, since the search moves on by the label's length and would
  // never advance.
  Spans found;
  if (label.empty()) return found;
  for (auto at = text.find(label); at; at = text.find(label, *at + label.size())) {
    found.push_back({*at, *at + label.size()});
  }
  return found;
}

// Whether the word is a rank that could stand on either figure: 卖得最多 (read as the units
// sold unless told otherwise), or a word for two figures that a rank follows (业绩最好).
bool ranks_by_rule(const planner::FigureHit& hit, const py::Str& text, const Spans& ranks) {
  if (hit.figure->note == planner::figure_names::RANKED_BY_UNITS ||
      hit.figure->note == planner::figure_names::COMPARED_BY_UNITS ||
      hit.figure->note == planner::RANKED_BY_AMOUNT_PRICED) {
    return true;
  }
  // A figure word with no second label means one figure only, so a rank beside it does not make it
  // a choice between two.
  if (hit.figure->second_label.empty()) return false;
  const planner::Text points = text.code_points();
  std::size_t after = planner::skip_blanks(points, hit.span.end);
  if (after < points.size() && points[after] == U'的')
    after = planner::skip_blanks(points, after + 1);
  // The rank may follow the word, with blanks and one 的 between, or share characters with it.
  return std::ranges::any_of(ranks, [&](const Span& rank) {
    return rank.start == after || (rank.start < hit.span.end && hit.span.start < rank.end);
  });
}

// Where 卖得比 or 卖的比 stands that no figure word of `hits` covers.
Spans sold_against_beside(const py::Str& text, const std::vector<planner::FigureHit>& hits) {
  Spans found = sold_than_words(text);
  std::erase_if(found, [&](const Span& word) {
    return std::ranges::any_of(hits, [&](const planner::FigureHit& hit) {
      return hit.span.start < word.end && word.start < hit.span.end;
    });
  });
  return found;
}

}  // namespace

// The order of steps matters: negated passages and refusals must be complete before labels are
// scanned, because that scan tests against them, and all label spans must be known before figure
// words are filtered, because a word inside a label is part of that label.
Question read_question(const py::Str& query, const py::Dict& guidance,
                       const py::Dict& authorized_field_labels) {
  Question question{normalize(query), {}, {}, {}, {}, {}};
  question.negated = negated_spans(question.text);
  // 除了销售额还要销量 wants both figures: what such a 除了 opens is no refusal of a field.
  const Spans besides = besides_words(question.text);
  // Only a passage that begins exactly where such a word begins is dropped; other negations in the
  // question stay.
  std::erase_if(question.negated, [&](const Span& passage) {
    return std::ranges::any_of(besides,
                               [&](const Span& word) { return word.start == passage.start; });
  });
  Spans labels;
  const py::Dict field_guidance = dict_at(guidance, "field_guidance");
  // 不用分ASIN: a breakdown refused in so many words, which no negation word of the host opens.
  std::vector<planner::Text> fields = field_words();
  // Dimension labels from both sources join the general field words, so that a refusal can name a
  // field by its own label.
  for (const py::List& records :
       {list_at(field_guidance, "dimensions"), list_at(authorized_field_labels, "dimensions")}) {
    for (const py::Object& record : records) {
      const py::Str label = record.is<py::Dict>() ? label_of(record) : py::Str();
      if (!label.empty()) fields.push_back(label.code_points());
    }
  }
  question.refusals = refused_breakdowns(question.text.code_points(), fields);
  // Refusals are added to `negated` too, so that later tests need look at one list only.
  extend(question.negated, question.refusals);
  bool metric_named = false;
  std::vector<planner::Text> metric_labels;
  for (const char* kind : {"dimensions", "metrics"}) {
    const bool metric = kind == std::string_view("metrics");
    for (const py::List& records :
         {list_at(field_guidance, kind), list_at(authorized_field_labels, kind)}) {
      for (const py::Object& record : records) {
        if (!record.is<py::Dict>()) continue;
        if (metric) metric_labels.push_back(label_of(record).code_points());
        for (const Span& span : occurrences(question.text, label_of(record))) {
          // Every occurrence is kept, negated ones included: a figure word inside a negated label
          // must not count as a figure by itself.
          labels.push_back(span);
          metric_named = metric_named || (metric && !inside_any(span, question.negated));
          // An occurrence inside a negated passage is already excluded, so only those outside are
          // recorded as bound.
          if (follows_bound_negation(question.text, span) && !inside_any(span, question.negated)) {
            question.bound.push_back({span, metric});
          }
        }
      }
    }
  }
  // 库存 in a dataset's name (FBA库存与补货) names the dataset, not a figure.
  extend(labels, occurrences(question.text,
                             normalize(dict_at(guidance, "dataset").get("display_name_zh"))));
  // The metric labels gathered above are passed along, so this has to run after both kinds of
  // records have been read.
  std::vector<planner::FigureHit> words = planner::orders_where_counted(
      planner::figure_words(question.text.code_points()), metric_labels);
  // A metric of the account named by its label is the figure that a rank stands on.
  if (metric_named) words = planner::without_lone_ranks(std::move(words));
  // 卖得比日本多多少钱: the figure that the gap names is the one compared, and 卖得比 says only
  // what sold.
  if (!words.empty()) extend(question.overruled, sold_against_beside(question.text, words));
  for (const planner::FigureHit& hit : words) {
    // In 不可售库存 with the label 可售库存 at [1, 5), the figure word 库存 at [3, 5) lies inside the label
    // and is dropped.
    if (!inside_any(hit.span, labels) && !inside_any(hit.span, question.negated) &&
        !follows_bound_negation(question.text, hit.span)) {
      question.figures.push_back(hit);
    }
  }
  // 哪个部门卖得最多 按销售额来: the figure named as the rank's basis is the one ranked, and the
  // word names none of its own.
  if (const auto basis = basis_label(rank_bases(question.text), metric_labels)) {
    const Spans ranks = read_ranks(question.text).spans;
    // The predicate also records what it removes: the span moves to `overruled`, so the word is
    // still known as a rank while it no longer names a figure.
    std::erase_if(question.figures, [&](const planner::FigureHit& hit) {
      if (!ranks_by_rule(hit, question.text, ranks)) return false;
      question.overruled.push_back(hit.span);
      return true;
    });
  }
  return question;
}

// Gives the start of the first listed hit that names the label, either through the figure's own
// names or because the label holds the figure's word. Negated and overruled words were removed
// from `figures` earlier and cannot match here.
std::optional<std::size_t> Question::figure_position(const py::Str& label) const {
  const planner::Text wanted = label.code_points();
  for (const planner::FigureHit& hit : figures) {
    if (hit.figure->names(wanted) || planner::holds_figure_named(wanted, hit.figure->word)) {
      return hit.span.start;
    }
  }
  return py::None;
}

// One free occurrence is enough. In 不可售库存和可售库存 the label 可售库存 is bound at [1, 5), but the
// occurrence at [6, 10) still names it unless a negated passage covers it. The empty label is kept
// from the figure lookup.
bool label_is_named(const Question& question, const py::Str& label) {
  const bool spelt = std::ranges::any_of(occurrences(question.text, label), [&](const Span& span) {
    return !inside_any(span, question.negated) &&
           std::ranges::none_of(question.bound,
                                [&](const BoundWord& word) { return inside(span, word.span); });
  });
  return spelt || (!label.empty() && question.figure_position(label));
}

// Records marked explicit or semantic_alias are kept even if the question never spells them; the
// others must be named. Entries that are not dictionaries are skipped.
std::vector<py::Dict> requested_fields(const py::Dict& guidance, const char* kind,
                                       const Question& question) {
  const py::List records = list_at(dict_at(guidance, "field_guidance"), kind);
  const py::Str& normalized_query = question.text;

  struct Taken {
    std::size_t position;
    std::size_t index;
    py::Dict record;
  };
  std::vector<Taken> taken;
  std::size_t index = 0;
  for (const py::Object& element : records) {
    const std::size_t at = index++;
    const auto record = element.try_as<py::Dict>();
    if (!record) continue;
    const py::Str label = label_of(*record);
    const bool chosen = record->get("selection_source").is_one_of({"explicit", "semantic_alias"});
    // This position serves ordering only, so the first spelling counts even inside a negated
    // passage; whether the field is named is decided separately below.
    auto first = label.empty() ? std::nullopt : normalized_query.find(label);
    if (!first && !label.empty()) first = question.figure_position(label);
    if (!chosen && !label_is_named(question, label)) continue;
    // A record with no place in the text gets the text's size as its position and so sorts after
    // those found in it.
    taken.push_back({first.value_or(normalized_query.size()), at, *record});
  }
  std::ranges::stable_sort(taken, [](const Taken& a, const Taken& b) {
    // The index breaks ties, so records at the same place keep the order of the guidance.
    return std::tie(a.position, a.index) < std::tie(b.position, b.index);
  });
  std::vector<py::Dict> result;
  for (const Taken& entry : taken) result.push_back(entry.record);
  return result;
}

// Groups the named records of both kinds by normalised label and reports a label once when two or
// more different field names stand behind it. The wording shown is the first record's own, before
// normalising.
py::List ambiguous_natural_field_labels(const py::Dict& guidance, const Question& question) {
  struct Group {
    py::Str label;
    py::Str display;
    std::vector<py::Str> names;
  };
  std::vector<Group> groups;
  for (const char* kind : {"dimensions", "metrics"}) {
    for (const py::Dict& record : requested_fields(guidance, kind, question)) {
      // An explicit record was picked by its field, so its label leaves nothing to resolve.
      if (is_explicit(record)) continue;
      const py::Str label = label_of(record);
      const py::Str name = text_of(record.get("field_name"));
      if (label.empty() || name.empty()) continue;
      auto group = std::ranges::find(groups, label, &Group::label);
      if (group == groups.end()) {
        groups.push_back({label, text_of(record.get("verbose_name")), {}});
        // The insertion may move the vector's storage, so the iterator is taken again before it is
        // used.
        group = std::prev(groups.end());
      }
      // The same field listed twice adds one name only and does not make its label ambiguous.
      append_unique(group->names, name);
    }
  }
  py::List ambiguous;
  for (const Group& group : groups) {
    if (group.names.size() >= 2) ambiguous.append(group.display);
  }
  return ambiguous;
}

// Moves on by one character, unlike `occurrences`: "aa" in "aaa" gives [0, 2) and [1, 3) here, but
// only [0, 2) there. An empty label yields an empty span at each position, the end of the text
// included.
Spans label_spans(const py::Str& label, const py::Str& normalized_query) {
  Spans spans;
  if (label.empty()) {
    for (std::size_t at = 0; at <= normalized_query.size(); ++at) spans.push_back({at, at});
    return spans;
  }
  for (auto at = normalized_query.find(label); at; at = normalized_query.find(label, *at + 1)) {
    spans.push_back({*at, *at + label.size()});
  }
  return spans;
}

// Tells whether the short label never stands by itself. In 广告销售额和销售额, 销售额 at [2, 5) lies inside
// 广告销售额 at [0, 5), but the one at [6, 9) does not, so the answer is false. A short label absent
// from the text counts as swallowed; a long label that is absent swallows nothing that is present.
bool is_swallowed(const py::Str& short_label, const py::Str& long_label,
                  const py::Str& normalized_query) {
  const Spans short_spans = label_spans(short_label, normalized_query);
  if (short_spans.empty()) return true;
  const Spans long_spans = label_spans(long_label, normalized_query);
  if (long_spans.empty()) return false;
  return std::ranges::all_of(short_spans, [&](const Span& inner) {
    return std::ranges::any_of(long_spans, [&](const Span& outer) {
      return outer.start <= inner.start && inner.end <= outer.end;
    });
  });
}

// Keeps the order of the input. The first of several duplicates wins, and a record without a label
// is dropped even if it is explicit.
std::vector<py::Dict> longest_unique_labels(const std::vector<py::Dict>& fields,
                                            const py::Str& normalized_query) {
  std::set<std::pair<bool, py::Str>> seen;
  std::vector<std::pair<py::Dict, py::Str>> retained;
  for (const py::Dict& record : fields) {
    const py::Str label = label_of(record);
    const bool by_name = is_explicit(record);
    // Explicit records are told apart by field name and the rest by label; the flag in the key
    // keeps the two sets from colliding, so two explicit fields may share a label.
    const py::Str key = by_name ? text_of(record.get("field_name")) : label;
    if (label.empty() || !seen.insert({by_name, key}).second) continue;
    retained.emplace_back(record, label);
  }
  std::vector<py::Dict> kept;
  for (const auto& [record, label] : retained) {
    // An explicit record is never dropped here, yet its label can swallow others. The comparison
    // runs over `retained`, not `kept`, so the outcome does not depend on which records were
    // dropped before. Without a question text, being contained in a longer label is enough.
    const bool swallowed =
        !is_explicit(record) && std::ranges::any_of(retained, [&](const auto& other) {
          const py::Str& longer = other.second;
          return longer != label && longer.contains(label) &&
                 (normalized_query.empty() || is_swallowed(label, longer, normalized_query));
        });
    if (!swallowed) kept.push_back(record);
  }
  return kept;
}

}  // namespace kelvra::corvane
