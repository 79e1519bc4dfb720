#include "SyncCheckFakes.h"

CATImplementClass(SyncCheckProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncCheckProduct);
CATImplementBOA(KDNILinkToKdn, SyncCheckProduct);
CATImplementBOA(KDNIPsnNode, SyncCheckProduct);
CATImplementBOA(CATIParmPublisher, SyncCheckProduct);
CATImplementClass(SyncCheckDocProduct, Implementation, SyncCheckProduct, CATNull);
CATImplementBOA(CATILinkableObject, SyncCheckDocProduct);
CATImplementClass(SyncCheckUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
CATImplementBOA(KDNIPdmUpdCtx, SyncCheckUpdCtx);
