// A member that the question refuses and the account cannot see: 不含销售五部 where 销售五部 is
// no department of the account's, 不含远川-德国 where 远川 sells in 德国 through no channel it
// sees. The result holds none of its rows, so the plan runs over the members it sees and says that
// nothing was left out.
#include "../text.h"
#include "exclusions.h"
#include "outcomes.h"
#include "reverse_lookup.h"
#include "row.h"
#include "stage.h"
#include "visible_members.h"

namespace kelvra::corvane {

// Departments: a country has its own reading (德国除外), a channel is read by its shop and country
// below, and a name after another field's label may be no member at all. A near member (五部
// beside 销售五部) may be the one meant, and an enumeration cut at its limit may hold the member
// after all: both stay asked about.
bool RowResolution::refused_unseen(const py::Str& written) const {
  if (!spec_.is_department() || written.empty() || may_be_cut(values_)) return false;
  if (!equal_to(written).empty() || !hint(written, {}).empty()) return false;
  return negated(written) == Refused::wholly;
}

// A channel is written as its shop and a country (远川-德国): where the shop is one whose
// channels the account sees, the name cannot be a slip for one of them, and the country is the
// user's own. A shop it does not know (远州-德国) may be a slip for one it does, and stays asked.
bool Stage::leave_out_unseen_channels(const ComponentSpec& spec,
                                      const std::vector<const ShopName*>& shops,
                                      const py::List& channels) {
  if (shops.empty() || may_be_cut(channels)) return false;
  for (const ShopName* shop : shops) {
    const bool known = std::ranges::any_of(channels, [&](const py::Object& value) {
      return stem_of(normalize_component_value(value.str())) == shop->head;
    });
    if (!known || !reading.refused.refuses_wholly(normalize_component_value(shop->written)))
      return false;
  }
  std::vector<py::Str> unseen;
  for (const ShopName* shop : shops) {
    append_unique(unseen, shop->written);
    reading.consumed.add(shop->written);
    unseen_refused.push_back(normalize_component_value(shop->written));
  }
  disclose(contract, {absent_refusal_zh(spec.label_zh, unseen, channels)});
  return true;
}

}  // namespace kelvra::corvane
