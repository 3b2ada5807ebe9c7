"""The query manager: how the planner entry reaches the backend's query services.

The backend is remote. This interface says what the entry relies on; each method of the default
manager raises `NotConfiguredError`, because no backend is connected here. A deployment, or an
example, passes a manager of its own.
"""

from dataclasses import dataclass
from typing import Any

from kelvra.shared.exceptions import NotConfiguredError


@dataclass(frozen=True)
class MetadataResult:
    """The account's authorised query metadata: a dict of three row lists, or None."""

    payload: dict[str, Any] | None


class QueryManager:
    """Metadata, simple queries of one table, and execution of planned query templates."""

    def metadata_all(self, *, user_email: str, base_dir=None) -> MetadataResult:
        raise NotConfiguredError("未配置查询后端，无法读取账号元数据")

    def build_simple_and_run(
        self, *, table_id: int, dimensions: list[dict[str, Any]], limit: int
    ) -> dict[str, Any]:
        raise NotConfiguredError("未配置查询后端，无法执行简单查询")

    def run_query_template(self, execution_ref: dict[str, Any]) -> dict[str, Any]:
        raise NotConfiguredError("未配置查询后端，无法执行查询模板")
