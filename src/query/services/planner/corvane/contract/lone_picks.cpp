#include "lone_follow_ups.h"

#include "../text.h"
#include "ranks.h"

namespace kelvra::corvane {

namespace {

// 第二个, 第3家, 最后那个, 最后这一款: a row picked by its place among rows before it. 倒数第二个
// is a rank of its own, which its reader asks about.
constexpr py::Regex PICK_RE{
    "最后(?:那|这)一?[个款家位]|"
    "(?<!倒数)第[0-9一二两三四五六七八九十]{1,3}[个款家位](?!月|星期|礼拜|季度?|周|小时|工作日|半月)"};
// The ask of words not read, and each word it quotes.
constexpr const char* UNREAD_ZH = "未能识别的是";
constexpr py::Regex QUOTED_RE{"“([^”]{1,40})”"};

// Whether the message asks only about words of the picking word `written`.
bool asks_only_of(const py::Str& message, const py::Str& written) {
  const auto unread = message.find(py::Str(UNREAD_ZH));
  if (!unread) return false;
  const std::vector<py::Match> quoted = QUOTED_RE.find_all(message.slice(*unread));
  return !quoted.empty() && std::ranges::all_of(quoted, [&](const py::Match& word) {
    return written.contains(word.text(1));
  });
}
// A period alone: 上个月, 近30天, 本周, 昨天.
constexpr py::Regex PERIOD_ALONE_RE{
    "(?:上上|上|下|这|本|今|去|前|昨|近|最近|过去)[0-9一二两三四五六七八九十]{0,3}个?"
    "(?:月|周|星期|礼拜|年|季度|天|日)的?"};

}  // namespace

py::Dict tell_lone_pick(py::Dict contract, const py::Str& query, const py::Str& typed) {
  if (contract.get("status") != py::Str("clarify_required")) return contract;
  const py::Str text = normalize(query);
  const auto pick = PICK_RE.search(text);
  if (!pick || text.size() != query.size()) return contract;
  // Only a period may stand before it (上个月第二个部门的销售额): after a member or a figure
  // (美国上周销量 第二个呢) the question holds rows of its own, whose ask names the word.
  const py::Str before = text.slice(0, pick->start()).strip();
  if (!before.empty() && !PERIOD_ALONE_RE.full_match(before)) return contract;
  const py::Str blanked = text.slice(0, pick->start()) +
                          py::Str(std::u32string(pick->end() - pick->start(), U' ')) +
                          text.slice(pick->end(), text.size());
  if (!read_ranks(blanked).spans.empty()) return contract;
  py::Dict view = dict_at(contract, "model_view");
  const py::List codes = list_at(view, "clarification_reason_codes");
  const py::List messages = list_at(view, "clarification_messages_zh");
  // 第三个呢 is told as a follow-up alone already.
  if (std::ranges::any_of(messages, [](const py::Object& message) {
        return text_of(message).contains(py::Str("前面没有可以接着的问题"));
      }))
    return contract;
  const py::Str written = typed.slice(pick->start(), pick->end());
  py::List kept_messages{py::format(
      "原文「{0}」指的是前面排名或列表中的某一行，但本次只收到这一句，问题里没有可以从中取{0}的排名或"
      "列表（每个问题单独规划，看不到之前问过的内容）：请把排名与这一问写在一起再问，如「上个月各部门"
      "销售额排名，{0}部门的销售额」。",
      written)};
  py::List kept_codes{py::Str("lone_pick")};
  for (std::size_t at = 0; at < messages.size(); ++at) {
    // The ask that the word was not read gives way to this one.
    if (asks_only_of(text_of(messages[at]), written)) continue;
    kept_messages.append(messages[at]);
    if (at < codes.size()) kept_codes.append(codes[at]);
  }
  view.set("clarification_messages_zh", kept_messages);
  view.set("clarification_reason_codes", kept_codes);
  return contract;
}

}  // namespace kelvra::corvane
