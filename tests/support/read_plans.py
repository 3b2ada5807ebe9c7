"""What the tests of forms read off a plan made on the example and the second account."""

# Each account's units and sales fields, a department and a country it sees.
ACCOUNTS = {
    "example": ("units", "sales_amount", "九部", "日本"),
    "second": ("order_units", "order_amount", "一部", "日本"),
}


def planned(contract):
    view = contract["model_view"]
    assert contract["status"] == "planned", view.get("clarification_messages_zh")
    return contract["execution_ref"]["query_template"]


def disclosures(contract):
    return contract["answer_contract"]["required_disclosures_zh"]


def dimensions(template):
    return [item["field"] for item in template["dimensions"]]


def filtered(template, field):
    return [item for item in template["filters"] if item["field"] == field]
