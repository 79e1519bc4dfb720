#ifndef KDNElementNodeComponents_h
#define KDNElementNodeComponents_h
// The late types "KDNPdmObjNode", "KDNPdmRelNode" and "KDNPdmNodeCont" stood
// in for by the nodes of KDNElementNodeFakes.h and a container that makes a
// new node by late type for every one asked for and keeps none: for programs
// that read responses into nodes without the node model. Include it in one
// source file of a program only (it registers the classes).

#include "CATMetaClass.h"
#include "KDNElementNodeFakes.h"
#include "KDNStubPdmNodeCont.h"

class KDNElementPdmObjNode : public KDNElementObjNode {
  CATDeclareClass;
};
CATImplementClass(KDNElementPdmObjNode, Implementation, CATBaseUnknown, KDNPdmObjNode);
CATImplementBOA(KDNIPdmObjNode, KDNElementPdmObjNode);
CATImplementBOA(KDNIPdmNode, KDNElementPdmObjNode);
CATImplementBOA(KDNINode, KDNElementPdmObjNode);
CATImplementBOA(KDNINodeAttributes, KDNElementPdmObjNode);

class KDNElementPdmRelNode : public KDNElementRelNode {
  CATDeclareClass;

 public:
  using KDNStubPdmRelNode::IsA;
};
CATImplementClass(KDNElementPdmRelNode, Implementation, CATBaseUnknown, KDNPdmRelNode);
CATImplementBOA(KDNIPdmRelNode, KDNElementPdmRelNode);
CATImplementBOA(KDNIPdmNode, KDNElementPdmRelNode);
CATImplementBOA(KDNINode, KDNElementPdmRelNode);
CATImplementBOA(KDNINodeAttributes, KDNElementPdmRelNode);

// The session's PDM node container: new nodes by late type, never kept.
class KDNElementPdmNodeCont : public KDNStubPdmNodeCont {
  CATDeclareClass;

 public:
  HRESULT CreatePdmObjNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspNode, CATBoolean bRegister) override {
    return Create("KDNPdmObjNode", pspNode);
  }
  HRESULT CreatePdmRelNode(const CATUnicodeString& usKey, CATBaseUnknown_var* pspNode, CATBoolean bRegister) override {
    return Create("KDNPdmRelNode", pspNode);
  }

 private:
  static HRESULT Create(const char* pcLateType, CATBaseUnknown_var* pspNode) {
    CATBaseUnknown* pNode = nullptr;
    const HRESULT hr = ::CATInstantiateComponent(pcLateType, IID_CATBaseUnknown, reinterpret_cast<void**>(&pNode));
    if (FAILED(hr) || !pNode || !pspNode) return E_FAIL;
    *pspNode = pNode;
    pNode->Release();
    return S_OK;
  }
};
CATImplementClass(KDNElementPdmNodeCont, Implementation, CATBaseUnknown, KDNPdmNodeCont);
CATImplementBOA(KDNIPdmNodeCont, KDNElementPdmNodeCont);

#endif
