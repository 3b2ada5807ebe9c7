"""Names that hold a country: a name written like a shop is a channel (a name, a dash and the
country, marketplace code or platform it sells on, or a quoted name that ends with one), and a
marketplace's site is its country. Asked of the example account and of a second account, whose
channels differ."""

import pytest

from support.filter_plans import (
    accounts,
    any_of,
    asks_or_filters,
    messages,
    one,
    outside,
    plan,
    visible,
)

__all__ = ["accounts"]  # a fixture: pytest finds it here through the import


def shop(account, value, *seen):
    """The ask about a name written like a shop that the account may not see, or about several
    such names, each quoted by itself: it names the near channels, or else every channel that the
    account may see."""
    values = [value] if isinstance(value, str) else value
    names = "、".join(f"“{v}”" for v in values)
    if seen:
        shown = "当前账号可见的近似成员：" + "、".join(f"“{v}”" for v in seen) + "；"
    else:
        shown = visible(account, "渠道") + "；" + outside("渠道", *values)
    return f"渠道{names}没有唯一完整等值的授权成员，{shown}请指定当前账号可见的准确渠道名称。"


# A name written like a shop (a name, a dash and a country, code or platform, or quoted) is a
# channel: one the account may not see is asked about, never read as the country or brand inside
# it, and one it may see is filtered on, however the dash and the blanks around it are typed. The
# ask offers the shop's channels, then the others in the country named.
SHOPS = [
    ("second", "上月星禾-美国的销售额", shop("second", "星禾-美国"), None),
    ("second", "上月远川-美国和星禾-美国的销售额分别是多少", shop("second", "星禾-美国"), None),
    ("second", "上月远川-美国、星禾-美国的销售额", shop("second", "星禾-美国"), None),
    ("second", "上月远川-美国与星禾-美国的销售额", shop("second", "星禾-美国"), None),
    ("second", "上个月远川-美国、星禾-美国和青麦-德国的销售额", shop("second", "星禾-美国"), None),
    ("second", "上月星禾-美国和美国的销售额", shop("second", "星禾-美国"), None),
    ("second", "除了星禾-美国，上月的销售额", shop("second", "星禾-美国"), None),
    ("second", "上月不含星禾-美国的销售额", shop("second", "星禾-美国"), None),
    ("second", "上月星禾 - 美国的销售额", shop("second", "星禾 - 美国"), None),
    ("second", "上月星禾－美国的销售额", shop("second", "星禾-美国"), None),
    ("second", "上月星禾—美国的销售额", shop("second", "星禾—美国"), None),
    ("second", "上月星禾·美国的销售额", shop("second", "星禾·美国"), None),
    ("second", "上月星禾（美国）的销售额", shop("second", "星禾(美国)"), None),
    (
        "example",
        "上月远川（日本）的销量",
        shop("example", "远川(日本)", "远川-美国", "星禾-日本"),
        None,
    ),
    ("second", "上月星禾-US的销售额", shop("second", "星禾-US"), None),
    ("second", "上月“星禾美国”的销售额", shop("second", "星禾美国"), None),
    ("second", "上月琪萝芙-tiktok的销售额", shop("second", "琪萝芙-tiktok"), None),
    (
        "second",
        "上月青麦-美国的销售额",
        shop("second", "青麦-美国", "青麦-德国", "青麦-英国", "远川-美国"),
        None,
    ),
    ("second", "昨天库存快照里星禾-美国的可售库存", shop("second", "星禾-美国"), None),
    ("second", "上月亚马逊-美国的销售额", shop("second", "亚马逊-美国"), None),
    (
        "second",
        "上月星禾-美国、星禾-日本的销售额",
        shop("second", ["星禾-美国", "星禾-日本"]),
        None,
    ),
    ("second", "上月渠道是星禾 - 美国的销售额", shop("second", "星禾 - 美国"), None),
    ("second", "上月星禾-美國的銷售額", shop("second", "星禾-美国"), None),
    ("example", "上月青麦-美国的销售额", shop("example", "青麦-美国"), None),
    (
        "example",
        "上月远川-日本的销售额",
        shop("example", "远川-日本", "远川-美国", "星禾-日本"),
        None,
    ),
    (
        "example",
        "上月远川-美国和远川-日本的销售额分别是多少",
        shop("example", "远川-日本", "远川-美国", "星禾-日本"),
        None,
    ),
    ("example", "上月Zeta-美国的销售额", shop("example", "Zeta-美国"), None),
    (
        "example",
        "上月“星禾美国”的销售额",
        shop("example", "星禾美国", "星禾-美国", "星禾-加拿大", "星禾-日本", "远川-美国"),
        None,
    ),
    # channels the account may see, and countries and platforms named on their own
    ("second", "上月远川-日本的销售额", None, one("channel_name", "远川-日本")),
    ("second", "上月远川 - 日本的销售额", None, one("channel_name", "远川-日本")),
    ("second", "上月远川—日本的销售额", None, one("channel_name", "远川-日本")),
    (
        "second",
        "上月远川-美国和远川-日本的销售额分别是多少",
        None,
        any_of("channel_name", "远川-美国", "远川-日本"),
    ),
    ("second", "上月美国的销售额", None, one("country_name", "美国")),
    ("second", "上月亚马逊-sc的销售额", None, one("platform_name", "Amazon SC")),
    ("example", "上月星禾 - 美国的销售额", None, one("channel_name", "星禾-美国")),
    ("example", "上月渠道是星禾 - 美国的销售额", None, one("channel_name", "星禾-美国")),
    (
        "second",
        "上月远川 - 日本和远川-美国的销售额分别是多少",
        None,
        any_of("channel_name", "远川-美国", "远川-日本"),
    ),
    ("example", "上月星禾－日本的销售额", None, one("channel_name", "星禾-日本")),
    ("example", "上月星禾・日本的销售额", None, one("channel_name", "星禾-日本")),
    ("example", "上月星禾（美国站）的销售额", None, one("channel_name", "星禾-美国")),
    ("example", "上月星禾-US的销售额", None, one("channel_name", "星禾-美国")),
    ("example", "上月渠道是星禾-US的销售额", None, one("channel_name", "星禾-美国")),
    ("second", "上月远川 - jp的销售额", None, one("channel_name", "远川-日本")),
    ("example", "上个月帮我看下星禾-加拿大的销售额", None, one("channel_name", "星禾-加拿大")),
    ("example", "2026年11月星禾-日本的销售额", None, one("channel_name", "星禾-日本")),
    ("example", "上月星禾-美国站的销售额", None, one("channel_name", "星禾-美国")),
    (
        "example",
        "上月星禾-美国和美国的销售额",
        None,
        one("channel_name", "星禾-美国") + one("country_name", "美国"),
    ),
    ("example", "上月美国的销售额", None, one("country_name", "美国")),
    ("second", "上月“美国”和“日本”的销售额", None, any_of("country_name", "美国", "日本")),
    (
        "second",
        "上月“亚马逊美国”的销售额",
        None,
        any_of("platform_name", "Amazon SC", "Amazon VC") + one("country_name", "美国"),
    ),
    # a figure, a breakdown, the whole, a rank, an ASIN, a code or a department before the dash
    # is no shop
    ("second", "上月销售额-美国", None, one("country_name", "美国")),
    ("example", "上月各渠道-美国的销售额", None, one("country_name", "美国")),
    ("second", "上月合计-美国的销售额", None, one("country_name", "美国")),
    ("second", "上月销售额（美国）", None, one("country_name", "美国")),
    ("example", "上月整体 - 美国的销售额", None, one("country_name", "美国")),
    ("second", "上月ASIN前10-美国的销量", None, one("country_name", "美国")),
    ("example", "上月top5-日本的ASIN销量", None, one("country_name", "日本")),
    (
        "example",
        "上月B0C1234567-美国的销售额",
        None,
        one("asin", "B0C1234567") + one("country_name", "美国"),
    ),
    (
        "second",
        "上月QM10023-美国的销售额",
        None,
        one("country_name", "美国") + one("qm_sku", "QM10023"),
    ),
    (
        "second",
        "上月九部-美国的销售额",
        None,
        one("dept_name", "九部") + one("country_name", "美国"),
    ),
]


@pytest.mark.parametrize(("account", "question", "message", "expected"), SHOPS)
def test_a_name_written_like_a_shop_is_a_channel_filtered_or_asked_about(
    accounts, tmp_path, account, question, message, expected
):
    contract = plan(accounts, tmp_path, account, question)
    asks_or_filters(contract, message, expected)
    assert message is None or messages(contract)[-1] == message


AMAZON = any_of("platform_name", "Amazon SC", "Amazon VC")


@pytest.mark.parametrize(
    ("question", "message", "expected"),
    [
        ("上月amazon.de的销售额", None, AMAZON + one("country_name", "德国")),
        ("上月Amazon.co.jp的销售额", None, AMAZON + one("country_name", "日本")),
        ("上月amazon.com的销售额", None, AMAZON + one("country_name", "美国")),
        ("站点是amazon.de的上月销售额", None, AMAZON + one("country_name", "德国")),
        # no marketplace: what follows amazon is asked about, never read as 德国
        (
            "上月amazon.dev的销售额",
            "请求中有表述未能识别（如商品、款式、颜色、品类、活动或名称），按已识别的部分查询会答非所问，请确认"
            "其含义或换一种说法后重新提问。未能识别的是：“dev”（可能指商品、颜色、品类、活动或名称）。",
            None,
        ),
        (
            "上月amazon.com.mx的销售额",
            f"国家“amazon.com.mx”没有唯一完整等值的授权成员，{visible('second', '国家')}；"
            f"{outside('国家', 'amazon.com.mx')}请指定当前账号可见的准确国家名称。",
            None,
        ),
    ],
)
def test_a_marketplace_named_by_its_site_is_its_country(
    accounts, tmp_path, question, message, expected
):
    contract = plan(accounts, tmp_path, "second", question)
    asks_or_filters(contract, message, expected)
    assert message is None or messages(contract)[-1] == message


COMPARED = {"example": ("星禾-美国", "青麦-美国"), "second": ("远川-美国", "星禾-美国")}


@pytest.mark.parametrize("account", list(COMPARED))
@pytest.mark.parametrize(
    "wording",
    [
        "上月{a}和{b}的销售额分别是多少",
        "上月{a}跟{b}销售额哪个高",
        "上月{a}、{b}各自的销售额",
        "上月{a}比{b}的销售额多多少",
        "上个月{b}跟{a}哪个卖得多",
        "{a}和{b}上月销售额对比",
        "{a} vs {b}，上月销售额",
    ],
)
def test_a_channel_compared_with_one_the_account_may_not_see_is_asked_about(
    accounts, tmp_path, account, wording
):
    seen, unseen = COMPARED[account]
    contract = plan(accounts, tmp_path, account, wording.format(a=seen, b=unseen))
    asks_or_filters(contract, shop(account, unseen), None)
