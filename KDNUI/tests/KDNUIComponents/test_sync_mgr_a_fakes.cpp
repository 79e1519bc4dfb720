// The registration of the fakes of the synchronise-part manager's component,
// query, check and skip tests.

#include "KDNSyncMgrATestSupport.h"

// Registers the fakes with CATIA's object modeler and ties each to its interfaces, so that a
// handle on a fake can find them. SyncMgrAUnlinkedProduct is tied to CATIProduct alone, which lets
// tests meet a product without KDNILinkToKdn, while SyncMgrADocProduct adds CATILinkableObject to
// SyncMgrAProduct.
CATImplementClass(SyncMgrAProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncMgrAProduct);
CATImplementBOA(KDNILinkToKdn, SyncMgrAProduct);
CATImplementBOA(KDNIPsnNode, SyncMgrAProduct);
CATImplementClass(SyncMgrADocProduct, Implementation, SyncMgrAProduct, CATNull);
CATImplementBOA(CATILinkableObject, SyncMgrADocProduct);
CATImplementClass(SyncMgrAUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
CATImplementBOA(KDNIPdmUpdCtx, SyncMgrAUpdCtx);
CATImplementClass(SyncMgrAUnlinkedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncMgrAUnlinkedProduct);
CATImplementClass(SyncMgrAPdmNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmObjNode, SyncMgrAPdmNode);
CATImplementBOA(KDNIPdmNode, SyncMgrAPdmNode);
