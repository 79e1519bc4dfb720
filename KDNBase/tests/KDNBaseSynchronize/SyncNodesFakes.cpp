#include "SyncNodesFakes.h"

CATImplementClass(SyncNdObj, Implementation, KDNFakePdmObjNode, CATNull);
CATImplementClass(SyncNdRel, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmRelNode, SyncNdRel);
CATImplementBOA(KDNIPdmNode, SyncNdRel);
CATImplementBOA(KDNINode, SyncNdRel);
CATImplementBOA(KDNINodeAttributes, SyncNdRel);
CATImplementClass(SyncNdProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncNdProduct);
CATImplementBOA(KDNILinkToKdn, SyncNdProduct);
CATImplementBOA(KDNIPsnNode, SyncNdProduct);
CATImplementClass(SyncNdUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
