// The writes that close an MCP run record, shared by its own writers and by the terminal writes
// of the task, which close it in the task's transaction. The job id is bound last.
#pragma once

namespace kelvra::halvard {

// The row count, the export's format and file name, the job id, and the time twice.
inline constexpr const char* MCP_RUN_SUCCEEDED = R"(
  UPDATE seller_sprite_mcp_runs SET result_state = 'succeeded', result_row_count = ?,
    result_export_format = ?, result_export_filename = ?, result_export_job_id = ?,
    error_json = NULL, finished_at = ?, updated_at = ?
  WHERE job_id = ?)";

// The error, and the time twice.
inline constexpr const char* MCP_RUN_FAILED = R"(
  UPDATE seller_sprite_mcp_runs SET result_state = 'failed', error_json = ?, finished_at = ?,
    updated_at = ?
  WHERE job_id = ?)";

}  // namespace kelvra::halvard
