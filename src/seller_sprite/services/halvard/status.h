// The statements that read the columns of the task status dict.
#pragma once

namespace kelvra::halvard {

inline constexpr const char* SELECT_STATUS = R"(
  SELECT id, job_id, queue_scope, task_kind, status, request_json, root_dir, created_at,
    started_at, finished_at, assigned_account, assigned_account_key, worker_key,
    assignment_generation, failover_count, last_error_code, last_failed_account_key,
    retry_reason, result_path, row_count, export_json, error_json, execution_owner, heartbeat_at,
    lease_expires_at, remote_task_id, progress_stage, progress_at, progress_sequence
  FROM seller_sprite_task_queue )";

// The same columns of the task of each success event, and the event's number.
inline constexpr const char* SELECT_FEED = R"(
  SELECT q.id, q.job_id, q.queue_scope, q.task_kind, q.status, q.request_json, q.root_dir,
    q.created_at, q.started_at, q.finished_at, q.assigned_account, q.assigned_account_key,
    q.worker_key, q.assignment_generation, q.failover_count, q.last_error_code,
    q.last_failed_account_key, q.retry_reason, q.result_path, q.row_count, q.export_json,
    q.error_json, q.execution_owner, q.heartbeat_at, q.lease_expires_at, q.remote_task_id,
    q.progress_stage, q.progress_at, q.progress_sequence, e.id AS collection_cursor
  FROM seller_sprite_collection_success_events AS e
  JOIN seller_sprite_task_queue AS q ON q.job_id = e.job_id )";

}  // namespace kelvra::halvard
