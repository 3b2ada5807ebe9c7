#include "lone_follow_ups.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

// Led by the words that carry on from a question before (那, 换成, 改成, 还有, 再看下), or closed
// by 呢 alone; a few words in between, never a question of its own.
constexpr py::Regex LONE_FOLLOW_UP_RE{
    "(?:(?:那么?|换成|换为|改成|改为|还有|再看一?下|再看看)[^，,。；;！!？?\\s]{1,10}"
    "|[^，,。；;！!？?\\s]{1,10}?的?呢)[?？]*"};
constexpr std::size_t LONGEST = 14;

}  // namespace

py::Dict tell_lone_follow_up(py::Dict contract, const py::Str& query) {
  if (contract.get("status") != py::Str("clarify_required")) return contract;
  const py::Str text = query.strip();
  if (text.size() > LONGEST || !LONE_FOLLOW_UP_RE.full_match(text)) return contract;
  py::Dict view = dict_at(contract, "model_view");
  const py::List messages = list_at(view, "clarification_messages_zh");
  if (messages.empty()) return contract;
  py::List told{py::format(
      "「{}」像是接着前一个问题的追问，但本次只收到这一句，前面没有可以接着的问题（每个问题单独规划）"
      "：请把完整的问题写出来。{}",
      text, text_of(messages[0]))};
  for (const py::Object& message : messages.slice(1, messages.size())) told.append(message);
  view.set_item("clarification_messages_zh", told);
  return contract;
}

}  // namespace kelvra::corvane
