// Metaclasses and handles of the interfaces library.
//
// Every interface is registered when the library is loaded: each
// CATImplementInterface below constructs one CATFillDictionary object, and static
// objects of one source file are constructed in the order of their definitions,
// so the interfaces enter the dictionary in exactly this order. Keep them in one
// file and keep the order.

#include "KDNIAsyncPdmRequest.h"
#include "KDNICommunicationServices.h"
#include "KDNIContainerContent.h"
#include "KDNICtx.h"
#include "KDNIDrawing.h"
#include "KDNIGlobal.h"
#include "KDNIInfoNode.h"
#include "KDNILinkToPsn.h"
#include "KDNILinkToKdn.h"
#include "KDNILoadCtx.h"
#include "KDNINode.h"
#include "KDNINodeAttributes.h"
#include "KDNINodeCont.h"
#include "KDNINodeFactory.h"
#include "KDNINodeRelations.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnFrmWindow.h"
#include "KDNIPsnNode.h"
#include "KDNIKdnDocInfo.h"
#include "KDNIKdnFrmWindow.h"
#include "KDNIRepNode.h"
#include "KDNIRepNodeCont.h"

CATImplementInterface(KDNIAsyncPdmRequest, CATBaseUnknown);
CATImplementHandler(KDNIAsyncPdmRequest, CATBaseUnknown);
CATImplementInterface(KDNICommunicationServices, CATBaseUnknown);
CATImplementHandler(KDNICommunicationServices, CATBaseUnknown);
CATImplementInterface(KDNIContainerContent, CATBaseUnknown);
CATImplementHandler(KDNIContainerContent, CATBaseUnknown);
CATImplementInterface(KDNICtx, CATBaseUnknown);
CATImplementHandler(KDNICtx, CATBaseUnknown);
CATImplementInterface(KDNIDrawing, CATBaseUnknown);
CATImplementHandler(KDNIDrawing, CATBaseUnknown);
CATImplementInterface(KDNIGlobal, CATBaseUnknown);
CATImplementHandler(KDNIGlobal, CATBaseUnknown);
CATImplementInterface(KDNIInfoNode, CATBaseUnknown);
CATImplementHandler(KDNIInfoNode, CATBaseUnknown);
CATImplementInterface(KDNILinkToPsn, CATBaseUnknown);
CATImplementHandler(KDNILinkToPsn, CATBaseUnknown);
CATImplementInterface(KDNILinkToKdn, CATBaseUnknown);
CATImplementHandler(KDNILinkToKdn, CATBaseUnknown);
CATImplementInterface(KDNILoadCtx, CATBaseUnknown);
CATImplementHandler(KDNILoadCtx, CATBaseUnknown);
CATImplementInterface(KDNINode, CATBaseUnknown);
CATImplementHandler(KDNINode, CATBaseUnknown);
CATImplementInterface(KDNINodeAttributes, CATBaseUnknown);
CATImplementHandler(KDNINodeAttributes, CATBaseUnknown);
CATImplementInterface(KDNINodeCont, CATBaseUnknown);
CATImplementHandler(KDNINodeCont, CATBaseUnknown);
CATImplementInterface(KDNINodeFactory, CATBaseUnknown);
CATImplementHandler(KDNINodeFactory, CATBaseUnknown);
CATImplementInterface(KDNINodeRelations, CATBaseUnknown);
CATImplementHandler(KDNINodeRelations, CATBaseUnknown);
CATImplementInterface(KDNIPdmNode, CATBaseUnknown);
CATImplementHandler(KDNIPdmNode, CATBaseUnknown);
CATImplementInterface(KDNIPdmNodeCont, KDNINodeCont);
CATImplementHandler(KDNIPdmNodeCont, KDNINodeCont);
CATImplementInterface(KDNIPdmObjNode, CATBaseUnknown);
CATImplementHandler(KDNIPdmObjNode, CATBaseUnknown);
CATImplementInterface(KDNIPdmRelNode, CATBaseUnknown);
CATImplementHandler(KDNIPdmRelNode, CATBaseUnknown);
CATImplementInterface(KDNIPdmUpdCtx, CATBaseUnknown);
CATImplementHandler(KDNIPdmUpdCtx, CATBaseUnknown);
CATImplementInterface(KDNIPsnFrmWindow, CATBaseUnknown);
CATImplementHandler(KDNIPsnFrmWindow, CATBaseUnknown);
CATImplementInterface(KDNIPsnNode, CATBaseUnknown);
CATImplementHandler(KDNIPsnNode, CATBaseUnknown);
CATImplementInterface(KDNIKdnDocInfo, CATBaseUnknown);
CATImplementHandler(KDNIKdnDocInfo, CATBaseUnknown);
CATImplementInterface(KDNIKdnFrmWindow, CATBaseUnknown);
CATImplementHandler(KDNIKdnFrmWindow, CATBaseUnknown);
CATImplementInterface(KDNIRepNode, CATBaseUnknown);
CATImplementHandler(KDNIRepNode, CATBaseUnknown);
CATImplementInterface(KDNIRepNodeCont, KDNINodeCont);
CATImplementHandler(KDNIRepNodeCont, KDNINodeCont);
