/*
 * Registers the fake products and nodes with the CATIA object modeler and ties interfaces to the
 * classes that implement them, so that a handle built on a fake can find them by query. A missing
 * tie still compiles, but the handle comes out null.
 */
#include "SyncStateFakes.h"

CATImplementClass(SyncStPdmNode, Implementation, KDNFakePdmObjNode, CATNull);
CATImplementClass(SyncStRelNode, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(KDNIPdmRelNode, SyncStRelNode);
CATImplementBOA(KDNIPdmNode, SyncStRelNode);
CATImplementBOA(KDNINode, SyncStRelNode);
CATImplementBOA(KDNINodeAttributes, SyncStRelNode);
CATImplementClass(SyncStProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncStProduct);
CATImplementBOA(KDNILinkToKdn, SyncStProduct);
CATImplementBOA(KDNIPsnNode, SyncStProduct);
// Naming SyncStProduct as parent passes on its three interface ties, so only CATILinkableObject is
// added.
CATImplementClass(SyncStDocProduct, Implementation, SyncStProduct, CATNull);
CATImplementBOA(CATILinkableObject, SyncStDocProduct);
CATImplementClass(SyncStUnlinkedProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncStUnlinkedProduct);
CATImplementBOA(KDNIPsnNode, SyncStUnlinkedProduct);
CATImplementClass(SyncStInstance, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncStInstance);
CATImplementBOA(KDNIPsnNode, SyncStInstance);
CATImplementClass(SyncStBareProduct, Implementation, CATBaseUnknown, CATNull);
CATImplementBOA(CATIProduct, SyncStBareProduct);
