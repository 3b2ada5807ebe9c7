// A member that the question refuses and the account cannot see: 不含销售五部 where 销售五部 is
// no department of the account's. The result holds none of its rows, so the plan runs over the
// members it sees and says that nothing was left out.
#include "../text.h"
#include "row.h"
#include "visible_members.h"

namespace kelvra::corvane {

// Departments only: a country has its own reading (德国除外), a channel is named by its shop
// (星禾-德国 beside 星禾-美国) and a name after another field's label may be no member at all. A
// near member (五部 beside 销售五部) may be the one meant, and an enumeration cut at its limit may
// hold the member after all: both stay asked about.
bool RowResolution::refused_unseen(const py::Str& written) const {
  if (!spec_.is_department() || written.empty() || may_be_cut(values_)) return false;
  if (!equal_to(written).empty() || !hint(written, {}).empty()) return false;
  return negated(written) == Refused::wholly;
}

}  // namespace kelvra::corvane
