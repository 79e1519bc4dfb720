#ifndef KDNSyncReason_h
#define KDNSyncReason_h
// Why a product node needs synchronisation: a set of flags, zero when no
// synchronisation is needed. Text forms: KDNTraceUtil::GetSyncReasonString.

enum KDNSyncReason : unsigned int {
  KDN_SYNC_REASON_SYNC_NOT_NECESSARY = 0,
  KDN_SYNC_REASON_DUPLICATE = 1,
  KDN_SYNC_REASON_UPD_AS_SAVED_TO_CURRENT = 2
};

#endif
