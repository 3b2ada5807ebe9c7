#include "fields.h"

#include "../text.h"
#include "labels.h"

namespace kelvra::corvane {
namespace {

py::Dict marked_copy(const py::Dict& record, const char* source) {
  py::Dict copy = record.copy();
  copy.set("selection_source", source);
  return copy;
}

std::vector<py::Dict> authorized_hits(const py::Dict& labels, const char* kind,
                                      const Question& question) {
  std::vector<py::Dict> hits;
  for (const py::Object& entry : py::each(labels.get(kind, py::List()))) {
    const py::Dict record = entry.as<py::Dict>();
    const py::Str label = label_of(record);
    if (!label_is_named(question, label)) continue;
    hits.push_back(marked_copy(record, "authorized_query_label"));
  }
  return hits;
}

std::vector<py::Dict> recommendations(const py::Dict& field_guidance, const char* kind) {
  std::vector<py::Dict> recommended;
  const py::List leading = list_at(field_guidance, kind).head(MAX_RECOMMENDED_FIELDS);
  for (const py::Object& entry : leading) {
    if (const auto record = entry.try_as<py::Dict>()) {
      recommended.push_back(marked_copy(*record, "recommended"));
    }
  }
  return recommended;
}

// Whether the question holds a label of this kind that a bound 不 or 非 turns into another word
// (可售库存 in 不可售库存) and that no named label covers, 不 or 非 included: the user named some
// field, but not that one, and is asked which one is meant.
bool has_unnamed_word(const Question& question, bool metric, const SelectedFields& selected) {
  Spans named;
  for (const auto* fields : {&selected.dimensions, &selected.metrics}) {
    for (const py::Dict& record : *fields) {
      std::ranges::copy(label_spans(label_of(record), question.text), std::back_inserter(named));
    }
  }
  return std::ranges::any_of(question.bound, [&](const BoundWord& word) {
    const Span whole{word.span.start - 1, word.span.end};
    return word.metric == metric && std::ranges::none_of(named, [&](const Span& label) {
             return label.start <= whole.start && whole.end <= label.end;
           });
  });
}

constexpr std::u32string_view CHINESE_NUMERALS = U"〇一二两三四五六七八九十百千万";

bool is_numeral(char32_t c) {
  return py::is_decimal(c) || CHINESE_NUMERALS.find(c) != std::u32string_view::npos;
}

// The metric terms that stand outside the passages the question refuses and outside every named
// label: 冗余 in 冗余库存和可售库存. A term that starts where a count ends (天数 in 7天数据 or
// 七天数据, days in last 7 days) is no figure of its own. A metric named by a synonym or by the
// caller (销售金额 for 销售额) has no label in the question to cover what it was named by, so then
// no term is taken as unnamed; one named by a word for the figure (营业额, sales) is covered where
// that word stands, so that the share of 「percentage of sales」 is a figure of its own.
Spans unnamed_figures(const Question& question, const Spans& metric_terms,
                      const SelectedFields& selected) {
  Spans covering = question.negated;
  const std::vector<planner::FigureHit> words = planner::figure_words(question.text.code_points());
  for (const auto* fields : {&selected.dimensions, &selected.metrics}) {
    for (const py::Dict& record : *fields) {
      const py::Str label = label_of(record);
      Spans labels = label_spans(label, question.text);
      if (fields == &selected.metrics) {
        const planner::Text figure = label.code_points();
        for (const planner::FigureHit& hit : words) {
          if (hit.figure->names(figure)) labels.push_back(hit.span);
        }
        if (labels.empty()) return {};
      }
      extend(covering, labels);
    }
  }
  Spans unnamed;
  for (const Span& term : metric_terms) {
    std::size_t before = term.start;  // 7天数据, last 7 days
    while (before > 0 && py::is_space(question.text[before - 1])) --before;
    const bool after_count = before > 0 && is_numeral(question.text[before - 1]);
    if (!after_count && std::ranges::none_of(covering, [&](const Span& outer) {
          return outer.start <= term.start && term.end <= outer.end;
        })) {
      unnamed.push_back(term);
    }
  }
  return unnamed;
}

// A field that a breakdown word names without its label (国家 for 各站点) stands at the word, and
// a figure named by another of its names (在途 for 在途库存) at that name.
void sort_by_position(std::vector<py::Dict>& fields, const Question& question,
                      const std::vector<BreakdownField>& breakdowns = {}) {
  sort_by(fields, [&](const py::Dict& record) -> std::int64_t {
    const py::Str label = label_of(record);
    if (const auto at = question.text.find(label)) return *at;
    if (const auto at = label.empty() ? std::nullopt : question.figure_position(label)) return *at;
    const py::Str name = text_of(record.get("field_name"));
    const auto word = std::ranges::find_if(breakdowns, [&](const BreakdownField& field) {
      return text_of(field.record.get("field_name")) == name;
    });
    return word != breakdowns.end() ? static_cast<std::int64_t>(word->position) : -1;
  });
}

// Drops the records that are not explicit and whose label `gives_way` says must go.
template <class GivesWay>
void drop_unless_explicit(std::vector<py::Dict>& fields, GivesWay gives_way) {
  std::erase_if(fields, [&](const py::Dict& record) {
    return !is_explicit(record) && gives_way(label_of(record));
  });
}

}  // namespace

SelectedFields selected_fields(const py::Dict& guidance, const Question& question,
                               const py::Dict& authorized_field_labels, const Spans& metric_terms) {
  SelectedFields selected{requested_fields(guidance, "dimensions", question),
                          requested_fields(guidance, "metrics", question),
                          {},
                          {}};
  const py::Str& normalized_query = question.text;
  if (selected.dimensions.empty()) {
    selected.dimensions = authorized_hits(authorized_field_labels, "dimensions", question);
  }
  if (selected.metrics.empty()) {
    selected.metrics = authorized_hits(authorized_field_labels, "metrics", question);
  }
  // 各SKU where only 公司SKU exists, 分站点 for 国家: a breakdown that no label spells out.
  selected.breakdowns = read_field_breakdowns(question, guidance, authorized_field_labels);
  for (const BreakdownField& field : selected.breakdowns.dimensions) {
    const py::Str name = text_of(field.record.get("field_name"));
    if (std::ranges::none_of(selected.dimensions, [&](const py::Dict& named) {
          return text_of(named.get("field_name")) == name;
        })) {
      selected.dimensions.push_back(field.record);
    }
  }
  const py::Dict field_guidance = dict_at(guidance, "field_guidance");
  if (selected.dimensions.empty() && selected.metrics.empty()) {
    selected.recommended_dimensions = recommendations(field_guidance, "dimensions");
    selected.recommended_metrics = recommendations(field_guidance, "metrics");
  }

  selected.dimensions = longest_unique_labels(selected.dimensions, normalized_query);
  selected.metrics = longest_unique_labels(selected.metrics, normalized_query);
  sort_by_position(selected.dimensions, question, selected.breakdowns.dimensions);
  // 各国家加起来销量最高的ASIN ranks the ASINs on their sums over every country.
  selected.summed = summed_fields(normalized_query, selected.dimensions, selected.metrics);
  for (const SummedField& summed : selected.summed) {
    selected.breakdowns.read.push_back(summed.span);
    const auto is_summed = [&](const py::Dict& record) {
      return text_of(record.get("field_name")) == summed.field_name;
    };
    std::erase_if(selected.dimensions, is_summed);
    std::erase_if(selected.breakdowns.dimensions,
                  [&](const BreakdownField& field) { return is_summed(field.record); });
  }
  sort_by_position(selected.metrics, question);
  selected.one_summed_zh =
      one_field_summed_zh(normalized_query, selected.dimensions, selected.metrics);
  selected.rows_summed_zh = rows_summed_zh(normalized_query);

  // A label such as 广告费 is never both a dimension and a metric: on a tie the metric stays,
  // and otherwise the shorter label gives way to the longer one of the other kind.
  std::vector<py::Str> metric_labels;
  for (const py::Dict& metric : selected.metrics) {
    if (!is_explicit(metric)) metric_labels.push_back(label_of(metric));
  }
  drop_unless_explicit(selected.dimensions, [&](const py::Str& label) {
    return std::ranges::any_of(metric_labels,
                               [&](const py::Str& metric) { return metric.contains(label); });
  });
  std::vector<py::Str> dimension_labels;
  for (const py::Dict& dimension : selected.dimensions)
    dimension_labels.push_back(label_of(dimension));
  drop_unless_explicit(selected.metrics, [&](const py::Str& label) {
    return std::ranges::any_of(dimension_labels, [&](const py::Str& dimension) {
      return dimension != label && dimension.contains(label);
    });
  });

  // The fields to choose from for a word that names none, besides those already named.
  const auto offered = [&](const char* kind, const std::vector<py::Dict>& named) {
    std::vector<py::Dict> offer = recommendations(field_guidance, kind);
    std::erase_if(offer, [&](const py::Dict& record) {
      return std::ranges::any_of(named, [&](const py::Dict& taken) {
        return text_of(taken.get("field_name")) == text_of(record.get("field_name"));
      });
    });
    return offer;
  };
  if (selected.recommended_dimensions.empty() && has_unnamed_word(question, false, selected)) {
    selected.recommended_dimensions = offered("dimensions", selected.dimensions);
  }
  // 冗余库存 asks for a figure that no field of the dataset carries: a bare list of its rows, or
  // 可售库存 alone beside it, would answer another question.
  // SKU数 beside 销售额 asks for a count that no field of the dataset carries, unless a metric's
  // label holds it.
  const Spans counts = field_counts(question);
  Spans unnamed_counts;
  std::ranges::copy_if(counts, std::back_inserter(unnamed_counts), [&](const Span& count) {
    return std::ranges::none_of(selected.metrics, [&](const py::Dict& metric) {
      const Spans labels = label_spans(label_of(metric), question.text);
      return std::ranges::any_of(labels, [&](const Span& label) {
        return label.start <= count.start && count.end <= label.end;
      });
    });
  });
  selected.unnamed_terms = unnamed_figures(question, metric_terms, selected);
  const bool figure_otherwise_unnamed =
      (!metric_terms.empty() && (selected.metrics.empty() || !selected.unnamed_terms.empty())) ||
      has_unnamed_word(question, true, selected);
  const bool figure_unnamed = figure_otherwise_unnamed || !unnamed_counts.empty();
  if (!figure_otherwise_unnamed && !selected.metrics.empty() &&
      selected.recommended_metrics.empty())
    selected.counts_alone = std::move(unnamed_counts);
  if (selected.recommended_metrics.empty() && figure_unnamed) {
    selected.recommended_metrics = offered("metrics", selected.metrics);
  }
  selected.figure_unnamed_beside_named = figure_unnamed && !selected.metrics.empty();
  selected.figure_unnamed = figure_unnamed;
  return selected;
}

py::List field_names(const std::vector<py::Dict>& fields) {
  return deduplicate(py::List::from(
      fields, [](const py::Dict& record) { return text_of(record.get("verbose_name")); }));
}

std::vector<py::Dict> execution_fields(const std::vector<py::Dict>& fields) {
  std::vector<py::Str> seen;
  std::vector<py::Dict> entries;
  for (const py::Dict& record : fields) {
    const py::Str name = text_of(record.get("field_name"));
    if (name.empty() || !append_unique(seen, name)) continue;
    const bool formula = record.get("is_formula").truthy();
    const bool snapshot = record.get("is_snapshot").truthy();
    py::Dict entry{{"field_name", name},
                   {"label_zh", text_of(record.get("verbose_name"))},
                   {"is_formula", formula},
                   {"is_snapshot", snapshot}};
    if (formula || snapshot) entry.set("aggregation_policy", record.get("aggregation_policy"));
    entries.push_back(entry);
  }
  return entries;
}

}  // namespace kelvra::corvane
