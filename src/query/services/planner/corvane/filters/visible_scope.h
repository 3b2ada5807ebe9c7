// The rows that the account may see are all that a result holds: a rank, a sort or a total over
// the members of a field is taken among the visible ones, and a member out of sight (a department
// it may not see, an ASIN whose rows all lie there) might have ranked first or added to the sum.
// The answer is told so wherever such a member could change what it reads off the rows, unless
// another note of the plan says it already.
#pragma once

namespace kelvra::corvane {

struct Stage;

// Once every filter is written: tells the planned answer that its rows are the visible ones.
void tell_visible_scope(Stage& stage);

}  // namespace kelvra::corvane
