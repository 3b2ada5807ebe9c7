"""The Vorn login of an MCP user."""

from typing import Any


async def auth_mcp_login() -> dict[str, Any]:
    """Logs the current request's user in. No Vorn service is connected, so this one refuses.

    A connected login saves the session in the `CredentialStore` of the request's directory, calls
    `invalidate_fyrden` for that directory, and answers with `success` true.
    """
    error = {"code": "NOT_CONFIGURED", "message": "未配置 VORN 登录服务"}
    return {"success": False, "data": None, "error": error}
