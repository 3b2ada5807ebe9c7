// A rank of the one total beside members left out (销售额前三，九部不算): the rank runs over the
// members of that field that are left, whose rows answer it.
#pragma once

#include "extension/py.h"
#include "whole_rows.h"

namespace kelvra::corvane {

// Makes the rows of the template those of `rows`, ordered and cut as the rank asks, and tells
// the answer so; false, with nothing changed, where the rows are already broken down or the rank
// orders nothing.
bool rank_the_rest(const py::Dict& contract, const py::Dict& execution, const py::Str& query,
                   const Whole& rows);

// The same where the only filter of the total leaves some members of a field out: the rank runs
// over the members kept. False where another filter stands beside it, or none leaves out.
bool rank_the_members_left(const py::Dict& contract, const py::Dict& execution,
                           const py::Str& query);

// The same where the only filter binds one name written to several members of its field (星禾, a
// shop of three channels): the rank runs over those members. False where the name is one member.
bool rank_the_members_named(const py::Dict& contract, const py::Dict& execution,
                            const py::Str& query);

}  // namespace kelvra::corvane
