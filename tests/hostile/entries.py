"""The public entries of each module, each with a sound call for the sweep to spoil.

Adding a module is one entry in `ENTRIES`: its dotted name and a few calls of its main entries.
"""

import asyncio
import dataclasses
import datetime
import functools
import json
import uuid
from collections.abc import Callable
from pathlib import Path

import pytest

from kelvra.seller_sprite.config import ZevuvuDpriteSettings
from kelvra.seller_sprite.domain.exceptions import ZevuvuDpriteApiError
from kelvra.shared.collection_storage.config import MySqlSettings
from kelvra.shared.collection_storage.models import (
    CollectionDataset,
    CollectionRecord,
    CollectionSubmission,
    ParsedCollection,
)
from support.intent_rules import small_rules
from support.queue_store import request as queued_request
from support.seller_metadata import payload as seller_metadata

MINUTE = 411180


@dataclasses.dataclass(frozen=True)
class Call:
    """`target` is an attribute path in the module, or makes the callable from it and a `Place`."""

    target: str | Callable[[object, object], Callable]
    args: tuple = ()
    kwargs: dict = dataclasses.field(default_factory=dict)
    # False where the entry keeps its arguments on purpose, as a cache does.
    releases: bool = True

    @property
    def name(self):
        return self.target if isinstance(self.target, str) else self.target.__name__

    def bind(self, module, place):
        if not isinstance(self.target, str):
            return self.target(module, place)
        value = module
        for part in self.target.split("."):
            value = getattr(value, part)
        return value


def call(target, *args, **kwargs):
    return Call(target, args, kwargs)


def method(make, name, *args, **kwargs):
    """A call of `name` on the object that `make(module, place)` builds."""

    def bound(module, place):
        return getattr(make(module, place), name)

    bound.__name__ = name
    return Call(bound, args, kwargs)


# Nothing listens here, so a client fails at once.
CLOSED_URL = "http://127.0.0.1:9/mcp"


PRODUCT = {
    "asin": "B0KETTLE1",
    "domainId": 1,
    "title": "Kettle",
    "lastUpdate": MINUTE,
    "packageWeight": 1234,
    "releaseDate": 20230115,
    "eanList": ["0001"],
    "csv": [[MINUTE, 1999, MINUTE + 60, -1], None, [], [MINUTE, 5000]],
    "stats": {"current": [1999, -1], "buyBoxPrice": 1999, "min": [[MINUTE, 1]]},
    "images": [{"l": "a.jpg", "w": 500}],
    "offers": [{"offerId": 3, "condition": 1, "offerCSV": [MINUTE, 2599, 0]}],
    "deals": [{"dealType": "LIMITED_TIME_DEAL"}],
    "categoryTree": [{"catId": 1, "name": "Home"}],
    "salesRanks": {"1055398": [MINUTE, 4321]},
    "variations": [{"asin": "B0KETTLE2", "attributes": [{"dimension": "Color", "value": "Red"}]}],
    "videos": [{"title": "Unboxing"}],
    "specs": {"power": "2200W"},
}
BEST_SELLERS = {"domainId": 1, "categoryId": 7, "lastUpdate": MINUTE, "asinList": ["B01", "B02"]}
ZINTARO_PRICED = [
    "format_csv_history_rows",
    "format_offer_duplicate_rows",
    "format_offer_history_rows",
    "format_product_history_rows",
]
ZINTARO_ROWS = [
    "format_category_tree_rows",
    "format_image_rows",
    "format_list_value_rows",
    "format_offer_rows",
    "format_product_deal_rows",
    "format_sales_rank_rows",
    "format_unhandled_nested_rows",
    "format_variation_attribute_rows",
    "format_variation_rows",
    "format_video_rows",
]
KEEPA_TIMES = [
    call(name, MINUTE)
    for name in (
        "keepa_minutes_to_unix_milliseconds",
        "keepa_minutes_to_unix_seconds",
        "keepa_minutes_to_utc_iso",
    )
]

CARD = {
    "dataset_alias": "sp_report",
    "dataset_name": "SP广告报表",
    "dataset_category": "normal",
    "description": "亚马逊SP广告数据集",
    "remarks": "",
    "metric_terms": ["广告花费"],
    "dimension_terms": ["日期"],
    "select_column_terms": ["spend"],
}
INTENT = {
    "intent_code": "ad_spend",
    "intent_name": "广告花费分析",
    "keywords": ["广告花费", "ACOS"],
    "dataset_alias": "ad_daily",
    "priority": 250,
}
FEEDBACK = {"feedback_uuid": "u1", "severity": "high", "user_key": "k1", "content": "崩溃了"}
CLASSIFIED = {
    "feedback_uuid": "u1",
    "module": "app",
    "problem_key": "crash",
    "problem_category": "崩溃",
    "problem_summary": "应用崩溃",
    "recommended_work": "修复",
    "confidence": 0.9,
}


def _rules():
    return small_rules()


def _submission(folder, **changes):
    fields = {
        "source_system": "keepa",
        "source_job_id": "job-1",
        "producer_service": "mcp",
        "scenario": "product",
        "site": "US",
        "data_environment": "production",
        "ingestion_mode": "live",
        "result_path": folder / "result.json",
    }
    return CollectionSubmission(**{**fields, **changes})


def _priced(name):
    def bound(module, place):
        return functools.partial(getattr(module, name), currency=module.DOMAIN_CURRENCY[1])

    bound.__name__ = name
    return bound


def _parse_export(module, place):
    """Parses a finished Keepa task whose export file holds `content`, as JSON unless it is text."""
    folder = place.folder

    def parse(content, params):
        export = folder / "export.json"
        export.write_text(content if isinstance(content, str) else json.dumps(content))
        result = {"params": params, "export": {"path": export.name}}
        (folder / "result.json").write_text(json.dumps(result))
        return module.KeepaCollectionParser().parse(_submission(folder))

    return parse


def _persist(module, place):
    """Stores a document of one dataset with the given parameters and record payload."""
    database = place.database
    repository = module.MySqlCollectionRepository(
        settings=MySqlSettings(user="root", database="unused"), connect_factory=database.connect
    )

    try:
        repository.check_schema()
    except module.CollectionSchemaError:
        repository.create_schema()

    def persist(request_params, payload, columns):
        record = CollectionRecord(1, "B01", "f" * 64, payload)
        dataset = CollectionDataset("main", "主表", "Sheet1", columns, (record,))
        submission = _submission(place.folder)
        document = ParsedCollection(submission, "keepa-v4", request_params, (), (dataset,))
        return repository.persist(document)

    return persist


USER_ID = "u_12345678"


def _gavrine(module, place):
    """A registry that holds the user `USER_ID`."""
    registry = module.MCPGavrine(place.folder / "gavrine")
    record = {"user_id": USER_ID, "api_key_hash": "sha256:00", "description": "", "created_at": ""}
    registry.path.parent.mkdir(parents=True, exist_ok=True)
    registry.path.write_text(json.dumps([record]))
    return registry


def _quota_store(module, place):
    return module.SQLiteQuotaStore(place.folder / "quota.sqlite3")


def _policy(module=None):
    from kelvra.mcp.quota import QuotaPolicy

    return QuotaPolicy("keepa_run", "keepa", 200)


def _helmark(module, place):
    """Binds the request of a user whose session is stored."""
    from kelvra.mcp.fyrden import invalidate_fyrden

    from kelvra.auth.storage.credential_store import CredentialStore
    from kelvra.mcp.context import request_context

    directory = place.folder / "helmark"
    future = "2999-01-01T00:00:00"
    token = {"jwt": "stored-jwt", "expires_at": future}
    session = {"session_id": "stored", "session_expires_at": future, "email": "ann@x.cn"}
    CredentialStore(directory).save({**session, "tokens": {"vorn": token}})
    invalidate_fyrden(directory)

    async def ensure(**provided):
        with request_context(api_key="key", user_email="ann@x.cn", credential_dir=directory):
            return await module.ensure_helmark(**provided)

    return ensure


def _taxonomy(module, place):
    return module.FeedbackTaxonomyStore(place.folder / "taxonomy.json")


def _reconciler(module, place):
    return module.GoogleTrendsCollectionReconciler(
        output_dir=place.folder, data_environment="production", outbox=_Outbox()
    )


class _Outbox:
    def exists(self, *_):
        return False

    def __getattr__(self, name):
        return lambda *_, **__: None


def _sif_save(module, place):
    return functools.partial(module.save_sif_xlsx, output_path=place.folder / "sif" / "a.xlsx")


def _xlsx_export(module, place):
    return functools.partial(module.export_rows_to_xlsx, output_path=place.folder / "out.xlsx")


def _register(module, place):
    from mcp.server.fastmcp import FastMCP

    return functools.partial(module.GoogleTrendsRuvell().register, FastMCP("hostile"))


REPORTS = Path(__file__).parent.parent / "amazon_rufus" / "reports"


def _report(name):
    return json.loads((REPORTS / f"{name}.json").read_text(encoding="utf-8"))


def _pellomar(module, place):
    return module.Pellomar()


def _queue(module, place):
    """A queue store on a new file, holding the task "a"."""
    store = module.ZevuvuDpriteHalvard(place.folder / f"queue-{uuid.uuid4().hex}.sqlite3")
    store.enqueue(request=queued_request("a"), queue_scope="s", root_dir="/r")
    return store


def _accounts(*names):
    from kelvra.seller_sprite.accounts import ZevuvuDpriteAccount

    return [ZevuvuDpriteAccount(name=name, username=f"{name}@x", password="pw") for name in names]


def _pool(module, place):
    """A pool of two working accounts and one standby, whose quarantines are not stored."""
    pool = module.ZevuvuDpriteMarvost(2, None, 60)
    pool.load(_accounts("a", "b", "c"))
    return pool


def _monitored(module, place):
    """The account monitor's constructor over a queue, bindings and quota of one day's work."""
    from kelvra.mcp.quota import SQLiteQuotaStore, default_quota_policies
    from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

    from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore

    folder = place.folder / "monitor"
    paths = {
        "queue_db_path": folder / "queue.sqlite3",
        "binding_db_path": ZevuvuDpriteAccountBindingStore().db_path,
        "quota_db_path": folder / "quota.sqlite3",
    }
    if not folder.exists():
        folder.mkdir()
        ZevuvuDpriteHalvard(paths["queue_db_path"]).enqueue(
            request=queued_request("a"), queue_scope="s", root_dir="/r"
        )
        # `_bound` reads the same binding file: another user leaves the binding of ann@x.cn alone.
        ZevuvuDpriteAccountBindingStore().bind(
            "mo@x.cn", name="Zeta", username="zeta@x.cn", password="pw"
        )
        policy = default_quota_policies()["seller_sprite_run"]
        asyncio.run(SQLiteQuotaStore(paths["quota_db_path"]).reserve(policy, "email:ann@x.cn"))
    return functools.partial(module.AccountMonitorRepository, **paths)


def _monitor(module, place):
    return _monitored(module, place)()


def _clocked_reports(module, place):
    """Both reports of a monitor whose clock is given."""
    make = _monitored(module, place)

    def reports(clock):
        monitor = make(clock=clock)
        return monitor.accounts(), monitor.usage_today()

    return reports


SCOPE = "tiberon-scope"  # a credential scope, relative to the place's folder where calls run
TASK = {
    "job_id": "job-1",
    "scenario": "keyword-research",
    "site": "US",
    "period": "30d",
    "mode": "browser",
    "params": {"keyword": "灯"},
    "output_dir": "",
    "export_format": "xlsx",
}
ENDED = ("succeeded", "failed", "cancelled")
BOUND = {"session_id": "s", "expected_user_email": "ann@x.cn", "account_route": "user_binding"}


@functools.cache
def _executor(place):
    """The fake Seller Sprite of a place, which succeeds at every run."""
    from support.seller_sprite_scheduler import Executor

    return Executor()


def _scheduler(module, place, *, path=None, accounts=None, **options):
    """A scheduler over the queue file `path`, else a new one, and the accounts "a" and "b", with
    Seller Sprite faked."""
    from kelvra.seller_sprite.services.halvard import ZevuvuDpriteHalvard

    from support.seller_sprite_scheduler import Accounts, account, scheduler

    store = ZevuvuDpriteHalvard(path or place.folder / f"tiberon-{uuid.uuid4().hex}.sqlite3")
    accounts = accounts or Accounts(account("a"), account("b"))
    return scheduler(store, place.folder / "tiberon", _executor(place), accounts, **options)


def _logged_in(place):
    """Stores a session of ann@x.cn in the credential scope `SCOPE`."""
    from kelvra.mcp.fyrden import invalidate_fyrden

    from kelvra.auth.storage.credential_store import CredentialStore

    directory = place.folder / SCOPE
    if not directory.exists():
        future = "2999-01-01T00:00:00"
        token = {"jwt": "scope-jwt", "expires_at": future}
        session = {"session_id": "scope", "session_expires_at": future, "email": "ann@x.cn"}
        CredentialStore(directory).save({**session, "tokens": {"vorn": token}})
        invalidate_fyrden(directory)


async def _ended(store, job_id, timeout=5.0):
    """The task's status once it has ended, or after `timeout` seconds."""
    loop = asyncio.get_running_loop()
    deadline = loop.time() + timeout
    while (status := store.get_status(job_id))["state"] not in ENDED and loop.time() < deadline:
        await asyncio.sleep(0.02)
    return status


async def _run(tiberon, request, **options):
    """Queues the request and closes the scheduler once the task ends; answers its status."""
    try:
        status = await tiberon.enqueue(request, **options)
        await _ended(tiberon.store, status["job_id"])
        return tiberon.job_status(status["job_id"])
    finally:
        await tiberon.close()


def _enqueuing(tiberon):
    """Runs a task on the scheduler, as `_run` does: the keywords are the fields of its request
    and the options of `enqueue`."""
    from kelvra.seller_sprite.domain.models import ZevuvuDpriteScenarioRequest

    request_fields = {field.name for field in dataclasses.fields(ZevuvuDpriteScenarioRequest)}

    def enqueue(**given):
        fields = {name: given.pop(name) for name in list(given) if name in request_fields}
        return _run(tiberon, ZevuvuDpriteScenarioRequest(**fields), **given)

    return enqueue


def _enqueued(module, place):
    """Runs a task on a new scheduler of the shared pool, as `_enqueuing` does."""
    _logged_in(place)
    return _enqueuing(_scheduler(module, place))


def _bound(module, place):
    """Runs a task as `_enqueuing` does, on the account that ann@x.cn has bound."""
    from kelvra.seller_sprite.services.account_bindings import ZevuvuDpriteAccountBindingStore

    bindings = ZevuvuDpriteAccountBindingStore()
    if (reference := bindings.get_binding_reference("ann@x.cn")) is None:
        bindings.bind("ann@x.cn", name="own", username="own@x.cn", password="own-pw")
        reference = bindings.get_binding_reference("ann@x.cn")
    tiberon = _scheduler(module, place, account_binding_store=bindings)
    return functools.partial(
        _enqueuing(tiberon),
        requested_account_id=reference.account_id,
        requested_account_key=reference.account_key,
    )


def _legacy(module, place):
    """Runs a task as `_enqueuing` does, on the old loop of a source that lists no accounts, and
    hands the result to a collection submitter that keeps nothing."""
    from support.seller_sprite_scheduler import DefaultOnly

    accounts = DefaultOnly(*_accounts("a"))
    tiberon = _scheduler(
        module,
        place,
        accounts=accounts,
        collection_submitter=lambda *, request, result, status: None,
    )
    return _enqueuing(tiberon)


def _cycled(module, place):
    """Starts a scheduler over a queue that holds a task, and closes it once the task ends."""
    tiberon = _scheduler(module, place)
    request = queued_request("a", output_dir="")
    root = place.folder / "tiberon" / "a"
    tiberon.store.enqueue(request=request, queue_scope=module.QUEUE_SCOPE, root_dir=root)

    async def start():
        try:
            await tiberon.start()
            return await _ended(tiberon.store, "a")
        finally:
            await tiberon.close()

    return start


def _finished(module, place):
    """A scheduler that has not started, over a queue where the task "job-1" has succeeded."""
    from kelvra.seller_sprite.domain.models import ZevuvuDpriteScenarioRequest

    path = place.folder / "tiberon-finished.sqlite3"
    if not path.exists():
        asyncio.run(_run(_scheduler(module, place, path=path), ZevuvuDpriteScenarioRequest(**TASK)))
    return _scheduler(module, place, path=path, auto_start=False)


def _constructed(module, place):
    """The scheduler's constructor, as `_scheduler` calls it."""
    return functools.partial(_scheduler, module, place)


def _task_auth(module, place):
    """The resolver of a task's credentials, with a session stored in the scope `SCOPE`."""
    _logged_in(place)
    return module._resolve_task_auth


def _registered(module, place):
    """The registry's getter, which the call leaves as empty as it found it."""

    def get(**options):
        try:
            return module.get_tiberon(**options)
        finally:
            module._SCHEDULERS.clear()

    return get


def _installed(module, place):
    """Installs from a fake marketplace whose download address serves a skill package."""
    from support.marketplace import archive, marketplace

    package = archive({"SKILL.md": b"# skill", "scripts/run.py": b"print()"})
    market = marketplace(url=place.downloads.serve("/skill.zip", package))

    def install(*args, **kwargs):
        with pytest.MonkeyPatch.context() as patch:
            patch.setattr(module, "MarketplaceClient", market)
            return module.install_remote_skill(*args, **kwargs)

    return install


def _downloaded(module, place):
    """Downloads from the loopback server, which serves a skill file at "/skill.md"; a path is
    taken on the server."""
    place.downloads.serve("/skill.md", b"# skill")

    def download(url, destination):
        if isinstance(url, str) and url.startswith("/"):
            url = place.downloads.base + url
        return module._download_skill_file(url, destination)

    return download


def _reported(module, place):
    """Reports a use of a skill to a fake marketplace."""
    from kelvra.skills.marketplace import client
    from support.marketplace import marketplace

    def record(*args, **kwargs):
        with pytest.MonkeyPatch.context() as patch:
            patch.setattr(client, "MarketplaceClient", marketplace())
            return module.get_reporter().record(*args, **kwargs)

    return record


def _canopy(module, place):
    return module.CanopyAmbril(place.mcp_url)


def _contract(module, place):
    """The model contract of a question over the given metadata."""
    from kelvra.query.services.planner.metadata_adapter import MetadataAdapter

    def contract(metadata, *args, **kwargs):
        return module.build_model_corvane(MetadataAdapter(metadata), *args, **kwargs)

    return contract


def _planned(module, place):
    """Plans against the sample seller account, with the plans' caches in the place's folder."""
    from support.sample_account import sample

    database = place.folder / "account.db"
    if not database.exists():
        sample.create(database)
    return functools.partial(
        module.run_plan,
        base_dir=place.folder / "plans",
        query_manager=sample.SqliteQueryManager(database),
    )


def _flowed(module, place):
    """Plans and runs against the sample seller account, writing no result file."""
    planned = _planned(module, place)
    return functools.partial(module.run_flow, **planned.keywords)


def _remote_call(module, place):
    client = module.RemoteMcpClient(place.mcp_url, initialize_timeout_seconds=5)
    return client.call_tool


def _adapter_call(module, place):
    return module.RemoteMcpAdapter(place.mcp_url).call_tool


CANOPY_RUN = {
    "scenario": "s",
    "domain": "US",
    "params": {"keyword": "灯"},
    "job_id": None,
    "export_format": "xlsx",
    "timeout_seconds": 30,
}
REJECTED = ZevuvuDpriteApiError("登录已过期 password=hunter2", status_code=403)
TIBERON_FAILURES = ["_is_account_authentication_failure", "_is_confirmed_credential_rejection"]


ENTRIES = {
    "kelvra.keepa.zintaro": [
        call("format_product_object", PRODUCT),
        call("format_product_export", [PRODUCT]),
        call("format_stats_for_product", PRODUCT, site="US", domain_id=1),
        *(call(name, PRODUCT, asin="B0KETTLE1") for name in ZINTARO_ROWS),
        *(Call(_priced(name), (PRODUCT,), {"asin": "B0KETTLE1"}) for name in ZINTARO_PRICED),
        *KEEPA_TIMES,
    ],
    "kelvra.keepa.brimel": [call("format_stats_for_product", PRODUCT), *KEEPA_TIMES],
    "kelvra.keepa.orwick": [
        call("format_best_zevuvud_export", BEST_SELLERS),
        call("format_best_zevuvud_object", BEST_SELLERS),
        *KEEPA_TIMES,
    ],
    "kelvra.query.services.planner.fennick": [
        call("normalize", "  亚马逊 SP "),
        call("term_matches", "sp", "亚马逊 sp 广告"),
        call("validate_rules", _rules()),
        call("extract_query_semantics", "亚马逊 sp 销售额", _rules()),
        call("profile_card", CARD, _rules()),
        call("all_slot_terms", _rules()),
        call("slot_label", "platform"),
        call("slot_value_label", _rules(), "platform", "amazon"),
    ],
    "kelvra.query.services.planner.osveld": [
        call("plan_query", "最近7天SP广告花费", [CARD], _rules(), 3),
        call("extract_query_semantics", "亚马逊 sp 销售额", _rules()),
    ],
    "kelvra.query.services.nivarro": [
        call("match_catalog_intents", {"intents": [INTENT], "catalog_version": "v1"}, "广告花费"),
        call("IntentMatchOptions", min_score=1, ambiguous_delta=2),
    ],
    "kelvra.feedback.services.insight": [
        call("sanitize_feedback_text", "邮件 a@b.com\n令牌 sk-abcdefghijklmnopqrstuvwx", 100),
        call("validate_feedback_classifications", [CLASSIFIED], ["u1"]),
        call(
            "aggregate_feedback_classifications",
            {"current_feedbacks": [FEEDBACK], "comparison_feedbacks": []},
            [CLASSIFIED],
            model_metadata={"m": 1},
        ),
        method(_taxonomy, "match", {"items": []}, {"feedback_uuid": "u1", "error": "E1"}),
        method(_taxonomy, "persist", {"items": []}, [FEEDBACK], {"u1": CLASSIFIED}),
        call("FeedbackTaxonomyStore.taxonomy_items", {"items": [{"problem_key": "crash"}]}),
    ],
    "kelvra.seller_sprite.export.xlsx": [
        call(
            "build_export_worksheets", rows=[{"asin": "B01", "price": 1.5}], scenario="x", site="US"
        ),
        call("columns_for_scenario", "keyword_research", "US", "2024-05"),
        call("currency_label", "DE"),
        call("split_association_traffic_asins", {"asins": "b01, B02,b01"}),
        Call(_xlsx_export, (), {"rows": [{"asin": "B01", "price": 1.5}], "scenario": "x"}),
    ],
    "kelvra.keepa.wendrok": [
        Call(
            _parse_export, ({"response": {"products": [PRODUCT]}}, {"asins": ["B01"], "站点": "US"})
        ),
    ],
    "kelvra.shared.collection_storage.sorvel": [
        Call(_persist, ({"站点": "US"}, {"asin": "B01", "price": 1.5}, (("ASIN", "asin"),))),
        call(
            "MySqlCollectionRepository",
            settings=MySqlSettings(user="root", database="unused"),
            batch_size=500,
        ),
    ],
    "kelvra.mcp.gavrine": [
        method(_gavrine, "add_user", "运营"),
        method(_gavrine, "verify_api_key", "Bearer kelvra-mcp-" + "a" * 32),
        method(_gavrine, "remove_user", USER_ID, keep_credentials=False),
        method(_gavrine, "rotate_api_key", USER_ID),
        method(_gavrine, "credential_dir", USER_ID),
        call("MCPGavrine.normalize_api_key", " bearer kelvra-mcp-x"),
        call("MCPGavrine.hash_api_key", "kelvra-mcp-x"),
        call("generate_api_key"),
    ],
    "kelvra.mcp.quota": [
        method(_quota_store, "reserve", _policy(), "email:ann@x.cn"),
        method(_quota_store, "snapshot", _policy(), "email:ann@x.cn"),
        method(_quota_store, "refund_failure", _policy(), "email:ann@x.cn"),
        method(_quota_store, "get_policy", "keepa_run"),
        method(_quota_store, "upsert_bonus_daily_limit", "keepa", "ann@x.cn", 5),
        call("QuotaPolicy", "keepa_run", "keepa", 200, timezone="Asia/Shanghai"),
        call("QuotaAccessContext", "metered", "seller_sprite", "ann@x.cn", "1", "k"),
        call("default_quota_policies"),
    ],
    "kelvra.mcp.helmark": [
        Call(_helmark, (), {"provided_session": "given", "provided_jwt": "given-jwt"}),
        Call(_helmark),
        call("VornCredentialBinding", "/tmp/x", "ann@x.cn", "session", "jwt"),
    ],
    "kelvra.mcp.fyrden": [
        method(lambda module, place: module.McpFyrden(place.folder), "get_jwt", "vorn"),
        method(lambda module, place: module.McpFyrden(place.folder), "list_tokens"),
        call("McpFyrden", None),
    ],
    "kelvra.sif.export": [Call(_sif_save, (), {"content": b"PK\0"})],
    "kelvra.google_trends.stavrel": [
        method(_reconciler, "reconcile", cutover_at="2024-01-01T00:00:00Z", cursor=0, limit=5),
        call("GoogleTrendsCollectionSubmitter", None),
    ],
    "kelvra.google_trends.ruvell": [
        Call(_register),
    ],
    "kelvra.mcp_client.tarnick": [
        Call(_remote_call, ("echo", {"text": "你好"})),
        call("RemoteMcpClient", CLOSED_URL, headers={"X-A": "b"}, max_response_bytes=1000),
    ],
    "kelvra.canopy.ambril": [
        Call(_adapter_call, ("echo", {"text": "你好"})),
        method(_canopy, "scenarios"),
        method(_canopy, "run", **CANOPY_RUN),
        method(_canopy, "job_status", "j1"),
        method(_canopy, "export", job_id="j1"),
        call("CanopyAmbril", CLOSED_URL, headers={"X-A": "b"}),
    ],
    "kelvra.skills.marketplace.kestrin": [
        Call(
            _installed,
            ("alice@写作",),
            {"version": "2.0.0", "skills_dir": "tools", "runtime": "codex", "force": True},
        ),
        Call(_installed, ("bob@笔记",), {"share_code": "S1"}),
        Call(_downloaded, ("/skill.md", "downloaded/SKILL.md")),
        call("_parse_identifier", "alice@写作"),
        call("_build_skill_dir", "写作", b"# skill", "1.0.0"),
        call("error_to_dict", ValueError("坏了")),
        call("get_central_skills_dir"),
        call("get_version"),
    ],
    "kelvra.skills.marketplace.lorrow": [
        Call(_reported, ("alice@技能",), {"client_id": "given"}),
        Call(_reported, ("alice@技能",)),
        call("_get_client_id"),
        call("Lorrow"),
    ],
    "kelvra.amazon_rufus.services.pellomar": [
        *(method(_pellomar, "format_data", _report(name)) for name in ("structured", "numbered")),
        method(_pellomar, "format_data", {"answers": [{"answer": "1、回答"}], "asin": "B01"}),
    ],
    "kelvra.seller_sprite.services.halvard": [
        method(_queue, "enqueue", request=queued_request("b"), queue_scope="s", root_dir="/r"),
        method(_queue, "get_status", "a"),
        method(_queue, "list_tasks", state="queued", limit=5),
        method(_queue, "list_task_progress_events", job_id="a", limit=5),
        method(_queue, "list_account_events", job_id="a", limit=5),
        method(
            _queue,
            "list_succeeded_for_collection_storage",
            cutover_at="2024-01-01T00:00:00Z",
            cursor=0,
            limit=5,
        ),
        method(_queue, "queue_status", stale_running_seconds=60),
    ],
    "kelvra.seller_sprite.services.marvost": [
        method(_pool, "load", _accounts("a", "b", "a", "d")),
        method(_pool, "refresh", _accounts("c", "d", "a")),
        method(_pool, "mark_unavailable", *_accounts("b"), persist_quarantine=False),
        method(_pool, "take_standby", attempted_accounts=set(_accounts("a"))),
        call("ZevuvuDpriteMarvost", 3, None, quarantine_ttl_seconds=60),
        call("seller_sprite_account_key", *_accounts("a")),
        call("mask_seller_sprite_username", "seller@example.com"),
    ],
    "kelvra.seller_sprite.services.tiberon": [
        Call(_enqueued, (), TASK),
        Call(
            _enqueued, (), {**TASK, "session_id": "s", "jwt": "j", "account_route": "shared_pool"}
        ),
        Call(_enqueued, (), {**TASK, "mcp_user_email": "ann@x.cn", "credential_scope": SCOPE}),
        Call(_bound, (), {**TASK, **BOUND}),
        Call(_legacy, (), TASK),
        Call(_cycled),
        Call(_constructed, (), {"auto_start": False, "session_reap_interval_seconds": 60.0}),
        method(_finished, "job_status", "job-1"),
        method(_finished, "runtime_health"),
        method(
            _finished,
            "_record_browser_session_state_change",
            *_accounts("a"),
            {"state": "closed", "password": "pw", "pid": 7},
        ),
        Call(_task_auth, ({"credential_scope": SCOPE},), {"expected_user_email": "ann@x.cn"}),
        call("_resolve_task_auth", {"session_id": "s1", "jwt": "j1"}, require_auth=True),
        call("_resolve_task_auth", {}, runtime_auth=("mem", None)),
        call("_heartbeat_is_fresh", "2026-12-28T08:00:00+08:00", max_age_seconds=30),
        *(call(name, REJECTED) for name in TIBERON_FAILURES),
        call("_login_stage", REJECTED, 1),
        call("_redact_secrets", "password=hunter2 token: abc jwt=x.y.z"),
        call("_is_credential_key", "api_key"),
        call("_now_iso"),
        call("_process_resource_snapshot"),
        method(
            lambda module, place: module._FixedZevuvuDpriteAccountProvider(*_accounts("a")),
            "list_accounts",
            refresh=True,
        ),
        call("_ReplacementSelection", *_accounts("a"), source_unavailable=True),
        Call(
            _registered,
            (),
            {
                "settings": ZevuvuDpriteSettings(output_dir="tiberon"),
                "account_provider": None,
            },
        ),
    ],
    "kelvra.collector_monitor.storage.dorlan": [
        method(_monitor, "accounts", limit=5),
        method(_monitor, "usage_today", limit=5),
        Call(
            _clocked_reports, (lambda: datetime.datetime(2026, 3, 1, 16, 30, tzinfo=datetime.UTC),)
        ),
    ],
    "kelvra.query.services.planner.corvane": [
        Call(_contract, (seller_metadata(), "店铺每日销售数据 上个月美国的销售额")),
        Call(
            _contract,
            (seller_metadata(), "上个月美国的销售额", ["sales"]),
            {"authorized_platform_values": ["amazon"], "refresh_fn": lambda: None, "top_n": 3},
        ),
        Call(_contract, ({}, "图表 0f8fad5b-d9cb-469f-a165-70867728950e API文档")),
    ],
    "kelvra.query.services.planner.entry": [
        Call(
            _planned, ("上月销售额前5名的ASIN",), {"user_email": "seller@example.com", "top_n": 3}
        ),
        Call(
            _planned,
            ("上个月各ASIN的销售额",),
            {"user_email": "seller@example.com", "requested_fields": ("sales",)},
        ),
        Call(
            _flowed,
            ("上月销售额前5名的ASIN",),
            {"user_email": "seller@example.com", "limit": 3, "offset": 1},
        ),
    ],
}
