/*
 * Registers the fakes with the object modeler and ties the interfaces that handles query on them.
 */
#include "SyncRefFilesTestSupport.h"

CATImplementClass(SyncRfObjNode, Implementation, CATBaseUnknown, CATNull);
// SyncRfRelNode::GetRightObject converts a KDNIPdmNode handle to KDNIPdmObjNode, which needs this
// tie.
CATImplementBOA(KDNIPdmObjNode, SyncRfObjNode);
CATImplementBOA(KDNIPdmNode, SyncRfObjNode);
CATImplementBOA(KDNINode, SyncRfObjNode);
CATImplementBOA(KDNINodeAttributes, SyncRfObjNode);
CATImplementClass(SyncRfRelNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmRelNode, SyncRfRelNode);
CATImplementBOA(KDNIPdmNode, SyncRfRelNode);
CATImplementBOA(KDNINode, SyncRfRelNode);
CATImplementClass(SyncRfProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncRfProduct);
CATImplementBOA(KDNILinkToKdn, SyncRfProduct);
CATImplementBOA(KDNIPsnNode, SyncRfProduct);
CATImplementBOA(CATIParmPublisher, SyncRfProduct);
// Needs no ties of its own: its base is KDNDumpFakeUpdCtx, not the bare CATBaseUnknown.
CATImplementClass(SyncRfUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
