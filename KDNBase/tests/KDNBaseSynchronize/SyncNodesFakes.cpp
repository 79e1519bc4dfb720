/*
 * Registers the node-test fakes with the object modeler, each inheriting the interfaces of its
 * base fake.
 */
#include "SyncNodesFakes.h"

CATImplementClass(SyncNdObj, Implementation, SyncStPdmNode, CATNull);
CATImplementClass(SyncNdRel, Implementation, SyncStRelNode, CATNull);
CATImplementClass(SyncNdProduct, Implementation, SyncStProduct, CATNull);
CATImplementClass(SyncNdUpdCtx, Implementation, KDNDumpFakeUpdCtx, CATNull);
