// The two direct tiers: a dataset named in the question by its identifier, or by its whole
// Chinese description.
#pragma once

#include "candidate.h"

namespace kelvra::planner {

// Whether the identifier stands in the normalised question as a whole: no ASCII letter, digit or
// underscore directly beside it. Case is ignored as `re.IGNORECASE` ignores it.
bool identifier_in_query(TextView query, const py::Str& identifier);

// Named by alias (score 100) or else by name (90), best first.
std::vector<Candidate> explicit_candidates(TextView query, const std::vector<Dataset>& datasets);

// Whether the question asks for the permitted enumeration values of a field.
bool permission_enum_requested(TextView query);

// The datasets whose whole Chinese description stands in the question, a description inside a
// longer one giving way to it; by case-folded alias.
std::vector<Candidate> description_candidates(TextView query, const std::vector<Dataset>& datasets);

// The question with the candidates' alias, name, description and field labels blanked out, so
// that a platform word inside them is not read as a filter the user asked for.
Text without_candidate_identity(TextView query, const std::vector<Candidate>& candidates);

// Every candidate covers the requested domains and every slot but the platform.
bool candidates_cover_constraints(const std::vector<Candidate>& candidates, DomainSet domains,
                                  const SlotReading& slots, const Rules& rules);

}  // namespace kelvra::planner
