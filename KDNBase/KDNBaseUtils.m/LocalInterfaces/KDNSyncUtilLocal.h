#ifndef KDNSyncUtilLocal_h
#define KDNSyncUtilLocal_h
// Shared between the source files of the tree synchronisation.

// Forgets the fathers' documents whose broken links a load has refreshed
// already (KDNSyncUtil::RefreshBrokenLink); emptied with the processed
// references, that is whenever a load starts and at logout.
void KDNSyncForgetRefreshedDocuments();

#endif
