"""Planning and running a question through the planner entry: the callbacks, page completion,
order repair, currencies, evidence and result files, and how the shipped vocabulary plans a
seller's questions."""

import collections
import json
import math
import os
import pathlib
import stat
import time
from collections.abc import Sequence

import pytest

from kelvra.query.services import manager
from kelvra.query.services.planner import entry, enum_cache, evidence_contract, plan_integrity
from kelvra.shared.exceptions import NotConfiguredError
from support import seller_metadata
from support.modes import mode, run_under_umask
from support.sample_account import sample

EMAIL = "seller@example.com"
TOP5 = "上月销售额前5名的ASIN"
BY_ASIN = "上个月各ASIN的销售额"


class Scripted(sample.SqliteQueryManager):
    """The sample account, whose answers to templates a test writes itself."""

    def __init__(self, path, answers=(), payload=None, enum_error=None):
        super().__init__(path, payload)
        self.answers, self.enum_error = list(answers), enum_error

    def build_simple_and_run(self, *, table_id, dimensions, limit):
        if self.enum_error is not None:
            raise self.enum_error
        return super().build_simple_and_run(table_id=table_id, dimensions=dimensions, limit=limit)

    def run_query_template(self, execution_ref):
        if not self.answers:
            return super().run_query_template(execution_ref)
        self.templates.append(json.loads(json.dumps(execution_ref["query_template"])))
        answer = self.answers.pop(0)
        return answer(execution_ref["query_template"]) if callable(answer) else answer


# What the execution reads beside a result: the days of its window that hold any row.
DAYS_READ = [{"field": "biz_date", "alias": "biz_date"}]


def runs(qm):
    """The templates that ran, less the reads of the days that hold data."""
    return [template for template in qm.templates if template.get("dimensions") != DAYS_READ]


def page(rows, total=None, currency=None):
    meta = {} if total is None else {"totalCount": total}
    if currency is not None:
        meta["currency"] = currency
    return {"data": {"result": {"data": rows, "meta": meta}}}


@pytest.fixture
def database(tmp_path):
    return sample.create(tmp_path / "account.db")


def flow(qm, question=BY_ASIN, **options):
    return entry.run_flow(
        question, user_email=EMAIL, base_dir=qm.path.parent, query_manager=qm, **options
    )


def test_the_default_manager_has_no_backend():
    with pytest.raises(NotConfiguredError):
        entry.run_plan(TOP5, user_email=EMAIL)
    with pytest.raises(TypeError, match="user_email"):
        entry.run_plan(TOP5)
    with pytest.raises(TypeError, match="top_n"):
        entry.run_plan(TOP5, user_email=EMAIL, top_n="3")
    with pytest.raises(TypeError, match="order_by"):
        entry.run_flow(TOP5, user_email=EMAIL, order_by=({"field": "x"},))
    # A count that no 64-bit integer holds is refused by name, not passed on as another number.
    for call, name in [
        (entry.run_plan, "top_n"),
        (entry.run_flow, "limit"),
        (entry.run_flow, "offset"),
    ]:
        for huge in (2**63, -(2**63) - 1, 10**400, math.inf, -math.inf):
            with pytest.raises(ValueError, match=f"'{name}' is out of range"):
                call(TOP5, user_email=EMAIL, **{name: huge})
    assert manager.QueryManager().__class__ is entry.QueryManager


def test_one_field_may_be_passed_as_a_text_or_in_any_sequence(database, tmp_path):
    qm = Scripted(database)
    plans = [
        entry.run_plan(
            BY_ASIN, user_email=EMAIL, base_dir=tmp_path, query_manager=qm, requested_fields=fields
        )
        for fields in ("销量", ["销量"], ("销量",), collections.UserList(["销量"]))
    ]
    assert plans[1:] == plans[:1] * 3
    assert plans[0]["status"] == "planned" and "销量" in plans[0]["model_view"]["metrics"]


class Endless(Sequence):
    """Says that it holds a million names, and fails the test when one is read."""

    def __len__(self):
        return 1_000_000

    def __getitem__(self, index):
        raise AssertionError("an item was read")


@pytest.mark.parametrize(
    ("fields", "error"),
    [
        (b"ab", TypeError),
        (bytearray(b"ab"), TypeError),
        ([b"a"], TypeError),
        (["销量", 3], TypeError),
        ({"销量"}, TypeError),
        (iter(["销量"]), TypeError),
        (memoryview(b"ab"), TypeError),
        (range(2), TypeError),
        (collections.UserList(["销量", b"a"]), TypeError),
        (["销量"] * 1_000_000, ValueError),
        (Endless(), ValueError),
    ],
)
def test_requested_fields_of_another_kind_or_length_are_refused_before_anything_runs(fields, error):
    # The default manager raises on its first call, so nothing was asked of the backend.
    for run in (entry.run_plan, entry.run_flow):
        with pytest.raises(error, match="requested_fields"):
            run(TOP5, user_email=EMAIL, requested_fields=fields)


def test_a_failed_enumeration_falls_back_to_the_cache_says_so_and_still_filters(database, tmp_path):
    # The host's cache, manager and metadata modules have exactly the signatures of the calls the
    # entry makes, so a call that passes one keyword too many fails here.
    question = "上个月部门为九部的各ASIN销售额"
    live = Scripted(database)
    fresh = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=live)
    assert live.enumerations[0] == (901, "dept_name")
    assert enum_cache.get(901, "dept_name", base_dir=tmp_path) == ["销售一部", "销售二部", "九部"]
    offline = Scripted(database, enum_error=TimeoutError("read timed out"))
    result = entry.run_flow(question, user_email=EMAIL, base_dir=tmp_path, query_manager=offline)
    assert result["status"] == "planned"
    (template,) = runs(offline)
    assert {"field": "dept_name", "operator": "=", "value": "九部"} in template["filters"]
    rows = result["result"]["data"]["result"]["data"]
    assert rows == fresh["result"]["data"]["result"]["data"]
    assert [row["asin"] for row in rows] == [sample.ASINS[2]]  # the one ASIN of 九部
    assert result["model_view"]["component_filter_disclosures_zh"][-1] == (
        "部分权限枚举值来自约 0.0 小时前本地缓存（实时枚举失败后的降级兜底），非实时数据。"
    )
    # The cache root is what isolates accounts: another caller's root has nothing cached, so the
    # failure stays a failure and nothing runs.
    other = entry.run_flow(
        question, user_email="other@example.com", base_dir=tmp_path / "other", query_manager=offline
    )
    assert other["model_view"]["component_filter_state"] == "enum_failed" and "result" not in other
    assert "TimeoutError: read timed out" in other["model_view"]["clarification_messages_zh"][-1]


def test_the_enumeration_cache_keeps_entries_a_day_and_never_blocks(tmp_path, monkeypatch):
    assert enum_cache.put("9/../x", "f", ["A", "B"], base_dir=tmp_path)
    (stored,) = (tmp_path / "enum_cache").iterdir()
    assert stat.S_IMODE(stored.stat().st_mode) == 0o600 and "x" not in stored.stem
    assert enum_cache.get("9/../x", "f", base_dir=tmp_path) == ["A", "B"]
    assert enum_cache.get_age_hours("9/../x", "f", base_dir=tmp_path) < 0.01
    assert enum_cache.get("9/../x", "g", base_dir=tmp_path) is None
    assert enum_cache.get("9/../x", "f", base_dir=tmp_path / "elsewhere") is None
    assert enum_cache.put("9/../x", "f", ["C"], base_dir=tmp_path)
    assert [p.name for p in (tmp_path / "enum_cache").iterdir()] == [stored.name]  # replaced whole
    assert enum_cache.get("9/../x", "f", base_dir=tmp_path) == ["C"]
    later = time.time() + 25 * 3600
    monkeypatch.setattr(time, "time", lambda: later)
    assert enum_cache.get("9/../x", "f", base_dir=tmp_path) is None
    monkeypatch.undo()
    stored.write_text("{not json", "utf-8")
    assert enum_cache.get("9/../x", "f", base_dir=tmp_path) is None
    blocked = tmp_path / "file"
    blocked.write_text("")
    assert enum_cache.put(1, "f", ["A"], base_dir=blocked) is False
    with pytest.raises(TypeError):
        enum_cache.get(1, "f", base_dir=tmp_path, user_email=EMAIL)


RUN, ASK = "planned", "clarify_required"
SALES, STOCK = "店铺销售明细", "FBA库存快照"
LEVELS = ["sellable_qty", "inbound_qty", "reserved_qty"]  # all of a snapshot's stock levels
TIME, FIELDS = ["time_scope_confirmation"], ["recommended_fields_confirmation"]
UNREAD = ["unread_passage"]
SCOPE, NO_DATASET = ["business_scope"], ["dataset_constraints"]
CONDITION = ["metric_condition_unsupported"]


@pytest.mark.parametrize(
    ("question", "status", "dataset", "metrics", "reasons"),
    [
        # the demo's questions
        ("上月销售额前5名的ASIN", RUN, SALES, ["sales_amount"], []),
        ("上个月九部的订单销售额", RUN, SALES, ["sales_amount"], []),
        ("上个月各ASIN的销售额，分别用美元和加拿大元", RUN, SALES, ["sales_amount"], []),
        ("上个月部门为销售三部的各ASIN销售额", ASK, SALES, ["sales_amount"], []),
        ("昨天各ASIN的可售库存和在途库存", RUN, STOCK, ["sellable_qty", "inbound_qty"], []),
        # a seller's metrics across the datasets
        ("上个月可售库存", RUN, STOCK, ["sellable_qty"], []),
        # no field holds 仓库: the breakdown asked for is asked about, not dropped
        ("各仓库的在途库存和预留库存", ASK, STOCK, ["inbound_qty", "reserved_qty"], NO_DATASET),
        # no field holds the turnover or the age of the stock, which the user is told
        ("库存周转天数", ASK, STOCK, LEVELS, NO_DATASET),
        # the days out of stock are counted off the sellable level, over a window not written
        ("断货天数超过7天的ASIN", ASK, STOCK, ["sellable_qty"], TIME),
        # no field holds 货值, and the figure the account lacks is said before the bound on it
        ("库龄超过180天的库存货值", ASK, STOCK, LEVELS, NO_DATASET),
        ("上周入库数量", ASK, STOCK, LEVELS, NO_DATASET),
        # a stock level with no day is the latest one; units with no days still ask for them
        ("fulfillable inventory by sku", RUN, STOCK, ["sellable_qty"], []),
        ("上个月销售额", RUN, SALES, ["sales_amount"], []),
        ("各ASIN的销量", ASK, SALES, ["units"], TIME),
        ("上个月订单数和客单价", ASK, SALES, ["sales_amount", "units"], NO_DATASET),
        ("上个月广告花费", ASK, "", [], NO_DATASET),
        ("sp广告的点击率和acos", ASK, "", [], NO_DATASET),
        ("各ASIN的访客数和跳出率", ASK, "", [], NO_DATASET),
        ("上个月退款金额和退货率", ASK, "", [], NO_DATASET),
        ("头程运费", ASK, "", [], NO_DATASET),
        ("妥投率", ASK, "", [], NO_DATASET),
        # a figure that no dataset holds is asked about by name, never as no figure at all
        ("conversion rate", ASK, "", [], NO_DATASET),
        ("上月的转化率", ASK, "", [], NO_DATASET),
        ("上个月店铺花费", ASK, "", [], NO_DATASET),
        ("上月acos", ASK, "", [], NO_DATASET),
        # an ordinary word that ends like a metric names none; a metric alone finds its domain
        ("上个月的库存质量", ASK, "", [], SCOPE),
        ("上个月的销售效率", ASK, "", [], SCOPE),
        ("上个月的访客数", ASK, "", [], NO_DATASET),
        ("units sold", ASK, SALES, ["units"], TIME),
    ],
)
def test_the_shipped_vocabulary_plans_a_sellers_questions(
    database, tmp_path, question, status, dataset, metrics, reasons
):
    qm = sample.SqliteQueryManager(database)
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    view = contract["model_view"]
    planned = [metric["field_name"] for metric in contract["execution_ref"].get("metrics", [])]
    assert (contract["status"], view["dataset_name_zh"], planned) == (status, dataset, metrics)
    assert view.get("clarification_reason_codes", []) == reasons


@pytest.mark.parametrize(
    ("question", "metrics"),
    [
        ("上个月店铺花费", ["spend"]),
        ("上个月各店铺的花费", ["spend"]),
        ("上个月的conversion rate", ["cvr"]),
    ],
)
def test_a_figure_without_a_business_word_plans_on_the_dataset_that_holds_it(
    database, tmp_path, question, metrics
):
    payload = seller_metadata.payload()
    label = {"field_name": "cvr", "verbose_name": "conversion rate", "field_type": "metric"}
    payload["fields"].append({"dataset_alias": "sp_ads", **label})
    qm = sample.SqliteQueryManager(database, payload)
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    reference = contract["execution_ref"]
    assert (contract["status"], reference["dataset_alias"]) == (RUN, "sp_ads")
    assert [metric["field_name"] for metric in reference["metrics"]] == metrics


@pytest.mark.parametrize(
    ("label", "question", "metrics"),
    [
        ("点击率", "上月SP广告的CTR", ["added"]),
        ("ROAS(%)", "上月SP广告的roas", ["added"]),
        # known by name, but not read as that field: the fields are offered, the figure never
        # called missing
        ("CTR", "上月SP广告的点击率", None),
        ("CVR", "上月转化率", None),
        ("转化率", "上月SP广告的conversion rate", None),
        ("销售金额", "上个月各店铺的销售额", None),
    ],
)
def test_a_figure_that_a_dataset_labels_by_another_name_is_never_called_missing(
    database, tmp_path, label, question, metrics
):
    payload = seller_metadata.payload()
    if label == "销售金额":
        payload["fields"] = [
            field for field in payload["fields"] if field["verbose_name"] != "销售额"
        ]
    alias = "store_sales" if label == "销售金额" else "sp_ads"
    payload["fields"].append(
        {
            "dataset_alias": alias,
            "field_name": "added",
            "verbose_name": label,
            "field_type": "metric",
        }
    )
    qm = sample.SqliteQueryManager(database, payload)
    contract = entry.run_plan(question, user_email=EMAIL, base_dir=tmp_path, query_manager=qm)
    view = contract["model_view"]
    assert contract["execution_ref"]["dataset_alias"] == alias
    assert "dataset_constraints" not in view.get("clarification_reason_codes", [])
    assert not view.get("unknown_requested_fields")
    if metrics is not None:
        assert contract["status"] == RUN
        assert [metric["field_name"] for metric in contract["execution_ref"]["metrics"]] == metrics


def test_a_figure_on_a_dataset_without_metrics_is_named_and_nothing_is_offered(database, tmp_path):
    payload = {
        "datasets": [
            {
                "dataset_alias": "returns",
                "dataset_name": "returns",
                "description": "退货明细",
                "table_id": 7,
                "dataset_category": "normal",
            }
        ],
        "fields": [
            {"dataset_alias": "returns", "field_name": name, "verbose_name": label, **kind}
            for name, label, kind in [
                ("asin", "ASIN", {"field_type": "dimension"}),
                ("biz_date", "日期", {"field_type": "dimension", "data_type": "date"}),
            ]
        ],
        "select_columns": [],
    }
    qm = sample.SqliteQueryManager(database, payload)
    contract = entry.run_plan(
        "上月各ASIN的退货率", user_email=EMAIL, base_dir=tmp_path, query_manager=qm
    )
    view = contract["model_view"]
    assert (contract["status"], view["clarification_reason_codes"]) == (ASK, NO_DATASET)
    assert view["unknown_requested_fields"] == ["退货率"]
    # the one dataset is the account's only one: no other would hold the figure either
    assert view["pending_confirmations_zh"] == ["当前账号的数据集都没有「退货率」"]
    assert "dataset_candidates_zh" not in view


CONFIRM = ["recommended_fields_confirmation"]


def check_plan(database, question, status, metrics, reasons):
    """Plans and runs `question` on the sample account; a plan that asks reaches no backend."""
    qm = sample.SqliteQueryManager(database)
    result = flow(qm, question)
    planned = [metric["field_name"] for metric in result["execution_ref"].get("metrics", [])]
    view = result["model_view"]
    assert (result["status"], planned) == (status, metrics)
    assert view.get("clarification_reason_codes", []) == reasons
    assert ("result" in result, bool(qm.templates)) == (status == RUN,) * 2


@pytest.mark.parametrize(
    ("question", "status", "metrics", "reasons"),
    [
        # 不 or 非 bound to a word makes another word of it: 不可售库存 names no 可售库存, and is a
        # figure that the account lacks
        ("上个月各ASIN的不可售库存", ASK, LEVELS, NO_DATASET),
        ("上个月非可售库存", ASK, LEVELS, NO_DATASET),
        ("不可售库存", ASK, LEVELS, NO_DATASET),
        ("上个月各ASIN的可售库存和不可售库存", ASK, LEVELS, NO_DATASET),
        (
            "上个月各ASIN的不可售库存和在途库存",
            ASK,
            ["inbound_qty", "sellable_qty", "reserved_qty"],
            NO_DATASET,
        ),
        ("上个月各ASIN的不可售库存，不看可售库存", ASK, LEVELS, NO_DATASET),
        # the labels themselves, and refusals, read as before
        ("上个月各ASIN的可售库存", RUN, ["sellable_qty"], []),
        ("上个月在途库存", RUN, ["inbound_qty"], []),
        ("上个月各ASIN的预留库存，不看可售库存", RUN, ["reserved_qty"], []),
        ("上个月各ASIN的销售额，不看销量", RUN, ["sales_amount"], []),
    ],
)
def test_a_label_inside_a_negated_word_names_no_field(database, question, status, metrics, reasons):
    check_plan(database, question, status, metrics, reasons)


@pytest.mark.parametrize(
    ("question", "status", "metrics", "reasons"),
    [
        # 冗余 reads as a metric, but no field of the account carries it: the user is told so, by
        # the whole word, and offered the dataset's metrics
        ("上个月各ASIN的冗余库存", ASK, LEVELS, NO_DATASET),
        ("上个月冗余库存", ASK, LEVELS, NO_DATASET),
        # a metric the dataset has, and a listing that asks for no figure, run as before
        ("上个月各ASIN的可售库存", RUN, ["sellable_qty"], []),
        ("上个月在途库存", RUN, ["inbound_qty"], []),
        ("上个月店铺销售明细里有哪些ASIN", RUN, [], []),
        # stock alone is the sellable stock, which the answer discloses
        ("上个月各ASIN的库存", RUN, ["sellable_qty"], []),
        # beside a metric that the dataset has, the figure is not dropped: the rest are offered
        ("上个月各ASIN的冗余库存和可售库存", ASK, LEVELS, NO_DATASET),
        ("上个月各ASIN的可售库存和冗余库存", ASK, LEVELS, NO_DATASET),
        ("上个月各ASIN的可售库存和断货天数", ASK, LEVELS, NO_DATASET),
        ("上个月各ASIN的销售额和客单价", ASK, ["sales_amount", "units"], NO_DATASET),
        # and asked about even when every metric of the dataset is named beside it
        ("上个月各ASIN的销售额、销量和客单价", ASK, ["sales_amount", "units"], NO_DATASET),
        ("上个月各ASIN的可售库存、在途库存、预留库存和冗余库存", ASK, LEVELS, NO_DATASET),
        ("上个月各ASIN的可售库存、在途库存、预留库存和不可售库存", ASK, LEVELS, NO_DATASET),
        # a count of a field's values is a figure that no field carries
        ("上个月的销售额和SKU数", ASK, ["sales_amount", "units"], CONFIRM),
        ("上个月各部门的销售额和动销ASIN个数", ASK, ["sales_amount", "units"], CONFIRM),
        ("上个月各站点的销售额和店铺数量", ASK, ["sales_amount", "units"], CONFIRM),
        (
            "上个月SKU数和各部门的销售额",
            ASK,
            ["sales_amount", "units"],
            CONFIRM,
        ),  # before the figure
        ("上个月的销售额和SKU的个数", ASK, ["sales_amount", "units"], CONFIRM),
        ("上个月的销售额和ＳＫＵ 数", ASK, ["sales_amount", "units"], CONFIRM),
        ("上个月的销售额和多少个SKU", ASK, ["sales_amount", "units"], CONFIRM),
        ("上个月的销售额，有几个ASIN", ASK, ["sales_amount", "units"], CONFIRM),
        ("上个月各ASIN的销售额，不看SKU数", RUN, ["sales_amount"], []),
        ("上个月各ASIN的销售额和SKU的数据", RUN, ["sales_amount"], []),
        ("上个月的销售额多少 ASIN维度", RUN, ["sales_amount"], []),
        ("上个月的销售额是多少SKU分组", RUN, ["sales_amount"], []),
        ("上个月各ASIN的销售额和SKU数据", RUN, ["sales_amount"], []),
        # every term inside a named label, refused, a synonym or part of a count, as before
        ("上个月各ASIN的销售额和销量", RUN, ["sales_amount", "units"], []),
        ("上个月各ASIN的预留库存，不看冗余库存", RUN, ["reserved_qty"], []),
        ("上个月各ASIN的销售金额", RUN, ["sales_amount"], []),
        # 7天数据 asks for a figure of seven days that nothing reads
        ("上个月各ASIN的销售额和7天数据", ASK, ["sales_amount"], UNREAD),
        ("最近七天数据里各ASIN的销售额", RUN, ["sales_amount"], []),
    ],
)
def test_a_metric_term_that_names_no_field_asks_which_is_meant(
    database, question, status, metrics, reasons
):
    check_plan(database, question, status, metrics, reasons)


@pytest.mark.parametrize(
    ("question", "status", "metrics", "reasons"),
    [
        ("上个月销售额大于1000的ASIN", RUN, ["sales_amount"], []),
        ("可售库存超过100的ASIN", RUN, ["sellable_qty"], []),
        ("上个月销售额小于500的ASIN", RUN, ["sales_amount"], []),
        ("上个月销量不少于10的ASIN", RUN, ["units"], []),
        ("上个月销量不超过5的ASIN", RUN, ["units"], []),
        ("上个月可售库存低于50件的ASIN", RUN, ["sellable_qty"], []),
        ("上个月可售库存至少100的ASIN", RUN, ["sellable_qty"], []),
        ("上个月销售额高于一千的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额超过1.5万的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额大于等于1000的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额不等于0的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额>=1000的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额≤1000的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额＞１０００的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额1000以上的ASIN", RUN, ["sales_amount"], []),
        ("上个月销量10件以下的ASIN", RUN, ["units"], []),
        ("上个月可售库存100件及以上的ASIN", RUN, ["sellable_qty"], []),
        ("上个月销售额前5名中销售额大于1000的ASIN", RUN, ["sales_amount"], []),
        # a range of a figure, or a figure equal to a number
        ("上个月销售额在1000到5000之间的ASIN", RUN, ["sales_amount"], []),
        ("上个月销量1000-5000的ASIN", RUN, ["units"], []),
        ("上个月销量1000~5000的ASIN", RUN, ["units"], []),
        ("上个月销量1000～5000件的ASIN", RUN, ["units"], []),
        ("上个月销售额1000元至5000元的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额为0的ASIN", RUN, ["sales_amount"], []),
        ("上个月销量是0的ASIN", RUN, ["units"], []),
        ("上个月销售额=0的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额1000到5000范围内的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额在一千到五千之间的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额介于1000和5000之间的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额从1000到5000的ASIN", RUN, ["sales_amount"], []),
        # thresholds in words
        ("上个月销售额过千的ASIN", RUN, ["sales_amount"], []),
        ("上个月销量破百的ASIN", RUN, ["units"], []),
        ("销量破万的ASIN", ASK, ["units"], TIME),
        ("上个月销量过万件的ASIN", RUN, ["units"], []),
        ("上个月销售额破万美元的ASIN", RUN, ["sales_amount"], []),
        # a share of the figure, or the figure of another period, which no row holds by itself
        ("上个月销售额超过一半的ASIN", ASK, ["sales_amount"], CONDITION),
        ("上个月销量不到三成的ASIN", ASK, ["units"], CONDITION),
        ("最近7天销量超过上周的ASIN", ASK, ["units"], CONDITION),
        ("上个月销售额低于去年同期的ASIN", ASK, ["sales_amount"], CONDITION),
        # the same month on both sides reads no period to set the rows against
        ("上个月销量不如上个月的ASIN", ASK, ["units"], CONDITION),
        # each row set below its own figure of the period compared: the rows of both periods
        ("上个月销售额不及去年的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额比不上去年的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额不及1000的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额过半的ASIN", ASK, ["sales_amount"], CONDITION),
        ("上个月销量过半数的ASIN", ASK, ["units"], CONDITION),
        ("上个月销售额达到1000的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额突破1.5万的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额跌破一千的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额未达1000的ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额没达到一千的ASIN", RUN, ["sales_amount"], []),
        ("上个月销量没到一半的ASIN", ASK, ["units"], CONDITION),
        ("上个月销量比不过上个月的ASIN", ASK, ["units"], CONDITION),
        ("上个月销量赶不上上个月的ASIN", ASK, ["units"], CONDITION),
        ("上个月销售额逊于去年的ASIN", ASK, ["sales_amount"], CONDITION),
        ("上个月销售额超过了1000的ASIN", RUN, ["sales_amount"], []),
        ("上个月销量低于了去年的ASIN", ASK, ["units"], CONDITION),
        # a condition that ends the question; on the one total row it is the answer's to compare
        ("上个月哪些ASIN的销售额超过1000了", RUN, ["sales_amount"], []),
        ("上个月哪些ASIN销售额过千了", RUN, ["sales_amount"], []),
        ("上个月哪些ASIN的销量过半了", ASK, ["units"], CONDITION),
        ("上个月销售额超过1000吗", RUN, ["sales_amount"], []),
        ("上个月哪些ASIN的销售额达到1000到5000", RUN, ["sales_amount"], []),
        ("上个月哪些ASIN销售额超过一千了", RUN, ["sales_amount"], []),
        ("上个月销售额超过一千吗", RUN, ["sales_amount"], []),
        ("上个月销售额达到了1000到5000的ASIN", RUN, ["sales_amount"], []),
    ],
)
def test_a_condition_on_a_figure_runs_on_the_rows_it_is_read_off(
    database, question, status, metrics, reasons
):
    # The template has no place for it: the rows of each ASIN run, and the answer keeps those
    # that meet it. A bound that no row's figure holds by itself is asked about.
    check_plan(database, question, status, metrics, reasons)


@pytest.mark.parametrize(
    ("question", "status", "metrics", "reasons"),
    [
        # ranks, row limits and order words
        ("上个月销售额前10名的ASIN", RUN, ["sales_amount"], []),
        ("上个月前十名ASIN的销售额", RUN, ["sales_amount"], []),
        ("上个月销售额top 10的ASIN", RUN, ["sales_amount"], []),
        ("上个月各ASIN的销售额，只要10条", RUN, ["sales_amount"], []),
        ("上个月按销售额降序取前5名的ASIN", RUN, ["sales_amount"], []),
        ("上个月销量最低的5条ASIN", RUN, ["units"], []),
        ("销售额前10的ASIN", ASK, ["sales_amount"], TIME),
        # time windows, dates and words that hold no number
        ("最近7天各ASIN的销售额", RUN, ["sales_amount"], []),
        ("过去3个月各ASIN的销售额", RUN, ["sales_amount"], []),
        ("前3个月各ASIN的销售额", RUN, ["sales_amount"], []),
        ("11月各ASIN的销售额", RUN, ["sales_amount"], []),
        ("以上数据里上个月各ASIN的销售额", RUN, ["sales_amount"], []),
        ("上个月以上各ASIN的销售额", RUN, ["sales_amount"], []),
        ("超过30天前的销售额", ASK, ["sales_amount"], TIME),
        ("超过3个月以前各ASIN的销售额", ASK, ["sales_amount"], TIME),
        ("最近7天数据里各ASIN的销售额", RUN, ["sales_amount"], []),
        ("最近7天以内各ASIN的销售额", RUN, ["sales_amount"], []),
        ("上个月销售额前10名以内的ASIN", RUN, ["sales_amount"], []),
        # codes, and filters whose value holds digits
        ("上个月SKU为QM10023的销售额", RUN, ["sales_amount"], []),
        ("上个月公司SKU为QM10023的各ASIN可售库存", RUN, ["sellable_qty"], []),
        ("上个月部门等于9部的各ASIN销售额", RUN, ["sales_amount"], []),
        ("上个月部门不等于9部的各ASIN销售额", RUN, ["sales_amount"], []),
        ("上个月国家等于美国的销售额", RUN, ["sales_amount"], []),
        ("上个月部门为9部的各ASIN销售额", RUN, ["sales_amount"], []),
        ("上个月部门是九部的各ASIN销售额", RUN, ["sales_amount"], []),
        ("上个月国家为美国的销售额", RUN, ["sales_amount"], []),
        ("上个月ASIN为B0ABC12345的销售额", RUN, ["sales_amount"], []),
        # time ranges, ranks of a range, and dates right after a figure word
        ("1号到15号各ASIN的销售额", ASK, ["sales_amount"], TIME),
        ("2024-01-01到2024-01-31各ASIN的销售额", RUN, ["sales_amount"], []),
        ("1月到3月各ASIN的销售额", RUN, ["sales_amount"], []),
        ("最近7到14天各ASIN的销售额", ASK, ["sales_amount"], TIME),
        ("上个月销售额前5到10名的ASIN", RUN, ["sales_amount"], []),
        ("销售额2024-01-01到2024-01-31的各ASIN", RUN, ["sales_amount"], []),
        ("销售额1号到15号的各ASIN", ASK, ["sales_amount"], TIME),
        # a second period beside the first is asked, not dropped: the time itself is asked
        ("上个月销售额2024-01的各ASIN", ASK, ["sales_amount"], TIME),
        ("销售额1.1到1.31的各ASIN", RUN, ["sales_amount"], []),
        ("销售额01-01~01-31的各ASIN", RUN, ["sales_amount"], []),
        # a range of months written with dots, read whole, and an age of goods
        ("销售额2024.1-2024.3的各ASIN", RUN, ["sales_amount"], []),
        ("上个月销售额一到三个月的ASIN", ASK, ["sales_amount"], UNREAD),
        ("销售额5到10名的ASIN", ASK, ["sales_amount"], TIME),
        # 过 and 破 before a word hold no threshold; a restriction that nothing reads is asked
        ("上个月通过百度的各ASIN销售额", ASK, ["sales_amount"], UNREAD),
        ("上个月过百年老店的销售额", ASK, ["sales_amount"], UNREAD),
        ("上个月过半年的各ASIN销售额", ASK, ["sales_amount"], UNREAD),
        ("上个月各ASIN的销售额，不及时的也算", RUN, ["sales_amount"], []),
        ("上个月不如意的各ASIN销售额", ASK, ["sales_amount"], UNREAD),
        ("上个月过半价的各ASIN销售额", ASK, ["sales_amount"], UNREAD),
        ("上个月没到货的各ASIN销售额", ASK, ["sales_amount"], UNREAD),
        ("上个月跌破发行价的各ASIN销售额", ASK, ["sales_amount"], UNREAD),
    ],
)
def test_ranks_windows_and_codes_are_no_condition(database, question, status, metrics, reasons):
    check_plan(database, question, status, metrics, reasons)


def test_a_plan_that_cannot_run_is_returned_unexecuted(database, tmp_path):
    qm = Scripted(database)
    asked = flow(qm, "上个月九部的销售额，九部不算")
    assert asked["status"] == "clarify_required" and "result" not in asked
    # nor does an ask of a month still to come read the rows of any other days
    asked = flow(qm, "2099年2月的销量")
    assert asked["status"] == "clarify_required" and qm.templates == []
    # A platform that waits for its enumeration has no template yet.
    waiting = Scripted(database, payload=seller_metadata.payload(), enum_error=OSError("down"))
    contract = flow(waiting, "亚马逊SP广告数据集 上个月亚马逊的花费")
    assert contract["status"] == "planned" and "query_template" not in contract["execution_ref"]
    assert "result" not in contract and waiting.templates == []


def test_a_default_page_is_completed_to_the_whole_result(database):
    rows = [{"asin": f"B{i:09d}", "sales_amount": 1.0} for i in range(250)]
    qm = Scripted(database, [page(rows[:100], 250), page(rows, 250, " usd ")])
    result = flow(qm)
    assert [t.get("limit") for t in runs(qm)] == [None, 250]
    disclosures = result["result_disclosures"]
    assert (
        disclosures["row_count_returned"],
        disclosures["total_count"],
        disclosures["truncated"],
        disclosures["auto_complete_applied"],
        disclosures["limit"],
        disclosures["currency"],
    ) == (250, 250, False, True, None, "USD")
    assert disclosures["currency_disclosure_zh"].startswith("本次金额币种为 USD：")
    assert disclosures["large_result_warning_zh"].startswith("本次返回 250 行且未传 --result-dir")
    assert plan_integrity.verify(result)
    assert result["evidence_contract"]["row_count"] == 250

    qm = Scripted(database, [page(rows[:100], 12000)] * 2)
    flow(qm)
    assert runs(qm)[-1]["limit"] == 5000
    qm = Scripted(database, [page(rows[:100], 250)])
    flow(qm, offset=100)
    assert len(runs(qm)) == 1


@pytest.mark.parametrize(
    ("meta_total", "top_total", "reported", "limits"),
    [
        # A total that is no whole number is passed over, and the next place is read.
        (math.nan, None, None, [None]),
        (math.inf, 7, 7, [None, 7]),
        # One beyond 64 bits is reported as it came, and completes to the cap.
        (10**30, None, 10**30, [None, 5000]),
    ],
)
def test_a_total_is_read_whatever_number_the_backend_sends(
    database, meta_total, top_total, reported, limits
):
    rows = [{"asin": f"B{i:09d}", "sales_amount": 1.0} for i in range(3)]
    answer = page(rows, meta_total)
    if top_total is not None:
        answer["totalCount"] = top_total
    qm = Scripted(database, [answer] * 2)
    disclosures = flow(qm)["result_disclosures"]
    assert [t.get("limit") for t in runs(qm)] == limits
    assert disclosures["total_count"] == reported
    assert disclosures["truncated"] is (reported is not None)


ROWS = [{"asin": "A", "sales_amount": v} for v in (5, "abc", None, 2, math.nan, "1,200")]


def test_an_order_that_did_not_take_effect_is_repaired_locally_with_empty_values_last(database):
    for desc, order in [(False, [2, 5, "1,200", "abc"]), (True, ["abc", "1,200", 5, 2])]:
        qm = Scripted(database, [page(list(ROWS), 6)])
        result = flow(qm, order_by=[{"field": "sales_amount", "desc": desc}])
        values = [row["sales_amount"] for row in result["result"]["data"]["result"]["data"]]
        assert values[:4] == order and values[4] is None and math.isnan(values[5])
        note = result["result_disclosures"]["order_fallback"]
        assert note["strategy"] == "local_resort"
        assert result["result_disclosures"]["order_disclosure_zh"].endswith(
            "本地重排，结论中必须披露该兜底行为"
        )


def test_a_limited_page_is_repaired_from_a_wider_window_starting_at_the_first_row(database):
    wide = [{"asin": str(i), "sales_amount": float(i)} for i in range(40)]
    qm = Scripted(database, [page(wide[10:15], 40), page(wide, 40)])
    result = flow(qm, limit=5, offset=5, order_by=[{"field": "sales_amount", "desc": True}])
    requery = runs(qm)[-1]
    assert (requery["limit"], requery["offset"]) == (40, 0)
    rows = result["result"]["data"]["result"]["data"]
    assert [row["asin"] for row in rows] == ["34", "33", "32", "31", "30"]
    note = result["result_disclosures"]["order_fallback"]
    assert (note["strategy"], note["covers_full_result"]) == (
        "requery_limit_40_then_local_sort",
        True,
    )

    qm = Scripted(database, [page(wide[:10]), page(wide)])
    result = flow(qm, limit=10, order_by=[{"field": "sales_amount", "desc": True}])
    assert runs(qm)[-1]["limit"] == 30
    assert result["result_disclosures"]["order_disclosure_zh"].endswith(
        "前N可能不精确，必须如实声明"
    )

    # A window that must reach past the usual cap to hold the page reaches exactly that far.
    qm = Scripted(database, [page(wide[:5]), page(wide)])
    flow(qm, limit=4995, offset=10, order_by=[{"field": "sales_amount", "desc": True}])
    assert runs(qm)[-1]["limit"] == 5005

    # A window past the largest 64-bit count stops at it.
    qm = Scripted(database, [page(wide[:5]), page(wide)])
    flow(qm, limit=2**63 - 1, offset=10, order_by=[{"field": "sales_amount", "desc": True}])
    assert [template["limit"] for template in runs(qm)] == [2**63 - 1] * 2


def test_result_files_of_one_second_never_overwrite_each_other(database, tmp_path, monkeypatch):
    monkeypatch.setattr(time, "time", lambda: 1767000000.5)
    rows = [{"asin": "x" * 100, "sales_amount": i} for i in range(30)]
    paths = []
    for _ in range(3):
        qm = Scripted(database, [page(list(rows), 30)])
        result = flow(qm, limit=30, result_dir=tmp_path / "out")
        paths.append(result["result_disclosures"]["full_result_file"])
        preview = result["result"]["data"]["result"]["data"]
        assert len(preview) == 20 and preview[0]["asin"] == "x" * 80 + "…"
    assert [os.path.basename(p) for p in paths] == [
        "query_result_1767000000.json",
        "query_result_1767000000_1.json",
        "query_result_1767000000_2.json",
    ]
    content = json.loads(pathlib.Path(paths[0]).read_text("utf-8"))
    assert len(content["rows_after_auto_complete"]) == 30
    assert len(content["data"]["result"]["data"]) == 30

    blocked = tmp_path / "blocked"
    blocked.write_text("")
    qm = Scripted(database, [page(list(rows), 30)])
    result = flow(qm, limit=30, result_dir=blocked / "sub")
    assert result["result_disclosures"]["full_result_file"] is None
    assert len(result["result_disclosures"]["full_result_file_error"]) <= 160
    assert len(result["result"]["data"]["result"]["data"]) == 20


def test_a_result_file_is_private_whatever_the_umask(database, tmp_path, umask_022):
    rows = [{"asin": "B0", "sales_amount": i} for i in range(30)]
    kept = tmp_path / "kept"
    kept.mkdir(mode=0o755)
    for result_dir in (tmp_path / "new" / "deep", kept):
        result = flow(Scripted(database, [page(list(rows), 30)]), limit=30, result_dir=result_dir)
        assert mode(result["result_disclosures"]["full_result_file"]) == 0o600
    assert [mode(tmp_path / "new"), mode(tmp_path / "new" / "deep"), mode(kept)] == [
        0o700,
        0o700,
        0o755,
    ]


def test_a_result_file_is_made_under_a_umask_that_takes_the_owners_bits(database, tmp_path):
    script = """
        import pathlib
        from kelvra.query.services.planner import entry
        from support.sample_account import sample
        qm = sample.SqliteQueryManager(pathlib.Path(sys.argv[1]))
        result = entry.run_flow(
            sys.argv[2], user_email=sys.argv[3], base_dir=qm.path.parent, query_manager=qm,
            result_dir=sys.argv[4],
        )
        disclosures = result["result_disclosures"]
        print(disclosures.get("full_result_file_error"), disclosures["full_result_file"])
    """
    output = run_under_umask(0o477, script, database, BY_ASIN, EMAIL, tmp_path)
    error, written = output.rsplit(maxsplit=1)
    assert error == "None"
    assert mode(written) == 0o600
    assert json.loads(pathlib.Path(written).read_text("utf-8"))["rows_after_auto_complete"]


def test_a_result_file_is_filled_through_the_descriptor_that_made_it(
    database, tmp_path, monkeypatch
):
    # Whatever takes the new file's name once it is made, a link to the user's file included, gets
    # none of the rows.
    out, victim, moved = tmp_path / "out", tmp_path / "victim.txt", tmp_path / "moved.json"
    out.mkdir()
    victim.write_text("mine")
    swapped, set_mode = [], os.fchmod

    def swap_once_private(descriptor, bits):
        set_mode(descriptor, bits)
        for made in out.glob("query_result_*.json"):
            if not swapped:
                made.rename(moved)
                made.symlink_to(victim)
                swapped.append(made)

    monkeypatch.setattr(os, "fchmod", swap_once_private)
    rows = [{"asin": "B0", "sales_amount": i} for i in range(30)]
    result = flow(Scripted(database, [page(rows, 30)]), limit=30, result_dir=out)
    assert [str(made) for made in swapped] == [result["result_disclosures"]["full_result_file"]]
    assert victim.read_text() == "mine"
    assert json.loads(moved.read_text("utf-8"))["rows_after_auto_complete"] == rows
    assert mode(moved) == 0o600


def test_each_currency_is_its_own_query_and_is_compared_not_converted(database, tmp_path):
    qm = sample.SqliteQueryManager(database)
    result = flow(qm, "上个月各ASIN的销售额，分别用美元和加拿大元", result_dir=tmp_path / "out")
    assert result["multi_currency"] is True
    assert result["requested_global_currencies"] == ["USD", "CAD"]
    assert [t["globalCurrency"] for t in runs(qm)] == ["USD", "CAD"]
    entries = result["currency_results"]
    assert [
        (e["requested_currency"], e["returned_currency"], e["currency_matches_request"])
        for e in entries
    ] == [
        ("USD", "USD", True),
        ("CAD", "CAD", True),
    ]
    assert result["comparison_contract"]["currency_validation_passed"] is True
    assert result["comparison_contract"]["comparison_ready"] is False
    for item, folder in zip(entries, ["currency_usd", "currency_cad"], strict=True):
        assert (
            os.path.basename(
                os.path.dirname(item["result"]["result_disclosures"]["full_result_file"])
            )
            == folder
        )
    usd = {
        r["asin"]: r["sales_amount"]
        for r in entries[0]["result"]["result"]["data"]["result"]["data"]
    }
    cad = {
        r["asin"]: r["sales_amount"]
        for r in entries[1]["result"]["result"]["data"]["result"]["data"]
    }
    assert usd.keys() == cad.keys() and usd != cad

    qm = Scripted(database, [page([], 0, "EUR"), page([], 0, "EUR")])
    result = flow(qm, "上个月各ASIN的销售额，分别用美元和欧元")
    assert [e["currency_matches_request"] for e in result["currency_results"]] == [False, True]
    assert result["comparison_contract"]["alignment_validation_required"] is False


def test_a_multi_currency_plan_whose_stamp_fails_runs_nothing(database, monkeypatch):
    monkeypatch.setattr(plan_integrity, "verify", lambda contract: False)
    qm = Scripted(database)
    with pytest.raises(ValueError, match="多币种规划完整性校验失败"):
        flow(qm, "上个月各ASIN的销售额，分别用美元和加拿大元")
    assert qm.templates == []


def test_the_evidence_contract_describes_the_rows_without_holding_them():
    answer = page([{"asin": "A", "units": 1}, {"asin": "B", "units": 2, "note": None}])
    before = json.dumps(answer)
    evidence = evidence_contract.build_evidence_contract(answer, dataset_name_zh="店铺销售明细")
    assert evidence == {
        "contract": "evidence_contract_v1",
        "dataset_name": "店铺销售明细",
        "columns": ["asin", "units", "note"],
        "row_count": 2,
    }
    assert json.dumps(answer) == before


def test_the_oldest_cached_answer_is_disclosed_once(database, tmp_path, monkeypatch):
    now = time.time()
    for table_id, field, values, hours in [
        (901, "dept_name", ["九部"], 3.0),
        (904, "qm_sku", ["QM10023"], 12.34),
    ]:
        monkeypatch.setattr(time, "time", lambda hours=hours: now - hours * 3600)
        enum_cache.put(table_id, field, values, base_dir=tmp_path)
    monkeypatch.undo()
    offline = Scripted(database, enum_error=TimeoutError("read timed out"))
    seen = []
    real_plan = entry.corvane.build_model_corvane

    # The keywords that the entry passes, and no other planner option.
    def recording(adapter, query, *, requested_fields, refresh_fn, enum_fn, top_n):
        seen.append(top_n)
        return real_plan(
            adapter, query, requested_fields, refresh_fn=refresh_fn, enum_fn=enum_fn, top_n=top_n
        )

    monkeypatch.setattr(entry.corvane, "build_model_corvane", recording)
    contract = entry.run_plan(
        "上个月九部QM10023的ASIN销量",
        user_email=EMAIL,
        base_dir=tmp_path,
        query_manager=offline,
        top_n=2.9,
    )
    assert seen == [2]
    disclosures = contract["model_view"]["component_filter_disclosures_zh"]
    assert disclosures[-1].startswith("部分权限枚举值来自约 12.3 小时前本地缓存")
    assert sum("本地缓存" in text for text in disclosures) == 1
