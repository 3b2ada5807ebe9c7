// The closed sets of names that the queue store writes and compares: statuses, stages, routes,
// kinds and the error payloads that it makes itself.
#pragma once

#include <array>

namespace kelvra::halvard {

inline constexpr const char* DEFAULT_MCP_RUN_MODE = "browser-route";
inline constexpr const char* TASK_KIND_GENERIC = "generic";
inline constexpr const char* TASK_KIND_LISTING_ANALYSIS = "listing_analysis";
inline constexpr const char* ACCOUNT_ROUTE_SHARED_POOL = "shared_pool";
inline constexpr const char* ACCOUNT_ROUTE_USER_BINDING = "user_binding";
inline constexpr int QUEUE_SCHEMA_VERSION = 8;

inline constexpr std::array TASK_PROGRESS_STAGES{
    "claimed",    "resolving", "requesting", "browser_wait", "remote_poll",
    "processing", "exporting", "uploading",  "finalizing",   "succeeded",
    "failed",     "queued",    "reassigned"};
inline constexpr std::array TASK_PROGRESS_METADATA_FIELDS{"poll_attempt", "poll_total",
                                                          "poll_status", "outcome"};
inline constexpr std::array TASK_PROGRESS_POLL_STATUSES{
    "PENDING", "SUBMITTED", "RUNNING",   "PROCESSING", "COMPLETED", "COMPLETE",
    "SUCCESS", "SUCCEEDED", "FINISHED",  "DONE",       "FAILED",    "FAIL",
    "ERROR",   "CANCELED",  "CANCELLED", "EXPIRED"};
inline constexpr std::array TASK_PROGRESS_OUTCOMES{"queued", "reassigned", "succeeded", "failed"};

// The scenario whose tasks only the Listing Analysis consumer takes.
inline constexpr const char* LISTING_ANALYSIS_SCENARIO = "listing-analysis";

// Error payloads of the store's own making.
inline constexpr const char* QUEUE_ABORTED = "SELLER_SPRITE_QUEUE_ABORTED";
inline constexpr const char* DEFAULT_ABORT_REASON = "人工终止队列任务";
inline constexpr const char* DEDICATED_ACCOUNT_UNAVAILABLE =
    "SELLER_SPRITE_DEDICATED_ACCOUNT_UNAVAILABLE";
inline constexpr const char* QUEUE_MIGRATION_ERROR = "SELLER_SPRITE_QUEUE_MIGRATION_ERROR";
inline constexpr const char* QUEUE_MIGRATION_MESSAGE =
    "历史任务 request_json 无法解析，不能安全迁移任务类型";

// Why a running task went back to the queue.
inline constexpr const char* LEASE_EXPIRED = "lease_expired";
inline constexpr const char* SERVICE_RESTART = "service_restart";
inline constexpr const char* MANUAL_REQUEUE = "manual_requeue";

// The prefixes of the errors for what is not there; the value looked for follows directly.
inline constexpr const char* MISSING_TASK = "任务不存在：";
inline constexpr const char* MISSING_MCP_RUN = "MCP 调用记录不存在：";
inline constexpr const char* UNSUPPORTED_STAGE = "不支持的卖家精灵任务进度阶段：";
inline constexpr const char* MISSING_HEARTBEAT = "卖家精灵调度器运行态不存在：";

}  // namespace kelvra::halvard
