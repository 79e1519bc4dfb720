#ifndef KDNTransactionStatus_h
#define KDNTransactionStatus_h
// The status of one part's synchronisation transaction with the PDM server.
// Its text is the enumerator's name (KDNSynchronizePartState::
// GetTransactionStatus, "???" for any other value); the server's reply names
// the statuses without the "KDN_TRANSACTION_STATUS_" prefix.

enum KDNTransactionStatus : int {
  // Not built yet; also what a reply without a known status gives.
  KDN_TRANSACTION_STATUS_INVALID = 0,
  // Nothing to send, or the transaction succeeded: the only status in which
  // it may be finalised.
  KDN_TRANSACTION_STATUS_SUCCEEDED = 1,
  KDN_TRANSACTION_STATUS_FAILED = 2,
  KDN_TRANSACTION_STATUS_FAILED_SESSIONTIMEOUT = 3,
  // Built; a request is sent without asking the user.
  KDN_TRANSACTION_STATUS_WORKING = 4,
  // Built; a create dialog is answered before the request.
  KDN_TRANSACTION_STATUS_WAITING_FOR_USER = 5,
  KDN_TRANSACTION_STATUS_CANCELLED_BY_USER = 6,
  KDN_TRANSACTION_STATUS_CHECK_FAILED = 7
};

#endif
