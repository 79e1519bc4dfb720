#include "SyncBomFakes.h"

CATImplementClass(SyncBomFileNode, Implementation, KDNFakePdmObjNode, CATNull);
CATImplementClass(SyncBomPartNode, Implementation, KDNFakePdmObjNode, CATNull);
CATImplementClass(SyncBomRelNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmRelNode, SyncBomRelNode);
CATImplementBOA(KDNIPdmNode, SyncBomRelNode);
CATImplementBOA(KDNINode, SyncBomRelNode);
CATImplementBOA(KDNINodeAttributes, SyncBomRelNode);
CATImplementClass(SyncBomProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncBomProduct);
CATImplementBOA(KDNILinkToKdn, SyncBomProduct);
CATImplementBOA(KDNIPsnNode, SyncBomProduct);
