#ifndef KDNPlatformStandIns_h
#define KDNPlatformStandIns_h
// The platform interfaces of the frameworks ApplicationFrame, ObjectModelerBase,
// ProductStructure and Visualization that the base library uses. Their folders
// are not yet among the build's include folders, so they are reached by path
// from here; once the build names them, plain includes replace this header.

#include "../../../Platform/ApplicationFrame/PublicInterfaces/CATFrmEditor.h"
#include "../../../Platform/ApplicationFrame/PublicInterfaces/CATFrmWindow.h"
#include "../../../Platform/ApplicationFrame/PublicInterfaces/CATIEditor.h"
#include "../../../Platform/ObjectModelerBase/PublicInterfaces/CATDocument.h"
#include "../../../Platform/ObjectModelerBase/PublicInterfaces/CATILinkableObject.h"
#include "../../../Platform/ObjectModelerBase/PublicInterfaces/CATISpecAttrAccess.h"
#include "../../../Platform/ObjectModelerBase/PublicInterfaces/CATISpecAttrKey.h"
#include "../../../Platform/ObjectModelerBase/PublicInterfaces/CATISpecObject.h"
#include "../../../Platform/ObjectModelerBase/PublicInterfaces/CATListValCATISpecObject_var.h"
#include "../../../Platform/ProductStructure/PublicInterfaces/CATIProduct.h"
#include "../../../Platform/Visualization/PublicInterfaces/CATPathElement.h"

#endif
