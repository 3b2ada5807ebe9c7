// 有哪些部门, 都有哪些渠道, 站点列表, sku有几个: a list of a field's members, with no figure.
// Where the account's permission enumeration lists the field, the ask names its members (the filter
// stage does, through the enumeration); otherwise it says why no rows of a figure list them all,
// and offers the question that gives them as rows.
#pragma once

#include "../../common/text.h"
#include "extension/py.h"

namespace kelvra::corvane {

// The field whose members a question asks for: the seller's word for it, normalised (部门, sku,
// 店铺), as the answer names it (部门, SKU, 店铺), whether the question asks how many (有多少个),
// and where `query`, normalised, writes the word and the words that ask for its members.
struct ListedField {
  planner::Text word;
  py::Str shown;
  bool counted = false;
  planner::Spans read;
};
std::optional<ListedField> listed_field(const py::Str& query);

// The ask of a question that asks only for the members of a field; none for any other question.
std::optional<py::Str> member_list_ask(const py::Str& query);
// The ask where no enumeration of the account lists the field (ASIN), as the answer names it, with
// the names of the datasets whose rows have it.
py::Str unlisted_members_ask(const ListedField& listed, const std::vector<py::Str>& datasets);
// The ask where the enumeration lists the field (`label`) but the question limits the members
// further (美国有哪些店铺, 九部有哪些SKU), which the enumeration cannot tell.
py::Str limited_members_ask(const py::Str& shown, const py::Str& label);

}  // namespace kelvra::corvane
