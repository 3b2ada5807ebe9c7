#include "planner.h"

#include "constants.h"
#include "contract.h"
#include "coverage.h"
#include "default_dataset.h"
#include "direct.h"
#include "scoring.h"

namespace kelvra::planner {
namespace {

struct Reading {
  Semantics semantics;
  DomainSet domains;
  py::Dict slots;  // as the contract shows them
};

class Selection {
 public:
  Selection(const Rules& rules, std::vector<Dataset> datasets, Question question,
            std::size_t candidate_limit, bool recommend)
      : rules_(rules),
        datasets_(std::move(datasets)),
        question_(std::move(question)),
        limit_(candidate_limit),
        recommend_(recommend) {}

  py::Dict run();

 private:
  Reading read(TextView text) const {
    Semantics semantics = read_semantics(text, rules_);
    const DomainSet domains = domain_set(semantics.domains);
    py::Dict slots = slots_dict(semantics.slots, rules_);
    return {std::move(semantics), domains, std::move(slots)};
  }

  std::span<const Candidate> first(const std::vector<Candidate>& candidates) const {
    return std::span(candidates).first(std::min(limit_, candidates.size()));
  }

  py::Dict contract(Status status, const py::Str& intent, const py::Dict& slots,
                    std::span<const Candidate> candidates, const char* missing) const {
    return write_contract({status, intent, slots, candidates, missing});
  }

  bool in_scope() const;
  bool rejects_default_dataset() const;
  std::optional<py::Dict> direct(std::vector<Candidate> candidates, bool by_description) const;
  py::Dict typed_selection() const;
  std::vector<Text> matched_terms(const Reading& reading) const;
  bool takes_part(const Dataset& dataset) const {
    return !dataset.card.is_component() && !(rejected_ && is_default_dataset(dataset));
  }

  const Rules& rules_;
  const std::vector<Dataset> datasets_;
  const Question question_;
  const std::size_t limit_;
  const bool recommend_;
  bool rejected_ = false;
};

bool Selection::in_scope() const {
  const py::Str query = to_str(question_.normalized);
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
    return TextView(question_.normalized).find(py::Str(term).code_points()) != TextView::npos;
  });
}

// The two direct tiers: the named datasets' identity is masked before slots are read.
std::optional<py::Dict> Selection::direct(std::vector<Candidate> candidates,
                                          bool by_description) const {
  if (candidates.empty()) return py::None;
  const Reading reading =
      read(normalized(TextView(without_candidate_identity(question_.normalized, candidates))));
  const SlotReading readings[] = {
      reading.semantics.slots,
      read_semantics(normalized(TextView(question_.normalized)), rules_).slots};
  attach_slot_coverage(candidates, readings, rules_);

  const py::Str intent = by_description ? "direct_description" : "direct_dataset";
  const bool blocked = candidates.front().dataset->card.is_component() &&
                       !permission_enum_requested(question_.normalized);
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
      if (term_occurs(term.match, question_.normalized)) append_unique(terms, term.match);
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

py::Dict Selection::typed_selection() const {
  const Reading reading = read(question_.normalized);
  const Semantics& semantics = reading.semantics;
  const SlotReading& slots = semantics.slots;
  const DomainSet domains = reading.domains;

  std::optional<Candidate> default_candidate;
  if (recommend_ && !rejected_) {
    std::vector<py::Str> metrics;
    for (const std::size_t metric : semantics.metrics) {
      metrics.push_back(rules_.metric_terms[metric].text);
    }
    default_candidate = default_dataset_candidate(datasets_, domains, slots, metrics, rules_);
  }
  const py::Str intent = semantics.domains.size() == 1 ? rules_.domains[semantics.domains[0]].name
                         : semantics.domains.empty()   ? py::Str("typed_selection")
                                                       : py::Str("mixed");
  const auto wrapped = [&](const py::Dict& outcome) {
    if (!default_candidate) return outcome;
    return recommendation(intent, reading.slots, *default_candidate);
  };
  const auto clarify = [&](const char* missing, std::span<const Candidate> candidates = {}) {
    return contract(Status::clarify_required, intent, reading.slots, candidates, missing);
  };

  const bool has_metric = !semantics.metrics.empty();
  const bool no_slots = std::ranges::all_of(slots, &ValueSet::empty);
  const std::vector<Text> residual_terms =
      query_tokens(question_.normalized, matched_terms(reading));

  if (semantics.domains.empty() && no_slots) {
    std::vector<Candidate> scored;
    for (const Dataset& dataset : datasets_) {
      if (!takes_part(dataset)) continue;
      scored.push_back(score_profile(dataset, 0, {}, residual_terms, rules_, question_.normalized));
    }
    sort_by_score(scored);
    if (scored.empty() || scored.front().score <= 0) return wrapped(clarify("business_scope"));
    const int gap = scored.size() >= 2 ? scored[0].score - scored[1].score : scored[0].score;
    if (gap >= CLARIFY_SCORE_GAP) {
      return wrapped(
          contract(Status::candidate_ready, intent, reading.slots, first(scored), nullptr));
    }
    return wrapped(clarify("dataset_selection", first(scored)));
  }
  const bool only_platform = !slots[std::size_t(SlotKind::platform)].empty() &&
                             slots[std::size_t(SlotKind::ad_type)].empty() &&
                             slots[std::size_t(SlotKind::grain)].empty();
  if (!has_metric && semantics.domains.empty() && only_platform) {
    return wrapped(clarify("business_scope"));
  }
  if (!has_metric && no_slots && semantics.domains.size() < 2) {
    return wrapped(clarify("business_scope"));
  }
  if (!semantics_are_compatible(slots, rules_)) return clarify("incompatible_scope");

  std::vector<const Dataset*> eligible;
  for (const Dataset& dataset : datasets_) {
    if (takes_part(dataset) && covers(dataset.profile, domains, slots, rules_)) {
      eligible.push_back(&dataset);
    }
  }
  if (eligible.empty()) return wrapped(clarify("dataset_constraints"));
  if (slots[std::size_t(SlotKind::ad_type)].empty() &&
      slots[std::size_t(SlotKind::grain)].empty() &&
      std::ranges::all_of(eligible, [&](const Dataset* dataset) {
        return unrequested_business_specificity(dataset->profile, slots) != 0;
      })) {
    return wrapped(clarify("dataset_constraints"));
  }

  std::vector<Candidate> contenders;
  for (const Dataset* dataset : eligible) {
    contenders.push_back(
        score_profile(*dataset, domains, slots, residual_terms, rules_, question_.normalized));
  }
  const Rank best = std::ranges::min(contenders, {}, &Candidate::rank).rank;
  std::erase_if(contenders, [&](const Candidate& candidate) { return candidate.rank != best; });
  sort_by_score(contenders);
  if (contenders.size() == 1) {
    return wrapped(contract(Status::candidate_ready, intent, reading.slots, contenders, nullptr));
  }
  const int gap = contenders[0].score - contenders[1].score;
  if (gap >= CLARIFY_SCORE_GAP) {
    return wrapped(
        contract(Status::candidate_ready, intent, reading.slots, first(contenders), nullptr));
  }
  return wrapped(clarify("dataset_selection", first(contenders)));
}

py::Dict Selection::run() {
  if (!in_scope()) {
    return contract(Status::clarify_required, "direct_dataset", py::Dict(), {},
                    "dataset_not_available_in_current_scope");
  }
  rejected_ = rejects_default_dataset();
  // A refused default dataset stays out even where its name stands in the refusal.
  const auto refused = [&](const Candidate& candidate) {
    return rejected_ && is_default_dataset(*candidate.dataset);
  };
  std::vector<Candidate> named = explicit_candidates(question_.normalized, datasets_);
  std::erase_if(named, [&](const Candidate& candidate) {
    return refused(candidate) && candidate.reasons.front() == "explicit_name";
  });
  if (auto outcome = direct(std::move(named), false)) return *outcome;

  std::vector<Candidate> described = description_candidates(question_.normalized, datasets_);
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
  Question question{query, normalized(query)};
  return Selection(validated, std::move(datasets), std::move(question), candidate_limit,
                   recommend_default_dataset)
      .run();
}

}  // namespace kelvra::planner
