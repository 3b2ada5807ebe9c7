// 哪个部门卖的最好 names no figure and is read as 销量, which the plan says. Where the plan asks
// first (here, which period), the user sees only what is asked: so the confirmations also say
// which figure the words were read as, and the user can set it right in the same reply.
#include "../text.h"
#include "builder.h"
#include "clarification.h"
#include "time_window.h"

namespace kelvra::corvane {

void ContractBuilder::tell_figure_readings_in_ask() {
  if (status_ != "clarify_required" || figure_readings_.empty()) return;
  confirmations_.push_back(py::Str("确认所问的指标：") + py::Str("").join(figure_readings_));
}

// The figure taken is asked of in the message of the window, under the window's reason: the ask
// of the default window stands alone, never beside the ask of recommended fields.
void ContractBuilder::ask_figure_with_window(const py::Str& figure) {
  confirmations_.push_back(figure);
  const py::Str reason("time_scope_confirmation");
  for (auto& [asked, message] : worded_asks_) {
    if (asked != reason) continue;
    message = message + figure;
    return;
  }
  worded_asks_.emplace_back(reason, clarification_message(reason, py::Dict(), py::Dict()) + figure);
}

// 各部门对比一下 names no figure, and the plan takes one for it (销售额, which a note says) or the
// one the dataset recommends: where the ask is of the window, it asks of the figure too, naming the
// one taken, so that one reply settles both.
void ContractBuilder::confirm_recommended_figures() {
  // A time written that no window holds is what the ask is of: the question named its time.
  if (status_ != "clarify_required" || !figure_readings_.empty() || !scope_ ||
      unread_window(*scope_) || future_time_zh(*scope_, query_))
    return;
  std::vector<py::Str> unnamed;
  for (const py::Str& note : figure_notes_) {
    if (note.contains(py::Str("」未写明指标"))) unnamed.push_back(note);
  }
  if (!unnamed.empty()) {
    return ask_figure_with_window(py::Str("确认所问的指标：") +
                                  py::Str("").join(py::List::from(unnamed)));
  }
  std::vector<py::Str> names;
  for (const py::Dict& record : fields_.recommended_metrics)
    append_unique(names, text_of(record.get("verbose_name")));
  if (names.empty()) return;
  ask_figure_with_window(
      py::format("原文没有写明指标，本次按系统推荐的“{}”查询：确认是否采用，或写明要查的"
                 "指标。",
                 py::Str("”“").join(py::List::from(names))));
}

}  // namespace kelvra::corvane
