#include "planner.h"

#include <functional>

#include "../common/figures.h"
#include "constants.h"
#include "contract.h"
#include "coverage.h"
#include "default_dataset.h"
#include "direct.h"
#include "figure_holders.h"
#include "scoring.h"

namespace kelvra::planner {
namespace {

struct Reading {
  Semantics semantics;
  DomainSet domains;
  py::Dict slots;  // as the contract shows them
  // The question names a figure: a metric label of an authorised dataset, or a word for one.
  bool names_figure = false;
};

// One selection call: the tiers share the question, the rules and the profiled cards.
class Selection {
 public:
  Selection(const Rules& rules, std::vector<Dataset> datasets, Text question,
            std::size_t candidate_limit, bool recommend)
      : rules_(rules),
        datasets_(std::move(datasets)),
        question_(std::move(question)),
        limit_(candidate_limit),
        recommend_(recommend),
        rejected_(rejects_default_dataset()),
        metric_labels_(metric_labels_of(datasets_)) {}

  py::Dict run() const;

 private:
  // A typed outcome, and whether the default dataset may stand in for it.
  struct Typed {
    py::Dict contract;
    bool recommendable = true;
  };

  Reading read(TextView text) const;
  static std::vector<Text> metric_labels_of(const std::vector<Dataset>& datasets);

  std::span<const Candidate> first(const std::vector<Candidate>& candidates) const {
    return std::span(candidates).first(std::min(limit_, candidates.size()));
  }

  py::Dict contract(Status status, const py::Str& intent, const py::Dict& slots,
                    std::span<const Candidate> candidates, const char* missing) const {
    return write_contract({status, intent, slots, candidates, missing});
  }

  bool in_scope() const;
  bool rejects_default_dataset() const;
  bool takes_part(const Dataset& dataset) const {
    return !dataset.card.is_component() && !(rejected_ && is_default_dataset(dataset));
  }
  std::optional<py::Dict> direct(std::vector<Candidate> candidates, bool by_description) const;
  py::Dict typed_selection() const;
  Typed typed_outcome(const Reading& reading, const py::Str& intent) const;
  py::Dict by_gap(const Reading& reading, const py::Str& intent,
                  const std::vector<Candidate>& ranked, int gap) const;
  std::vector<Candidate> scored_on(const std::vector<Text>& terms) const;
  std::vector<Text> matched_terms(const Reading& reading) const;
  std::vector<Text> figure_terms(const Reading& reading) const;

  const Rules& rules_;
  const std::vector<Dataset> datasets_;
  const Text question_;  // normalised
  const std::size_t limit_;
  const bool recommend_;
  const bool rejected_;                    // the question refuses the default dataset
  const std::vector<Text> metric_labels_;  // of every authorised dataset, normalised
};

std::vector<Text> Selection::metric_labels_of(const std::vector<Dataset>& datasets) {
  std::vector<Text> labels;
  for (const Dataset& dataset : datasets) {
    if (dataset.card.is_component()) continue;
    for (const py::Object& label : dataset.card.text.field_terms[1]) {
      // A label of one character (量) stands inside too many words to name a figure.
      Text normal = normalized(label);
      if (normal.size() >= 2) labels.push_back(std::move(normal));
    }
  }
  std::ranges::sort(labels);
  labels.erase(std::ranges::unique(labels).begin(), labels.end());
  return labels;
}

// 上月营收 names a figure as plainly as 上月销售额 does, though no metric term of the rules stands
// in it: a label of the account's metrics, or a word for one, is a figure.
Reading Selection::read(TextView text) const {
  Semantics semantics = read_semantics(text, rules_);
  const DomainSet domains = domain_set(semantics.domains);
  py::Dict slots = slots_dict(semantics.slots, rules_);
  const bool names_figure = !semantics.figures.empty() || names_a_stock_out(text) ||
                            std::ranges::any_of(metric_labels_, [&](const Text& label) {
                              return term_occurs(label, text);
                            });
  return {std::move(semantics), domains, std::move(slots), names_figure};
}

bool Selection::in_scope() const {
  const py::Str query = to_str(question_);
  const auto authorised = [&](const py::Regex& shape, Text Card::* folded) {
    return std::ranges::all_of(shape.find_all(query), [&](const py::Match& match) {
      const Text referenced = match.text().code_points();
      return std::ranges::any_of(
          datasets_, [&](const Dataset& dataset) { return dataset.card.*folded == referenced; });
    });
  };
  return authorised(ALIAS_REFERENCE_RE, &Card::folded_alias) &&
         authorised(TECHNICAL_DATASET_NAME_RE, &Card::folded_name);
}

bool Selection::rejects_default_dataset() const {
  return std::ranges::any_of(DEFAULT_DATASET_REJECTION_TERMS, [&](const char* term) {
    return TextView(question_).find(py::Str(term).code_points()) != TextView::npos;
  });
}

// The two direct tiers: the named datasets' identity is masked before slots are read.
std::optional<py::Dict> Selection::direct(std::vector<Candidate> candidates,
                                          bool by_description) const {
  if (candidates.empty()) return py::None;
  const Reading reading =
      read(normalized(TextView(without_candidate_identity(question_, candidates))));
  const SlotReading readings[] = {reading.semantics.slots,
                                  read_semantics(normalized(TextView(question_)), rules_).slots};
  attach_slot_coverage(candidates, readings, rules_);

  const py::Str intent = by_description ? "direct_description" : "direct_dataset";
  const bool blocked =
      candidates.front().dataset->card.is_component() && !permission_enum_requested(question_);
  const bool covered =
      candidates_cover_constraints(candidates, reading.domains, reading.semantics.slots, rules_);
  const auto clarify = [&](const char* missing) {
    return contract(Status::clarify_required, intent, reading.slots, first(candidates), missing);
  };
  if (!by_description) {
    if (candidates.size() > 1 || blocked) return clarify("business_dataset");
    if (!covered) return clarify("dataset_constraints");
  } else {
    if (candidates.size() > 1) return clarify("dataset_selection");
    if (!covered) return clarify("dataset_constraints");
    if (blocked) return clarify("business_dataset");
  }
  return contract(Status::candidate_ready, intent, reading.slots, first(candidates), nullptr);
}

std::vector<Text> Selection::matched_terms(const Reading& reading) const {
  std::vector<Text> terms;
  const auto add_found = [&](const Terms& candidates) {
    for (const Term& term : candidates) {
      if (term_occurs(term.match, question_)) append_unique(terms, term.match);
    }
  };
  for (const std::size_t domain : reading.semantics.domains) {
    add_found(rules_.domains[domain].record.terms);
  }
  for (const std::size_t metric : reading.semantics.metrics) {
    append_unique(terms, rules_.metric_terms[metric].match);
  }
  for (const SlotKind slot : rules_.slot_order) {
    for (const std::size_t value : reading.semantics.slots[std::size_t(slot)]) {
      add_found(rules_.slot(slot).values[value].record.terms);
    }
  }
  return terms;
}

// The metric terms, the account's metric labels and the labels of the figure words that the
// question names: 花费, 转化率, 评分, and 销量 for 卖得最多.
std::vector<Text> Selection::figure_terms(const Reading& reading) const {
  std::vector<Text> terms;
  for (const std::size_t metric : reading.semantics.metrics) {
    append_unique(terms, rules_.metric_terms[metric].match);
  }
  for (const FigureHit& hit : reading.semantics.figures) {
    append_unique(terms, Text(hit.figure->label));
    if (!hit.figure->second_label.empty()) append_unique(terms, Text(hit.figure->second_label));
  }
  for (const Text& label : metric_labels_) {
    if (term_occurs(label, question_)) append_unique(terms, label);
  }
  return terms;
}

py::Str intent_of(const Semantics& semantics, const Rules& rules) {
  if (semantics.domains.size() == 1) return rules.domains[semantics.domains.front()].name;
  return semantics.domains.empty() ? "typed_selection" : "mixed";
}

py::Dict Selection::typed_selection() const {
  const Reading reading = read(question_);
  const py::Str intent = intent_of(reading.semantics, rules_);
  std::optional<Candidate> default_candidate;
  if (recommend_ && !rejected_) {
    std::vector<py::Str> metrics;
    for (const std::size_t metric : reading.semantics.metrics) {
      metrics.push_back(rules_.metric_terms[metric].text);
    }
    default_candidate = default_dataset_candidate(datasets_, reading.domains,
                                                  reading.semantics.slots, metrics, rules_);
  }
  // The outcome is written first, so that its size guard applies even when it is replaced.
  const Typed outcome = typed_outcome(reading, intent);
  if (!default_candidate || !outcome.recommendable) return outcome.contract;
  return recommendation(intent, reading.slots, *default_candidate);
}

py::Dict Selection::by_gap(const Reading& reading, const py::Str& intent,
                           const std::vector<Candidate>& ranked, int gap) const {
  if (gap >= CLARIFY_SCORE_GAP) {
    return contract(Status::candidate_ready, intent, reading.slots, first(ranked), nullptr);
  }
  return contract(Status::clarify_required, intent, reading.slots, first(ranked),
                  "dataset_selection");
}

// The normal datasets scored on words alone, best first.
std::vector<Candidate> Selection::scored_on(const std::vector<Text>& terms) const {
  std::vector<Candidate> scored;
  for (const Dataset& dataset : datasets_) {
    if (takes_part(dataset)) {
      scored.push_back(score_profile(dataset, 0, {}, terms, rules_, question_));
    }
  }
  sort_by_score(scored);
  return scored;
}

Selection::Typed Selection::typed_outcome(const Reading& reading, const py::Str& intent) const {
  const Semantics& semantics = reading.semantics;
  const SlotReading& slots = semantics.slots;
  const auto asked = [&](SlotKind slot) { return !slots[std::size_t(slot)].empty(); };
  const auto clarify = [&](const char* missing) {
    return contract(Status::clarify_required, intent, reading.slots, {}, missing);
  };
  const bool has_metric = !semantics.metrics.empty() || reading.names_figure;
  const bool has_domain = !semantics.domains.empty();
  const bool has_slot = std::ranges::any_of(rules_.slot_order, asked);
  const std::vector<Text> residual_terms = query_tokens(question_, matched_terms(reading));

  if (!has_domain && !has_slot) {
    const auto lead = [](const std::vector<Candidate>& scored) {
      return scored.size() >= 2 ? scored[0].score - scored[1].score : scored[0].score;
    };
    // Nothing but residual words to go by. A word for a figure leaves only the datasets that
    // hold it, where any does: 上个月卖得最多的ASIN is not asked of a stock snapshot with ASINs.
    const auto lacks_word = [&](const Candidate& candidate) {
      return !holds_figure_word(*candidate.dataset, semantics.figures);
    };
    std::vector<Candidate> scored = scored_on(residual_terms);
    if (!std::ranges::all_of(scored, lacks_word)) std::erase_if(scored, lacks_word);
    if (!scored.empty() && scored.front().score > 0) {
      return {by_gap(reading, intent, scored, lead(scored))};
    }
    if (!has_metric) return {clarify("business_scope")};
    // 上个月店铺花费 names no business but a figure: only the datasets that hold it can answer,
    // and where none does, the ask names the figure rather than claim that none was named.
    const std::vector<Text> figures = figure_terms(reading);
    const auto lacks_figure = [&](const Candidate& candidate) {
      return !holds_figure(*candidate.dataset, figures, question_);
    };
    scored = scored_on(figures);
    std::erase_if(scored, lacks_figure);
    // A word for a figure names it whole: the units of fulfillable units name no 销量.
    if (!std::ranges::all_of(scored, lacks_word)) std::erase_if(scored, lacks_word);
    if (scored.empty()) return {clarify("dataset_constraints")};
    // The one that holds it may label it by another name (cvr for 转化率), which scores nothing.
    if (scored.size() == 1) {
      return {contract(Status::candidate_ready, intent, reading.slots, scored, nullptr)};
    }
    return {by_gap(reading, intent, scored, lead(scored))};
  }
  const bool only_platform =
      asked(SlotKind::platform) && !asked(SlotKind::ad_type) && !asked(SlotKind::grain);
  if (!has_metric && !has_domain && only_platform) return {clarify("business_scope")};
  if (!has_metric && !has_slot && semantics.domains.size() < 2) {
    return {clarify("business_scope")};
  }
  if (!semantics_are_compatible(slots, rules_)) return {clarify("incompatible_scope"), false};

  std::vector<const Dataset*> eligible;
  for (const Dataset& dataset : datasets_) {
    if (takes_part(dataset) && covers(dataset.profile, reading.domains, slots, rules_)) {
      eligible.push_back(&dataset);
    }
  }
  if (eligible.empty()) return {clarify("dataset_constraints")};
  // Where some of them hold the figure named, only those can answer. Where none does, the
  // question's business still chooses, and the ask about the missing figure follows. A word for
  // a figure names it whole, so the datasets that hold that figure come first.
  const auto holds_word = [&](const Dataset* dataset) {
    return holds_figure_word(*dataset, semantics.figures);
  };
  if (std::ranges::any_of(eligible, holds_word)) std::erase_if(eligible, std::not_fn(holds_word));
  const std::vector<Text> figures = figure_terms(reading);
  const auto holds = [&](const Dataset* dataset) {
    return holds_figure(*dataset, figures, question_);
  };
  const bool held = std::ranges::any_of(eligible, holds);
  if (held) std::erase_if(eligible, std::not_fn(holds));
  // A dataset bound to ad types or grains that the question never names would answer a narrower
  // question than the one asked.
  if (!asked(SlotKind::ad_type) && !asked(SlotKind::grain) &&
      std::ranges::all_of(eligible, [&](const Dataset* dataset) {
        return unrequested_business_specificity(dataset->profile, slots) != 0;
      })) {
    return {clarify("dataset_constraints")};
  }

  std::vector<Candidate> contenders;
  for (const Dataset* dataset : eligible) {
    contenders.push_back(
        score_profile(*dataset, reading.domains, slots, residual_terms, rules_, question_));
  }
  const Rank best = std::ranges::min(contenders, {}, &Candidate::rank).rank;
  std::erase_if(contenders, [&](const Candidate& candidate) { return candidate.rank != best; });
  sort_by_score(contenders);
  if (contenders.size() == 1) {
    return {contract(Status::candidate_ready, intent, reading.slots, contenders, nullptr)};
  }
  const int gap = contenders[0].score - contenders[1].score;
  // 各ASIN的转化率 fits the sales and the stock datasets alike, but neither can answer it: the
  // user is asked about the figure rather than which of them to use.
  if (gap < CLARIFY_SCORE_GAP && !figures.empty() && !held) return {clarify("dataset_constraints")};
  return {by_gap(reading, intent, contenders, gap)};
}

py::Dict Selection::run() const {
  if (!in_scope()) {
    return contract(Status::clarify_required, "direct_dataset", py::Dict(), {},
                    "dataset_not_available_in_current_scope");
  }
  // A refused default dataset stays out even where its name stands in the refusal.
  const auto refused = [&](const Candidate& candidate) {
    return rejected_ && is_default_dataset(*candidate.dataset);
  };
  std::vector<Candidate> named = explicit_candidates(question_, datasets_);
  std::erase_if(named, [&](const Candidate& candidate) {
    return refused(candidate) && candidate.reasons.front() == "explicit_name";
  });
  if (auto outcome = direct(std::move(named), false)) return *outcome;

  std::vector<Candidate> described = description_candidates(question_, datasets_);
  std::erase_if(described, refused);
  if (auto outcome = direct(std::move(described), true)) return *outcome;
  return typed_selection();
}

std::vector<Dataset> datasets_of(std::vector<Card> cards, const Rules& rules) {
  std::vector<Dataset> datasets;
  datasets.reserve(cards.size());
  for (Card& card : cards) {
    Profile profile = profile_card(card.text, rules);
    Text description = normalized(card.text.description.value_or(py::Str()));
    Text name = normalized(card.name);
    datasets.push_back(
        {std::move(card), std::move(profile), std::move(description), std::move(name)});
  }
  return datasets;
}

}  // namespace

py::Dict plan_query(const py::Object& query_argument, const py::Object& cards_argument,
                    const py::Object& rules_argument, py::Int top_n,
                    bool recommend_default_dataset) {
  const py::Str query = py::Parameter<py::Str>::read(query_argument, "query");
  const py::List cards = py::Parameter<py::List>::read(cards_argument, "cards");
  const py::Dict rules = py::Parameter<py::Dict>::read(rules_argument, "rules");
  if (query.size() > MAX_QUERY_CHARS) throw py::Error(py::ValueError, "query_too_long");
  if (top_n < 1) throw py::Error(py::ValueError, "invalid_top_n");
  const std::size_t candidate_limit = std::size_t(top_n.clamp(1, MAX_CANDIDATES));

  const Rules validated = validate_rules(rules).rules;
  std::vector<Dataset> datasets = datasets_of(validate_cards(cards), validated);
  if (query.is_blank()) {
    return write_contract({Status::clarify_required, "unknown", py::Dict(), {}, "query"});
  }
  return Selection(validated, std::move(datasets), normalized(query), candidate_limit,
                   recommend_default_dataset)
      .run();
}

}  // namespace kelvra::planner
