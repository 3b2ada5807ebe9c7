"""What the tests of forms read off a plan made on the example and the second account."""

# Each account's units and sales fields, a department and a country it sees.
ACCOUNTS = {
    "example": ("units", "sales_amount", "九部", "日本"),
    "second": ("order_units", "order_amount", "一部", "日本"),
}

# How a note opens that tells the answer to say whether the one total meets a bound.
WHOLE_BOUND_ASKED = "用户问的是整体数值是否满足条件（"


def planned(contract):
    view = contract["model_view"]
    assert contract["status"] == "planned", (
        view.get("clarification_messages_zh"),
        view.get("pending_confirmations_zh"),
    )
    return contract["execution_ref"]["query_template"]


def asked(contract):
    """What a plan that asks back says, as one text."""
    assert contract["status"] == "clarify_required", contract["status"]
    return " ".join(contract["model_view"]["clarification_messages_zh"])


def disclosures(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


def told(contract):
    """The disclosures as one text."""
    return " ".join(disclosures(contract))


def asks(contract):
    """What the user is asked, as one text."""
    return " ".join(contract["model_view"]["clarification_messages_zh"])


def said(contract):
    """Whatever the plan asks or tells, as one text."""
    view = contract["model_view"]
    return " ".join(view.get("clarification_messages_zh") or []) + told(contract)


def rows_shape(template):
    """The rows, figures, order and limit that run, and the filters beside the days."""
    return (
        [item["field"] for item in template["dimensions"]],
        [item["field"] for item in template["metrics"]],
        [(item["field"], item["desc"]) for item in template.get("orderBy") or []],
        template.get("limit"),
        {
            item["field"]: item["value"]
            for item in template["filters"]
            if item["field"] != "biz_date"
        },
    )


def dimensions(template):
    return [item["field"] for item in template["dimensions"]]


def window(template):
    """The first and last day that the template's date filter keeps."""
    bounds = {item["operator"]: item["value"] for item in filtered(template, "biz_date")}
    return bounds[">="], bounds["<="]


def compared(template):
    """The first and last day of the period that the template compares with, or None."""
    other = template.get("dataComparison")
    return (other["startDate"], other["endDate"]) if other else None


def filtered(template, field):
    return [item for item in template["filters"] if item["field"] == field]
