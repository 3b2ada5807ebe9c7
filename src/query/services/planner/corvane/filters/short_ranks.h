// A rank asked deeper than the members it can rank (前5的渠道 where the account sees four, 前3
// among two members named): only so many can take a place, and the answer must not fill the rest.
#pragma once

#include "extension/py.h"

namespace kelvra::corvane {

struct Stage;

// Tells the planned answer of a rank cut at `limit` rows (the template's limit before any note of
// the stage lifted it) how many members of the ranked field it ranks, where these are fewer than
// the places asked and known: the members a filter keeps it to, or every member that the account's
// enumeration lists.
void tell_short_ranks(Stage& stage, const py::Object& limit);

}  // namespace kelvra::corvane
