"""The Google Trends tools. No Google Trends service is connected, so each of them refuses."""

from pathlib import Path
from typing import Any

from kelvra.shared.exceptions import NotConfiguredError

_NOT_CONFIGURED = "未配置 Google Trends 采集服务"


async def google_trends_spec_must_read() -> dict:
    """调用 Google Trends 工具前必须阅读的使用说明。"""
    raise NotConfiguredError(_NOT_CONFIGURED)


async def google_trends_scenarios() -> dict:
    """列出可用的 Google Trends 场景。"""
    raise NotConfiguredError(_NOT_CONFIGURED)


async def google_trends_job_status(job_id: str) -> dict:
    """查询一个 Google Trends 任务的状态。

    Args:
        job_id: 任务 ID。
    """
    raise NotConfiguredError(_NOT_CONFIGURED)


async def google_trends_export(job_id: str, export_format: str = "xls") -> dict:
    """导出一个已完成 Google Trends 任务的结果文件。

    Args:
        job_id: 任务 ID。
        export_format: 导出格式。
    """
    raise NotConfiguredError(_NOT_CONFIGURED)


async def _google_trends_run_impl(
    *,
    scenario: str,
    params: dict[str, Any] | str | None,
    geo: str,
    export_format: str,
    output_dir: Path | None,
    job_id: str | None,
    hl: str | None,
    tz: int | None,
    session_id: str | None,
    jwt: str | None,
    collection_submitter: Any,
) -> dict:
    """Runs a scenario; after a success a connected service calls `collection_submitter`."""
    raise NotConfiguredError(_NOT_CONFIGURED)
