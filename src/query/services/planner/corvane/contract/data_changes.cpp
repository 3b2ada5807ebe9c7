#include "data_changes.h"

#include "../text.h"

namespace kelvra::corvane {
namespace {

// A verb of change on the data or its rows: 删除数据, 清空记录, 把上个月的数据删掉,
// 修改一下这条记录, 导入数据. A member left out of a figure (删除B0C1234567后的销量, 去掉日本)
// names no data, and 数据 after 更新 asks when it was renewed (数据更新到哪天, 更新了吗) or reads
// the newest (更新后的数据) rather than renews it.
constexpr py::Regex CHANGE_RE{
    "(?:删除|删掉|删了|删一下|清空|清除|清掉|修改|更改|改掉|写入|录入|导入|插入|上传|覆盖|重置)"
    "(?:一下|掉|了)?(?:这些|这条|这批|那些|那条|所有|全部|一些|掉)?的?(?:数据|记录)"
    "|把[^，,。；;！!？?\\n]{0,16}?(?:数据|记录)(?:都|全)?(?:删除|删掉|删了|清空|清除|改掉|修改|覆盖|重置)"
    // 修改一下上个月的销量数据; 删除 and 删掉 before a member's data leave it out
    // (删除日本的数据后). 价格修改后的销量数据 reads the data after a change, and 导入了多少条记录
    // asks how many were written.
    "|(?:清空|清除|修改|更改|改掉|写入|录入|导入|插入|上传|覆盖|重置)"
    "(?![后过]|之后|以后|了?(?:多少|几))(?:一下)?[^，,。；;！!？?\\n]{1,12}?"
    "(?:数据|记录)(?!\\s*+(?:后|以后|之后|以外|之外))"
    // 删掉上周的记录, 删掉上周的销量数据: only a period between, never a member whose data is
    // left out.
    "|(?:删除|删掉)(?:一下)?[上下本这今昨前近去个周月年天日季度号的所有全部0-9一二三四五六七八九十]{1,8}"
    "(?:销量|销售额|库存)?(?:数据|记录)(?!\\s*+(?:后|以后|之后|以外|之外))"};

}  // namespace

py::Dict tell_data_change(py::Dict contract, const py::Str& query, const py::Str& typed) {
  const py::Str status = text_of(contract.get("status"));
  if (status != py::Str("clarify_required") && status != py::Str("planned")) return contract;
  if (!CHANGE_RE.search(normalize(query))) return contract;
  py::Dict view = dict_at(contract, "model_view");
  contract.set("status", "clarify_required");
  view.set("clarification_reason_codes", py::List{py::Str("data_change")});
  view.set(
      "clarification_messages_zh",
      py::List{py::format(
          "「{}」是要删除、修改或写入数据：这里只查询当前账号有权查看的数据，不能删除、修改或写入任何"
          "数据，本次也没有做任何改动。如要查数据，请写明要查的指标和"
          "时间（如「上个月各国家的销量」）。",
          typed.strip())});
  view.set("pending_confirmations_zh", py::List());
  view.set("next_action", "ask_user_for_query_scope_confirmation");
  py::Dict execution = dict_at(contract, "execution_ref");
  execution.pop("query_template");
  execution.pop("query_template_fill_rules_zh");
  return contract;
}

}  // namespace kelvra::corvane
