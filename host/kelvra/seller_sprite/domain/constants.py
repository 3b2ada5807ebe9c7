"""Words of the Seller Sprite collector that several of its parts write or compare."""

# The reason recorded with a quarantine after the service rejected an account's credentials.
ACCOUNT_FAILURE_REASON_AUTHENTICATION = "authentication_failed"
