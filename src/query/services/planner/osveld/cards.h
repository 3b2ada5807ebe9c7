// The dataset cards that the account may query, checked before the planner reads them.
#pragma once

#include "../common/profile.h"

namespace kelvra::planner {

struct Card {
  py::Dict source;  // the caller's card
  py::Str alias;
  py::Str name;
  py::Str category;
  CardText text;  // description, remarks and the three term lists, absent ones empty
  Text folded_alias;
  Text folded_name;
  bool name_conflict = false;

  bool is_component() const { return category == "query_component"; }
};

// Raises ValueError "invalid_cards:<code>".
std::vector<Card> validate_cards(const py::Object& cards);

// What callers get back: a shallow copy of each card with its term lists filled in.
py::List validated_copies(const std::vector<Card>& cards);

py::List load_authorized_cards(const py::Object& adapter);

}  // namespace kelvra::planner
