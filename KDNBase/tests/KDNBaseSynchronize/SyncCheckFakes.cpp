#include "SyncCheckFakes.h"

CATImplementClass(SyncCheckProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncCheckProduct);
CATImplementBOA(KDNILinkToKdn, SyncCheckProduct);
CATImplementBOA(KDNIPsnNode, SyncCheckProduct);
CATImplementBOA(CATIParmPublisher, SyncCheckProduct);
CATImplementClass(SyncCheckUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
CATImplementBOA(KDNIPdmUpdCtx, SyncCheckUpdCtx);
