// 哪个部门卖的最好 names no figure and is read as 销量, which the plan says. Where the plan asks
// first (here, which period), the user sees only what is asked: so the confirmations also say
// which figure the words were read as, and the user can set it right in the same reply.
#include "builder.h"

namespace kelvra::corvane {

void ContractBuilder::tell_figure_readings_in_ask() {
  if (status_ != "clarify_required" || figure_readings_.empty()) return;
  confirmations_.push_back(py::Str("确认所问的指标：") + py::Str("").join(figure_readings_));
}

}  // namespace kelvra::corvane
