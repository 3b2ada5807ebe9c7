/*
 * Checks that the account's metadata can be planned over, refreshing it at most once, and builds
 * the contract that tells the caller how to recover when it cannot. Planning must go on with the
 * returned adapter, which may replace the one passed in.
 */
#include "readiness.h"

#include "../services.h"

namespace kelvra::corvane {
namespace {

struct Recovery {
  const char* state;
  const char* hint_zh;
  const char* command;
};

constexpr Recovery RECOVERIES[] = {
    {"refresh_in_progress",
     "元数据刷新已在后台进行（无需任何升级动作）：等待约 25 秒后原样重跑本规划命令即可，可直接执行 "
     "recovery_command 一步完成等待与重跑；连续 3 次仍未就绪才按 references/feedback-guide.md "
     "提交反馈并停止。",
     "sleep 25 && kelvra query plan \"<原查询原文>\""},
    {"refresh_failed",
     "自动刷新失败：手动执行 recovery_command 刷新后重跑本规划命令；仍失败时向用户如实说明元数据异常"
     "，并按 references/feedback-guide.md 提交一次反馈。",
     METADATA_UPGRADE_COMMAND},
};

// Datasets without fields, or the reverse, do not count as ready.
bool is_ready(const py::Object& adapter) {
  if (!adapter.call("datasets_rows").truthy()) return false;
  return adapter.call("fields_rows").truthy();
}

const Recovery& recovery_of(const py::Str& state) {
  for (const Recovery& recovery : RECOVERIES) {
    if (state == recovery.state) return recovery;
  }
  // An unknown state gets the "refresh_failed" advice by position, so the order of `RECOVERIES`
  // matters; the contract still reports the state as given.
  return RECOVERIES[1];
}

}  // namespace

Readiness ensure_ready_adapter(const py::Object& adapter, const py::Object& refresh_fn) {
  if (is_ready(adapter)) return {adapter, true, false};
  if (refresh_fn.is_none()) return {adapter, false, false};
  const py::Object payload = refresh_fn();
  // A null payload keeps the given adapter, which is then checked again. The last flag is true
  // even if the refresh did not make the metadata ready.
  const py::Object current = payload.is_none() ? adapter : MetadataAdapter(payload);
  return {current, is_ready(current), true};
}

py::Dict refresh_contract(const py::Str& recovery_state) {
  const Recovery& recovery = recovery_of(recovery_state);
  return {{"contract", INTERNAL_CONTRACT},
          {"query_execution_allowed", false},
          {"data_state", "missing"},
          {"metadata_version", ""},
          {"selection", py::None},
          {"selected_dataset_guidance", py::None},
          {"requested_platform_scope", py::None},
          {"next_action", "refresh_authorized_metadata"},
          {"recovery_state", recovery_state},
          {"recovery_command", recovery.command},
          {"recovery_hint_zh", recovery.hint_zh}};
}

}  // namespace kelvra::corvane
