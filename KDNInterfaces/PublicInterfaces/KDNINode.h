#ifndef KDNINode_h
#define KDNINode_h
// Every node of the model: its description string and its PDM class. KDNIPdmNode,
// KDNIPdmObjNode, KDNIPdmRelNode and KDNIRepNode begin with these two operations.
// Implemented on the late type KDNNode.

#include "KDNInterfaces.h"
#include "CATMacForIUnknown.h"

class CATUnicodeString;

extern ExportedByKDNInterfaces const IID IID_KDNINode;

class ExportedByKDNInterfaces KDNINode : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual HRESULT GetNodeDescriptionString(CATUnicodeString* pusNodeDescriptionString) = 0;
  virtual HRESULT GetPdmClass(CATUnicodeString* pusPdmClass) = 0;
};

CATDeclareHandler(KDNINode, CATBaseUnknown);

#endif
